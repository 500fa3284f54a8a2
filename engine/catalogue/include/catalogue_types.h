#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {

// Texts are UTF-8. Folder paths are native paths: bytes on POSIX, WTF-8 on
// Windows (see native_text.h), so any name the system allows survives.
// A program whose files a subcategory holds: while it runs, they may be held
// open or be rewritten under it. `executables` are the file names of its
// processes, compared without regard to letter case.
struct Program {
    std::string name;  // as the user knows it, e.g. "Chrome"
    std::vector<std::string> executables;
    friend bool operator==(const Program&, const Program&) = default;
};

// Folders (or files) that are looked for when a scan starts, below a fixed
// folder: browser profiles, chat accounts and the like come and go while the
// program runs. `below` is a relative path whose components may hold `*`,
// which stands for any run of characters within one name; with `files` its
// last component names files of the folder before it, which are taken alone
// (not a folder to walk). `base` is taken as it is: a `*` in it is a name.
//
// With the search rules the places are instead what a search of `base`, to
// a bounded depth, finds by its layout and content (leftover_search.h): with
// `engine_caches` the caches in Chromium's formats, with `crash_reports` the
// folders of crash-report databases, with `pending_updates` downloaded update
// installers. `below` is empty, and `taken_elsewhere` lists what other
// subcategories take (folders, or patterns' texts with their `*`), which is
// left to them.
//
// With the rule `cache_rest` `base` and `below` name cache folders (as with
// `names`: `~/.cache`, each Flatpak app's `cache`), and the places are what
// is in them that `taken_elsewhere` leaves (cache_rest.h): the rest of a
// folder whose other parts other subcategories take.
enum class PatternRule : std::uint8_t { names, engine_caches, crash_reports, pending_updates, cache_rest };

// Whether the rule is one of the searches (leftover_search.h).
constexpr bool is_search(PatternRule rule) {
    return rule == PatternRule::engine_caches || rule == PatternRule::crash_reports ||
           rule == PatternRule::pending_updates;
}

struct FolderPattern {
    std::string base;
    std::string below;
    bool files = false;
    PatternRule rule = PatternRule::names;
    std::vector<std::string> taken_elsewhere = {};
    // With the rule `cache_rest`: what the folder holds that is left alone
    // besides (names below each of its folders, `*` within a name).
    std::vector<std::string> left_alone = {};
    friend bool operator==(const FolderPattern&, const FolderPattern&) = default;
};

struct Subcategory {
    std::string name;
    std::vector<std::string> paths;
    std::vector<Program> programs;
    // Its folders take every file and may hold the only copy of something of
    // the user's: downloads, files received in a chat, the recycle bin.
    bool user_files = false;
    // Searched after `paths`, in this order; see FolderPattern.
    std::vector<FolderPattern> patterns = {};
    // Its own suffix rule in place of its category's (same form): crash dumps
    // and caches count whatever their names end with.
    std::optional<std::vector<std::string>> extensions = std::nullopt;
    // When set, its files are those of its folders that its category's
    // suffix rule does not take, last modified at least this many days
    // before the scan (a file whose time cannot be read stays): the old
    // leftovers of temporary folders, whatever their names. With 0, every
    // file the suffix rule leaves (but one dated after the scan): for a
    // folder inside another row's, which takes what the suffixes name.
    std::optional<int> rest_older_than_days = std::nullopt;
    // A cleanup handler of Windows' own (volume_caches.h): its whole registry
    // key. Such a subcategory has no folders; its one row is the handler.
    std::string cleanup_handler = {};
    friend bool operator==(const Subcategory&, const Subcategory&) = default;
};

struct Category {
    std::string key;
    std::string name;
    std::string icon;
    std::string color;
    std::string gradient;
    std::vector<std::string> extensions;  // lower case, each starting with "."; empty: every file
    std::vector<Subcategory> subcategories;
    friend bool operator==(const Category&, const Category&) = default;
};

}  // namespace kestrune
