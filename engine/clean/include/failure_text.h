#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "clean_failure.h"
#include "system_queries.h"  // system_error_text

namespace kestrune {

enum class TextLanguage : std::uint8_t { chinese, english };

// Why a file could not be deleted, in a sentence for the user, for example
// "被其他程序占用 (chrome.exe)" or "其他错误: Input/output error". `holder`
// names the program holding the file, when known.
std::string failure_text(const FailureCause& cause, std::string_view holder = {},
                         TextLanguage language = TextLanguage::chinese);

// The reason's stable name for scripts: "in_use", "access_denied",
// "read_only", "link_in_place", "path_too_long" or "other".
std::string_view failure_reason_key(FailureReason reason);

}  // namespace kestrune
