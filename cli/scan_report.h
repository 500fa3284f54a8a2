#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "catalogue_types.h"
#include "category_scan.h"
#include "count.h"
#include "failure_text.h"

namespace kestrune::cli {

// What a category's scan found, in all and in subcategory `index`.
Count found_count(const CategoryScan& scan);
Count found_count(const CategoryScan& scan, std::size_t index);

// A count as JSON: {"files": n, "bytes": b, "size": "1.50 MB"}, after `fields`.
nlohmann::ordered_json count_json(const Count& count,
                                  nlohmann::ordered_json fields = nlohmann::ordered_json::object());

// A category's counts as JSON: key, name, whether a folder exists, the
// counts, and each subcategory's.
nlohmann::ordered_json category_json(const Category& category, const CategoryScan& scan);

// "名称 [key]: 12 个文件, 1.50 MB (1572864 字节)", then one line per
// subcategory, indented.
std::string category_text(const Category& category, const CategoryScan& scan, TextLanguage language);

// The progress text of a scan: "正在扫描: 名称 (3/8) · 1234 个文件 · 5000 个/秒".
std::string scan_progress_text(const Category& category, std::size_t index, std::size_t count,
                               std::uint64_t files, double rate, TextLanguage language);

}  // namespace kestrune::cli
