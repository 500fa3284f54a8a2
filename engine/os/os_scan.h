#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "file_list.h"
#include "file_time.h"

// The operating system's side of a folder walk, implemented once per platform
// (os_scan_linux.cpp, os_scan_windows.cpp).
namespace kestrune::os {

enum class EntryKind : std::uint8_t {
    file,     // not a folder; on Windows a link to a file too, taken as itself
    folder,   // a real folder, to be walked
    link,     // a symbolic link (POSIX listings): what it leads to decides
    unknown,  // the listing does not say
    skip,     // a junction or other folder reparse point: never entered, never a file
};

struct ListedEntry {
    std::uint32_t name_offset;
    std::uint32_t name_size;
    EntryKind kind;
    bool size_known;  // the listing carried the size (Windows)
    std::uint64_t size;
    bool modified_known = false;  // the listing carried the last-modified time (Windows)
    FileTime modified{};          // the entry's own, a link's included
};

// One folder's entries, read whole. Each name is followed by a NUL byte.
struct Listing {
    std::string names;
    std::vector<ListedEntry> entries;

    std::string_view name(const ListedEntry& entry) const {
        return std::string_view(names).substr(entry.name_offset, entry.name_size);
    }
    const char* c_name(const ListedEntry& entry) const { return names.data() + entry.name_offset; }
    void clear() {
        names.clear();
        entries.clear();
    }
};

struct EntryStat {
    EntryKind kind;  // file, folder or link
    std::uint64_t size;
    FileTime modified;  // last modified: with `follow` the target's, else the entry's own
    bool regular;  // a regular file: no folder, link, fifo, socket or device, nor (Windows) reparse point
};

// What a count of the space a tree takes needs of each listed entry
// (os_usage_linux.cpp, os_usage_windows.cpp).
struct UsageFacts {
    EntryKind kind;             // file, folder or skip; never link or unknown: a link is a file of its own
    bool other_mount = false;   // a folder on another file system than the walk's root: not entered
    bool shared = false;        // the file may have other names, all with the same `id`
    std::uint64_t size = 0;     // the entry's own size, a link's included
    std::uint64_t id = 0;       // device-wide file number: inode, or Windows' file ID
    std::int64_t modified = 0;  // seconds since 1970 (UTC); 0 when unknown
};

// An open folder of a walk.
class ScanFolder {
public:
    // The folder at `path`, opened from the top of its volume one name at a
    // time, through no link but those os_root.h allows (and on Windows only
    // when the owner of a system folder such as C:\Windows\Temp is the
    // system's); nullopt when nothing, or no folder, is there, or it cannot
    // be opened. On failure,
    // `*short_of_handles` (when given) tells whether it was only for want of
    // descriptors, this process's or the system's: closing some of its own
    // and trying again may then succeed. (Windows has no such limit: false.)
    static std::optional<ScanFolder> open_root(const std::string& path, bool* short_of_handles = nullptr);
    // A real subfolder of this one, opened relative to it without going
    // through a link (Linux: O_NOFOLLOW; Windows: the entry itself is opened,
    // and refused when it is a reparse point), and on the same file system as
    // the root of the walk: a mount point is never entered. Names are
    // NUL-terminated. `short_of_handles` as for open_root.
    std::optional<ScanFolder> open_child(const char* name, bool* short_of_handles = nullptr) const;

    // Which folder this is; nullopt when the system cannot tell.
    std::optional<FolderIdentity> identity() const;

    // Reads every entry but "." and ".."; false when the listing fails,
    // part-way included.
    bool list(Listing& out);
    // The same listing with the facts of each entry, one per entry, without
    // looking through any link. False as for list().
    bool list_usage(Listing& out, std::vector<UsageFacts>& facts);

    // The entry `name` of this folder; `follow` decides whether a link is
    // looked through on POSIX. Windows never looks through one (its listings
    // tell a link to a folder from a link to a file, so the target is never
    // needed). nullopt when it cannot be read.
    std::optional<EntryStat> stat(const char* name, bool follow) const;

    // The contents of the regular file `name` of this folder when it holds
    // at most `limit` bytes, opened relative to this folder without
    // following a link and (Windows) without waiting on another program's
    // oplock; nullopt when it is missing, a link, not a regular file, larger,
    // under an oplock being broken or unreadable. Settings files of other
    // programs are read this way (os_read_file_*.cpp).
    std::optional<std::string> read_small_file(const char* name, std::size_t limit) const;

    ScanFolder(ScanFolder&& other) noexcept;
    ScanFolder& operator=(ScanFolder&& other) noexcept;
    ScanFolder(const ScanFolder&) = delete;
    ScanFolder& operator=(const ScanFolder&) = delete;
    ~ScanFolder();

private:
    ScanFolder() = default;
    int fd_ = -1;              // POSIX: the open folder
    std::uint64_t mount_ = 0;  // POSIX: the file system of the walk's root (see os_mount_posix.h)
    void* handle_ = nullptr;   // Windows: the open folder
};

}  // namespace kestrune::os
