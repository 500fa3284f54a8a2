#include "catalogue.h"

#include "catalogue_builder.h"
#include "volume_caches.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace kestrune {

std::vector<Category> get_categories() {
#ifdef _WIN32
    std::vector<Category> categories = windows_catalogue(process_environment());
    // Windows' own cleanups last, when any handler is registered.
    if (std::vector<CleanupHandler> handlers = registered_cleanup_handlers(); !handlers.empty())
        categories.push_back(windows_cleanup_category(handlers));
    return categories;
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
