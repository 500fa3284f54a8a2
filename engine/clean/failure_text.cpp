/*
 * Turns a failure's cause into the words shown to the user and the key given to scripts, all drawn
 * from one constant table. The lookups for key, text and hint share a single search that falls
 * back to `other`, so they cannot disagree about a reason. The full sentence is built on top of
 * it: the reason, then the holder in brackets, then the system's error where the reason alone says
 * too little.
 */
#include "failure_text.h"

#include "failure_groups.h"

#include <iterator>

namespace kestrune {
namespace {

// Every reason once, by its stable key: what the user reads, and what they
// can do about it, in each language the programs speak. The window and
// kestrune-cli both read these.
struct ReasonText {
    // The table below fills these fields by position, so reordering them means reordering every
    // row.
    FailureReason reason;
    const char* key;
    LocalText text;
    LocalText hint;
};

// The row for `other` must stay last, because reason_text falls back to the last element. A new
// reason without a row here would compile and read as "other error".
constexpr ReasonText reason_texts[] = {
    {FailureReason::in_use,
     "in_use",
     {"被其他程序占用", "in use by another program"},
     {"关闭占用文件的程序后再清理一次", "close the program that holds the file and clean again"}},
    {FailureReason::access_denied,
     "access_denied",
     {"拒绝访问, 可能需要管理员权限", "access denied; may need administrator rights"},
     {"以管理员身份运行本程序, 或检查文件的所有者和权限",
      "run the program as administrator, or check the file's owner and permissions"}},
    {FailureReason::read_only,
     "read_only",
     {"只读, 且无法取消只读", "read-only, and that could not be changed"},
     {"取消文件的只读属性后再清理一次", "clear the file's read-only attribute and clean again"}},
    {FailureReason::link_in_place,
     "link_in_place",
     {"路径上出现了链接, 为安全起见未删除", "a link now stands on its path; refused for safety"},
     {"扫描之后路径上出现了链接; 请重新扫描后再清理",
      "a link appeared on the path after the scan; scan again before cleaning"}},
    {FailureReason::path_too_long,
     "path_too_long",
     {"路径过长", "path too long"},
     {"路径超出系统限制; 可先缩短上层文件夹的名称再删除",
      "the path exceeds the system's limit; shorten a parent folder's name first"}},
    {FailureReason::other,
     "other",
     {"其他错误", "other error"},
     {"请重新扫描后再试; 若仍失败, 可在文件管理器中查看该文件",
      "scan again and retry; if it still fails, look at the file in the file manager"}},
};

// The returned reference points into the constant table, so the views that the functions below
// make from it stay valid for the whole run.
const ReasonText& reason_text(FailureReason reason) {
    for (const ReasonText& text : reason_texts)
        if (text.reason == reason) return text;
    return reason_texts[std::size(reason_texts) - 1];  // other
}

}  // namespace

const char* LocalText::in(TextLanguage language) const {
    // Any value but english reads as Chinese.
    return language == TextLanguage::english ? english : chinese;
}

std::string_view failure_reason_key(FailureReason reason) { return reason_text(reason).key; }

std::string_view failure_reason_text(FailureReason reason, TextLanguage language) {
    return reason_text(reason).text.in(language);
}

std::string_view failure_reason_hint(FailureReason reason, TextLanguage language) {
    return reason_text(reason).hint.in(language);
}

std::string failure_text(const FailureCause& cause, std::string_view holder, TextLanguage language) {
    const ReasonText& text = reason_text(cause.reason);
    std::string out = text.text.in(language);
    // With the holder a.exe, an in_use failure reads "in use by another program (a.exe)"; an empty
    // holder leaves no empty brackets.
    if (!holder.empty()) {
        out += " (";
        out += holder;
        out += ')';
    }
    // The other reasons already say what the code would. Zero stands for no code, so nothing is
    // added for it.
    if (cause.reason == FailureReason::other && cause.system_error != 0) {
        // The system's own text is in its language, often English: the
        // Chinese one is the program's.
        const std::string system = language == TextLanguage::chinese
                                       ? system_error_chinese(cause.system_error)
                                       : system_error_text(cause.system_error);
        // Without a system text the sentence ends at the reason, not at a dangling colon.
        if (!system.empty()) {
            out += ": ";
            out += system;
        }
    }
    return out;
}

}  // namespace kestrune
