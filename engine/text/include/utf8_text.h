#pragma once

#include <cstddef>
#include <string_view>

namespace kestrune {

// The length of the well-formed UTF-8 character at the start of `text`
// (no overlong form, no surrogate, nothing above U+10FFFF); 0 when there is
// none.
std::size_t utf8_char_length(std::string_view text);

// Whether `text` is well-formed UTF-8 throughout.
bool is_utf8(std::string_view text);

}  // namespace kestrune
