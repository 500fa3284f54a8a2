#include "checked_selection.h"

std::vector<kestrune::CategorySelection> checked_selection(const std::vector<kestrune::Category>& categories,
                                                           const KeyedMap<kestrune::CategoryResult>& results,
                                                           const KeyedMap<RowMarks>& marks) {
    std::vector<kestrune::CategorySelection> selection;
    for (const kestrune::Category& category : categories) {
        const kestrune::CategoryResult* result = results.find(category.key);
        const RowMarks* rows = marks.find(category.key);
        if (!result || !rows) continue;
        selection.push_back({&category, result, [rows](std::size_t row) {
                                 return row < rows->size() && (*rows)[row] == RowMark::checked;
                             }});
    }
    return selection;
}
