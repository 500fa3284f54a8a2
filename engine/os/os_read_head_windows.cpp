/*
 * Reads the start of a file through one handle, which is first checked to be neither a reparse
 * point nor a folder.
 */
#include "os_read_head.h"
#include "os_windows.h"

namespace kestrune::os {

std::optional<std::string> read_file_head(const std::string& path, std::size_t count) {
    // The link itself is opened, and refused below.
    const Handle file(CreateFileW(extended_path(path).c_str(), GENERIC_READ, share_all, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file.valid()) return std::nullopt;
    const auto tag = attribute_tag(file.get());
    if (!tag || (tag->FileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)))
        return std::nullopt;
    std::string bytes(count, '\0');
    std::size_t got = 0;
    // One read may return fewer bytes than asked, so it continues until count is reached or a
    // successful read of 0 marks the end; a count of 0 gives an empty string.
    while (got < count) {
        DWORD n = 0;
        if (!ReadFile(file.get(), bytes.data() + got, static_cast<DWORD>(count - got), &n, nullptr))
            return std::nullopt;
        if (n == 0) break;
        got += n;
    }
    bytes.resize(got);
    return bytes;
}

}  // namespace kestrune::os
