#include "failure_text.h"

namespace kestrune {
namespace {

struct ReasonText {
    const char* chinese;
    const char* english;
};

ReasonText reason_text(FailureReason reason) {
    switch (reason) {
        case FailureReason::in_use:
            return {"被其他程序占用", "in use by another program"};
        case FailureReason::access_denied:
            return {"拒绝访问, 可能需要管理员权限", "access denied; may need administrator rights"};
        case FailureReason::read_only:
            return {"只读, 且无法取消只读", "read-only, and that could not be changed"};
        case FailureReason::link_in_place:
            return {"路径上出现了链接, 为安全起见未删除",
                    "a link now stands on its path; refused for safety"};
        case FailureReason::path_too_long:
            return {"路径过长", "path too long"};
        case FailureReason::other:
            break;
    }
    return {"其他错误", "other error"};
}

}  // namespace

std::string failure_text(const FailureCause& cause, std::string_view holder, TextLanguage language) {
    const ReasonText text = reason_text(cause.reason);
    std::string out = language == TextLanguage::chinese ? text.chinese : text.english;
    if (!holder.empty()) {
        out += " (";
        out += holder;
        out += ')';
    }
    if (cause.reason == FailureReason::other && cause.system_error != 0) {
        const std::string system = system_error_text(cause.system_error);
        if (!system.empty()) {
            out += ": ";
            out += system;
        }
    }
    return out;
}

}  // namespace kestrune
