#include <windows.h>
#include <restartmanager.h>

#include <string>
#include <vector>

#include "os_remove.h"
#include "os_windows.h"

namespace kestrune::os {
namespace {

// The file name of a running program's executable ("chrome.exe"); its
// display name when the process cannot be asked.
std::string program_name(const RM_PROCESS_INFO& info) {
    const Handle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, info.Process.dwProcessId));
    if (process.get() && process.valid()) {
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
    }
    return from_wide(info.strAppName);
}

}  // namespace

std::string program_holding(const std::string& path) {
    DWORD session = 0;
    WCHAR key[CCH_RM_SESSION_KEY + 1] = {};
    if (RmStartSession(&session, 0, key) != ERROR_SUCCESS) return {};
    std::string holders;
    const std::wstring wide = to_wide(path);
    LPCWSTR files[] = {wide.c_str()};
    if (RmRegisterResources(session, 1, files, 0, nullptr, 0, nullptr) == ERROR_SUCCESS) {
        std::vector<RM_PROCESS_INFO> found(4);
        UINT needed = 0;
        UINT count = static_cast<UINT>(found.size());
        DWORD reasons = 0;
        DWORD status = RmGetList(session, &needed, &count, found.data(), &reasons);
        if (status == ERROR_MORE_DATA) {
            found.resize(needed);
            count = needed;
            status = RmGetList(session, &needed, &count, found.data(), &reasons);
        }
        if (status == ERROR_SUCCESS) {
            // Two or three programs may share a file; name each once.
            for (UINT i = 0; i < count && i < found.size(); ++i) {
                const std::string name = program_name(found[i]);
                if (name.empty() || (", " + holders + ", ").find(", " + name + ", ") != std::string::npos)
                    continue;
                if (!holders.empty()) holders += ", ";
                holders += name;
            }
        }
    }
    RmEndSession(session);
    return holders;
}

}  // namespace kestrune::os
