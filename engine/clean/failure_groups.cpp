/*
 * Sorts the failures of a clean into buckets by cause and words each bucket for the user. Causes
 * are normalised first, so that a system error splits buckets only under the reason `other`;
 * titles go through the same normalisation. Adding keeps just (list, index) pairs, so whoever
 * reads a bucket still needs the failure lists it was built from.
 */
#include "failure_groups.h"

#include <algorithm>

namespace kestrune {
namespace {

// Clearing the code lets the comparison in add() treat two in_use failures with codes 5 and 7 as
// one cause, while two `other` failures with those codes stay apart.
FailureCause group_cause(FailureCause cause) {
    if (cause.reason != FailureReason::other) cause.system_error = 0;
    return cause;
}

// Beside the table of reasons: the advice for a failure of any reason on a
// drive that cannot be written at all.
constexpr LocalText read_only_volume_hint{
    "文件所在的磁盘或分区是只读的, 本程序无法删除其中的文件",
    "the file's drive or partition is read-only: nothing on it can be deleted"};

}  // namespace

void FailureGroups::add(const FailureList& failures, std::size_t list) {
    for (std::size_t i = 0; i < failures.size(); ++i) {
        const FailureCause cause = group_cause(failures.cause(i));
        auto group = std::find_if(groups_.begin(), groups_.end(),
                                  [&](const FailureGroup& g) { return g.cause == cause; });
        // insert returns the position of the new group, which stays usable even when the vector
        // had to move its elements.
        if (group == groups_.end()) group = groups_.insert(groups_.end(), FailureGroup{cause, {}});
        group->files.emplace_back(list, i);
        ++files_;
    }
}

std::vector<FailureGroup> FailureGroups::groups() const {
    // Sorting a copy leaves groups_ in order of first appearance, so add() may be called again
    // afterwards.
    std::vector<FailureGroup> sorted = groups_;
    std::stable_sort(sorted.begin(), sorted.end(), [](const FailureGroup& a, const FailureGroup& b) {
        // Groups of 5, 2 and 2 files put the 5 first; the two equal ones fall back to the enum
        // order of their reasons, then to the lower system error.
        if (a.files.size() != b.files.size()) return a.files.size() > b.files.size();
        if (a.cause.reason != b.cause.reason) return a.cause.reason < b.cause.reason;
        return a.cause.system_error < b.cause.system_error;
    });
    return sorted;
}

std::string failure_group_title(const FailureCause& cause, TextLanguage language) {
    return failure_text(group_cause(cause), {}, language);
}

std::string failure_hint(const FailureCause& cause, TextLanguage language) {
    // This takes the cause as it was given, not normalised: the code matters only under `other`,
    // where it survives grouping.
    if (cause.reason == FailureReason::other && read_only_volume_error(cause.system_error))
        return read_only_volume_hint.in(language);
    return std::string(failure_reason_hint(cause.reason, language));
}

}  // namespace kestrune
