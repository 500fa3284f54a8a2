/*
 * Supports the folder walk with path conversion, entry classification and handle-relative opening.
 * The walk's root is opened through extended_path; below it, open_at starts from the parent's
 * handle and attribute_tag tells what was really opened.
 */
#include "os_windows.h"

#include <winternl.h>

namespace kestrune::os {

std::wstring extended_path(const std::string& path) {
    std::wstring wide = to_wide(path);
    if (wide.starts_with(LR"(\\?\)")) return wide;
    // The sizing call counts the terminating NUL, the filling call does not: "C:\a" gives 5, then
    // 4. A length of `needed` or more means the result did not fit.
    const DWORD needed = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return wide;
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed) return wide;
    full.resize(length);
    // "\\server\share" becomes "\\?\UNC\server\share", so its two leading backslashes are dropped.
    if (full.starts_with(LR"(\\)")) return LR"(\\?\UNC\)" + full.substr(2);
    return LR"(\\?\)" + full;
}

EntryKind kind_of_listed(DWORD attributes, DWORD reparse_tag) {
    const bool reparse = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return reparse ? EntryKind::skip : EntryKind::folder;
    if (reparse && IsReparseTagNameSurrogate(reparse_tag)) return EntryKind::link;
    return EntryKind::file;
}

void append_component(std::wstring& path, std::wstring_view name) {
    // A drive root such as "\\?\C:\" already ends in a separator.
    if (!path.ends_with(L'\\')) path += L'\\';
    path += name;
}

Handle open_at(HANDLE folder, std::wstring_view name, ACCESS_MASK access, ULONG options) {
    UNICODE_STRING unicode_name;
    unicode_name.Buffer = const_cast<PWSTR>(name.data());
    // Counted in bytes, not characters; no NUL is needed.
    unicode_name.Length = static_cast<USHORT>(name.size() * sizeof(wchar_t));
    unicode_name.MaximumLength = unicode_name.Length;
    OBJECT_ATTRIBUTES attributes;
    InitializeObjectAttributes(&attributes, &unicode_name, OBJ_CASE_INSENSITIVE, folder, nullptr);
    IO_STATUS_BLOCK status_block;
    HANDLE handle = INVALID_HANDLE_VALUE;
    // SYNCHRONIZE is required by the synchronous option, which lets ScanFolder::list read its
    // buffer as soon as the call returns.
    const NTSTATUS status =
        NtCreateFile(&handle, access | SYNCHRONIZE, &attributes, &status_block, nullptr, 0, share_all,
                     FILE_OPEN, options | FILE_SYNCHRONOUS_IO_NONALERT, nullptr, 0);
    if (status < 0) {
        SetLastError(RtlNtStatusToDosError(status));
        return Handle();
    }
    return Handle(handle);
}

std::optional<FILE_ATTRIBUTE_TAG_INFO> attribute_tag(HANDLE handle) {
    FILE_ATTRIBUTE_TAG_INFO tag;
    if (!GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag)) return std::nullopt;
    return tag;
}

}  // namespace kestrune::os
