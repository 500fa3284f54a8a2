#include "texts.h"

#include "size_text.h"

namespace kestrune::cli {

std::string category_name(const Category& category, TextLanguage language) {
    if (language != TextLanguage::english) return category.name;
    static const std::pair<const char*, const char*> english[] = {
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
    for (const auto& [key, name] : english)
        if (category.key == key) return name;
    return category.name;
}

std::string file_count_text(std::uint64_t count, TextLanguage language) {
    if (language == TextLanguage::english) return std::to_string(count) + (count == 1 ? " file" : " files");
    return std::to_string(count) + " 个文件";
}

std::string size_with_bytes(std::uint64_t bytes, TextLanguage language) {
    return format_size(bytes) + " (" + std::to_string(bytes) + pick(language, " 字节)", " bytes)");
}

}  // namespace kestrune::cli
