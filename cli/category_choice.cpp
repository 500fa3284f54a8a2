#include "category_choice.h"

#include <algorithm>

#include "volume_caches.h"

namespace kestrune::cli {

bool holds_user_files(const Category& category) {
    return std::any_of(category.subcategories.begin(), category.subcategories.end(),
                       [](const Subcategory& sub) { return sub.user_files; });
}

CategoryChoice choose_categories(const std::vector<Category>& catalogue, const std::vector<std::string>& keys,
                                 bool spare_user_files) {
    CategoryChoice choice;
    for (const Category& category : catalogue) {
        if (!keys.empty()) {
            if (std::find(keys.begin(), keys.end(), category.key) != keys.end())
                choice.chosen.push_back(&category);
        } else if (spare_user_files && category.key == windows_cleanup_key) {
            choice.handlers_left_out = &category;
        } else if (spare_user_files && holds_user_files(category)) {
            choice.left_out.push_back(&category);
        } else {
            choice.chosen.push_back(&category);
        }
    }
    return choice;
}

}  // namespace kestrune::cli
