#include "category_scan.h"

#include <algorithm>

#include "console.h"
#include "scanner.h"
#include "stream_walk.h"

namespace kestrune::cli {

std::vector<const Category*> chosen_categories(const std::vector<Category>& catalogue,
                                               const std::vector<std::string>& keys) {
    std::vector<const Category*> chosen;
    for (const Category& category : catalogue)
        if (keys.empty() || std::find(keys.begin(), keys.end(), category.key) != keys.end())
            chosen.push_back(&category);
    return chosen;
}

bool category_exists(const Category& category) {
    for (const Subcategory& sub : category.subcategories)
        for (const std::string& path : sub.paths)
            if (folder_exists(path)) return true;
    return false;
}

CategoryFiles scan_category_files(const Category& category, std::stop_token stop,
                                  const FolderDone& folder_done) {
    CategoryFiles scan;
    for (const Subcategory& sub : category.subcategories) {
        Count count;
        for (const std::string& path : sub.paths) {
            if (stop.stop_requested()) return scan;
            FileList found = scan_directory(path, category.extensions, stop);
            count.files += found.size();
            count.bytes += found.total_size();
            scan.files.append(std::move(found));
            if (folder_done) folder_done(scan.total.files + count.files);
        }
        scan.subcategories.push_back(count);
        scan.total.add(count);
    }
    scan.files.shrink_to_fit();
    return scan;
}

CategoryFiles stream_category_files(const Category& category, std::stop_token stop,
                                    const CategoryFileSink& on_file, const FolderDone& folder_done) {
    CategoryFiles scan;
    for (std::size_t i = 0; i < category.subcategories.size(); ++i) {
        Count count;
        for (const std::string& path : category.subcategories[i].paths) {
            if (stop.stop_requested()) return scan;
            stream_directory(
                path, category.extensions,
                [&](std::string_view file, std::uint64_t size) {
                    count.add(size);
                    on_file(i, file, size);
                },
                stop);
            if (folder_done) folder_done(scan.total.files + count.files);
        }
        scan.subcategories.push_back(count);
        scan.total.add(count);
    }
    return scan;
}

}  // namespace kestrune::cli
