#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "file_list.h"
#include "file_list_sort.h"
#include "recycle_bin.h"

// What is made of a category's rows before the window shows them, so that no
// click has to go over a long list: the recycle bin's rows grouped by trashed
// item, and every sorted order of a long list. A million rows take a second
// or more: the scan worker prepares them, on its own thread.
struct PreparedRows {
    std::shared_ptr<const kestrune::RecycleItems> items;  // the recycle bin's only
    std::shared_ptr<const kestrune::SortOrders> orders;   // lists of sorted_ahead_rows or more
    // The recycle bin's only: each row's record or original place.
    std::shared_ptr<const std::vector<kestrune::TrashOrigin>> origins = nullptr;
};

// From this many rows on, a list's orders are made ahead: below, a sort on a
// click takes a few milliseconds.
inline constexpr std::size_t sorted_ahead_rows = 65536;

PreparedRows prepare_rows(const std::string& key, const kestrune::FileList& files);
