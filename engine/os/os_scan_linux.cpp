// getdents64 is a Linux call.
#ifndef __linux__
#error "This file uses Linux-only calls; other POSIX systems need their own"
#endif

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <utility>

#include "os_fd_linux.h"
#include "os_mount_posix.h"
#include "os_scan.h"

namespace kestrune::os {
namespace {

constexpr int folder_flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// A failed open of a folder: whether it failed only for want of descriptors.
std::nullopt_t refused(bool* short_of_handles) {
    if (short_of_handles) *short_of_handles = errno == EMFILE || errno == ENFILE;
    return std::nullopt;
}

EntryKind kind_of_type(unsigned char type) {
    switch (type) {
        case DT_DIR:
            return EntryKind::folder;
        case DT_LNK:
            return EntryKind::link;
        case DT_UNKNOWN:
            return EntryKind::unknown;
        default:
            return EntryKind::file;  // regular files, and fifos, sockets, devices
    }
}

EntryKind kind_of_mode(mode_t mode) {
    if (S_ISDIR(mode)) return EntryKind::folder;
    if (S_ISLNK(mode)) return EntryKind::link;
    return EntryKind::file;
}

}  // namespace

std::optional<ScanFolder> ScanFolder::open_root(const std::string& path, bool* short_of_handles) {
    ScanFolder folder;
    folder.fd_ = open_folder_from_top(path, folder_flags);
    if (folder.fd_ < 0) return refused(short_of_handles);
    const std::optional<std::uint64_t> mount = mount_of(folder.fd_);
    if (!mount) return std::nullopt;
    folder.mount_ = *mount;
    return folder;
}

// Like find -xdev: a file system mounted below the root (a USB disk, a
// network share, a bind mount) is not walked, so nothing on it is offered
// for deletion.
std::optional<ScanFolder> ScanFolder::open_child(const char* name, bool* short_of_handles) const {
    ScanFolder folder;
    folder.fd_ = ::openat(fd_, name, folder_flags | O_NOFOLLOW);
    if (folder.fd_ < 0) return refused(short_of_handles);
    const std::optional<std::uint64_t> mount = mount_of(folder.fd_);
    if (!mount || *mount != mount_) return std::nullopt;
    folder.mount_ = mount_;
    return folder;
}

std::optional<FolderIdentity> ScanFolder::identity() const { return identity_of(fd_); }

bool ScanFolder::list(Listing& out) {
    out.clear();
    // A large buffer: fewer system calls on big folders.
    alignas(8) static thread_local std::array<char, 64 * 1024> buffer;
    for (;;) {
        const ssize_t got = ::getdents64(fd_, buffer.data(), buffer.size());
        if (got < 0) return false;
        if (got == 0) return true;
        for (ssize_t at = 0; at < got;) {
            dirent64 entry;
            // Copy the fixed part: records in the buffer are not aligned for the struct.
            std::memcpy(&entry, buffer.data() + at, offsetof(dirent64, d_name));
            const char* name = buffer.data() + at + offsetof(dirent64, d_name);
            at += entry.d_reclen;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
            const std::size_t size = std::strlen(name);
            out.entries.push_back(ListedEntry{static_cast<std::uint32_t>(out.names.size()),
                                              static_cast<std::uint32_t>(size), kind_of_type(entry.d_type),
                                              false, 0, false, FileTime{}});
            out.names.append(name, size + 1);
        }
    }
}

std::optional<EntryStat> ScanFolder::stat(const char* name, bool follow) const {
    struct stat st {};
    if (::fstatat(fd_, name, &st, follow ? 0 : AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    // As the file system keeps it: a date past 2262 stays in the future.
    return EntryStat{kind_of_mode(st.st_mode), static_cast<std::uint64_t>(st.st_size),
                     FileTime{static_cast<std::int64_t>(st.st_mtim.tv_sec),
                              static_cast<std::uint32_t>(st.st_mtim.tv_nsec)},
                     S_ISREG(st.st_mode)};
}

ScanFolder::ScanFolder(ScanFolder&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), mount_(other.mount_) {}

ScanFolder& ScanFolder::operator=(ScanFolder&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        mount_ = other.mount_;
    }
    return *this;
}

ScanFolder::~ScanFolder() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace kestrune::os
