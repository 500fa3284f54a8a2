#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "os_file_time.h"

namespace kestrune::os {

struct ModifiedTimes::State {
    const FileList& files;
    FileList::FolderId folder = FileList::no_folder;
    int fd = -1;

    ~State() {
        if (fd >= 0) ::close(fd);
    }
};

ModifiedTimes::ModifiedTimes(const FileList& files) : state_(new State{files}) {}

ModifiedTimes::~ModifiedTimes() = default;

std::optional<FileTime> ModifiedTimes::of(std::size_t index) {
    State& s = *state_;
    const FileList::FolderId folder = s.files.folder_of(index);
    if (folder != s.folder) {
        if (s.fd >= 0) ::close(s.fd);
        s.fd = ::open(s.files.folder_path(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        s.folder = folder;
    }
    if (s.fd < 0) return std::nullopt;
    struct stat st {};
    const std::string name(s.files.name(index));
    if (::fstatat(s.fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    const auto since_epoch =
        std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec);
    return FileTime(std::chrono::duration_cast<FileTime::duration>(since_epoch));
}

}  // namespace kestrune::os
