#include <windows.h>
#include <winternl.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "folder_chain.h"
#include "os_remove.h"
#include "os_windows.h"

namespace kestrune::os {
namespace {

bool gone(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME ||
           error == ERROR_DIRECTORY || error == ERROR_DELETE_PENDING;
}

// Access denied also covers a file that another program holds open without
// allowing deletion.
bool permission_error(DWORD error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

RemoveResult failed(FailureReason reason, DWORD error) {
    return {RemoveOutcome::failed, 0, FailureCause{reason, error}};
}

// The cause a failed call gives, in the user's terms.
RemoveResult failed_with(DWORD error) {
    switch (error) {
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return failed(FailureReason::in_use, error);
        case ERROR_ACCESS_DENIED:
            return failed(FailureReason::access_denied, error);
        case ERROR_FILENAME_EXCED_RANGE:
        case ERROR_BUFFER_OVERFLOW:
            return failed(FailureReason::path_too_long, error);
        default:
            return failed(FailureReason::other, error);
    }
}

constexpr RemoveResult skipped{RemoveOutcome::skipped, 0, {}};

// ERROR_REPARSE_POINT_ENCOUNTERED, missing from MinGW's headers.
constexpr DWORD reparse_point_encountered = 4395;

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
    if (error != ERROR_INVALID_PARAMETER && error != ERROR_NOT_SUPPORTED && error != ERROR_INVALID_FUNCTION)
        return false;
    // Before Windows 10 1809, on file systems without POSIX deletion, and on Wine.
    FILE_DISPOSITION_INFO classic{TRUE};
    return SetFileInformationByHandle(file, FileDispositionInfo, &classic, sizeof classic);
}

// The read-only attribute of one open file, cleared for a second attempt at
// deleting it and put back if that fails too, through the same handle.
class ReadOnlyAttribute {
public:
    // Clears it when set; false when it is set and cannot be cleared. A file
    // with other hard links (which share its attributes) is left alone.
    bool clear(HANDLE file) {
        FILE_BASIC_INFO basic;
        if (!GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic)) return false;
        if (!(basic.FileAttributes & FILE_ATTRIBUTE_READONLY)) return true;
        BY_HANDLE_FILE_INFORMATION info;
        if (!GetFileInformationByHandle(file, &info) || info.nNumberOfLinks > 1) return false;
        original_ = basic.FileAttributes;
        DWORD attributes = basic.FileAttributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
        if (attributes == 0) attributes = FILE_ATTRIBUTE_NORMAL;
        if (!set(file, attributes)) return false;
        file_ = file;
        return true;
    }
    void restore() {
        if (file_) set(file_, original_);
        file_ = nullptr;
    }

private:
    static bool set(HANDLE file, DWORD attributes) {
        FILE_BASIC_INFO basic{};  // times of 0 stay as they are
        basic.FileAttributes = attributes;
        return SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic);
    }
    HANDLE file_ = nullptr;
    DWORD original_ = 0;
};

// Adds the names of the subfolders of the open folder `folder` to `names`;
// false when it holds anything else (a file, a link, a junction or other
// reparse point) or cannot be listed.
bool only_subfolders(HANDLE folder, std::vector<std::wstring>& names) {
    alignas(8) std::array<unsigned char, 16 * 1024> buffer;
    for (FILE_INFO_BY_HANDLE_CLASS info_class = FileFullDirectoryRestartInfo;;
         info_class = FileFullDirectoryInfo) {
        if (!GetFileInformationByHandleEx(folder, info_class, buffer.data(),
                                          static_cast<DWORD>(buffer.size())))
            return GetLastError() == ERROR_NO_MORE_FILES;
        for (std::size_t at = 0;;) {
            const auto* info = reinterpret_cast<const FILE_FULL_DIR_INFO*>(buffer.data() + at);
            const std::wstring_view name(info->FileName, info->FileNameLength / sizeof(wchar_t));
            if (name != L"." && name != L"..") {
                if (!(info->FileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
                    (info->FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
                    return false;
                names.emplace_back(name);
            }
            if (info->NextEntryOffset == 0) break;
            at += info->NextEntryOffset;
        }
    }
}

// How deep below an emptied folder of the recycle bin empty folders are
// removed with it.
constexpr int empty_tree_depth = 64;

// Whether folder `name` of the open folder `parent` holds nothing but
// folders that in turn hold nothing but folders, down to `depth` levels
// below it; with `remove` they go, deepest first, and the folder with them.
// Nothing is opened through a reparse point, so neither a junction nor a
// volume mount point inside is entered: one anywhere inside makes it false.
bool empty_tree(HANDLE parent, const std::wstring& name, int depth, bool remove) {
    const ACCESS_MASK access = FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | (remove ? DELETE : 0);
    const Handle folder = open_at(parent, name, access, FILE_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT);
    if (!folder.valid()) return false;
    const auto tag = attribute_tag(folder.get());
    if (!tag || (tag->FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) return false;
    std::vector<std::wstring> subfolders;
    if (!only_subfolders(folder.get(), subfolders) || (depth == 0 && !subfolders.empty())) return false;
    for (const std::wstring& subfolder : subfolders)
        if (!empty_tree(folder.get(), subfolder, depth - 1, remove)) return false;
    // A folder that is not empty refuses deletion.
    return !remove || delete_by_handle(folder.get());
}

}  // namespace

struct FileRemover::State {
    const FileList& files;
    FolderChain<Handle> folders;
    RemoveResult open_failure = skipped;

    explicit State(const FileList& list) : files(list) {}

    // The entry's folder, opened from its root one level at a time relative
    // to the one above, refusing links (and with them volume mount points);
    // nullptr with `open_failure` set when that fails.
    HANDLE open_folder(FileList::FolderId folder) {
        const Handle* handle =
            folders.reach(files, folder, [this](FileList::FolderId id, const Handle* parent) {
                Opened<Handle> result;
                const std::string_view name = files.folder_name(id);
                // The walk's own folder is reached as the scan reached it.
                Handle next =
                    parent ? open_at(parent->get(), to_wide(name), FILE_TRAVERSE | FILE_READ_ATTRIBUTES,
                                     FILE_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT)
                           : Handle(CreateFileW(extended_path(std::string(name)).c_str(), FILE_TRAVERSE,
                                                share_all, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                                nullptr));
                if (!next.valid()) {
                    const DWORD error = GetLastError();
                    if (error == ERROR_TOO_MANY_OPEN_FILES || error == ERROR_NO_SYSTEM_RESOURCES)
                        result.short_of_handles = true;
                    if (parent && error == ERROR_DIRECTORY) open_failure = now_a_link(*parent, name);
                    else open_failure = gone(error) ? skipped : failed_with(error);
                    return result;
                }
                if (parent) {
                    const auto tag = attribute_tag(next.get());
                    if (!tag) {
                        open_failure = failed_with(GetLastError());
                        return result;
                    }
                    if (tag->FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
                        open_failure = failed(FailureReason::link_in_place, reparse_point_encountered);
                        return result;
                    }
                }
                result.handle.emplace(std::move(next));
                return result;
            });
        return handle ? handle->get() : nullptr;
    }

    // A folder on the path is no folder any more: a link to a file fails the
    // entry, anything else means the entry is gone.
    static RemoveResult now_a_link(const Handle& parent, std::string_view name) {
        const Handle entry =
            open_at(parent.get(), to_wide(name), FILE_READ_ATTRIBUTES, FILE_OPEN_REPARSE_POINT);
        const auto tag = entry.valid() ? attribute_tag(entry.get()) : std::nullopt;
        if (tag && is_link(*tag)) return failed(FailureReason::link_in_place, reparse_point_encountered);
        return skipped;
    }

    // After a failed deletion: a name that is gone, or that is a folder now,
    // was dealt with by someone else; the entry is skipped like one found so
    // before.
    static bool no_file_left(HANDLE folder, const std::wstring& name) {
        const Handle entry = open_at(folder, name, FILE_READ_ATTRIBUTES, FILE_OPEN_REPARSE_POINT);
        if (!entry.valid()) return gone(GetLastError());
        const auto tag = attribute_tag(entry.get());
        return tag && (tag->FileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    }
};

FileRemover::FileRemover(const FileList& files) : state_(std::make_unique<State>(files)) {}
FileRemover::~FileRemover() = default;

RemoveResult FileRemover::remove(std::size_t index) {
    HANDLE folder = state_->open_folder(state_->files.folder_of(index));
    if (!folder) return state_->open_failure;
    const std::wstring name = to_wide(state_->files.name(index));

    constexpr ACCESS_MASK delete_access = DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES;
    Handle file = open_at(folder, name, delete_access, FILE_OPEN_REPARSE_POINT);
    DWORD refusal = 0;  // why the deletion was refused, when it was
    if (!file.valid()) {
        const DWORD error = GetLastError();
        if (gone(error)) return skipped;
        if (!permission_error(error)) return failed_with(error);
        // Held open by another program, or no right to delete: the deletion
        // is refused. Look at it with attribute rights only.
        refusal = error;
        file = open_at(folder, name, FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES, FILE_OPEN_REPARSE_POINT);
        if (!file.valid()) {
            const DWORD second = GetLastError();
            return gone(second) ? skipped : failed_with(refusal);
        }
    }

    const auto tag = attribute_tag(file.get());
    FILE_STANDARD_INFO standard;
    if (!tag || !GetFileInformationByHandleEx(file.get(), FileStandardInfo, &standard, sizeof standard))
        return failed_with(GetLastError());
    if (tag->FileAttributes & FILE_ATTRIBUTE_DIRECTORY) return skipped;
    auto size = static_cast<std::uint64_t>(standard.EndOfFile.QuadPart);
    if (is_link(*tag)) {
        // A link to a file: what it leads to decides whether a regular file is
        // here, as in the scan; only the link itself is deleted.
        const Handle target = open_at(folder, name, FILE_READ_ATTRIBUTES, 0);
        BY_HANDLE_FILE_INFORMATION info;
        if (!target.valid() || !GetFileInformationByHandle(target.get(), &info) ||
            (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            return skipped;
        size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    }

    if (!refusal) {
        if (delete_by_handle(file.get())) return {RemoveOutcome::removed, size, {}};
        const DWORD error = GetLastError();
        if (State::no_file_left(folder, name)) return skipped;
        if (!permission_error(error)) return failed_with(error);
        refusal = error;
    }
    // Refused for lack of permission: clear the read-only attribute, try once
    // more; if that fails too, the attribute is put back.
    const bool was_read_only = (tag->FileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    ReadOnlyAttribute read_only;
    if (!read_only.clear(file.get()))
        return was_read_only ? failed(FailureReason::read_only, GetLastError()) : failed_with(refusal);
    Handle deleter = open_at(folder, name, delete_access, FILE_OPEN_REPARSE_POINT);
    if (deleter.valid() && delete_by_handle(deleter.get())) return {RemoveOutcome::removed, size, {}};
    const DWORD error = GetLastError();
    read_only.restore();
    if (State::no_file_left(folder, name)) return skipped;
    return failed_with(permission_error(error) ? error : refusal);
}

bool FileRemover::remove_empty_folder(FileList::FolderId folder) {
    const FileList::FolderId parent = state_->files.folder_parent(folder);
    if (parent == FileList::no_folder) return false;
    HANDLE dir = state_->open_folder(parent);
    if (!dir) return false;
    // Every folder inside is looked at before any goes: one with something
    // to keep deep inside stays whole.
    const std::wstring name = to_wide(state_->files.folder_name(folder));
    return empty_tree(dir, name, empty_tree_depth, false) && empty_tree(dir, name, empty_tree_depth, true);
}

}  // namespace kestrune::os
