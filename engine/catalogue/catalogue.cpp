#include "catalogue.h"

#include "catalogue_builder.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace kestrune {

std::vector<Category> get_categories() {
#ifdef _WIN32
    return windows_catalogue(process_environment());
#else
    return linux_catalogue(process_environment(), ::geteuid() == 0);
#endif
}

const std::vector<std::string_view>& category_keys() {
    static const std::vector<std::string_view> keys = [] {
        std::vector<std::string_view> out;
        for (const CategoryLook& look : category_looks()) out.emplace_back(look.key);
        return out;
    }();
    return keys;
}

}  // namespace kestrune
