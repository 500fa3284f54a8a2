#include <windows.h>

#include <utility>

#include "os_scan.h"
#include "os_windows.h"

namespace kestrune::os {
namespace {

bool is_dot_or_dot_dot(const wchar_t* name) {
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

std::uint64_t size_of(DWORD high, DWORD low) {
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

void add_entry(const WIN32_FIND_DATAW& data, Listing& out) {
    const std::size_t offset = out.names.size();
    append_wtf8_from_utf16(out.names, std::wstring_view(data.cFileName));
    const std::size_t size = out.names.size() - offset;
    out.names.push_back('\0');
    const EntryKind kind = kind_of_listed(data.dwFileAttributes, data.dwReserved0);
    out.entries.push_back(ListedEntry{static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(size),
                                      kind, kind == EntryKind::file,
                                      size_of(data.nFileSizeHigh, data.nFileSizeLow)});
}

}  // namespace

std::optional<ScanFolder> ScanFolder::open_root(const std::string& path) {
    std::wstring os_path = extended_path(path);
    const DWORD attributes = GetFileAttributesW(os_path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    ScanFolder folder;
    folder.os_path_ = std::move(os_path);
    return folder;
}

std::optional<ScanFolder> ScanFolder::open_child(const char* name) const {
    ScanFolder folder;
    folder.os_path_ = os_path_;
    append_component(folder.os_path_, to_wide(name));
    return folder;
}

bool ScanFolder::list(Listing& out) {
    out.clear();
    std::wstring pattern = os_path_;
    append_component(pattern, L"*");
    WIN32_FIND_DATAW data;
    // The basic information level skips the short names; a large fetch asks
    // for many entries per call. Sizes and attributes come with each entry.
    HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                                   nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
    bool complete = true;
    for (;;) {
        if (!is_dot_or_dot_dot(data.cFileName)) add_entry(data, out);
        if (!FindNextFileW(find, &data)) {
            complete = GetLastError() == ERROR_NO_MORE_FILES;
            break;
        }
    }
    FindClose(find);
    return complete;
}

std::optional<EntryStat> ScanFolder::stat(const char* name, bool follow) const {
    std::wstring path = os_path_;
    append_component(path, to_wide(name));
    const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (follow ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    const Handle file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, flags, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    if (!file.valid() || !GetFileInformationByHandle(file.get(), &info)) return std::nullopt;
    const bool folder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    EntryKind kind = folder ? EntryKind::folder : EntryKind::file;
    if (!follow && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        kind = folder ? EntryKind::skip : EntryKind::link;
    return EntryStat{kind, size_of(info.nFileSizeHigh, info.nFileSizeLow)};
}

ScanFolder::ScanFolder(ScanFolder&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), os_path_(std::move(other.os_path_)) {}

ScanFolder& ScanFolder::operator=(ScanFolder&& other) noexcept {
    os_path_ = std::move(other.os_path_);
    return *this;
}

ScanFolder::~ScanFolder() = default;

}  // namespace kestrune::os
