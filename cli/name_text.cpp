#include "name_text.h"

#include <cstdint>

namespace kestrune::cli {
namespace {

constexpr char hex_digits[] = "0123456789abcdef";

void append_hex(std::string& out, unsigned char byte) {
    out += hex_digits[byte >> 4];
    out += hex_digits[byte & 0x0F];
}

void append_escaped(std::string& out, std::string_view bytes) {
    for (const char byte : bytes) {
        out += "\\x";
        append_hex(out, static_cast<unsigned char>(byte));
    }
}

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

std::string hex_bytes(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char byte : bytes) append_hex(out, static_cast<unsigned char>(byte));
    return out;
}

std::string display_text(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t length = utf8_char_length(name.substr(i));
        const std::string_view character = name.substr(i, length == 0 ? 1 : length);
        const auto lead = static_cast<unsigned char>(character[0]);
        // C1 controls are U+0080 to U+009F: 0xC2 0x80 to 0xC2 0x9F.
        const bool control = length == 0 || lead < 0x20 || lead == 0x7F ||
                             (lead == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0);
        if (control) append_escaped(out, character);
        else out += character;
        i += character.size();
    }
    return out;
}

}  // namespace kestrune::cli
