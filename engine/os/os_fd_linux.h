#pragma once

// O_PATH is a Linux flag.
#ifndef __linux__
#error "This file uses Linux-only calls; other POSIX systems need their own"
#endif

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <utility>

#include "file_list.h"
#include "folder_chain.h"

namespace kestrune::os {

// An open file descriptor, closed when it leaves scope.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

// O_PATH: walking through a folder needs only search permission, as with a path.
constexpr int chain_folder_flags = O_PATH | O_DIRECTORY | O_CLOEXEC;

// Opens the folder at the absolute `path` from "/", one name at a time,
// following only the links os_root.h allows, and opens it with `flags`
// (O_DIRECTORY is added). -1 with errno set when that fails: ELOOP for a
// link refused.
int open_folder_from_top(const std::string& path, int flags);

// The identity of the open `fd`: its device and inode.
std::optional<FolderIdentity> identity_of(int fd);

// Opens folder `id` of `files` as one level of a FolderChain: a root from
// the top (open_folder_from_top), and only when it is the very folder the
// scan listed there (its identity); a folder below it by name inside the
// open `parent`, never through a link (O_NOFOLLOW). On failure errno says
// why.
inline Opened<Fd> open_chain_level(const FileList& files, FileList::FolderId id, const Fd* parent) {
    Opened<Fd> result;
    const std::string name(files.folder_name(id));
    Fd opened(parent ? ::openat(parent->get(), name.c_str(), chain_folder_flags | O_NOFOLLOW)
                     : open_folder_from_top(name, chain_folder_flags));
    if (opened.get() < 0) {
        result.short_of_handles = errno == EMFILE || errno == ENFILE;
        result.other_folder = !parent && errno == ELOOP;
        return result;
    }
    if (!parent) {
        const std::optional<FolderIdentity> expected = files.root_identity(id);
        if (!expected || identity_of(opened.get()) != expected) {
            result.other_folder = true;
            errno = ELOOP;
            return result;
        }
    }
    result.handle.emplace(std::move(opened));
    return result;
}

}  // namespace kestrune::os
