#include "scan_report.h"

#include "size_text.h"
#include "texts.h"

namespace kestrune::cli {

nlohmann::ordered_json count_json(const Count& count, nlohmann::ordered_json fields) {
    fields["files"] = count.files;
    fields["bytes"] = count.bytes;
    fields["size"] = format_size(count.bytes);
    return fields;
}

nlohmann::ordered_json category_json(const Category& category, bool exists, const CategoryFiles& scan) {
    nlohmann::ordered_json subcategories = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < scan.subcategories.size(); ++i)
        subcategories.push_back(
            count_json(scan.subcategories[i], {{"name", category.subcategories[i].name}}));
    nlohmann::ordered_json json =
        count_json(scan.total, {{"key", category.key}, {"name", category.name}, {"exists", exists}});
    json["subcategories"] = std::move(subcategories);
    return json;
}

std::string category_text(const Category& category, bool exists, const CategoryFiles& scan,
                          TextLanguage language) {
    std::string text = category.name + " [" + category.key +
                       "]: " + file_count_text(scan.total.files, language) + ", " +
                       size_with_bytes(scan.total.bytes, language);
    if (!exists) text += pick(language, " (文件夹都不存在)", " (no folder exists)");
    for (std::size_t i = 0; i < scan.subcategories.size(); ++i)
        text += "\n  " + category.subcategories[i].name + ": " +
                file_count_text(scan.subcategories[i].files, language) + ", " +
                size_with_bytes(scan.subcategories[i].bytes, language);
    return text;
}

std::string scan_progress_text(const Category& category, std::size_t index, std::size_t count,
                               std::uint64_t files, double rate, TextLanguage language) {
    return pick(language, "正在扫描: ", "Scanning: ") + category.name + " (" + std::to_string(index + 1) +
           "/" + std::to_string(count) + ") · " + file_count_text(files, language) + " · " +
           std::to_string(static_cast<std::uint64_t>(rate)) + pick(language, " 个/秒", " files/s");
}

}  // namespace kestrune::cli
