#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>
#include <optional>

namespace kestrune::os {

// Which mounted file system the open `fd` lies on, as a number to compare:
// the mount's own id where the kernel reports it (two bind mounts of one
// device differ there), else the device. nullopt when it cannot be read.
inline std::optional<std::uint64_t> mount_of(int fd) {
    struct statx st {};
    if (::statx(fd, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, STATX_MNT_ID, &st) != 0) return std::nullopt;
    if (st.stx_mask & STATX_MNT_ID) return st.stx_mnt_id;
    return (static_cast<std::uint64_t>(st.stx_dev_major) << 32) | st.stx_dev_minor;
}

}  // namespace kestrune::os
