#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "file_list.h"

namespace kestrune {
namespace os {
class ModifiedTimes;
}

// When entries of a FileList were last modified, as the age filter reads it
// (a link by itself, not its target), for showing: seconds since 1970-01-01
// UTC. Reading in list order is the quickest. Keeps a reference to `files`.
class FileTimes {
public:
    explicit FileTimes(const FileList& files);
    ~FileTimes();
    FileTimes(const FileTimes&) = delete;
    FileTimes& operator=(const FileTimes&) = delete;

    // nullopt when the time cannot be read (the file is gone, for example).
    std::optional<std::int64_t> seconds(std::size_t index);

private:
    std::unique_ptr<os::ModifiedTimes> times_;
};

}  // namespace kestrune
