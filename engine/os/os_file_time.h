#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "file_list.h"
#include "file_time.h"

// The operating system's side of reading when a listed file was last
// modified, implemented once per platform (os_file_time_linux.cpp,
// os_file_time_windows.cpp).
namespace kestrune::os {

// `time` (any the clock gives) as a FileTime.
FileTime file_time_of(std::chrono::system_clock::time_point time);

// A FILETIME-style count of 100-ns ticks since 1601-01-01 UTC as a FileTime;
// any count, negative ones included, without overflow.
FileTime file_time_from_ticks_1601(std::int64_t ticks);

// Reads the last-modified time of entries of one FileList (st_mtime on POSIX,
// the last write time on Windows). A link is judged by itself, not by its
// target: that is what a clean would delete. Entries are best read in list
// order: on POSIX the folder of one entry, opened once, serves the next ones
// in it.
class ModifiedTimes {
public:
    explicit ModifiedTimes(const FileList& files);
    ~ModifiedTimes();
    ModifiedTimes(const ModifiedTimes&) = delete;
    ModifiedTimes& operator=(const ModifiedTimes&) = delete;

    // nullopt when the time cannot be read (for example, the file is gone).
    std::optional<FileTime> of(std::size_t index);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace kestrune::os
