#ifndef __linux__
#error "This file uses Linux-only calls; other POSIX systems need their own"
#endif

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "os_scan.h"
#include "os_usage.h"

namespace kestrune::os {
namespace {

std::uint64_t mount_number(const struct statx& st) {
    if (st.stx_mask & STATX_MNT_ID) return st.stx_mnt_id;
    return (static_cast<std::uint64_t>(st.stx_dev_major) << 32) | st.stx_dev_minor;
}

}  // namespace

// One statx per entry, relative to the open folder and never through a link:
// the listing's types alone cannot tell a mount point, and files need their
// size and link count anyway.
bool ScanFolder::list_usage(Listing& out, std::vector<UsageFacts>& facts) {
    facts.clear();
    if (!list(out)) return false;
    facts.reserve(out.entries.size());
    constexpr unsigned wanted =
        STATX_TYPE | STATX_SIZE | STATX_INO | STATX_NLINK | STATX_MTIME | STATX_MNT_ID;
    for (const ListedEntry& entry : out.entries) {
        struct statx st {};
        UsageFacts fact{EntryKind::skip};
        if (::statx(fd_, out.c_name(entry), AT_SYMLINK_NOFOLLOW | AT_STATX_DONT_SYNC, wanted, &st) == 0) {
            if (S_ISDIR(st.stx_mode)) {
                fact.kind = EntryKind::folder;
                fact.other_mount = mount_number(st) != mount_;
            } else {
                fact.kind = EntryKind::file;
                fact.size = st.stx_size;
                fact.id = st.stx_ino;
                fact.shared = st.stx_nlink > 1;
                fact.modified = st.stx_mtime.tv_sec;
            }
        }
        // An entry gone since the listing stays `skip`: counted nowhere.
        facts.push_back(fact);
    }
    return true;
}

// The mount point of the home folder's file system: the highest folder
// above the home that is still on the same device.
std::string usage_drive_root() {
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return "/";
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(home, nullptr), &std::free);
    if (!real) return "/";
    std::string path = real.get();
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return "/";
    const dev_t device = st.st_dev;
    while (path != "/") {
        const std::size_t slash = path.find_last_of('/');
        const std::string parent = slash == 0 ? std::string("/") : path.substr(0, slash);
        if (::stat(parent.c_str(), &st) != 0 || st.st_dev != device) break;
        path = parent;
    }
    return path;
}

std::string usage_drive_name(const std::string& root) { return root; }

}  // namespace kestrune::os
