#include "clean_plan.h"

#include <cstdint>

#include "recycle_bin.h"

namespace kestrune {
namespace {

bool is_checked(const CategorySelection& part, std::size_t row) { return !part.checked || part.checked(row); }

// Rows that stand for Windows' own cleanup handlers, never for files.
bool handler_rows(const CategorySelection& part) {
    return part.category->key == windows_cleanup_key || !part.result->handlers.empty();
}

// The subcategory of each row in turn, from the result's counts.
class RowSubcategory {
public:
    static constexpr std::size_t unknown = SIZE_MAX;

    explicit RowSubcategory(const std::vector<std::uint64_t>& counts) : counts_(counts) {
        if (!counts_.empty()) left_ = counts_[0];
    }
    // The next row's subcategory; unknown once the counts are used up.
    std::size_t next() {
        while (index_ < counts_.size() && left_ == 0) {
            ++index_;
            left_ = index_ < counts_.size() ? counts_[index_] : 0;
        }
        if (index_ == counts_.size()) return unknown;
        --left_;
        return index_;
    }

private:
    const std::vector<std::uint64_t>& counts_;
    std::size_t index_ = 0;
    std::uint64_t left_ = 0;
};

void add_sources(const CategorySelection& part, CheckedSources& sources) {
    if (handler_rows(part)) return;
    const std::vector<Subcategory>& subs = part.category->subcategories;
    const FileList& files = part.result->files;
    std::vector<bool> used(subs.size(), false);
    RowSubcategory subcategory(part.result->subcategory_files);
    for (std::size_t row = 0; row < files.size(); ++row) {
        const std::size_t s = subcategory.next();
        if (!is_checked(part, row)) continue;
        const bool known = s < subs.size();
        bool user_file = false;
        for (std::size_t t = 0; t < subs.size(); ++t) {
            if (known && t != s) continue;
            used[t] = true;
            user_file = user_file || subs[t].user_files;
        }
        if (user_file) {
            ++sources.user_file_count;
            sources.user_file_size += files.file_size(row);
        }
    }
    for (std::size_t t = 0; t < subs.size(); ++t)
        if (used[t])
            sources.programs.insert(sources.programs.end(), subs[t].programs.begin(), subs[t].programs.end());
}

}  // namespace

FileList selected_files(const std::vector<CategorySelection>& selection) {
    FileList selected;
    for (const CategorySelection& part : selection)
        if (!handler_rows(part))
            selected.append_if(part.result->files, [&](std::size_t row) { return is_checked(part, row); });
    return selected;
}

CheckedSources checked_sources(const std::vector<CategorySelection>& selection) {
    CheckedSources sources;
    for (const CategorySelection& part : selection) add_sources(part, sources);
    return sources;
}

CleanPlan plan_clean(const std::vector<Category>& catalogue,
                     const std::vector<CategorySelection>& selection) {
    CleanPlan plan{selected_files(selection), recycle_bin_folders(catalogue), checked_sources(selection)};
    plan.handlers = checked_handlers(selection);
    return plan;
}

std::vector<CleanupHandler> checked_handlers(const std::vector<CategorySelection>& selection) {
    std::vector<CleanupHandler> handlers;
    for (const CategorySelection& part : selection) {
        if (!handler_rows(part)) continue;
        const std::vector<HandlerRow>& rows = part.result->handlers;
        // Only a handler that told its size can be checked.
        for (std::size_t row = 0; row < rows.size(); ++row)
            if (rows[row].checkable() && is_checked(part, row)) handlers.push_back(rows[row].handler);
    }
    return handlers;
}

}  // namespace kestrune
