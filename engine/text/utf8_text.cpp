#include "utf8_text.h"

#include <cstdint>

namespace kestrune {
namespace {

bool continuation(std::string_view text, std::size_t i) {
    return i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
}

}  // namespace

std::size_t utf8_char_length(std::string_view text) {
    if (text.empty()) return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint32_t low = 0;  // the least code point of that length: shorter forms are overlong
    if (lead >= 0xC2 && lead < 0xE0) {
        length = 2;
        low = 0x80;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3;
        low = 0x800;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        length = 4;
        low = 0x10000;
    } else {
        return 0;
    }
    std::uint32_t code = lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (!continuation(text, i)) return 0;
        code = (code << 6) | (byte(i) & 0x3Fu);
    }
    if (code < low || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) return 0;
    return length;
}

bool is_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8_char_length(text.substr(i));
        if (length == 0) return false;
        i += length;
    }
    return true;
}

}  // namespace kestrune
