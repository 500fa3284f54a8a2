#include "wechat_folder.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "folder_pattern.h"
#include "os_scan.h"
#include "user_dirs.h"
#include "utf8_text.h"

namespace kestrune {
namespace {

// A settings file holds a folder path, perhaps with a byte-order mark and a
// line break: a few hundred bytes.
constexpr std::size_t settings_limit = 4096;

// What one settings file says of the folder of WeChat's files.
struct Setting {
    enum class Kind { unreadable, on_c, elsewhere } kind = Kind::unreadable;
    std::string folder;  // on_c
};

Setting read_setting(std::string text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0'; };
    while (!text.empty() && blank(text.back())) text.pop_back();
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    text.erase(text.begin(), first);
    const bool letter =
        !text.empty() && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
    const bool drive = letter && text.size() >= 3 && text[1] == ':' && (text[2] == '\\' || text[2] == '/');
    const bool share = text.starts_with("\\\\") || text.starts_with("//");
    // Told by its first bytes alone, whatever code page the rest is in.
    if (share || (drive && text[0] != 'C' && text[0] != 'c')) return {Setting::Kind::elsewhere, {}};
    // Settings written in a legacy code page are not read as a path.
    if (!drive || !is_utf8(text) || text.find_first_of("*?\"<>|") != std::string::npos) return {};
    return {Setting::Kind::on_c, std::move(text)};
}

// The texts of WeChat's settings files in `folder`, in name order; each
// read through the folder it was listed in.
std::vector<std::string> settings_texts(const std::string& folder) {
    std::vector<std::string> texts;
    std::optional<os::ScanFolder> open = os::ScanFolder::open_root(folder);
    os::Listing listing;
    if (!open || !open->list(listing)) return texts;
    std::vector<std::string> names;
    for (const os::ListedEntry& entry : listing.entries)
        if (entry.kind != os::EntryKind::folder && matches_name_pattern(listing.name(entry), "*.ini", true))
            names.emplace_back(listing.name(entry));
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        if (std::optional<std::string> text = open->read_small_file(name.c_str(), settings_limit))
            texts.push_back(std::move(*text));
    return texts;
}

}  // namespace

std::optional<std::string> wechat_files_parent(const EnvLookup& env, PathStyle style) {
    const std::optional<std::string> profile = env("USERPROFILE");
    const bool has_profile = profile && !profile->empty();
    const std::optional<std::string> appdata = env("APPDATA");
    if (appdata && !appdata->empty()) {
        std::string config = *appdata;
        for (const char* name : {"Tencent", "WeChat", "All Users", "config"})
            append_path(config, name, style);
        bool elsewhere = false;
        for (std::string& text : settings_texts(config)) {
            Setting setting = read_setting(std::move(text));
            // Another user's Documents, or a folder of everyone's at the top
            // of C:, holds no WeChat files that are this user's to clean.
            if (setting.kind == Setting::Kind::on_c &&
                !(has_profile && holds_folder(*profile, setting.folder, PathStyle::windows)))
                setting.kind = Setting::Kind::elsewhere;
            if (setting.kind == Setting::Kind::on_c) return std::move(setting.folder);
            elsewhere = elsewhere || setting.kind == Setting::Kind::elsewhere;
        }
        // WeChat keeps its files off drive C:; what Documents may still hold
        // of them is no longer WeChat's own to rebuild or to find.
        if (elsewhere) return std::nullopt;
    }
    if (!has_profile) return std::nullopt;
    return join_path(*profile, "Documents", style);
}

}  // namespace kestrune
