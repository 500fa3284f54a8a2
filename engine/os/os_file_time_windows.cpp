#include <cstdint>

#include "folder_chain.h"
#include "os_calls_windows.h"
#include "os_file_time.h"
#include "os_windows.h"

namespace kestrune::os {

struct ModifiedTimes::State {
    const FileList& files;
    FolderChain<Handle> folders;
};

ModifiedTimes::ModifiedTimes(const FileList& files) : state_(new State{files, {}}) {}

ModifiedTimes::~ModifiedTimes() = default;

std::optional<FileTime> ModifiedTimes::of(std::size_t index) {
    // Reached the way the clean reaches it, one folder inside the next:
    // however long the whole path.
    State& s = *state_;
    const Handle* folder = s.folders.reach(
        s.files, s.files.folder_of(index),
        [&s](FileList::FolderId id, const Handle* parent) { return open_chain_level(s.files, id, parent); });
    if (!folder) return std::nullopt;
    // The entry itself: a link's own time, not its target's.
    const Handle file =
        open_at(folder->get(), to_wide(s.files.name(index)), FILE_READ_ATTRIBUTES, FILE_OPEN_REPARSE_POINT);
    FILE_BASIC_INFO basic;
    if (!file.valid() || !system_calls.file_info(file.get(), FileBasicInfo, &basic, sizeof basic))
        return std::nullopt;
    return file_time_from_ticks_1601(basic.LastWriteTime.QuadPart);
}

}  // namespace kestrune::os
