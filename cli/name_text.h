#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "utf8_text.h"

// Names as the program prints them. A name is native text (see native_text.h):
// the bytes of a POSIX name, which need not be UTF-8, or WTF-8 on Windows.
namespace kestrune::cli {

// The bytes as lower-case hexadecimal, two digits a byte.
std::string hex_bytes(std::string_view bytes);

// A name for text output, shown so that it cannot act on the terminal: each
// control character (U+0000 to U+001F, U+007F, U+0080 to U+009F) and each
// byte that is not part of a UTF-8 character is written as \xHH, one per
// byte. Everything else stays as it is.
std::string display_text(std::string_view name);

}  // namespace kestrune::cli
