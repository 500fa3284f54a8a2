#include "os_windows.h"

#include <winternl.h>

#include "os_calls_windows.h"
#include "os_root_windows.h"

namespace kestrune::os {
namespace {

// A success status: the open has a handle, and another program's oplock on
// the file is being broken.
constexpr NTSTATUS status_oplock_break_in_progress = 0x00000108;

// Whether `name` names an entry of the folder it is opened in and nothing
// else: never the folder itself or its parent, never a path further down,
// never a stream of a file. Listed names always pass.
bool one_name(std::wstring_view name) {
    return !name.empty() && name != L"." && name != L".." && name.find_first_of(L"\\:") == name.npos;
}

}  // namespace

std::wstring extended_path(const std::string& path) {
    std::wstring wide = to_wide(path);
    if (wide.starts_with(LR"(\\?\)")) return wide;
    const DWORD needed = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return wide;
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed) return wide;
    full.resize(length);
    if (full.starts_with(LR"(\\)")) return LR"(\\?\UNC\)" + full.substr(2);
    return LR"(\\?\)" + full;
}

EntryKind kind_of_listed(DWORD attributes) {
    const bool reparse = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return reparse ? EntryKind::skip : EntryKind::folder;
    return EntryKind::file;
}

void append_component(std::wstring& path, std::wstring_view name) {
    if (!path.ends_with(L'\\')) path += L'\\';
    path += name;
}

Handle open_at(HANDLE folder, std::wstring_view name, ACCESS_MASK access, ULONG options) {
    if (!one_name(name)) {
        SetLastError(ERROR_INVALID_NAME);
        return Handle();
    }
    UNICODE_STRING unicode_name;
    unicode_name.Buffer = const_cast<PWSTR>(name.data());
    unicode_name.Length = static_cast<USHORT>(name.size() * sizeof(wchar_t));
    unicode_name.MaximumLength = unicode_name.Length;
    OBJECT_ATTRIBUTES attributes;
    InitializeObjectAttributes(&attributes, &unicode_name, OBJ_CASE_INSENSITIVE, folder, nullptr);
    IO_STATUS_BLOCK status_block;
    HANDLE handle = INVALID_HANDLE_VALUE;
    // Without FILE_COMPLETE_IF_OPLOCKED an open that breaks another
    // program's oplock waits until that program lets go, which it may never
    // do: the clean would stall for good on a file any user can make.
    const NTSTATUS status = system_calls.create_file(
        &handle, access | SYNCHRONIZE, &attributes, &status_block, nullptr, 0, share_all, FILE_OPEN,
        options | FILE_SYNCHRONOUS_IO_NONALERT | FILE_COMPLETE_IF_OPLOCKED, nullptr, 0);
    if (status < 0) {
        SetLastError(RtlNtStatusToDosError(status));
        return Handle();
    }
    Handle opened(handle);
    if (status == status_oplock_break_in_progress) {
        opened = Handle();  // the file is another program's until its oplock is given back
        SetLastError(error_oplock_break_in_progress);
    }
    return opened;
}

std::optional<FILE_ATTRIBUTE_TAG_INFO> attribute_tag(HANDLE handle) {
    FILE_ATTRIBUTE_TAG_INFO tag;
    if (!system_calls.file_info(handle, FileAttributeTagInfo, &tag, sizeof tag)) return std::nullopt;
    return tag;
}

Opened<Handle> open_chain_level(const FileList& files, FileList::FolderId id, const Handle* parent) {
    Opened<Handle> result;
    const std::string_view name = files.folder_name(id);
    Handle next = parent ? open_at(parent->get(), to_wide(name), FILE_TRAVERSE | FILE_READ_ATTRIBUTES,
                                   FILE_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT)
                         : open_folder_from_top(std::string(name), FILE_TRAVERSE | FILE_READ_ATTRIBUTES);
    if (!next.valid()) {
        const DWORD error = GetLastError();
        result.short_of_handles = error == ERROR_TOO_MANY_OPEN_FILES || error == ERROR_NO_SYSTEM_RESOURCES;
        result.other_folder = !parent && error == error_reparse_point_encountered;
        return result;
    }
    if (!parent) {
        // Only the very folder the scan listed there.
        const std::optional<FolderIdentity> expected = files.root_identity(id);
        if (!expected || identity_of(next.get()) != expected) {
            result.other_folder = true;
            SetLastError(error_reparse_point_encountered);
            return result;
        }
    }
    if (parent) {
        const auto tag = attribute_tag(next.get());
        if (!tag || (tag->FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
            const DWORD error = tag ? error_reparse_point_encountered : GetLastError();
            next = Handle();
            SetLastError(error);
            return result;
        }
    }
    result.handle.emplace(std::move(next));
    return result;
}

}  // namespace kestrune::os
