#include "user_dirs.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "os_root.h"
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

// The parts of a path without empty and "." parts, split at '/' (Windows:
// either separator); nullopt when a ".." part makes a plain comparison
// meaningless.
std::optional<std::vector<std::string_view>> path_parts(std::string_view path, PathStyle style) {
    const std::string_view separators = style == PathStyle::windows ? "\\/" : "/";
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    while (at <= path.size()) {
        std::size_t end = path.find_first_of(separators, at);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(at, end - at);
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") parts.push_back(part);
        at = end + 1;
    }
    return parts;
}

bool same_part(std::string_view a, std::string_view b, PathStyle style) {
    if (style == PathStyle::posix) return a == b;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return lower(x) == lower(y); });
}

std::optional<std::string> read_user_dirs(const std::optional<std::string>& config_dir) {
    if (!config_dir) return std::nullopt;
    std::ifstream file(join_path(*config_dir, "user-dirs.dirs", PathStyle::posix));
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The home (or profile) folder and its usual desktop, documents and
// download folders; none without a home folder.
std::vector<std::string> home_and_its_folders(const std::string& home, PathStyle style) {
    if (home.empty()) return {};
    std::vector<std::string> folders{home};
    for (const char* below : {"Desktop", "Documents", "Downloads"})
        folders.push_back(join_path(home, below, style));
    return folders;
}

// Whether `temp` is, or holds, one of `user_folders`: as the paths read, and
// as the folders are on disk (a link or a bind mount that shows one of them
// under another name).
bool holds_any(const std::string& temp, const std::vector<std::string>& user_folders, PathStyle style) {
    return std::any_of(user_folders.begin(), user_folders.end(), [&](const std::string& folder) {
        return holds_folder(temp, folder, style) || os::real_folder_holds(temp, folder);
    });
}

// The home folder and the user's desktop, documents and download folders:
// they usually lie in the home folder; user-dirs.dirs may put them elsewhere.
std::vector<std::string> user_folders_of(const std::optional<std::string>& config_dir,
                                         const std::optional<std::string>& home) {
    std::vector<std::string> user_folders = home_and_its_folders(home.value_or(""), PathStyle::posix);
    if (const std::optional<std::string> text = read_user_dirs(config_dir))
        for (const char* key : {"XDG_DESKTOP_DIR", "XDG_DOCUMENTS_DIR", "XDG_DOWNLOAD_DIR"})
            if (std::optional<std::string> dir = parse_user_dir(*text, key, home);
                dir && dir->starts_with('/'))
                user_folders.push_back(std::move(*dir));
    return user_folders;
}

}  // namespace

std::optional<std::string> parse_user_dir(std::string_view text, std::string_view key,
                                          const std::optional<std::string>& home) {
    std::optional<std::string> found;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        const std::string_view entry = trim(line);
        if (!entry.starts_with(key) || entry.substr(key.size(), 1) != "=") continue;
        std::string value = unquote(entry.substr(key.size() + 1));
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

bool holds_folder(std::string_view dir, std::string_view folder, PathStyle style) {
    const auto dir_parts = path_parts(dir, style);
    const auto folder_parts = path_parts(folder, style);
    if (!dir_parts) return true;
    if (!folder_parts || dir_parts->size() > folder_parts->size()) return false;
    for (std::size_t i = 0; i < dir_parts->size(); ++i)
        if (!same_part((*dir_parts)[i], (*folder_parts)[i], style)) return false;
    return true;
}

bool usable_download_dir(std::string_view dir, std::string_view home) {
    return dir.starts_with('/') && !holds_folder(dir, home);
}

std::optional<std::string> download_dir(const std::optional<std::string>& config_dir,
                                        const std::optional<std::string>& home) {
    if (const std::optional<std::string> text = read_user_dirs(config_dir)) {
        std::optional<std::string> dir = parse_user_dir(*text, "XDG_DOWNLOAD_DIR", home);
        if (dir && usable_download_dir(*dir, home.value_or("/"))) return dir;
    }
    if (!home) return std::nullopt;
    return join_path(*home, "Downloads", PathStyle::posix);
}

std::optional<std::string> user_temp_dir(const std::optional<std::string>& tmpdir,
                                         const std::optional<std::string>& config_dir,
                                         const std::optional<std::string>& home) {
    const std::vector<std::string> user_folders = user_folders_of(config_dir, home);
    for (const std::optional<std::string>& temp : {tmpdir, std::optional<std::string>("/tmp")})
        if (temp && !holds_any(*temp, user_folders, PathStyle::posix)) return temp;
    return std::nullopt;
}

std::optional<std::string> whole_cache_dir(const std::optional<std::string>& cache,
                                           const std::optional<std::string>& config_dir,
                                           const std::optional<std::string>& data_dir,
                                           const std::optional<std::string>& home) {
    if (!cache || !cache->starts_with('/')) return std::nullopt;
    std::vector<std::string> kept = user_folders_of(config_dir, home);
    for (const std::optional<std::string>& dir : {config_dir, data_dir})
        if (dir) kept.push_back(*dir);
    if (holds_any(*cache, kept, PathStyle::posix)) return std::nullopt;
    return cache;
}

std::optional<std::string> windows_user_temp_dir(std::string temp,
                                                 const std::optional<std::string>& profile) {
    if (holds_any(temp, home_and_its_folders(profile.value_or(""), PathStyle::windows), PathStyle::windows))
        return std::nullopt;
    return temp;
}

}  // namespace kestrune
