#include "catalogue.h"

#include "catalogue_builder.h"
#include "steam_folder.h"
#include "volume_caches.h"

#include <string_view>
#include <utility>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace kestrune {

std::vector<Category> get_categories() {
#ifdef _WIN32
    std::vector<Category> categories = windows_catalogue(process_environment(), registered_steam_folder());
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

std::string_view category_english_name(std::string_view key) {
    static constexpr std::pair<std::string_view, std::string_view> english[] = {
#ifdef _WIN32
        {"windows_temp", "Windows temporary files"},
        {"windows_update", "Windows Update downloads"},
#else
        {"windows_temp", "Linux temporary files"}, {"windows_update", "System update downloads"},
#endif
        {"browser_cache", "Browser caches"},
        {"office_suite", "Office suites"},
        {"media_apps", "Media players"},
        {"social_apps", "Chat and messaging"},
        {"other_software", "Other software"},
        {"recycle_bin", "Recycle bin"},
    };
    for (const auto& [category, name] : english)
        if (category == key) return name;
    return {};
}

}  // namespace kestrune
