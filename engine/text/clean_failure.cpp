#include "clean_failure.h"

#include <algorithm>

namespace kestrune {

void FailureList::add(const FileList& source, std::size_t index, FailureCause cause) {
    if (mapped_source_ != &source || folder_map_.size() != source.folder_count()) {
        mapped_source_ = &source;
        folder_map_.assign(source.folder_count(), FileList::no_folder);
    }
    files_.append_entry(source, index, folder_map_);
    causes_.push_back(cause);
}

void FailureList::set_holder(std::size_t i, std::string program) {
    const auto at = std::lower_bound(holders_.begin(), holders_.end(), i,
                                     [](const auto& held, std::size_t k) { return held.first < k; });
    if (at != holders_.end() && at->first == i) at->second = std::move(program);
    else holders_.insert(at, {i, std::move(program)});
}

std::string_view FailureList::holder(std::size_t i) const {
    const auto at = std::lower_bound(holders_.begin(), holders_.end(), i,
                                     [](const auto& held, std::size_t k) { return held.first < k; });
    if (at != holders_.end() && at->first == i) return at->second;
    return {};
}

}  // namespace kestrune
