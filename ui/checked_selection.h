#pragma once

#include <vector>

#include "catalogue_types.h"
#include "clean_plan.h"
#include "file_list_model.h"
#include "keyed_map.h"
#include "scan_types.h"

// The window's checked rows as the engine takes a selection: each category, in
// catalogue order, that has both a result and row marks. It points into
// `results` and `marks`: use it before either changes.
std::vector<kestrune::CategorySelection> checked_selection(const std::vector<kestrune::Category>& categories,
                                                           const KeyedMap<kestrune::CategoryResult>& results,
                                                           const KeyedMap<RowMarks>& marks);
