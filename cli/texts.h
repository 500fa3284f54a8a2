#pragma once

#include <cstdint>
#include <string>

#include "catalogue_types.h"
#include "failure_text.h"

namespace kestrune::cli {

// The program speaks Chinese, like the window, and English on request. Each
// text is written once per language, side by side where it is used.
inline const char* pick(TextLanguage language, const char* chinese, const char* english) {
    return language == TextLanguage::english ? english : chinese;
}

// "12 个文件" / "12 files" (and "1 file").
std::string file_count_text(std::uint64_t count, TextLanguage language);

// A category's name as the user reads it: the catalogue's (Chinese) name, or
// its English one.
std::string category_name(const Category& category, TextLanguage language);

// "1.50 MB (1572864 字节)" / "1.50 MB (1572864 bytes)".
std::string size_with_bytes(std::uint64_t bytes, TextLanguage language);

}  // namespace kestrune::cli
