#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <string>
#include <utility>
#include <vector>

#include "catalogue_types.h"
#include "path_join.h"

namespace kestrune {

// What both platforms' catalogues share: the eight keys in card order, with
// their icons and colours. Names, suffixes and folders differ per platform.
struct CategoryLook {
    const char* key;
    const char* icon;
    const char* color;
    const char* gradient;
};

const std::vector<CategoryLook>& category_looks();

// The search rules: what a search below the path, to a bounded depth, finds
// by its layout (leftover_search.h): `engine_caches` the caches in
// Chromium's formats, `crash_reports` the crash-report databases' reports,
// `pending_updates` the update installers Electron programs downloaded.
// `cache_rest`: what the other rows leave of the cache folders the path
// names (cache_rest.h).
enum class Finds : std::uint8_t { folder, files, engine_caches, crash_reports, pending_updates, cache_rest };

// The pattern rule of a search (none for `folder`, `files` and `cache_rest`).
constexpr PatternRule search_rule(Finds finds) {
    switch (finds) {
        case Finds::engine_caches:
            return PatternRule::engine_caches;
        case Finds::crash_reports:
            return PatternRule::crash_reports;
        case Finds::pending_updates:
            return PatternRule::pending_updates;
        case Finds::folder:
        case Finds::files:
        case Finds::cache_rest:
            break;
    }
    return PatternRule::names;
}

// A platform's catalogue as a table: each folder is a base (a fixed folder or
// a value from the environment) and a part below it. A part with a `*` in a
// name, or one that names files, becomes a pattern that a scan expands when
// it starts (FolderPattern); its base is the folder the part's first plain
// names lead to.
template <class Base>
struct FolderSpec {
    Base base;
    std::string path;
    Finds finds = Finds::folder;
};

enum class Holds : bool { cache, user_files };

// Where `spec`'s path stops being plain names: the length of the leading
// part that holds no `*` and, for files, leaves out the last name.
template <class Base>
std::size_t plain_part(const FolderSpec<Base>& spec, PathStyle style) {
    const std::string_view path = spec.path;
    const std::string_view separators = style == PathStyle::windows ? "\\/" : "/";
    std::size_t end = spec.finds == Finds::files ? path.find_last_of(separators) : path.size();
    if (end == std::string_view::npos) end = 0;
    const std::size_t star = path.find('*');
    if (star < end) end = path.substr(0, star).find_last_of(separators);
    return end == std::string_view::npos ? 0 : end;
}

template <class Base>
struct SubcategorySpec {
    SubcategorySpec(const char* name_, std::vector<FolderSpec<Base>> folders_,
                    std::vector<Program> programs_ = {}, Holds holds_ = Holds::cache,
                    std::optional<std::vector<std::string>> extensions_ = std::nullopt,
                    std::optional<int> rest_older_than_days_ = std::nullopt)
        : name(name_),
          folders(std::move(folders_)),
          programs(std::move(programs_)),
          holds(holds_),
          extensions(std::move(extensions_)),
          rest_older_than_days(rest_older_than_days_) {}
    const char* name;
    std::vector<FolderSpec<Base>> folders;
    std::vector<Program> programs;  // whose files these are
    Holds holds;
    std::optional<std::vector<std::string>> extensions;  // its own suffix rule, if any
    std::optional<int> rest_older_than_days;             // see Subcategory
};

template <class Base>
struct CategorySpec {
    const char* name;
    std::vector<std::string> extensions;
    std::vector<SubcategorySpec<Base>> subcategories;
};

// Gives each search (the search rules of PatternRule) and each rest of a
// cache folder (PatternRule::cache_rest) the places the other subcategories
// take, so that what a row names is found by it alone. The searches for
// caches leave the cache folders' rest to its row; of two rests that
// overlap, the first takes the common part.
void leave_to_the_rows_that_name_them(std::vector<Category>& categories, PathStyle style);

// What a resolver gives for a folder: its path, or nullopt to leave it out;
// or its paths, where a base stands for several folders (Steam's libraries).
inline std::vector<std::string> resolved_paths(std::optional<std::string> path) {
    std::vector<std::string> paths;
    if (path) paths.push_back(std::move(*path));
    return paths;
}
inline std::vector<std::string> resolved_paths(std::vector<std::string> paths) { return paths; }

// The catalogue of `specs` (in the order of category_looks()); `resolve` turns
// a folder into its path, or paths (resolved_paths). Paths in `specs` are
// written with `style`'s separator.
template <class Base, class Resolve>
std::vector<Category> build_catalogue(const std::vector<CategorySpec<Base>>& specs, const Resolve& resolve,
                                      PathStyle style) {
    const std::vector<CategoryLook>& looks = category_looks();
    std::vector<Category> categories;
    for (std::size_t i = 0; i < looks.size(); ++i) {
        Category category{looks[i].key,
                          specs[i].name,
                          looks[i].icon,
                          looks[i].color,
                          looks[i].gradient,
                          specs[i].extensions,
                          {}};
        for (const SubcategorySpec<Base>& spec : specs[i].subcategories) {
            Subcategory sub{spec.name,
                            {},
                            spec.programs,
                            spec.holds == Holds::user_files,
                            {},
                            spec.extensions,
                            spec.rest_older_than_days};
            for (const FolderSpec<Base>& folder : spec.folders) {
                if (const PatternRule rule = search_rule(folder.finds); rule != PatternRule::names) {
                    for (std::string& base : resolved_paths(resolve(folder)))
                        sub.patterns.push_back(FolderPattern{std::move(base), {}, false, rule});
                    continue;
                }
                if (folder.finds == Finds::cache_rest) {
                    const std::size_t plain = plain_part(folder, style);
                    for (std::string& base : resolved_paths(
                             resolve(FolderSpec<Base>{folder.base, folder.path.substr(0, plain)}))) {
                        // Without its last separator, as the other rows' places read.
                        while (base.size() > 1 && ends_with_separator(base, style)) base.pop_back();
                        sub.patterns.push_back(FolderPattern{std::move(base),
                                                             folder.path.substr(plain ? plain + 1 : 0), false,
                                                             PatternRule::cache_rest});
                    }
                    continue;
                }
                const std::size_t plain = plain_part(folder, style);
                if (plain == folder.path.size()) {
                    for (std::string& path : resolved_paths(resolve(folder)))
                        sub.paths.push_back(std::move(path));
                    continue;
                }
                for (std::string& base :
                     resolved_paths(resolve(FolderSpec<Base>{folder.base, folder.path.substr(0, plain)})))
                    sub.patterns.push_back(FolderPattern{std::move(base),
                                                         folder.path.substr(plain ? plain + 1 : 0),
                                                         folder.finds == Finds::files});
            }
            category.subcategories.push_back(std::move(sub));
        }
        categories.push_back(std::move(category));
    }
    leave_to_the_rows_that_name_them(categories, style);
    return categories;
}

}  // namespace kestrune
