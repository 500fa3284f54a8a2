#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "file_list.h"
#include "folder_chain.h"
#include "native_text.h"
#include "os_scan.h"

// Helpers shared by the Windows scan and delete code.
namespace kestrune::os {

inline std::wstring to_wide(std::string_view native) { return utf16_from_wtf8<wchar_t>(native); }
inline std::string from_wide(std::wstring_view wide) { return wtf8_from_utf16(wide); }

// The "\\?\" form of `path` (made absolute, separators unified): long paths
// and names such as "x." or "con" then reach the file system unchanged.
std::wstring extended_path(const std::string& path);

// Appends "\" and `name` to an extended path.
void append_component(std::wstring& path, std::wstring_view name);

// What a listed entry is, from the attributes the listing carries: junctions,
// folder links and other folder reparse points are never entered and never
// files. Everything else is a file in its own right, with the size the
// listing gives it: a symbolic link to a file is the link itself (its target
// is never opened, so a link to another host never makes this account
// authenticate there), as are cloud placeholders and deduplicated files.
EntryKind kind_of_listed(DWORD attributes);

// Closes a handle when it leaves scope.
class Handle {
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    ~Handle() {
        if (valid()) CloseHandle(handle_);
    }
    Handle(Handle&& other) noexcept : handle_(other.handle_) { other.handle_ = INVALID_HANDLE_VALUE; }
    Handle& operator=(Handle&& other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    // Some calls fail with a null handle, others with INVALID_HANDLE_VALUE.
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    HANDLE get() const { return handle_; }
    // Hands the handle over to the caller, who closes it.
    HANDLE release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }

private:
    HANDLE handle_;
};

constexpr ULONG share_all = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Win32 errors missing from MinGW's headers.
constexpr DWORD error_oplock_break_in_progress = 742;
constexpr DWORD error_reparse_point_encountered = 4395;

// Opens `name` inside the open folder `folder`, as openat does on POSIX: the
// name is looked up in that very folder, whatever has become of its path.
// With FILE_OPEN_REPARSE_POINT in `options` a link is opened itself, never
// followed. `name` must be one name of that folder: anything that would
// reach further (a separator, a stream after ":", "." or "..") is refused
// with ERROR_INVALID_NAME. No open waits for another program's opportunistic
// lock: where one is being broken the open fails with
// error_oplock_break_in_progress. On failure the Win32 error is left in
// GetLastError().
Handle open_at(HANDLE folder, std::wstring_view name, ACCESS_MASK access, ULONG options);

// Attributes and reparse tag of an open file; nullopt when they cannot be read.
std::optional<FILE_ATTRIBUTE_TAG_INFO> attribute_tag(HANDLE handle);

// Opens folder `id` of `files` as one level of a FolderChain: a root from
// the top of its volume (open_folder_from_top), and only when it is the
// very folder the scan listed there (its identity; else
// error_reparse_point_encountered); a folder below it by name
// inside the open `parent`, refused with error_reparse_point_encountered
// when it is a reparse point now (a junction or link put in its place). The
// handle may traverse and read attributes. On failure GetLastError() says why.
Opened<Handle> open_chain_level(const FileList& files, FileList::FolderId id, const Handle* parent);

}  // namespace kestrune::os
