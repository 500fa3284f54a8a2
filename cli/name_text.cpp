#include "name_text.h"

#include <cstdint>

#include "utf8_text.h"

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

}  // namespace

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
