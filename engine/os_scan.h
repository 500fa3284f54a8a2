#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The operating system's side of a folder walk, implemented once per platform
// (os_scan_posix.cpp, os_scan_windows.cpp).
namespace kestrune::os {

enum class EntryKind : std::uint8_t {
    file,     // not a folder and not a link
    folder,   // a real folder, to be walked
    link,     // a symbolic link: what it leads to decides
    unknown,  // the listing does not say
    skip,     // a junction or other folder reparse point: never entered, never a file
};

struct ListedEntry {
    std::uint32_t name_offset;
    std::uint32_t name_size;
    EntryKind kind;
    bool size_known;  // the listing carried the size (Windows)
    std::uint64_t size;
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
};

// An open folder of a walk.
class ScanFolder {
public:
    // The folder at `path`, following links; nullopt when nothing, or no
    // folder, is there, or it cannot be opened.
    static std::optional<ScanFolder> open_root(const std::string& path);
    // A real subfolder of this one. Names are NUL-terminated. On Linux it is
    // opened relative to this one and never through a link (O_NOFOLLOW). On
    // Windows it is a path below this one's: the listing keeps links and
    // junctions out of the walk, but a folder swapped for one after the
    // listing is entered.
    std::optional<ScanFolder> open_child(const char* name) const;

    // Reads every entry but "." and ".."; false when the listing fails,
    // part-way included.
    bool list(Listing& out);

    // The entry `name` of this folder; `follow` decides whether a link is
    // looked through. nullopt when it cannot be read.
    std::optional<EntryStat> stat(const char* name, bool follow) const;

    ScanFolder(ScanFolder&& other) noexcept;
    ScanFolder& operator=(ScanFolder&& other) noexcept;
    ScanFolder(const ScanFolder&) = delete;
    ScanFolder& operator=(const ScanFolder&) = delete;
    ~ScanFolder();

private:
    ScanFolder() = default;
    int fd_ = -1;             // POSIX: the open folder
    std::wstring os_path_;    // Windows: the folder's "\\?\" path
};

}  // namespace kestrune::os
