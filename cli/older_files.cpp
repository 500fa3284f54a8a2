#include "older_files.h"

#include <algorithm>

#include "age_filter.h"

namespace kestrune::cli {

CategoryResult older_files(const CategoryResult& result, std::chrono::seconds age,
                           std::chrono::system_clock::time_point now) {
    CategoryResult kept;
    std::size_t first = 0;
    for (const std::uint64_t count : result.subcategory_files) {
        FileList part;
        std::vector<FileList::FolderId> folder_map(result.files.folder_count(), FileList::no_folder);
        const std::size_t end = std::min<std::size_t>(result.files.size(), first + count);
        for (std::size_t i = first; i < end; ++i) part.append_entry(result.files, i, folder_map);
        first = end;
        FileList old = older_than(part, age, now);
        kept.subcategory_files.push_back(old.size());
        kept.files.append(std::move(old));
    }
    kept.count = kept.files.size();
    kept.total_size = kept.files.total_size();
    return kept;
}

}  // namespace kestrune::cli
