/*
 * Lists the executable names of running processes from one Toolhelp snapshot, sorted and without
 * repeats; the list is empty when the snapshot fails.
 */
#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>

#include "os_windows.h"
#include "system_queries.h"

namespace kestrune {

std::vector<std::string> running_executables() {
    std::vector<std::string> names;
    const os::Handle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot.valid()) return names;
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless dwSize is set beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Process32FirstW(snapshot.get(), &entry); more;
         more = ::Process32NextW(snapshot.get(), &entry))
        names.push_back(os::from_wide(entry.szExeFile));
    // std::unique drops only adjacent repeats, hence the sort.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace kestrune
