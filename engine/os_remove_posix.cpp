// Linux only, despite the name: O_PATH is a Linux flag.
#ifndef __linux__
#error "This file uses Linux-only calls; other POSIX systems need their own"
#endif

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "folder_chain.h"
#include "os_remove.h"

namespace kestrune::os {
namespace {

// O_PATH: walking through a folder needs only search permission, as with a path.
constexpr int folder_flags = O_PATH | O_DIRECTORY | O_CLOEXEC;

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

bool is_link(int dir_fd, const char* name) {
    struct stat st {};
    return ::fstatat(dir_fd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

// Whether an error of a lookup means that nothing is at the path any more.
bool gone(int error) { return error == ENOENT || error == ENOTDIR || error == ELOOP; }

bool permission_error(int error) { return error == EACCES || error == EPERM; }

}  // namespace

struct FileRemover::State {
    const FileList& files;
    FolderChain<Fd> folders;
    RemoveOutcome open_failure = RemoveOutcome::skipped;

    explicit State(const FileList& list) : files(list) {}

    // The entry's folder, opened from its root one level at a time without
    // following a link; -1 with `open_failure` set when that fails.
    int open_folder(FileList::FolderId folder) {
        const Fd* fd = folders.reach(files, folder, [this](FileList::FolderId id, const Fd* parent) {
            const std::string name(files.folder_name(id));
            // The walk's own folder is reached as the scan reached it.
            const int opened = parent ? ::openat(parent->get(), name.c_str(), folder_flags | O_NOFOLLOW)
                                      : ::open(name.c_str(), folder_flags);
            if (opened >= 0) return std::optional<Fd>(std::in_place, opened);
            const int error = errno;
            if (parent && error == ENOTDIR && is_link(parent->get(), name.c_str()))
                open_failure = RemoveOutcome::failed;  // now leads through a link
            else
                open_failure = gone(error) ? RemoveOutcome::skipped : RemoveOutcome::failed;
            return std::optional<Fd>();
        });
        return fd ? fd->get() : -1;
    }
};

FileRemover::FileRemover(const FileList& files) : state_(std::make_unique<State>(files)) {}
FileRemover::~FileRemover() = default;

RemoveResult FileRemover::remove(std::size_t index) {
    const int dir = state_->open_folder(state_->files.folder_of(index));
    if (dir < 0) return {state_->open_failure};
    const std::string name(state_->files.name(index));

    // What is there now, looked at through a link as the scan did.
    struct stat st {};
    if (::fstatat(dir, name.c_str(), &st, 0) != 0)
        return {gone(errno) ? RemoveOutcome::skipped : RemoveOutcome::failed};
    if (!S_ISREG(st.st_mode)) return {RemoveOutcome::skipped};
    const auto size = static_cast<std::uint64_t>(st.st_size);

    // unlinkat never follows a link: a link here is removed, not its target.
    if (::unlinkat(dir, name.c_str(), 0) == 0) return {RemoveOutcome::removed, size};
    if (!permission_error(errno)) return {RemoveOutcome::failed};

    // Make it writable: the owner's write bit, on the file itself. A link
    // (whose target would change instead) or a file with other hard links
    // (whose other names share the mode) is left alone.
    struct stat own {};
    if (::fstatat(dir, name.c_str(), &own, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(own.st_mode) ||
        own.st_nlink > 1)
        return {RemoveOutcome::failed};
    if (::fchmodat(dir, name.c_str(), (own.st_mode & 07777) | S_IWUSR, AT_SYMLINK_NOFOLLOW) != 0)
        return {RemoveOutcome::failed};
    if (::unlinkat(dir, name.c_str(), 0) == 0) return {RemoveOutcome::removed, size};
    return {RemoveOutcome::failed};
}

}  // namespace kestrune::os
