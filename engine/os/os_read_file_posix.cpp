/*
 * Reads a whole small file by name inside an already open folder, checking type and size on the
 * opened descriptor, so that a name swapped afterwards changes nothing.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "os_scan.h"

namespace kestrune::os {

std::optional<std::string> ScanFolder::read_small_file(const char* name, std::size_t limit) const {
    // O_NONBLOCK: a fifo put in the file's place does not hang the scan.
    const int fd = ::openat(fd_, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> text;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) <= limit) {
        // The extra byte reveals growth after fstat: with a limit of 100, a 101st byte ends the
        // loop without a result.
        std::string read_so_far(limit + 1, '\0');
        std::size_t got = 0;
        for (;;) {
            const ssize_t n = ::read(fd, read_so_far.data() + got, read_so_far.size() - got);
            if (n <= 0) {
                // Only end of file yields the text; a read error discards what came before.
                if (n == 0) text = read_so_far.substr(0, got);
                break;
            }
            got += static_cast<std::size_t>(n);
            if (got > limit) break;  // it grew meanwhile
        }
    }
    ::close(fd);
    return text;
}

}  // namespace kestrune::os
