#include "os_holder_windows.h"

#include <winternl.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "os_calls_windows.h"
#include "os_windows.h"

namespace kestrune::os {
namespace {

// FileProcessIdsUsingFileInformation and its result, as the driver kit's
// headers (which do not go with windows.h) declare them.
constexpr auto process_ids_using_file = static_cast<FILE_INFORMATION_CLASS>(47);
struct ProcessIdsUsingFile {
    ULONG count;
    ULONG_PTR ids[1];
};
static_assert(offsetof(ProcessIdsUsingFile, ids) == sizeof(ULONG_PTR));

constexpr NTSTATUS status_buffer_overflow = static_cast<NTSTATUS>(0x80000005L);
constexpr NTSTATUS status_info_length_mismatch = static_cast<NTSTATUS>(0xC0000004L);

// The processes that have `file` open, this one among them (it holds `file`).
std::vector<ULONG_PTR> processes_using(HANDLE file) {
    // A count, then the ids: room for 63 at first.
    std::vector<ULONG_PTR> buffer(64);
    for (int attempt = 0; attempt < 4; ++attempt) {
        IO_STATUS_BLOCK io{};
        const NTSTATUS status = system_calls.query_file(file, &io, buffer.data(),
                                                        static_cast<ULONG>(buffer.size() * sizeof(ULONG_PTR)),
                                                        process_ids_using_file);
        if (status == status_info_length_mismatch || status == status_buffer_overflow) {
            buffer.resize(buffer.size() * 8);
            continue;
        }
        if (status < 0) return {};
        ULONG count = 0;
        std::memcpy(&count, buffer.data(), sizeof count);
        const std::size_t listed = std::min<std::size_t>(count, buffer.size() - 1);
        return std::vector<ULONG_PTR>(buffer.begin() + 1,
                                      buffer.begin() + 1 + static_cast<std::ptrdiff_t>(listed));
    }
    return {};
}

// The file name of a running program's executable ("chrome.exe"); empty
// when the process cannot be asked.
std::string program_name(DWORD process_id) {
    const Handle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id));
    if (!process.valid()) return {};
    std::wstring image(MAX_PATH, L'\0');
    for (int attempt = 0; attempt < 3; ++attempt) {
        DWORD length = static_cast<DWORD>(image.size());
        if (QueryFullProcessImageNameW(process.get(), 0, image.data(), &length)) {
            image.resize(length);
            const std::size_t slash = image.find_last_of(L"\\/");
            return from_wide(slash == std::wstring::npos ? image : image.substr(slash + 1));
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) break;
        image.resize(image.size() * 4);
    }
    return {};
}

}  // namespace

std::string programs_holding(HANDLE file) {
    const DWORD self = GetCurrentProcessId();
    std::vector<std::string> names;
    for (const ULONG_PTR id : processes_using(file)) {
        if (id == self) continue;
        std::string name = program_name(static_cast<DWORD>(id));
        // Two or three processes of one program may share a file; it is named once.
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
    }
    std::string holders;
    for (const std::string& name : names) {
        if (!holders.empty()) holders += ", ";
        holders += name;
    }
    return holders;
}

}  // namespace kestrune::os
