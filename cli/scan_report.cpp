#include "scan_report.h"

#include <algorithm>

#include "cleanup_handlers.h"
#include "size_text.h"
#include "texts.h"

namespace kestrune::cli {
namespace {

// The subcategories a scan has a line for: all of them, unless memory ran
// out before the lines were made.
std::size_t subcategory_lines(const Category& category, const CategoryScan& scan) {
    return std::min({category.subcategories.size(), scan.stats.size(), scan.result.subcategory_files.size()});
}

}  // namespace

Count found_count(const CategoryScan& scan) { return Count{scan.result.count, scan.result.total_size}; }

Count found_count(const CategoryScan& scan, std::size_t index) {
    return Count{scan.result.subcategory_files[index], scan.stats[index].size};
}

nlohmann::ordered_json count_json(const Count& count, nlohmann::ordered_json fields) {
    fields["files"] = count.files;
    fields["bytes"] = count.bytes;
    fields["size"] = format_size(count.bytes);
    return fields;
}

nlohmann::ordered_json category_json(const Category& category, const CategoryScan& scan) {
    nlohmann::ordered_json subcategories = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < subcategory_lines(category, scan); ++i)
        subcategories.push_back(count_json(found_count(scan, i), {{"name", category.subcategories[i].name}}));
    nlohmann::ordered_json json = count_json(
        found_count(scan), {{"key", category.key}, {"name", category.name}, {"exists", scan.exists}});
    json["subcategories"] = std::move(subcategories);
    if (!scan.result.handlers.empty()) {
        nlohmann::ordered_json handlers = nlohmann::ordered_json::array();
        for (const HandlerRow& row : scan.result.handlers) handlers.push_back(handler_row_json(row));
        json["handlers"] = std::move(handlers);
    }
    return json;
}

std::string category_text(const Category& category, const CategoryScan& scan, TextLanguage language) {
    if (!scan.result.handlers.empty()) return handlers_category_text(category, scan, language);
    const Count total = found_count(scan);
    std::string text = category_name(category, language) + " [" + category.key +
                       "]: " + file_count_text(total.files, language) + ", " +
                       size_with_bytes(total.bytes, language);
    if (!scan.exists) text += pick(language, " (文件夹都不存在)", " (no folder exists)");
    for (std::size_t i = 0; i < subcategory_lines(category, scan); ++i) {
        const Count sub = found_count(scan, i);
        text += "\n  " + category.subcategories[i].name + ": " + file_count_text(sub.files, language) + ", " +
                size_with_bytes(sub.bytes, language);
    }
    return text;
}

std::string scan_progress_text(const Category& category, std::size_t index, std::size_t count,
                               std::uint64_t files, double rate, TextLanguage language) {
    return pick(language, "正在扫描: ", "Scanning: ") + category_name(category, language) + " (" +
           std::to_string(index + 1) + "/" + std::to_string(count) + ") · " +
           file_count_text(files, language) + " · " + std::to_string(static_cast<std::uint64_t>(rate)) +
           pick(language, " 个/秒", " files/s");
}

}  // namespace kestrune::cli
