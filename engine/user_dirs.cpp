#include "user_dirs.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "path_join.h"

namespace kestrune {
namespace {

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The assigned text of a shell word: quotes removed, backslash escapes undone.
std::string unquote(std::string_view word) {
    std::string out;
    bool quoted = false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (c == '\\' && i + 1 < word.size()) {
            out += word[++i];
        } else if (!quoted && (c == ' ' || c == '\t' || c == '#')) {
            break;
        } else {
            out += c;
        }
    }
    return out;
}

// The '/'-separated parts of an absolute path without empty and "." parts;
// nullopt when a ".." part makes a plain comparison meaningless.
std::optional<std::vector<std::string_view>> path_parts(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    while (at <= path.size()) {
        std::size_t end = path.find('/', at);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(at, end - at);
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") parts.push_back(part);
        at = end + 1;
    }
    return parts;
}

}  // namespace

std::optional<std::string> parse_download_dir(std::string_view text, const std::optional<std::string>& home) {
    constexpr std::string_view key = "XDG_DOWNLOAD_DIR=";
    std::optional<std::string> found;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        const std::string_view entry = trim(line);
        if (!entry.starts_with(key)) continue;
        std::string value = unquote(entry.substr(key.size()));
        constexpr std::string_view home_ref = "$HOME";
        if (value.starts_with(home_ref) &&
            (value.size() == home_ref.size() || value[home_ref.size()] == '/')) {
            if (!home) {
                found = std::string();  // unusable without a home folder
                continue;
            }
            value.replace(0, home_ref.size(), *home);
        }
        found = std::move(value);
    }
    return found;
}

bool usable_download_dir(std::string_view dir, std::string_view home) {
    if (!dir.starts_with('/')) return false;
    const auto dir_parts = path_parts(dir);
    const auto home_parts = path_parts(home);
    if (!dir_parts) return false;
    if (!home_parts) return true;
    // Rejected when every part of the folder starts the home folder's path.
    if (dir_parts->size() > home_parts->size()) return true;
    for (std::size_t i = 0; i < dir_parts->size(); ++i)
        if ((*dir_parts)[i] != (*home_parts)[i]) return true;
    return false;
}

std::optional<std::string> download_dir(const std::optional<std::string>& config_dir,
                                        const std::optional<std::string>& home) {
    if (config_dir) {
        std::ifstream file(join_path(*config_dir, "user-dirs.dirs", PathStyle::posix));
        if (file) {
            std::ostringstream text;
            text << file.rdbuf();
            const std::optional<std::string> dir = parse_download_dir(text.str(), home);
            if (dir && usable_download_dir(*dir, home.value_or("/"))) return dir;
        }
    }
    if (!home) return std::nullopt;
    return join_path(*home, "Downloads", PathStyle::posix);
}

}  // namespace kestrune
