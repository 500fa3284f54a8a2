#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrune {

// One found file. `path` and `name` are native text (see native_text.h).
struct FileEntry {
    std::string path;
    std::string name;
    std::uint64_t size = 0;
    friend bool operator==(const FileEntry&, const FileEntry&) = default;
};

// Which folder a root of a scan was: the device and inode on POSIX, the
// volume serial number and file ID on Windows. A folder put in the place of
// another (renamed, swapped for a link, a mount) has another identity.
struct FolderIdentity {
    std::uint64_t volume = 0;
    std::uint64_t id_high = 0;
    std::uint64_t id_low = 0;
    friend bool operator==(const FolderIdentity&, const FolderIdentity&) = default;
};

// The ordered files of a scan, stored compactly: a folder table of
// (parent, name), one buffer of NUL-terminated names and a 16-byte record per
// file. A cache folder with a million files then costs a few tens of bytes per
// file instead of two heap strings each; full paths are built only when asked
// for (a visible row, a deletion). A root folder's name is the whole path the
// walk started from, so every file also knows the folder it was found under.
class FileList {
public:
    using FolderId = std::uint32_t;
    static constexpr FolderId no_folder = UINT32_MAX;

    std::size_t size() const { return files_.size(); }
    bool empty() const { return files_.empty(); }

    std::string_view name(std::size_t i) const;
    std::uint64_t file_size(std::size_t i) const { return files_[i].size; }
    std::string path(std::size_t i) const;
    FileEntry entry(std::size_t i) const;
    FileEntry operator[](std::size_t i) const { return entry(i); }
    std::vector<FileEntry> entries() const;
    std::uint64_t total_size() const;

    std::size_t folder_count() const { return folders_.size(); }
    FolderId folder_of(std::size_t i) const { return files_[i].folder; }
    FolderId folder_parent(FolderId f) const { return folders_[f].parent; }
    std::string_view folder_name(FolderId f) const;
    std::string folder_path(FolderId f) const;

    // A root records the identity of the folder the walk listed there: the
    // clean, the age filter and the recycle bin's record check go below it
    // only while that very folder is there. A root without one (made by
    // hand) is never gone below.
    FolderId add_root(std::string_view path, std::optional<FolderIdentity> identity = std::nullopt);
    std::optional<FolderIdentity> root_identity(FolderId root) const;
    FolderId add_folder(FolderId parent, std::string_view name);
    void add_file(FolderId folder, std::string_view name, std::uint64_t size);

    // Appends every entry of `other`, in order.
    void append(const FileList& other);
    // The same, taking `other`'s buffers when this list is still empty.
    void append(FileList&& other);

    // Appends, in order, the entries of `source` whose index `keep` accepts.
    template <class Keep>
    void append_if(const FileList& source, Keep keep) {
        std::vector<FolderId> folder_map(source.folder_count(), no_folder);
        for (std::size_t i = 0; i < source.size(); ++i)
            if (keep(i)) append_entry(source, i, folder_map);
    }

    // Appends entry `i` of `source`. `folder_map` maps `source`'s folders to
    // this list's (no_folder where not copied yet); keep it across calls with
    // the same source, sized to its folder_count().
    void append_entry(const FileList& source, std::size_t i, std::vector<FolderId>& folder_map);

    void shrink_to_fit();
    // Bytes held by this list's buffers.
    std::size_t memory_bytes() const;

private:
    struct Folder {
        std::uint64_t name_offset;
        FolderId parent;
    };
    // A file's name lies `name_from_folder` bytes after its folder's own name:
    // a folder's files are added right after the folder, so 32 bits suffice.
    struct File {
        std::uint64_t size;
        FolderId folder;
        std::uint32_t name_from_folder;
    };

    std::uint64_t store_name(std::string_view name);
    FolderId copy_folder(const FileList& source, FolderId f, std::vector<FolderId>& folder_map);
    const char* name_ptr(std::size_t i) const;

    std::vector<Folder> folders_;
    std::vector<File> files_;
    std::string names_;
    // The roots that have one, in increasing order of their folders.
    std::vector<std::pair<FolderId, FolderIdentity>> identities_;
};

}  // namespace kestrune
