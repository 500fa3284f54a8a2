#include <cstdint>

#include "os_file_time.h"
#include "os_windows.h"

namespace kestrune::os {

struct ModifiedTimes::State {
    const FileList& files;
};

ModifiedTimes::ModifiedTimes(const FileList& files) : state_(new State{files}) {}

ModifiedTimes::~ModifiedTimes() = default;

std::optional<FileTime> ModifiedTimes::of(std::size_t index) {
    // The attributes of the entry itself: a link's own time, not its target's.
    WIN32_FILE_ATTRIBUTE_DATA data{};
    const std::wstring path = extended_path(state_->files.path(index));
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    const std::uint64_t ticks = (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                                data.ftLastWriteTime.dwLowDateTime;
    // FILETIME counts 100-ns ticks from 1601-01-01; the clock counts from 1970.
    constexpr std::int64_t ticks_1601_to_1970 = 116444736000000000;
    const auto since_epoch = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>(
        static_cast<std::int64_t>(ticks) - ticks_1601_to_1970);
    return FileTime(std::chrono::duration_cast<FileTime::duration>(since_epoch));
}

}  // namespace kestrune::os
