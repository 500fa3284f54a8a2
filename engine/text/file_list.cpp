#include "file_list.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "path_join.h"

namespace kestrune {

const char* FileList::name_ptr(std::size_t i) const {
    const File& file = files_[i];
    return names_.data() + folders_[file.folder].name_offset + file.name_from_folder;
}

std::string_view FileList::name(std::size_t i) const { return name_ptr(i); }

std::string_view FileList::folder_name(FolderId f) const { return names_.data() + folders_[f].name_offset; }

std::string FileList::folder_path(FolderId f) const {
    std::vector<FolderId> chain;
    for (FolderId at = f; at != no_folder; at = folders_[at].parent) chain.push_back(at);
    std::string path(folder_name(chain.back()));
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) append_path(path, folder_name(*it));
    return path;
}

std::string FileList::path(std::size_t i) const {
    std::string path = folder_path(files_[i].folder);
    append_path(path, name(i));
    return path;
}

FileEntry FileList::entry(std::size_t i) const {
    return FileEntry{path(i), std::string(name(i)), files_[i].size};
}

std::vector<FileEntry> FileList::entries() const {
    std::vector<FileEntry> all;
    all.reserve(size());
    for (std::size_t i = 0; i < size(); ++i) all.push_back(entry(i));
    return all;
}

std::uint64_t FileList::total_size() const {
    std::uint64_t total = 0;
    for (const File& file : files_) total += file.size;
    return total;
}

std::uint64_t FileList::store_name(std::string_view name) {
    const std::uint64_t offset = names_.size();
    names_.append(name);
    names_.push_back('\0');
    return offset;
}

FileList::FolderId FileList::add_root(std::string_view path, std::optional<FolderIdentity> identity) {
    folders_.push_back(Folder{store_name(path), no_folder});
    const auto id = static_cast<FolderId>(folders_.size() - 1);
    if (identity) identities_.emplace_back(id, *identity);
    return id;
}

std::optional<FolderIdentity> FileList::root_identity(FolderId root) const {
    const auto at = std::lower_bound(identities_.begin(), identities_.end(), root,
                                     [](const auto& entry, FolderId id) { return entry.first < id; });
    if (at == identities_.end() || at->first != root) return std::nullopt;
    return at->second;
}

FileList::FolderId FileList::add_folder(FolderId parent, std::string_view name) {
    folders_.push_back(Folder{store_name(name), parent});
    return static_cast<FolderId>(folders_.size() - 1);
}

void FileList::add_file(FolderId folder, std::string_view name, std::uint64_t size) {
    std::uint64_t distance = names_.size() - folders_[folder].name_offset;
    if (distance > std::numeric_limits<std::uint32_t>::max()) {
        // Only reachable when gigabytes of other names were stored since the
        // folder: give the folder a fresh record next to this name.
        const std::string folder_text(folder_name(folder));
        const std::optional<FolderIdentity> identity =
            folders_[folder].parent == no_folder ? root_identity(folder) : std::nullopt;
        folders_.push_back(Folder{store_name(folder_text), folders_[folder].parent});
        folder = static_cast<FolderId>(folders_.size() - 1);
        if (identity) identities_.emplace_back(folder, *identity);
        distance = names_.size() - folders_[folder].name_offset;
    }
    store_name(name);
    files_.push_back(File{size, folder, static_cast<std::uint32_t>(distance)});
}

void FileList::append(const FileList& other) {
    const auto folder_base = static_cast<FolderId>(folders_.size());
    const std::uint64_t name_base = names_.size();
    // All room first: should memory run out, this list stays as it was.
    names_.reserve(names_.size() + other.names_.size());
    files_.reserve(files_.size() + other.files_.size());
    folders_.reserve(folders_.size() + other.folders_.size());
    identities_.reserve(identities_.size() + other.identities_.size());
    for (const Folder& folder : other.folders_) {
        const FolderId parent = folder.parent == no_folder ? no_folder : folder.parent + folder_base;
        folders_.push_back(Folder{folder.name_offset + name_base, parent});
    }
    for (const File& file : other.files_)
        files_.push_back(File{file.size, file.folder + folder_base, file.name_from_folder});
    names_ += other.names_;
    for (const auto& [root, identity] : other.identities_)
        identities_.emplace_back(root + folder_base, identity);
}

void FileList::append(FileList&& other) {
    if (names_.empty()) {  // nothing stored yet
        *this = std::move(other);
        return;
    }
    append(static_cast<const FileList&>(other));
}

FileList::FolderId FileList::copy_folder(const FileList& source, FolderId f,
                                         std::vector<FolderId>& folder_map) {
    std::vector<FolderId> missing;
    for (FolderId at = f; at != no_folder && folder_map[at] == no_folder; at = source.folders_[at].parent)
        missing.push_back(at);
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        const FolderId parent = source.folders_[*it].parent;
        const std::string_view name = source.folder_name(*it);
        folder_map[*it] = parent == no_folder ? add_root(name, source.root_identity(*it))
                                              : add_folder(folder_map[parent], name);
    }
    return folder_map[f];
}

void FileList::append_entry(const FileList& source, std::size_t i, std::vector<FolderId>& folder_map) {
    const FolderId folder = copy_folder(source, source.files_[i].folder, folder_map);
    add_file(folder, source.name(i), source.files_[i].size);
}

void FileList::shrink_to_fit() {
    folders_.shrink_to_fit();
    files_.shrink_to_fit();
    names_.shrink_to_fit();
    identities_.shrink_to_fit();
}

std::size_t FileList::memory_bytes() const {
    return folders_.capacity() * sizeof(Folder) + files_.capacity() * sizeof(File) + names_.capacity() +
           identities_.capacity() * sizeof(identities_[0]);
}

}  // namespace kestrune
