#pragma once

#include <string>
#include <vector>

#include "catalogue_types.h"

namespace kestrune::cli {

// Whether a category has a subcategory that may hold the user's own files
// (downloads, files received in a chat, the recycle bin).
bool holds_user_files(const Category& category);

struct CategoryChoice {
    std::vector<const Category*> chosen;  // in catalogue order, the order of scanning and deleting
    // Categories holding the user's own files, left out because none was named.
    std::vector<const Category*> left_out;
    // Windows' own cleanups, left out because none was named.
    const Category* handlers_left_out = nullptr;
};

// The categories of the catalogue whose keys are in `keys`. With no keys,
// every category; for a clean (`spare_user_files`), every category but those
// holding the user's own files and Windows' own cleanups: those are cleaned
// only when named.
CategoryChoice choose_categories(const std::vector<Category>& catalogue, const std::vector<std::string>& keys,
                                 bool spare_user_files);

}  // namespace kestrune::cli
