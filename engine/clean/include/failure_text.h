#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "clean_failure.h"
#include "system_queries.h"  // system_error_text

namespace kestrune {

enum class TextLanguage : std::uint8_t { chinese, english };

// A text of the program's in each language it speaks.
struct LocalText {
    const char* chinese;
    const char* english;
    const char* in(TextLanguage language) const;
};

// Why a file could not be deleted, in a sentence for the user, for example
// "被其他程序占用 (chrome.exe)" or "其他错误: Input/output error". `holder`
// names the program holding the file, when known.
std::string failure_text(const FailureCause& cause, std::string_view holder = {},
                         TextLanguage language = TextLanguage::chinese);

// The reason's stable name for scripts: "in_use", "access_denied",
// "read_only", "link_in_place", "path_too_long" or "other".
std::string_view failure_reason_key(FailureReason reason);

// The reason's own words ("被其他程序占用") and the advice that goes with
// it ("关闭占用文件的程序后再清理一次"), from the one table of failure texts.
std::string_view failure_reason_text(FailureReason reason, TextLanguage language);
std::string_view failure_reason_hint(FailureReason reason, TextLanguage language);

}  // namespace kestrune
