#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "os_fd_linux.h"
#include "os_file_time.h"

namespace kestrune::os {

struct ModifiedTimes::State {
    const FileList& files;
    FolderChain<Fd> folders;
};

ModifiedTimes::ModifiedTimes(const FileList& files) : state_(new State{files, {}}) {}

ModifiedTimes::~ModifiedTimes() = default;

std::optional<FileTime> ModifiedTimes::of(std::size_t index) {
    // Reached the way the clean reaches it, one folder inside the next: a
    // file deeper than PATH_MAX is read like any other.
    State& s = *state_;
    const Fd* folder = s.folders.reach(
        s.files, s.files.folder_of(index),
        [&s](FileList::FolderId id, const Fd* parent) { return open_chain_level(s.files, id, parent); });
    if (!folder) return std::nullopt;
    struct stat st {};
    const std::string name(s.files.name(index));
    if (::fstatat(folder->get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    // As the file system keeps it: a date past 2262 stays in the future.
    return FileTime{static_cast<std::int64_t>(st.st_mtim.tv_sec),
                    static_cast<std::uint32_t>(st.st_mtim.tv_nsec)};
}

}  // namespace kestrune::os
