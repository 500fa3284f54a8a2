#pragma once

// O_PATH is a Linux flag.
#ifndef __linux__
#error "This file uses Linux-only calls; other POSIX systems need their own"
#endif

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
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

// Opens folder `id` of `files` as one level of a FolderChain: a root by its
// path, through links as the scan reached it; a folder below it by name
// inside the open `parent`, never through a link (O_NOFOLLOW). On failure
// errno says why.
inline Opened<Fd> open_chain_level(const FileList& files, FileList::FolderId id, const Fd* parent) {
    Opened<Fd> result;
    const std::string name(files.folder_name(id));
    Fd opened(parent ? ::openat(parent->get(), name.c_str(), chain_folder_flags | O_NOFOLLOW)
                     : ::open(name.c_str(), chain_folder_flags));
    if (opened.get() < 0) {
        result.short_of_handles = errno == EMFILE || errno == ENFILE;
        return result;
    }
    result.handle.emplace(std::move(opened));
    return result;
}

}  // namespace kestrune::os
