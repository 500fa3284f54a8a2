#include "failure_text.h"

#include "failure_groups.h"

#include <iterator>

namespace kestrune {
namespace {

// Every reason once: its stable key and what the user reads.
struct ReasonText {
    FailureReason reason;
    const char* key;
    const char* chinese;
    const char* english;
};

constexpr ReasonText reason_texts[] = {
    {FailureReason::in_use, "in_use", "被其他程序占用", "in use by another program"},
    {FailureReason::access_denied, "access_denied", "拒绝访问, 可能需要管理员权限",
     "access denied; may need administrator rights"},
    {FailureReason::read_only, "read_only", "只读, 且无法取消只读",
     "read-only, and that could not be changed"},
    {FailureReason::link_in_place, "link_in_place", "路径上出现了链接, 为安全起见未删除",
     "a link now stands on its path; refused for safety"},
    {FailureReason::path_too_long, "path_too_long", "路径过长", "path too long"},
    {FailureReason::other, "other", "其他错误", "other error"},
};

const ReasonText& reason_text(FailureReason reason) {
    for (const ReasonText& text : reason_texts)
        if (text.reason == reason) return text;
    return reason_texts[std::size(reason_texts) - 1];  // other
}

}  // namespace

std::string_view failure_reason_key(FailureReason reason) { return reason_text(reason).key; }

std::string failure_text(const FailureCause& cause, std::string_view holder, TextLanguage language) {
    const ReasonText& text = reason_text(cause.reason);
    std::string out = language == TextLanguage::chinese ? text.chinese : text.english;
    if (!holder.empty()) {
        out += " (";
        out += holder;
        out += ')';
    }
    if (cause.reason == FailureReason::other && cause.system_error != 0) {
        // The system's own text is in its language, often English: the
        // Chinese one is the program's.
        const std::string system = language == TextLanguage::chinese
                                       ? system_error_chinese(cause.system_error)
                                       : system_error_text(cause.system_error);
        if (!system.empty()) {
            out += ": ";
            out += system;
        }
    }
    return out;
}

}  // namespace kestrune
