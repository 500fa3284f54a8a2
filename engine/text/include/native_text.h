#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kestrune {

// Paths and names are kept as native text in std::string: the bytes of the
// name on POSIX (not always valid UTF-8), and WTF-8 on Windows, which encodes
// every UTF-16 sequence the file system allows, unpaired surrogates included,
// and converts back to exactly the same UTF-16. Only display text may replace
// what cannot be shown.

// Appends the WTF-8 form of `in` to `out`.
template <class Char16>
void append_wtf8_from_utf16(std::string& out, std::basic_string_view<Char16> in) {
    for (std::size_t i = 0; i < in.size(); ++i) {
        std::uint32_t c = static_cast<std::uint16_t>(in[i]);
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < in.size()) {
            const std::uint32_t low = static_cast<std::uint16_t>(in[i + 1]);
            if (low >= 0xDC00 && low < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
}

template <class Char16>
std::string wtf8_from_utf16(std::basic_string_view<Char16> in) {
    std::string out;
    out.reserve(in.size());
    append_wtf8_from_utf16(out, in);
    return out;
}

// The inverse of wtf8_from_utf16. Bytes that are not WTF-8 (never produced by
// the scanner on Windows) become U+FFFD.
template <class Char16>
std::basic_string<Char16> utf16_from_wtf8(std::string_view in) {
    std::basic_string<Char16> out;
    out.reserve(in.size());
    std::size_t i = 0;
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(in[k]); };
    const auto continuation = [&](std::size_t k) { return k < in.size() && (byte(k) & 0xC0) == 0x80; };
    while (i < in.size()) {
        const std::uint8_t lead = byte(i);
        std::uint32_t c = 0xFFFD;
        std::size_t length = 1;
        if (lead < 0x80) {
            c = lead;
        } else if (lead >= 0xC2 && lead < 0xE0 && continuation(i + 1)) {
            c = ((lead & 0x1Fu) << 6) | (byte(i + 1) & 0x3Fu);
            length = 2;
        } else if (lead >= 0xE0 && lead < 0xF0 && continuation(i + 1) && continuation(i + 2)) {
            c = ((lead & 0x0Fu) << 12) | ((byte(i + 1) & 0x3Fu) << 6) | (byte(i + 2) & 0x3Fu);
            length = 3;
            if (c < 0x800) c = 0xFFFD;
        } else if (lead >= 0xF0 && lead < 0xF5 && continuation(i + 1) && continuation(i + 2) &&
                   continuation(i + 3)) {
            c = ((lead & 0x07u) << 18) | ((byte(i + 1) & 0x3Fu) << 12) | ((byte(i + 2) & 0x3Fu) << 6) |
                (byte(i + 3) & 0x3Fu);
            length = 4;
            if (c < 0x10000 || c > 0x10FFFF) c = 0xFFFD;
        }
        if (c >= 0x10000) {
            out += static_cast<Char16>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<Char16>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<Char16>(c);
        }
        i += length;
    }
    return out;
}

}  // namespace kestrune
