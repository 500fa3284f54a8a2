#include "folder_pattern.h"

#include <algorithm>
#include <optional>

#include "cache_rest.h"
#include "leftover_search.h"
#include "listed_entries.h"

namespace kestrune {
namespace {

class Expansion {
public:
    Expansion(const FolderPattern& pattern, PathStyle style)
        : pattern_(pattern), style_(style), parts_(path_names(pattern.below, style)) {}

    std::vector<ScanRoot> run() {
        if (parts_.empty() || (pattern_.files && parts_.size() == 1)) {
            // Nothing below the base but, perhaps, the files' names.
            if (os::ScanFolder::open_root(pattern_.base)) add(pattern_.base);
            return std::move(found_);
        }
        if (std::optional<os::ScanFolder> base = os::ScanFolder::open_root(pattern_.base))
            descend(*base, pattern_.base, 0);
        return std::move(found_);
    }

private:
    // The folder parts_ [0, folder_parts()) lead to; with `files` the last
    // part names files.
    std::size_t folder_parts() const { return parts_.size() - (pattern_.files ? 1 : 0); }

    void add(const std::string& folder) {
        ScanRoot root{folder};
        if (pattern_.files) {
            root.files = true;
            root.file_pattern = std::string(parts_.back());
        }
        if (!levels_.empty()) {
            root.base = pattern_.base;
            root.levels = levels_;
        }
        found_.push_back(std::move(root));
    }

    void descend(os::ScanFolder& folder, const std::string& path, std::size_t part) {
        if (part == folder_parts()) {
            add(path);
            return;
        }
        const std::string_view name = parts_[part];
        if (name.find('*') == std::string_view::npos) {
            enter(folder, path, std::string(name), part);
            return;
        }
        os::Listing listing;
        if (!folder.list(listing)) return;
        const bool fold = style_ == PathStyle::windows;
        std::vector<std::string> matches;
        for (const os::ListedEntry& entry : listing.entries)
            if (matches_name_pattern(listing.name(entry), name, fold) &&
                is_kind(folder, listing, entry, os::EntryKind::folder))
                matches.emplace_back(listing.name(entry));
        sort_names(matches, fold);
        for (const std::string& match : matches) enter(folder, path, match, part);
    }

    void enter(const os::ScanFolder& folder, const std::string& path, const std::string& name,
               std::size_t part) {
        if (std::optional<os::ScanFolder> child = folder.open_child(name.c_str())) {
            levels_.push_back(name);
            descend(*child, join_path(path, name, style_), part + 1);
            levels_.pop_back();
        }
    }

    const FolderPattern& pattern_;
    PathStyle style_;
    std::vector<std::string_view> parts_;
    std::vector<ScanRoot> found_;
    std::vector<std::string> levels_;  // the names from the base to the folder being looked in
};

}  // namespace

bool matches_name_pattern(std::string_view name, std::string_view pattern, bool fold_case) {
    // Greedy matching with one backtrack point: the last `*` seen.
    std::size_t n = 0, p = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() && folded(pattern[p], fold_case) == folded(name[n], fold_case)) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::vector<ScanRoot> expand_pattern(const FolderPattern& pattern, PathStyle style) {
    if (pattern.rule == PatternRule::cache_rest) return find_cache_rest(pattern, style);
    if (is_search(pattern.rule))
        return search_leftovers(pattern.base, pattern.taken_elsewhere, style).of(pattern.rule);
    return Expansion(pattern, style).run();
}

std::string pattern_text(const FolderPattern& pattern, PathStyle style) {
    // Found anywhere below the base, to a bounded depth.
    if (is_search(pattern.rule)) return join_path(pattern.base, "**", style);
    // The rest of the cache folder that is the base itself.
    if (pattern.below.empty()) return pattern.base;
    return join_path(pattern.base, pattern.below, style);
}

std::vector<ScanRoot> subcategory_roots(const Subcategory& sub, PathStyle style, LeftoverSearches* searches) {
    std::vector<ScanRoot> roots;
    for (const std::string& path : sub.paths) roots.push_back(ScanRoot{path});
    for (const FolderPattern& pattern : sub.patterns) {
        std::vector<ScanRoot> found = searches && is_search(pattern.rule) ? searches->found(pattern, style)
                                                                          : expand_pattern(pattern, style);
        roots.insert(roots.end(), std::make_move_iterator(found.begin()),
                     std::make_move_iterator(found.end()));
    }
    return roots;
}

const std::vector<std::string>& suffix_rule(const Category& category, const Subcategory& sub) {
    return sub.extensions ? *sub.extensions : category.extensions;
}

}  // namespace kestrune
