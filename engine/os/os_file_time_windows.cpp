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
    // FILETIME counts 100-ns ticks from 1601-01-01; the clock counts from 1970.
    constexpr std::int64_t ticks_1601_to_1970 = 116444736000000000;
    const auto since_epoch = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>(
        basic.LastWriteTime.QuadPart - ticks_1601_to_1970);
    return FileTime(std::chrono::duration_cast<FileTime::duration>(since_epoch));
}

}  // namespace kestrune::os
