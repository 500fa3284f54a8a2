#include "catalogue_builder.h"

#include "folder_pattern.h"

namespace kestrune {

const std::vector<CategoryLook>& category_looks() {
    static const std::vector<CategoryLook> looks = {
        {"windows_temp", "\U0001F5D1\uFE0F", "#e74c3c", "#ffebee"},
        {"windows_update", "\U0001F504", "#3498db", "#e3f2fd"},
        {"browser_cache", "\U0001F310", "#2ecc71", "#e8f5e9"},
        {"office_suite", "\U0001F4BC", "#f39c12", "#fff3e0"},
        {"media_apps", "\U0001F3A8", "#9b59b6", "#f3e5f5"},
        {"social_apps", "\U0001F4AC", "#00bcd4", "#e0f7fa"},
        {"other_software", "\U0001F4E6", "#607d8b", "#eceff1"},
        {"recycle_bin", "\u267B\uFE0F", "#4caf50", "#e8f5e9"},
    };
    return looks;
}

void leave_to_the_rows_that_name_them(std::vector<Category>& categories, PathStyle style) {
    std::vector<std::string> named;
    std::vector<std::string> rests;
    for (const Category& category : categories)
        for (const Subcategory& sub : category.subcategories) {
            named.insert(named.end(), sub.paths.begin(), sub.paths.end());
            for (const FolderPattern& pattern : sub.patterns) {
                if (pattern.rule == PatternRule::names) named.push_back(pattern_text(pattern, style));
                if (pattern.rule == PatternRule::cache_rest) rests.push_back(pattern_text(pattern, style));
            }
        }
    std::vector<std::string> named_or_rest = named;
    named_or_rest.insert(named_or_rest.end(), rests.begin(), rests.end());
    std::size_t rest = 0;
    for (Category& category : categories)
        for (Subcategory& sub : category.subcategories)
            for (FolderPattern& pattern : sub.patterns) {
                if (pattern.rule == PatternRule::names) continue;
                if (pattern.rule != PatternRule::cache_rest) {
                    pattern.taken_elsewhere = named_or_rest;
                    continue;
                }
                pattern.taken_elsewhere = named;
                pattern.taken_elsewhere.insert(pattern.taken_elsewhere.end(), rests.begin(),
                                               rests.begin() + static_cast<std::ptrdiff_t>(rest++));
            }
}

}  // namespace kestrune
