#include "age_choice.h"

#include "age_filter.h"

AgedSelection older_selection(const std::vector<kestrune::CategorySelection>& selection,
                              std::chrono::seconds age, std::chrono::system_clock::time_point now) {
    AgedSelection aged;
    for (const kestrune::CategorySelection& part : selection) {
        if (age.count() == 0 || part.category->key == "recycle_bin") {
            aged.selection.push_back(part);
            continue;
        }
        const kestrune::FileList& files = part.result->files;
        kestrune::FileList checked;
        std::vector<std::size_t> rows;
        std::vector<kestrune::FileList::FolderId> folder_map(files.folder_count(),
                                                             kestrune::FileList::no_folder);
        for (std::size_t row = 0; row < files.size(); ++row)
            if (!part.checked || part.checked(row)) {
                checked.append_entry(files, row, folder_map);
                rows.push_back(row);
            }
        const kestrune::FileList old = kestrune::older_than(checked, age, now);
        // The old files are a part of the checked ones, in the same order.
        auto keep = std::make_shared<std::vector<bool>>(files.size(), false);
        std::size_t next = 0;
        for (std::size_t i = 0; i < checked.size() && next < old.size(); ++i)
            if (checked.path(i) == old.path(next)) {
                (*keep)[rows[i]] = true;
                ++next;
            }
        aged.skipped += checked.size() - old.size();
        aged.selection.push_back({part.category, part.result,
                                  [keep](std::size_t row) { return row < keep->size() && (*keep)[row]; }});
        aged.kept.push_back(std::move(keep));
    }
    return aged;
}
