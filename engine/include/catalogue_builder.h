#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue_types.h"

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

// A platform's catalogue as a table: each folder is a base (a fixed folder or
// a value from the environment) and a part below it.
template <class Base>
struct FolderSpec {
    Base base;
    const char* path;
};

enum class Holds : bool { cache, user_files };

template <class Base>
struct SubcategorySpec {
    SubcategorySpec(const char* name_, std::vector<FolderSpec<Base>> folders_,
                    std::vector<Program> programs_ = {}, Holds holds_ = Holds::cache)
        : name(name_), folders(std::move(folders_)), programs(std::move(programs_)), holds(holds_) {}
    const char* name;
    std::vector<FolderSpec<Base>> folders;
    std::vector<Program> programs;  // whose files these are
    Holds holds;
};

template <class Base>
struct CategorySpec {
    const char* name;
    std::vector<std::string> extensions;
    std::vector<SubcategorySpec<Base>> subcategories;
};

// The catalogue of `specs` (in the order of category_looks()); `resolve` turns
// a folder into its path, or nullopt to leave it out.
template <class Base, class Resolve>
std::vector<Category> build_catalogue(const std::vector<CategorySpec<Base>>& specs, const Resolve& resolve) {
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
            Subcategory sub{spec.name, {}, spec.programs, spec.holds == Holds::user_files};
            for (const FolderSpec<Base>& folder : spec.folders)
                if (std::optional<std::string> path = resolve(folder)) sub.paths.push_back(std::move(*path));
            category.subcategories.push_back(std::move(sub));
        }
        categories.push_back(std::move(category));
    }
    return categories;
}

}  // namespace kestrune
