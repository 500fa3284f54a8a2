#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "os_remove.h"

namespace kestrune::os {
namespace {

// O_PATH: walking through a folder needs only search permission, as with a path.
constexpr int folder_flags = O_PATH | O_DIRECTORY | O_CLOEXEC;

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
    // The folders from a root down to the last entry's folder, opened one
    // level at a time; `fds` may stop short where opening failed.
    std::vector<FileList::FolderId> chain;
    std::vector<int> fds;
    RemoveOutcome open_failure = RemoveOutcome::skipped;

    explicit State(const FileList& list) : files(list) {}
    ~State() { close_from(0); }

    void close_from(std::size_t level) {
        while (fds.size() > level) {
            ::close(fds.back());
            fds.pop_back();
        }
    }

    // Opens the folder chain of `folder`, reusing what is open of the last one.
    // Returns the deepest descriptor, or -1 with `open_failure` set.
    int open_folder(FileList::FolderId folder) {
        std::vector<FileList::FolderId> wanted;
        for (auto at = folder; at != FileList::no_folder; at = files.folder_parent(at))
            wanted.push_back(at);
        std::reverse(wanted.begin(), wanted.end());
        std::size_t common = 0;
        while (common < fds.size() && common < wanted.size() && chain[common] == wanted[common])
            ++common;
        if (common == wanted.size() && fds.size() == wanted.size()) return fds.back();
        close_from(common);
        chain = wanted;
        for (std::size_t level = fds.size(); level < wanted.size(); ++level) {
            const std::string name(files.folder_name(wanted[level]));
            const int fd = level == 0 ? ::open(name.c_str(), folder_flags)
                                      : ::openat(fds.back(), name.c_str(), folder_flags | O_NOFOLLOW);
            if (fd < 0) {
                const int error = errno;
                if (level > 0 && error == ENOTDIR && is_link(fds.back(), name.c_str()))
                    open_failure = RemoveOutcome::failed;  // now leads through a link
                else
                    open_failure = gone(error) ? RemoveOutcome::skipped : RemoveOutcome::failed;
                return -1;
            }
            fds.push_back(fd);
        }
        return fds.back();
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
