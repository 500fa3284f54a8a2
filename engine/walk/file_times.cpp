#include "file_times.h"

#include "os_file_time.h"

namespace kestrune {

FileTimes::FileTimes(const FileList& files) : times_(std::make_unique<os::ModifiedTimes>(files)) {}

FileTimes::~FileTimes() = default;

std::optional<std::int64_t> FileTimes::seconds(std::size_t index) {
    const std::optional<os::FileTime> time = times_->of(index);
    if (!time) return std::nullopt;
    return time->seconds;
}

}  // namespace kestrune
