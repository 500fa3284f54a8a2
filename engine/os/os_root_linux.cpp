// O_PATH is a Linux flag.
#ifndef __linux__
#error "This file uses Linux-only calls; other POSIX systems need their own"
#endif

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string_view>
#include <utility>

#include "os_fd_linux.h"
#include "os_root.h"

namespace kestrune::os {
namespace {

std::vector<std::string_view> parts_of(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const std::size_t end = path.find('/');
        const std::string_view part = path.substr(0, end);
        if (!part.empty() && part != ".") parts.push_back(part);
        if (end == std::string_view::npos) break;
        path.remove_prefix(end + 1);
    }
    return parts;
}

// Whether the path made of `parts` is `folder` or lies above it, name by name.
bool on_the_way_to(const std::vector<std::string_view>& parts, std::string_view folder) {
    const std::vector<std::string_view> target = parts_of(folder);
    if (parts.size() > target.size()) return false;
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (parts[i] != target[i]) return false;
    return true;
}

using Identity = std::pair<dev_t, ino_t>;

std::optional<Identity> identity_at(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::nullopt;
    return Identity{st.st_dev, st.st_ino};
}

// Whether the open folder `fd` is one of `folders`, or lies inside one:
// each folder above it, up to "/", is compared.
bool is_or_inside(int fd, const std::vector<Identity>& folders) {
    if (folders.empty()) return false;
    Fd at(::openat(fd, ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    for (int level = 0; at.get() >= 0 && level < 4096; ++level) {
        const std::optional<Identity> here = identity_at(at.get());
        if (!here) return true;  // cannot be told: taken as inside
        for (const Identity& folder : folders)
            if (folder == *here) return true;
        Fd up(::openat(at.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (up.get() < 0) return true;
        if (identity_at(up.get()) == here) return false;  // "/" is its own parent
        at = std::move(up);
    }
    return true;
}

std::vector<Identity> private_identities() {
    std::vector<Identity> found;
    for (const std::string& folder : private_folders()) {
        struct stat st {};
        if (::stat(folder.c_str(), &st) == 0) found.emplace_back(st.st_dev, st.st_ino);
    }
    return found;
}

// Whether the open folder `fd` is a private folder, lies inside one or holds one.
bool private_in_reach(int fd) {
    const std::vector<Identity> privates = private_identities();
    if (is_or_inside(fd, privates)) return true;
    const std::optional<Identity> self = identity_at(fd);
    if (!self) return true;
    for (const std::string& folder : private_folders()) {
        const Fd inner(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (inner.get() >= 0 && is_or_inside(inner.get(), {*self})) return true;
    }
    return false;
}

// One step of opening a root: a name to open inside the folder reached so
// far, or, after a link's target, the check of where the link led.
struct Step {
    std::string name;
    bool from_path = false;  // a name of the path itself, not of a link's target
    bool check = false;
    uid_t link_owner = 0;
    bool to_private = false;  // the link lies on the way to a private folder
};

constexpr int max_links = 32;

}  // namespace

std::vector<std::string> private_folders_from_environment() {
    const char* home = std::getenv("HOME");
    if (!home || *home != '/') return {};
    std::vector<std::string> folders{home};
    for (const char* below : {"/Desktop", "/Documents", "/Downloads"})
        folders.push_back(home + std::string(below));
    return folders;
}

int open_folder_from_top(const std::string& path, int flags) {
    if (path.empty() || path[0] != '/') {
        errno = ENOENT;  // a relative root names no folder of its own
        return -1;
    }
    // Where the kernel has it, one call walks the path through no link at
    // all, holding a single descriptor; only a path with a link on it takes
    // the steps below, a name at a time.
    open_how how{};
    how.flags = static_cast<__u64>(static_cast<unsigned>(flags | O_DIRECTORY | O_CLOEXEC));
    how.resolve = RESOLVE_NO_SYMLINKS;
    const long direct = ::syscall(SYS_openat2, AT_FDCWD, path.c_str(), &how, sizeof how);
    if (direct >= 0) return static_cast<int>(direct);
    if (errno != ELOOP && errno != ENOSYS && errno != EPERM && errno != EINVAL && errno != E2BIG) return -1;
    Fd at(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (at.get() < 0) return -1;
    std::deque<Step> steps;
    for (const std::string_view part : parts_of(path)) steps.push_back(Step{std::string(part), true});
    std::size_t walked = 0;  // the names of the path gone through
    const std::vector<std::string> privates = private_folders();
    int links = 0;
    while (!steps.empty()) {
        Step step = std::move(steps.front());
        steps.pop_front();
        if (step.check) {
            // Where a link led: the user's own folder (or the system's, for
            // the system's own link), and none of the user's private ones.
            struct stat st {};
            if (::fstat(at.get(), &st) != 0) return -1;
            const bool owned = st.st_uid == ::geteuid() || (st.st_uid == 0 && step.link_owner == 0);
            if (!owned || (!step.to_private && private_in_reach(at.get()))) {
                errno = ELOOP;
                return -1;
            }
            continue;
        }
        const int next = ::openat(at.get(), step.name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next >= 0) {
            at = Fd(next);
            if (step.from_path) ++walked;
            continue;
        }
        if (errno != ENOTDIR && errno != ELOOP) return -1;
        struct stat own {};
        if (::fstatat(at.get(), step.name.c_str(), &own, AT_SYMLINK_NOFOLLOW) != 0) return -1;
        if (!S_ISLNK(own.st_mode)) {
            errno = ENOTDIR;
            return -1;
        }
        if (++links > max_links || (own.st_uid != ::geteuid() && own.st_uid != 0)) {
            errno = ELOOP;
            return -1;
        }
        std::string target(static_cast<std::size_t>(own.st_size > 0 ? own.st_size : 4096) + 1, '\0');
        const ssize_t length = ::readlinkat(at.get(), step.name.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size()) {
            errno = ELOOP;
            return -1;
        }
        target.resize(static_cast<std::size_t>(length));
        bool to_private = false;
        if (step.from_path) {
            std::vector<std::string_view> here = parts_of(path);
            here.resize(++walked);
            for (const std::string& folder : privates) to_private = to_private || on_the_way_to(here, folder);
        }
        Step check;
        check.check = true;
        check.link_owner = own.st_uid;
        check.to_private = to_private;
        steps.push_front(std::move(check));
        const std::vector<std::string_view> target_parts = parts_of(target);
        for (auto part = target_parts.rbegin(); part != target_parts.rend(); ++part)
            steps.push_front(Step{std::string(*part)});
        if (target.starts_with('/')) {
            at = Fd(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
            if (at.get() < 0) return -1;
        }
    }
    return ::openat(at.get(), ".", flags | O_DIRECTORY | O_CLOEXEC);
}

std::optional<FolderIdentity> identity_of(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::nullopt;
    return FolderIdentity{static_cast<std::uint64_t>(st.st_dev), 0, static_cast<std::uint64_t>(st.st_ino)};
}

bool real_folder_holds(const std::string& dir, const std::string& folder) {
    struct stat outer {};
    if (::stat(dir.c_str(), &outer) != 0 || !S_ISDIR(outer.st_mode)) return false;
    const Fd inner(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (inner.get() < 0) return false;
    return is_or_inside(inner.get(), {Identity{outer.st_dev, outer.st_ino}});
}

}  // namespace kestrune::os
