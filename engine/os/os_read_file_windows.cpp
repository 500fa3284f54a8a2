#include "os_scan.h"
#include "os_windows.h"

namespace kestrune::os {

std::optional<std::string> ScanFolder::read_small_file(const char* name, std::size_t limit) const {
    // Opened inside this folder, the link itself rather than its target
    // (refused below), and never waiting for another program to give up an
    // oplock on the file: a settings file its own program holds that way is
    // left unread.
    const Handle file = open_at(handle_, to_wide(name), FILE_READ_DATA | FILE_READ_ATTRIBUTES,
                                FILE_NON_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT | FILE_SEQUENTIAL_ONLY);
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
