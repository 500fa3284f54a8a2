#pragma once

// The plainest walk of a tree on Windows, the reference of the Windows
// benchmarks: FindFirstFileExW (basic information, large fetches) folder by
// folder, folders that are reparse points not entered.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace kestrune::bench {

// Calls `on_file(folder, data)` for every file below `root`, with the folder's
// path and the file's listing entry.
template <typename OnFile>
void for_each_listed_file(const std::wstring& root, OnFile&& on_file) {
    std::vector<std::wstring> folders{root};
    WIN32_FIND_DATAW data;
    while (!folders.empty()) {
        const std::wstring folder = std::move(folders.back());
        folders.pop_back();
        HANDLE find = FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &data,
                                       FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
        if (find == INVALID_HANDLE_VALUE) continue;
        do {
            const wchar_t* name = data.cFileName;
            if (name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'))) continue;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                if (!(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
                    folders.push_back(folder + L"\\" + name);
            } else {
                on_file(folder, data);
            }
        } while (FindNextFileW(find, &data));
        FindClose(find);
    }
}

}  // namespace kestrune::bench
