#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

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

// What a listed entry is, from the attributes and reparse tag the listing
// carries: junctions and other folder reparse points are never entered; a
// symbolic link to a file is judged by its target; other reparse points
// (cloud placeholders, deduplicated files) are files in their own right.
EntryKind kind_of_listed(DWORD attributes, DWORD reparse_tag);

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
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }
    // Hands the handle over to the caller, who closes it.
    HANDLE release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }

private:
    HANDLE handle_;
};

constexpr ULONG share_all = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Opens `name` inside the open folder `folder`, as openat does on POSIX: the
// name is looked up in that very folder, whatever has become of its path.
// With FILE_OPEN_REPARSE_POINT in `options` a link is opened itself, never
// followed. On failure the Win32 error is left in GetLastError().
Handle open_at(HANDLE folder, std::wstring_view name, ACCESS_MASK access, ULONG options);

// Attributes and reparse tag of an open file; nullopt when they cannot be read.
std::optional<FILE_ATTRIBUTE_TAG_INFO> attribute_tag(HANDLE handle);

}  // namespace kestrune::os
