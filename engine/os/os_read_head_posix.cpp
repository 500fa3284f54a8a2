/*
 * Reads up to a given number of bytes from the start of a regular file, checking its type on the
 * descriptor that is then read.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "os_read_head.h"

namespace kestrune::os {

std::optional<std::string> read_file_head(const std::string& path, std::size_t count) {
    // O_NONBLOCK: a fifo put in the file's place does not hang the scan.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> head;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        std::string bytes(count, '\0');
        std::size_t got = 0;
        for (;;) {
            // A full buffer counts as end of file, so both cases finish below: with count 16, a
            // 10-byte file gives 10, then 0, and is cut to 10.
            const ssize_t n = got < count ? ::read(fd, bytes.data() + got, count - got) : 0;
            if (n < 0) break;
            if (n == 0) {
                bytes.resize(got);
                head = std::move(bytes);
                break;
            }
            got += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    return head;
}

}  // namespace kestrune::os
