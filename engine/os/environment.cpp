#include "environment.h"

namespace kestrune {

std::string expand_env_refs(std::string_view text, const EnvLookup& env) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('%', at);
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find('%', open + 1);
        if (close == std::string_view::npos) break;
        out.append(text, at, open - at);
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const std::optional<std::string> value = name.empty() ? std::nullopt : env(name);
        if (value) {
            out += *value;
            at = close + 1;
        } else {
            out.append(text, open, close - open + 1);
            at = close + 1;
        }
    }
    out.append(text, at, std::string_view::npos);
    return out;
}

bool is_full_windows_path(std::string_view path) {
    const auto separator = [](char c) { return c == '\\' || c == '/'; };
    const bool letter =
        !path.empty() && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    if (letter && path.size() >= 3 && path[1] == ':' && separator(path[2])) return true;
    // \\server\share, \\?\C:\ and the like.
    return path.size() >= 3 && separator(path[0]) && separator(path[1]) && !separator(path[2]);
}

}  // namespace kestrune
