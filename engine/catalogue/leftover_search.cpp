#include "leftover_search.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <iterator>
#include <optional>
#include <string_view>
#include <thread>

#include "crash_reports.h"
#include "database_names.h"
#include "engine_caches.h"
#include "listed_entries.h"
#include "name_match.h"
#include "pending_updates.h"

namespace kestrune {
namespace {

// A profile's stores, and folders that never hold a profile: never searched.
constexpr std::array<std::string_view, 9> never_searched = {
    "Service Worker", "Local Storage", "Session Storage", "IndexedDB", "blob_storage",
    "databases",      "Network",       "node_modules",    ".git"};

// What one listing of a folder tells the search.
struct Contents {
    std::vector<std::string> subfolders;  // worth searching, sorted
    bool settings_file = false;           // a file `settings.dat` (crash_reports.h)
};

// Nothing when the folder cannot be listed.
Contents contents_of(os::ScanFolder& folder, bool fold_case) {
    Contents contents;
    os::Listing listing;
    if (!folder.list(listing)) return contents;
    for (const os::ListedEntry& entry : listing.entries) {
        const std::string_view child = listing.name(entry);
        if (same_name(child, "settings.dat", fold_case) &&
            is_kind(folder, listing, entry, os::EntryKind::file)) {
            contents.settings_file = true;
            continue;
        }
        if (is_one_of(child, never_searched, fold_case) || is_database_folder(child)) continue;
        if (is_kind(folder, listing, entry, os::EntryKind::folder)) contents.subfolders.emplace_back(child);
    }
    sort_names(contents.subfolders, fold_case);
    return contents;
}

void append(std::vector<ScanRoot>& to, std::vector<ScanRoot>& from) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

class Discovery {
public:
    Discovery(const std::string& base, const std::vector<std::string>& taken_elsewhere, PathStyle style)
        : base_(base), taken_elsewhere_(taken_elsewhere), style_(style), fold_(style == PathStyle::windows) {}

    // The base's subfolders (the programs' folders, mostly) are shared out
    // among a few threads, each searching its folders' trees alone: listing
    // is time in the kernel, which a second and third thread nearly divide.
    // What is found below each is put together in name order.
    Leftovers run() {
        std::optional<os::ScanFolder> base = os::ScanFolder::open_root(base_);
        if (!base) return {};
        const std::vector<std::string> tops = contents_of(*base, fold_).subfolders;
        std::vector<Leftovers> found(tops.size());
        std::atomic<std::size_t> next = 0;
        const auto search_tops = [&] {
            try {
                for (std::size_t i; (i = next.fetch_add(1)) < tops.size();)
                    visit(*base, base_, tops[i], {}, {}, 1, found[i]);
            } catch (const std::exception&) {
                next = tops.size();  // out of memory or threads: what was found stays
            }
        };
        std::vector<std::thread> helpers;
        try {
            for (unsigned t = 1; t < search_threads && t * 64 < tops.size(); ++t)
                helpers.emplace_back(search_tops);
        } catch (const std::exception&) {
        }
        search_tops();
        for (std::thread& helper : helpers) helper.join();
        Leftovers all;
        for (Leftovers& some : found) {
            append(all.engine_caches, some.engine_caches);
            append(all.crash_reports, some.crash_reports);
            append(all.pending_updates, some.pending_updates);
        }
        return all;
    }

private:
    static constexpr unsigned search_threads = 3;

    // The subfolder `name` of `parent` (at `path`, named `parent_name`, reached
    // from the base through `above`), `depth` folders below the base: a
    // leftover, or a folder to search.
    void visit(const os::ScanFolder& parent, const std::string& path, const std::string& name,
               std::string_view parent_name, const std::vector<std::string>& above, int depth,
               Leftovers& found) const {
        std::optional<os::ScanFolder> folder = parent.open_child(name.c_str());
        if (!folder) return;  // gone, a link or junction, another file system, or refused
        const std::string folder_path = join_path(path, name, style_);
        std::vector<std::string> levels = above;
        levels.push_back(name);
        if (is_engine_cache(folder_path, name, parent_name, style_)) {
            keep(folder_path, levels, found.engine_caches);
            return;
        }
        const Contents contents = contents_of(*folder, fold_);
        if (const std::vector<std::string> reports =
                crash_report_folders(folder_path, contents.subfolders, contents.settings_file, style_);
            !reports.empty()) {
            for (const std::string& report : reports) {
                std::vector<std::string> report_levels = levels;
                report_levels.push_back(report);
                keep(join_path(folder_path, report, style_), std::move(report_levels), found.crash_reports);
            }
            return;
        }
        if (depth == 1)
            if (const std::optional<std::string> pending =
                    pending_update_folder(folder_path, name, contents.subfolders, style_)) {
                levels.push_back(*pending);
                keep(join_path(folder_path, *pending, style_), std::move(levels), found.pending_updates);
                return;
            }
        if (depth >= leftover_search_depth) return;
        for (const std::string& child : contents.subfolders)
            visit(*folder, folder_path, child, name, levels, depth + 1, found);
    }

    void keep(const std::string& path, std::vector<std::string> levels, std::vector<ScanRoot>& kind) const {
        if (!taken_elsewhere(path)) kind.push_back(ScanRoot{path, false, {}, base_, std::move(levels)});
    }

    // Whether another subcategory takes `path`, something above it, or something below it.
    bool taken_elsewhere(const std::string& path) const {
        const char separator = style_ == PathStyle::windows ? '\\' : '/';
        const std::string below = path + separator;
        for (const std::string& taken : taken_elsewhere_) {
            if (matches_name_pattern(path, taken, fold_) ||
                matches_name_pattern(path, taken + separator + '*', fold_))
                return true;
            const std::string_view plain = std::string_view(taken).substr(0, taken.find('*'));
            if (plain.size() >= below.size() && same_name(plain.substr(0, below.size()), below, fold_))
                return true;
        }
        return false;
    }

    const std::string& base_;
    const std::vector<std::string>& taken_elsewhere_;
    PathStyle style_;
    bool fold_;
};

}  // namespace

const std::vector<ScanRoot>& Leftovers::of(PatternRule rule) const {
    switch (rule) {
        case PatternRule::crash_reports:
            return crash_reports;
        case PatternRule::pending_updates:
            return pending_updates;
        case PatternRule::engine_caches:
            return engine_caches;
        case PatternRule::names:
        case PatternRule::cache_rest:
            break;
    }
    static const std::vector<ScanRoot> none;
    return none;
}

Leftovers search_leftovers(const std::string& base, const std::vector<std::string>& taken_elsewhere,
                           PathStyle style) {
    return Discovery(base, taken_elsewhere, style).run();
}

std::vector<ScanRoot> LeftoverSearches::found(const FolderPattern& pattern, PathStyle style) {
    for (const Search& search : searches_)
        if (search.style == style && search.base == pattern.base &&
            search.taken_elsewhere == pattern.taken_elsewhere)
            return search.found.of(pattern.rule);
    Leftovers found = search_leftovers(pattern.base, pattern.taken_elsewhere, style);
    std::vector<ScanRoot> mine = found.of(pattern.rule);
    searches_.push_back(Search{pattern.base, pattern.taken_elsewhere, style, std::move(found)});
    return mine;
}

}  // namespace kestrune
