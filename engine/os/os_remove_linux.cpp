// O_PATH is a Linux flag.
#ifndef __linux__
#error "This file uses Linux-only calls; other POSIX systems need their own"
#endif

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "folder_chain.h"
#include "os_fd_linux.h"
#include "os_mount_posix.h"
#include "os_remove.h"

namespace kestrune::os {
namespace {

bool is_link(int dir_fd, const char* name) {
    struct stat st {};
    return ::fstatat(dir_fd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

// Whether an error of a lookup means that nothing is at the path any more.
bool gone(int error) { return error == ENOENT || error == ENOTDIR || error == ELOOP; }

bool permission_error(int error) { return error == EACCES || error == EPERM; }

RemoveResult failed(FailureReason reason, int error) {
    return {RemoveOutcome::failed, 0, FailureCause{reason, static_cast<std::uint32_t>(error)}};
}

// The cause a failed system call gives, in the user's terms.
RemoveResult failed_with(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return failed(FailureReason::access_denied, error);
        case EBUSY:
        case ETXTBSY:
            return failed(FailureReason::in_use, error);
        case ENAMETOOLONG:
            return failed(FailureReason::path_too_long, error);
        default:
            return failed(FailureReason::other, error);
    }
}

const RemoveResult skipped{RemoveOutcome::skipped};

// What unlinking the entry `own` (as lstat sees it) frees: a link, itself; a
// regular file with other names, nothing, its data stays with them.
std::uint64_t freed_by_unlink(const struct stat& own) {
    if (!S_ISLNK(own.st_mode) && own.st_nlink > 1) return 0;
    return static_cast<std::uint64_t>(own.st_size);
}

// After a failed unlinkat: a name that is gone, or that is a folder now, was
// dealt with by someone else; the entry is skipped like one found so before.
bool no_file_left(int dir, const char* name) {
    struct stat st {};
    if (::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return gone(errno);
    return S_ISDIR(st.st_mode);
}

// Changes the mode of the file open as `fd` (an O_PATH descriptor, which
// fchmod refuses) through its entry in /proc: the very file, never a name
// that could have been swapped since.
bool change_mode(int fd, mode_t mode) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::chmod(self.c_str(), mode) == 0;
}

// How deep below an emptied folder of the recycle bin empty folders are
// removed with it.
constexpr int empty_tree_depth = 64;

// Whether folder `name` of the open folder `dir` holds nothing but folders
// that in turn hold nothing but folders, down to `depth` levels below it;
// with `remove` they go, deepest first, and the folder with them. No link is
// followed (O_NOFOLLOW) and no other file system entered: a link, a file or
// a mount point anywhere inside makes it false.
bool empty_tree(int dir, const std::string& name, std::uint64_t mount, int depth, bool remove) {
    const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    if (mount_of(fd) != mount) {
        ::close(fd);
        return false;
    }
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::fdopendir(fd), ::closedir);
    if (!listing) {
        ::close(fd);
        return false;
    }
    const int folder = ::dirfd(listing.get());
    std::vector<std::string> subfolders;
    errno = 0;
    while (const dirent* entry = ::readdir(listing.get())) {
        const std::string_view entry_name = entry->d_name;
        if (entry_name == "." || entry_name == "..") continue;
        bool is_folder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat st {};
            is_folder =
                ::fstatat(folder, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
        }
        if (!is_folder) return false;
        subfolders.emplace_back(entry_name);
    }
    if (errno != 0 || (depth == 0 && !subfolders.empty())) return false;
    for (const std::string& subfolder : subfolders)
        if (!empty_tree(folder, subfolder, mount, depth - 1, remove)) return false;
    return !remove || ::unlinkat(dir, name.c_str(), AT_REMOVEDIR) == 0;
}

// Removes folder `name` of the open folder `dir` when it is empty or holds
// nothing but empty folders (empty_tree), which go with it. False when it stays.
bool remove_empty_tree(int dir, const std::string& name, std::uint64_t mount) {
    // AT_REMOVEDIR refuses a link and a mount point; a folder the clean
    // emptied usually goes with this one call.
    if (::unlinkat(dir, name.c_str(), AT_REMOVEDIR) == 0) return true;
    if (errno != ENOTEMPTY && errno != EEXIST) return false;
    // Every folder inside is looked at before any goes: one with something
    // to keep deep inside stays whole.
    return empty_tree(dir, name, mount, empty_tree_depth, false) &&
           empty_tree(dir, name, mount, empty_tree_depth, true);
}

}  // namespace

struct FileRemover::State {
    const FileList& files;
    FolderChain<Fd> folders;
    RemoveResult open_failure = skipped;
    std::uint64_t root_mount = 0;

    explicit State(const FileList& list) : files(list) {}

    // The entry's folder, opened from its root one level at a time without
    // following a link or leaving the root's file system; -1 with
    // `open_failure` set when that fails.
    int open_folder(FileList::FolderId folder) {
        const Fd* fd = folders.reach(files, folder, [this](FileList::FolderId id, const Fd* parent) {
            Opened<Fd> result = open_chain_level(files, id, parent);
            if (!result.handle) {
                const int error = errno;
                const std::string name(files.folder_name(id));
                if (result.other_folder ||
                    (parent && error == ENOTDIR && is_link(parent->get(), name.c_str())))
                    open_failure = failed(FailureReason::link_in_place, error);
                else open_failure = gone(error) ? skipped : failed_with(error);
                return result;
            }
            // A file system mounted on the way (after the scan, or one the
            // scan stopped at) is never entered.
            const std::optional<std::uint64_t> mount = mount_of(result.handle->get());
            if (!mount || (parent && *mount != root_mount)) {
                open_failure = mount ? failed(FailureReason::other, EXDEV) : failed_with(errno);
                result.handle.reset();
                return result;
            }
            if (!parent) root_mount = *mount;
            return result;
        });
        return fd ? fd->get() : -1;
    }

    // Deleting was refused for lack of permission: give the file its owner's
    // write bit and try once more; if that fails too, its mode is put back.
    // Both changes go through one descriptor of the file itself. A link (whose
    // target would change instead) or a file with other hard links (whose
    // other names share the mode) is left alone.
    RemoveResult retry_writable(int dir, const char* name, int refusal, std::uint64_t size) {
        const Fd file(::openat(dir, name, O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (file.get() < 0) return gone(errno) ? skipped : failed_with(refusal);
        struct stat own {};
        if (::fstat(file.get(), &own) != 0) return failed_with(refusal);
        if (S_ISDIR(own.st_mode)) return skipped;
        if (!S_ISREG(own.st_mode) || own.st_nlink > 1) return failed_with(refusal);
        const mode_t original = own.st_mode & 07777;
        const bool read_only = (original & S_IWUSR) == 0;
        if (read_only && !change_mode(file.get(), original | S_IWUSR))
            return failed(FailureReason::read_only, errno);
        if (::unlinkat(dir, name, 0) == 0) return {RemoveOutcome::removed, size};
        const int error = errno;
        if (read_only) change_mode(file.get(), original);
        if (no_file_left(dir, name)) return skipped;
        return failed_with(error);
    }
};

// The token is the Windows remover's, whose deletions can wait on another
// program; an unlink here never does.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
FileRemover::FileRemover(const FileList& files, std::stop_token) : state_(std::make_unique<State>(files)) {}
FileRemover::~FileRemover() = default;

RemoveResult FileRemover::remove(std::size_t index, bool /*name_holder*/) {
    const int dir = state_->open_folder(state_->files.folder_of(index));
    if (dir < 0) return state_->open_failure;
    const std::string name(state_->files.name(index));

    // What is there now: the entry itself, and for a link, what it leads to
    // (a regular file, as the scan saw it).
    struct stat own {};
    if (::fstatat(dir, name.c_str(), &own, AT_SYMLINK_NOFOLLOW) != 0)
        return gone(errno) ? skipped : failed_with(errno);
    if (S_ISLNK(own.st_mode)) {
        struct stat target {};
        if (::fstatat(dir, name.c_str(), &target, 0) != 0) return gone(errno) ? skipped : failed_with(errno);
        if (!S_ISREG(target.st_mode)) return skipped;
    } else if (!S_ISREG(own.st_mode)) {
        return skipped;
    }
    const std::uint64_t freed = freed_by_unlink(own);

    // unlinkat never follows a link: a link here is removed, not its target.
    if (::unlinkat(dir, name.c_str(), 0) == 0) return {RemoveOutcome::removed, freed};
    const int error = errno;
    // Another program may have deleted it, or put a folder there, since the look above.
    if (no_file_left(dir, name.c_str())) return skipped;
    if (!permission_error(error)) return failed_with(error);
    return state_->retry_writable(dir, name.c_str(), error, freed);
}

bool FileRemover::remove_empty_folder(FileList::FolderId folder) {
    const FileList::FolderId parent = state_->files.folder_parent(folder);
    if (parent == FileList::no_folder) return false;
    const int dir = state_->open_folder(parent);
    if (dir < 0) return false;
    return remove_empty_tree(dir, std::string(state_->files.folder_name(folder)), state_->root_mount);
}

}  // namespace kestrune::os
