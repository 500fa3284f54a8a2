#include <windows.h>
#include <winternl.h>

#include <optional>
#include <vector>

#include "folder_chain.h"
#include "os_remove.h"
#include "os_windows.h"

namespace kestrune::os {
namespace {

constexpr ULONG share_all = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool gone(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
           error == ERROR_INVALID_NAME || error == ERROR_DIRECTORY || error == ERROR_DELETE_PENDING;
}

// Access denied also covers a file that another program holds open without
// allowing deletion.
bool permission_error(DWORD error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
}

// Opens `name` inside the open folder `folder`, as openat does on POSIX. With
// FILE_OPEN_REPARSE_POINT a link is opened itself, never followed. On failure
// the Win32 error is left in GetLastError().
Handle open_at(HANDLE folder, const std::wstring& name, ACCESS_MASK access, ULONG options) {
    UNICODE_STRING unicode_name;
    unicode_name.Buffer = const_cast<PWSTR>(name.c_str());
    unicode_name.Length = static_cast<USHORT>(name.size() * sizeof(wchar_t));
    unicode_name.MaximumLength = unicode_name.Length;
    OBJECT_ATTRIBUTES attributes;
    InitializeObjectAttributes(&attributes, &unicode_name, OBJ_CASE_INSENSITIVE, folder, nullptr);
    IO_STATUS_BLOCK status_block;
    HANDLE handle = INVALID_HANDLE_VALUE;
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
    if (!GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag))
        return std::nullopt;
    return tag;
}

bool is_link(const FILE_ATTRIBUTE_TAG_INFO& tag) {
    return (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && IsReparseTagNameSurrogate(tag.ReparseTag);
}

// FileDispositionInfoEx; MinGW's headers hide it behind a version test that
// _WIN32_WINNT never passes.
constexpr auto disposition_info_ex = static_cast<FILE_INFO_BY_HANDLE_CLASS>(21);

bool delete_by_handle(HANDLE file) {
    FILE_DISPOSITION_INFO_EX posix{FILE_DISPOSITION_FLAG_DELETE | FILE_DISPOSITION_FLAG_POSIX_SEMANTICS};
    if (SetFileInformationByHandle(file, disposition_info_ex, &posix, sizeof posix)) return true;
    const DWORD error = GetLastError();
    if (error != ERROR_INVALID_PARAMETER && error != ERROR_NOT_SUPPORTED &&
        error != ERROR_INVALID_FUNCTION)
        return false;
    // Before Windows 10 1809, on file systems without POSIX deletion, and on Wine.
    FILE_DISPOSITION_INFO classic{TRUE};
    return SetFileInformationByHandle(file, FileDispositionInfo, &classic, sizeof classic);
}

// Clears the read-only attribute through the handle; a file with other hard
// links (which share its attributes) is left alone.
bool make_writable(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(file, &info) || info.nNumberOfLinks > 1) return false;
    FILE_BASIC_INFO basic;
    if (!GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic)) return false;
    basic.FileAttributes &= ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
    if (basic.FileAttributes == 0) basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    return SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic);
}

}  // namespace

struct FileRemover::State {
    const FileList& files;
    FolderChain<Handle> folders;
    RemoveOutcome open_failure = RemoveOutcome::skipped;

    explicit State(const FileList& list) : files(list) {}

    // The entry's folder, opened from its root one level at a time relative
    // to the one above, refusing links; nullptr with `open_failure` set when
    // that fails.
    HANDLE open_folder(FileList::FolderId folder) {
        const Handle* handle = folders.reach(files, folder, [this](FileList::FolderId id, const Handle* parent) {
            const std::string_view name = files.folder_name(id);
            // The walk's own folder is reached as the scan reached it.
            Handle next = parent ? open_at(parent->get(), to_wide(name), FILE_TRAVERSE | FILE_READ_ATTRIBUTES,
                                           FILE_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT)
                                 : Handle(CreateFileW(extended_path(std::string(name)).c_str(), FILE_TRAVERSE,
                                                      share_all, nullptr, OPEN_EXISTING,
                                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr));
            if (!next.valid()) {
                const DWORD error = GetLastError();
                if (parent && error == ERROR_DIRECTORY)
                    open_failure = now_a_link(*parent, name);
                else
                    open_failure = gone(error) ? RemoveOutcome::skipped : RemoveOutcome::failed;
                return std::optional<Handle>();
            }
            if (parent) {
                const auto tag = attribute_tag(next.get());
                if (!tag || (tag->FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
                    open_failure = RemoveOutcome::failed;  // now leads through a link
                    return std::optional<Handle>();
                }
            }
            return std::optional<Handle>(std::move(next));
        });
        return handle ? handle->get() : nullptr;
    }

    // A folder on the path is no folder any more: a link to a file fails the
    // entry, anything else means the entry is gone.
    static RemoveOutcome now_a_link(const Handle& parent, std::string_view name) {
        const Handle entry = open_at(parent.get(), to_wide(name), FILE_READ_ATTRIBUTES, FILE_OPEN_REPARSE_POINT);
        const auto tag = entry.valid() ? attribute_tag(entry.get()) : std::nullopt;
        return tag && is_link(*tag) ? RemoveOutcome::failed : RemoveOutcome::skipped;
    }
};

FileRemover::FileRemover(const FileList& files) : state_(std::make_unique<State>(files)) {}
FileRemover::~FileRemover() = default;

RemoveResult FileRemover::remove(std::size_t index) {
    HANDLE folder = state_->open_folder(state_->files.folder_of(index));
    if (!folder) return {state_->open_failure};
    const std::wstring name = to_wide(state_->files.name(index));

    constexpr ACCESS_MASK delete_access = DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES;
    Handle file = open_at(folder, name, delete_access, FILE_OPEN_REPARSE_POINT);
    bool refused = false;
    if (!file.valid()) {
        const DWORD error = GetLastError();
        if (gone(error)) return {RemoveOutcome::skipped};
        if (!permission_error(error)) return {RemoveOutcome::failed};
        // Held open by another program, or no right to delete: the deletion
        // is refused. Look at it with attribute rights only.
        refused = true;
        file = open_at(folder, name, FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES, FILE_OPEN_REPARSE_POINT);
        if (!file.valid()) return {gone(GetLastError()) ? RemoveOutcome::skipped : RemoveOutcome::failed};
    }

    const auto tag = attribute_tag(file.get());
    FILE_STANDARD_INFO standard;
    if (!tag || !GetFileInformationByHandleEx(file.get(), FileStandardInfo, &standard, sizeof standard))
        return {RemoveOutcome::failed};
    if (tag->FileAttributes & FILE_ATTRIBUTE_DIRECTORY) return {RemoveOutcome::skipped};
    auto size = static_cast<std::uint64_t>(standard.EndOfFile.QuadPart);
    if (is_link(*tag)) {
        // A link to a file: what it leads to decides whether a regular file is
        // here, as in the scan; only the link itself is deleted.
        const Handle target = open_at(folder, name, FILE_READ_ATTRIBUTES, 0);
        BY_HANDLE_FILE_INFORMATION info;
        if (!target.valid() || !GetFileInformationByHandle(target.get(), &info) ||
            (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            return {RemoveOutcome::skipped};
        size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    }

    if (!refused) {
        if (delete_by_handle(file.get())) return {RemoveOutcome::removed, size};
        if (!permission_error(GetLastError())) return {RemoveOutcome::failed};
    }
    // Refused for lack of permission: clear the read-only attribute, try once more.
    if (!make_writable(file.get())) return {RemoveOutcome::failed};
    if (refused) {
        file = open_at(folder, name, delete_access, FILE_OPEN_REPARSE_POINT);
        if (!file.valid()) return {RemoveOutcome::failed};
    }
    if (delete_by_handle(file.get())) return {RemoveOutcome::removed, size};
    return {RemoveOutcome::failed};
}

}  // namespace kestrune::os
