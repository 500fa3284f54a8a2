#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "catalogue_types.h"
#include "category_scan.h"
#include "failure_text.h"
#include "volume_caches.h"

// Windows' own cleanups on the command line: the category windows_cleanup,
// whose subcategories are the registered handlers.
namespace kestrune::cli {

// What `list` tells of a subcategory that is a handler, read from the registry now.
nlohmann::ordered_json handler_list_json(const Subcategory& sub);
std::string handler_list_text(const Subcategory& sub, TextLanguage language);

// A scan's row of a handler: its estimate, or why there is none.
nlohmann::ordered_json handler_row_json(const HandlerRow& row);
// "Windows自带清理 [windows_cleanup]: 3 项, ..." and a line per handler.
std::string handlers_category_text(const Category& category, const CategoryScan& scan, TextLanguage language);

nlohmann::ordered_json handler_purge_json(const HandlerPurge& purge);
std::string handler_purge_text(const HandlerPurge& purge, TextLanguage language);

// Said when a clean without --category leaves the category out.
std::string handlers_left_out_notice(TextLanguage language);

}  // namespace kestrune::cli
