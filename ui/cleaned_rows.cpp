/*
 * Works out which files a clean takes on, which of them have since disappeared, and what a card
 * still holds. checked_rows turns row marks and results into one entry per category, each sharing
 * ownership of its result. gone_rows takes those entries afterwards and asks the file system about
 * each path. remaining_figures adds up the rows not marked deleted, in total and by subcategory.
 * Row numbers are positions in the result's file list throughout, so an entry must stay with the
 * result it was built from.
 */
#include "cleaned_rows.h"

#include <filesystem>
#include <system_error>

#include "native_text.h"

namespace {

bool still_there(const std::string& native_path) {
#ifdef _WIN32
    // A wide string keeps std::filesystem from reading the bytes in the process's narrow code
    // page.
    const std::filesystem::path path(kestrune::utf16_from_wtf8<wchar_t>(native_path));
#else
    const std::filesystem::path path(native_path);
#endif
    // The overload with an error code reports failures without throwing. symlink_status looks at
    // the link itself, so a link whose target is gone still counts as there.
    std::error_code error;
    // A missing file has the status not_found (with or without an error
    // code, depending on the library); any other error keeps the file.
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    return status.type() != std::filesystem::file_type::not_found;
}

}  // namespace

std::vector<CleanedRows> checked_rows(const std::vector<kestrune::Category>& categories,
                                      KeyedMap<kestrune::CategoryResult>& results,
                                      const KeyedMap<RowMarks>& marks) {
    std::vector<CleanedRows> cleaned;
    for (const kestrune::Category& category : categories) {
        const RowMarks* rows = marks.find(category.key);
        if (!rows || !results.contains(category.key)) continue;
        CleanedRows entry{category.key, results.share(category.key), {}};
        // Windows' own cleanups are no files: a handler that ran can run
        // again, and its row stays as it is.
        if (!entry.result->handlers.empty()) continue;
        // Marks and files may differ in length; the shorter one bounds the loop, and a file
        // without a mark is not taken.
        const std::size_t count = std::min(rows->size(), entry.result->files.size());
        for (std::size_t row = 0; row < count; ++row)
            if ((*rows)[row] == RowMark::checked) entry.rows.push_back(row);
        if (!entry.rows.empty()) cleaned.push_back(std::move(entry));
    }
    return cleaned;
}

std::vector<std::vector<std::size_t>> gone_rows(const std::vector<CleanedRows>& cleaned) {
    // One inner list per entry at the same position, left empty when all its files remain.
    std::vector<std::vector<std::size_t>> gone(cleaned.size());
    for (std::size_t c = 0; c < cleaned.size(); ++c)
        for (const std::size_t row : cleaned[c].rows)
            if (!still_there(cleaned[c].result->files.path(row))) gone[c].push_back(row);
    return gone;
}

RemainingFigures remaining_figures(const kestrune::Category& category, const kestrune::CategoryResult& result,
                                   const RowMarks& marks) {
    RemainingFigures figures;
    for (const kestrune::Subcategory& sub : category.subcategories) figures.stats.push_back({sub.name, 0});
    // A subcategory's rows follow the previous one's.
    std::size_t sub = 0;
    std::size_t sub_end =
        result.subcategory_files.empty() ? result.files.size() : result.subcategory_files[0];
    for (std::size_t row = 0; row < result.files.size(); ++row) {
        // A loop, not a single step, because a subcategory may be empty. With sizes 2, 0, 3, row 2
        // first moves to the second one, whose end is also 2, then to the third, whose end is 5.
        // Deleted rows pass through here too, so the position stays right.
        while (sub < result.subcategory_files.size() && row >= sub_end) {
            ++sub;
            sub_end += sub < result.subcategory_files.size() ? result.subcategory_files[sub] : 0;
        }
        // A row beyond the end of the marks counts as remaining.
        if (row < marks.size() && marks[row] == RowMark::deleted) continue;
        const std::uint64_t size = result.files.file_size(row);
        ++figures.count;
        figures.total_size += size;
        // A file past the last subcategory still counts in the total but adds to no subcategory.
        if (sub < result.subcategory_files.size() && sub < figures.stats.size())
            figures.stats[sub].size += size;
    }
    return figures;
}
