#include "cache_rest.h"

#include <algorithm>
#include <optional>
#include <string>

#include "database_names.h"
#include "listed_entries.h"

namespace kestrune {
namespace {

using Names = std::vector<std::string_view>;

// Whether the first `count` names of `path` match those of `pattern`.
bool leading_names_match(const Names& path, const Names& pattern, std::size_t count, bool fold) {
    for (std::size_t i = 0; i < count; ++i)
        if (!matches_name_pattern(path[i], pattern[i], fold)) return false;
    return true;
}

bool at_or_below(const Names& path, const Names& pattern, bool fold) {
    return pattern.size() <= path.size() && leading_names_match(path, pattern, pattern.size(), fold);
}

bool leads_into(const Names& path, const Names& pattern, bool fold) {
    return pattern.size() > path.size() && leading_names_match(path, pattern, path.size(), fold);
}

class Rest {
public:
    // `top` is one cache folder `pattern` names; `left` what the others take.
    Rest(const ScanRoot& top, const std::vector<std::string>& left, PathStyle style,
         std::vector<ScanRoot>& found)
        : style_(style), fold_(style == PathStyle::windows), found_(found) {
        base_ = top.levels.empty() ? top.path : top.base;
        levels_ = top.levels;
        texts_ = left;
        for (std::string_view exception : cache_rest_exceptions())
            texts_.push_back(join_path(top.path, exception, style));
        for (const std::string& text : texts_) left_.push_back(path_names(text, style));
    }

    void run(const std::string& top_path) {
        const Names names = path_names(top_path, style_);
        if (covered(names)) return;
        std::optional<os::ScanFolder> folder = os::ScanFolder::open_root(base_);
        for (const std::string& level : levels_)
            if (folder) folder = folder->open_child(level.c_str());
        if (folder) look_into(*folder, top_path);
    }

private:
    bool covered(const Names& path) const {
        return std::any_of(left_.begin(), left_.end(),
                           [&](const Names& left) { return at_or_below(path, left, fold_); });
    }
    bool holds_some(const Names& path) const {
        return std::any_of(left_.begin(), left_.end(),
                           [&](const Names& left) { return leads_into(path, left, fold_); });
    }

    // The folder at `path`, walked whole, or with `file_pattern` its files by that name.
    ScanRoot place(const std::string& path, std::string file_pattern = {}) const {
        const bool files = !file_pattern.empty();
        if (levels_.empty()) return ScanRoot{path, files, std::move(file_pattern)};
        return ScanRoot{path, files, std::move(file_pattern), base_, levels_};
    }

    void look_into(os::ScanFolder& folder, const std::string& path) {
        os::Listing listing;
        if (!folder.list(listing)) return;
        std::vector<std::string> files, subfolders;
        bool some_left = false;
        for (const os::ListedEntry& entry : listing.entries) {
            const std::string name(listing.name(entry));
            if (is_kind(folder, listing, entry, os::EntryKind::folder)) {
                subfolders.push_back(name);
            } else if (is_kind(folder, listing, entry, os::EntryKind::file)) {
                // A name with a `*` cannot be taken alone: with it, the
                // files' pattern would name others too.
                if (is_database_file(name) || covered(path_names(join_path(path, name, style_), style_)) ||
                    name.find('*') != std::string::npos) {
                    some_left = true;
                    continue;
                }
                files.push_back(name);
            }
        }
        std::sort(files.begin(), files.end());
        std::sort(subfolders.begin(), subfolders.end());
        if (!files.empty() && !some_left) found_.push_back(place(path, "*"));
        else
            for (const std::string& name : files) found_.push_back(place(path, name));
        for (const std::string& name : subfolders) {
            if (is_database_folder(name)) continue;
            const std::string child_path = join_path(path, name, style_);
            const Names child_names = path_names(child_path, style_);
            if (covered(child_names)) continue;
            std::optional<os::ScanFolder> child = folder.open_child(name.c_str());
            if (!child) continue;  // a link, another file system, or refused
            levels_.push_back(name);
            if (holds_some(child_names)) look_into(*child, child_path);
            else found_.push_back(place(child_path));
            levels_.pop_back();
        }
    }

    PathStyle style_;
    bool fold_;
    std::vector<ScanRoot>& found_;
    std::string base_;
    std::vector<std::string> levels_;  // from base_ to the folder being looked into
    std::vector<std::string> texts_;
    std::vector<Names> left_;  // views into texts_
};

}  // namespace

const std::vector<std::string_view>& cache_rest_exceptions() {
    static const std::vector<std::string_view> exceptions = {
        // The input methods' learned words and phrases (ibus-pinyin, ibus-libpinyin).
        "ibus",
        // Files received over Bluetooth.
        "obexd",
        // The document portal's view of the user's own files, shared with Flatpak apps.
        "doc",
        // The desktop's copies of the chosen background and account picture.
        "wallpaper",
        "gnome-control-center",
        // Saved desktop sessions (Xfce).
        "sessions",
        // The IDEs' LocalHistory (earlier versions of the user's files); their
        // caches, indexes and logs are named by a row of their own.
        "JetBrains",
        "Google/AndroidStudio*",
        // rclone's mount cache holds written files not yet uploaded.
        "rclone",
        // The environments Poetry made for the user's projects.
        "pypoetry/virtualenvs",
        // Hugging Face's login tokens and the settings `accelerate config` wrote.
        "huggingface/token",
        "huggingface/stored_tokens",
        "huggingface/accelerate",
        // KDE's copies of remote files opened for editing, until they are uploaded.
        "kioexec",
        // The language models the user chose to download in LM Studio.
        "lm-studio",
    };
    return exceptions;
}

bool path_is_at_or_below(std::string_view path, std::string_view pattern, PathStyle style) {
    return at_or_below(path_names(path, style), path_names(pattern, style), style == PathStyle::windows);
}

bool path_leads_into(std::string_view path, std::string_view pattern, PathStyle style) {
    return leads_into(path_names(path, style), path_names(pattern, style), style == PathStyle::windows);
}

std::vector<ScanRoot> find_cache_rest(const FolderPattern& pattern, PathStyle style) {
    FolderPattern folders = pattern;
    folders.rule = PatternRule::names;
    folders.taken_elsewhere.clear();
    folders.left_alone.clear();
    std::vector<ScanRoot> found;
    for (const ScanRoot& top : expand_pattern(folders, style)) {
        std::vector<std::string> left = pattern.taken_elsewhere;
        for (const std::string& name : pattern.left_alone) left.push_back(join_path(top.path, name, style));
        Rest(top, left, style, found).run(top.path);
    }
    return found;
}

}  // namespace kestrune
