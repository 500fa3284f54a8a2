#include "os_read_file.h"
#include "os_windows.h"

namespace kestrune::os {

std::optional<std::string> read_small_file(const std::string& path, std::size_t limit) {
    // The link itself is opened, and refused below.
    const Handle file(CreateFileW(extended_path(path).c_str(), GENERIC_READ, share_all, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file.valid()) return std::nullopt;
    const auto tag = attribute_tag(file.get());
    if (!tag || (tag->FileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)))
        return std::nullopt;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.get(), &size) || static_cast<std::uint64_t>(size.QuadPart) > limit)
        return std::nullopt;
    std::string text(limit + 1, '\0');
    std::size_t got = 0;
    for (;;) {
        DWORD n = 0;
        if (!ReadFile(file.get(), text.data() + got, static_cast<DWORD>(text.size() - got), &n, nullptr))
            return std::nullopt;
        if (n == 0) break;
        got += n;
        if (got > limit) return std::nullopt;  // it grew meanwhile
    }
    text.resize(got);
    return text;
}

}  // namespace kestrune::os
