#include "failure_groups.h"

#include <algorithm>

namespace kestrune {
namespace {

FailureCause group_cause(FailureCause cause) {
    if (cause.reason != FailureReason::other) cause.system_error = 0;
    return cause;
}

}  // namespace

void FailureGroups::add(const FailureList& failures, std::size_t list) {
    for (std::size_t i = 0; i < failures.size(); ++i) {
        const FailureCause cause = group_cause(failures.cause(i));
        auto group = std::find_if(groups_.begin(), groups_.end(),
                                  [&](const FailureGroup& g) { return g.cause == cause; });
        if (group == groups_.end()) group = groups_.insert(groups_.end(), FailureGroup{cause, {}});
        group->files.emplace_back(list, i);
        ++files_;
    }
}

std::vector<FailureGroup> FailureGroups::groups() const {
    std::vector<FailureGroup> sorted = groups_;
    std::stable_sort(sorted.begin(), sorted.end(), [](const FailureGroup& a, const FailureGroup& b) {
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
    const bool zh = language == TextLanguage::chinese;
    switch (cause.reason) {
        case FailureReason::in_use:
            return zh ? "关闭占用文件的程序后再清理一次"
                      : "close the program that holds the file and clean again";
        case FailureReason::access_denied:
            return zh ? "以管理员身份运行本程序, 或检查文件的所有者和权限"
                      : "run the program as administrator, or check the file's owner and permissions";
        case FailureReason::read_only:
            return zh ? "取消文件的只读属性后再清理一次"
                      : "clear the file's read-only attribute and clean again";
        case FailureReason::link_in_place:
            return zh ? "扫描之后路径上出现了链接; 请重新扫描后再清理"
                      : "a link appeared on the path after the scan; scan again before cleaning";
        case FailureReason::path_too_long:
            return zh ? "路径超出系统限制; 可先缩短上层文件夹的名称再删除"
                      : "the path exceeds the system's limit; shorten a parent folder's name first";
        case FailureReason::other:
            break;
    }
    if (read_only_volume_error(cause.system_error))
        return zh ? "文件所在的磁盘或分区是只读的, 本程序无法删除其中的文件"
                  : "the file's drive or partition is read-only: nothing on it can be deleted";
    return zh ? "请重新扫描后再试; 若仍失败, 可在文件管理器中查看该文件"
              : "scan again and retry; if it still fails, look at the file in the file manager";
}

}  // namespace kestrune
