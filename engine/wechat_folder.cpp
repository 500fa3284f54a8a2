#include "wechat_folder.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "folder_pattern.h"
#include "os_read_file.h"
#include "os_scan.h"
#include "utf8_text.h"

namespace kestrune {
namespace {

// A settings file holds a folder path, perhaps with a byte-order mark and a
// line break: a few hundred bytes.
constexpr std::size_t settings_limit = 4096;

// The folder a settings file names on drive C:, or nullopt.
std::optional<std::string> folder_on_c(std::string text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0'; };
    while (!text.empty() && blank(text.back())) text.pop_back();
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    text.erase(text.begin(), first);
    if (text.size() < 3 || (text[0] != 'C' && text[0] != 'c') || text[1] != ':' ||
        (text[2] != '\\' && text[2] != '/'))
        return std::nullopt;
    // Settings written in a legacy code page are not read as a path.
    if (!is_utf8(text) || text.find_first_of("*?\"<>|") != std::string::npos) return std::nullopt;
    return text;
}

std::vector<std::string> settings_files(const std::string& folder) {
    std::vector<std::string> names;
    std::optional<os::ScanFolder> open = os::ScanFolder::open_root(folder);
    os::Listing listing;
    if (!open || !open->list(listing)) return names;
    for (const os::ListedEntry& entry : listing.entries)
        if (entry.kind != os::EntryKind::folder && matches_name_pattern(listing.name(entry), "*.ini", true))
            names.emplace_back(listing.name(entry));
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::optional<std::string> wechat_files_parent(const EnvLookup& env, PathStyle style) {
    const std::optional<std::string> appdata = env("APPDATA");
    if (appdata && !appdata->empty()) {
        std::string config = *appdata;
        for (const char* name : {"Tencent", "WeChat", "All Users", "config"})
            append_path(config, name, style);
        for (const std::string& name : settings_files(config))
            if (std::optional<std::string> text =
                    os::read_small_file(join_path(config, name, style), settings_limit))
                if (std::optional<std::string> folder = folder_on_c(std::move(*text))) return folder;
    }
    const std::optional<std::string> profile = env("USERPROFILE");
    if (!profile || profile->empty()) return std::nullopt;
    return join_path(*profile, "Documents", style);
}

}  // namespace kestrune
