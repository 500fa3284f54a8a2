#include "suffix_match.h"

namespace kestrune {
namespace {

// Lower-casing maps only ASCII A-Z and the Kelvin sign (U+212A, E2 84 AA in
// UTF-8) onto the ASCII letters the suffixes are made of; every other
// character stays outside ASCII when lower-cased, so it can never match.
bool ends_with_lowered(std::string_view name, std::string_view suffix) {
    std::size_t end = name.size();
    for (auto it = suffix.rbegin(); it != suffix.rend(); ++it) {
        if (end == 0) return false;
        char c = name[end - 1];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c == *it) {
            --end;
        } else if (*it == 'k' && end >= 3 && name.substr(end - 3, 3) == "\xE2\x84\xAA") {
            end -= 3;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

bool matches_extensions(std::string_view name, const std::vector<std::string>& extensions) {
    if (extensions.empty()) return true;
    for (const std::string& suffix : extensions)
        if (ends_with_lowered(name, suffix)) return true;
    return false;
}

}  // namespace kestrune
