#include "checked_sources.h"

#include <map>
#include <string>

namespace {

using kestrune::FileList;

// The subcategories (by index) whose folders include each scan root of
// `files`, per folder of `files`; empty where no subcategory lists it.
std::vector<std::vector<std::size_t>> subcategories_by_folder(const kestrune::Category& category,
                                                              const FileList& files) {
    std::map<std::string, std::vector<std::size_t>, std::less<>> by_path;
    for (std::size_t s = 0; s < category.subcategories.size(); ++s)
        for (const std::string& path : category.subcategories[s].paths) by_path[path].push_back(s);
    // A folder is always added after its parent: one pass reaches every root.
    std::vector<FileList::FolderId> root_of(files.folder_count());
    std::vector<std::vector<std::size_t>> by_folder(files.folder_count());
    for (FileList::FolderId f = 0; f < files.folder_count(); ++f) {
        const FileList::FolderId parent = files.folder_parent(f);
        root_of[f] = parent == FileList::no_folder ? f : root_of[parent];
        if (parent == FileList::no_folder) {
            const auto found = by_path.find(files.folder_name(f));
            if (found != by_path.end()) by_folder[f] = found->second;
        } else {
            by_folder[f] = by_folder[root_of[f]];
        }
    }
    return by_folder;
}

}  // namespace

CheckedSources checked_sources(const std::vector<kestrune::Category>& categories,
                               const KeyedMap<kestrune::CategoryResult>& results,
                               const KeyedMap<RowMarks>& marks) {
    CheckedSources sources;
    for (const kestrune::Category& category : categories) {
        const kestrune::CategoryResult* result = results.find(category.key);
        const RowMarks* rows = marks.find(category.key);
        if (!result || !rows) continue;
        const FileList& files = result->files;
        const std::size_t subs = category.subcategories.size();
        std::vector<bool> used(subs, false);
        std::vector<std::vector<std::size_t>> by_folder;
        for (std::size_t i = 0; i < files.size() && i < rows->size(); ++i) {
            if ((*rows)[i] != RowMark::checked) continue;
            if (by_folder.empty()) by_folder = subcategories_by_folder(category, files);
            const std::vector<std::size_t>& from = by_folder[files.folder_of(i)];
            bool user_file = false;
            if (from.empty()) {
                for (std::size_t s = 0; s < subs; ++s) {
                    used[s] = true;
                    user_file = user_file || category.subcategories[s].user_files;
                }
            }
            for (std::size_t s : from) {
                used[s] = true;
                user_file = user_file || category.subcategories[s].user_files;
            }
            if (user_file) {
                ++sources.user_file_count;
                sources.user_file_size += files.file_size(i);
            }
        }
        for (std::size_t s = 0; s < subs; ++s)
            if (used[s])
                sources.programs.insert(sources.programs.end(), category.subcategories[s].programs.begin(),
                                        category.subcategories[s].programs.end());
    }
    return sources;
}
