#include <windows.h>
#include <winternl.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "folder_chain.h"
#include "os_calls_windows.h"
#include "os_holder_windows.h"
#include "os_remove.h"
#include "os_watchdog_windows.h"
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
        case error_oplock_break_in_progress:
        // Cancelled by the watchdog: it waited on another program.
        case ERROR_OPERATION_ABORTED:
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

// The deletion of the open `file` was refused with `error`. Where that means
// another program has it, the programs are asked for through `file` itself.
RemoveResult refused(DWORD error, HANDLE file, bool name_holder) {
    RemoveResult result = failed_with(error);
    if (name_holder && result.cause.reason == FailureReason::in_use) result.holder = programs_holding(file);
    return result;
}

const RemoveResult skipped{RemoveOutcome::skipped};

bool is_link(const FILE_ATTRIBUTE_TAG_INFO& tag) {
    return (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && IsReparseTagNameSurrogate(tag.ReparseTag);
}

// FileDispositionInfoEx; MinGW's headers hide it behind a version test that
// _WIN32_WINNT never passes.
constexpr auto disposition_info_ex = static_cast<FILE_INFO_BY_HANDLE_CLASS>(21);

constexpr DWORD ignore_read_only = FILE_DISPOSITION_FLAG_IGNORE_READONLY_ATTRIBUTE;

// A system that does not know a form of deletion says so with one of these:
// before Windows 10 1809, on file systems without POSIX deletion, on Wine.
bool form_unknown(DWORD error) {
    return error == ERROR_INVALID_PARAMETER || error == ERROR_NOT_SUPPORTED ||
           error == ERROR_INVALID_FUNCTION;
}

struct Deletion {
    bool done = false;
    DWORD error = 0;                 // why not, when not done
    bool read_only_ignored = false;  // the form used ignores the read-only attribute
};

// Deletes the open `file` in the first form the system knows: in one step
// whatever its read-only attribute says (so that no attribute is ever
// written to it), else with POSIX semantics (the name goes at once, even
// while another program still has the file open), else the classic way.
Deletion delete_by_handle(HANDLE file) {
    constexpr DWORD posix_delete = FILE_DISPOSITION_FLAG_DELETE | FILE_DISPOSITION_FLAG_POSIX_SEMANTICS;
    for (const DWORD flags : {posix_delete | ignore_read_only, posix_delete}) {
        FILE_DISPOSITION_INFO_EX info{flags};
        const bool ignores = (flags & ignore_read_only) != 0;
        if (system_calls.set_file_info(file, disposition_info_ex, &info, sizeof info))
            return {true, 0, ignores};
        const DWORD error = GetLastError();
        if (!form_unknown(error)) return {false, error, ignores};
    }
    FILE_DISPOSITION_INFO classic{TRUE};
    if (system_calls.set_file_info(file, FileDispositionInfo, &classic, sizeof classic)) return {true};
    return {false, GetLastError()};
}

// The read-only attribute of one open file, cleared for a second attempt at
// deleting it and put back if that fails too, through the same handle. Only
// where the system cannot delete a read-only file in one step.
class ReadOnlyAttribute {
public:
    // Clears it; false when it cannot be cleared. A file with other hard
    // links (which share its attributes) is left alone.
    bool clear(HANDLE file, DWORD attributes, DWORD links) {
        if (links > 1) {
            SetLastError(ERROR_ACCESS_DENIED);
            return false;
        }
        DWORD cleared = attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
        if (cleared == 0) cleared = FILE_ATTRIBUTE_NORMAL;
        if (!set(file, cleared)) return false;
        file_ = file;
        original_ = attributes;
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
        return system_calls.set_file_info(file, FileBasicInfo, &basic, sizeof basic);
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
        if (!system_calls.file_info(folder, info_class, buffer.data(), static_cast<DWORD>(buffer.size())))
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
    return !remove || delete_by_handle(folder.get()).done;
}

}  // namespace

struct FileRemover::State {
    const FileList& files;
    FolderChain<Handle> folders;
    RemoveResult open_failure = skipped;
    // Every call made for one entry is bounded in time: a deletion that
    // breaks another program's oplock waits for that program's
    // acknowledgment, which may never come.
    CallWatchdog watchdog;

    State(const FileList& list, std::stop_token stop)
        : files(list), watchdog(delete_time_limit, std::move(stop)) {}

    // The entry's folder, opened from its root one level at a time relative
    // to the one above, refusing links (and with them volume mount points);
    // nullptr with `open_failure` set when that fails.
    HANDLE open_folder(FileList::FolderId folder) {
        const Handle* handle =
            folders.reach(files, folder, [this](FileList::FolderId id, const Handle* parent) {
                Opened<Handle> result = open_chain_level(files, id, parent);
                if (result.handle) return result;
                const DWORD error = GetLastError();
                if (error == error_reparse_point_encountered)
                    open_failure = failed(FailureReason::link_in_place, error);
                else if (parent && error == ERROR_DIRECTORY)
                    open_failure = now_a_link(*parent, files.folder_name(id));
                else open_failure = gone(error) ? skipped : failed_with(error);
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
        if (tag && is_link(*tag))
            return failed(FailureReason::link_in_place, error_reparse_point_encountered);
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

    // Opening the entry to delete it failed with `error`. Held open by
    // another program, under another program's oplock, or no right to
    // delete it: the deletion is refused. The entry is looked at with
    // attribute rights only, which meet no sharing conflict and break no
    // oplock, to tell a folder from a file and ask who holds it.
    static RemoveResult refused_open(HANDLE folder, const std::wstring& name, DWORD error, bool name_holder) {
        if (gone(error)) return skipped;
        if (!permission_error(error) && error != error_oplock_break_in_progress) return failed_with(error);
        const Handle entry = open_at(folder, name, FILE_READ_ATTRIBUTES, FILE_OPEN_REPARSE_POINT);
        if (!entry.valid()) return gone(GetLastError()) ? skipped : failed_with(error);
        const auto tag = attribute_tag(entry.get());
        if (tag && (tag->FileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return skipped;
        return refused(error, entry.get(), name_holder);
    }
};

FileRemover::FileRemover(const FileList& files, std::stop_token stop)
    : state_(std::make_unique<State>(files, std::move(stop))) {}
FileRemover::~FileRemover() = default;

// Everything happens through one handle on the entry itself, opened inside
// its folder without following a link: it is looked at, deleted, and (where
// the system has no one-step deletion of read-only files) has its read-only
// attribute cleared and is deleted again through that same handle. A link
// is deleted as itself; what it leads to is never opened.
RemoveResult FileRemover::remove(std::size_t index, bool name_holder) {
    const BoundedCalls bounded(state_->watchdog);
    HANDLE folder = state_->open_folder(state_->files.folder_of(index));
    if (!folder) return state_->open_failure;
    const std::wstring name = to_wide(state_->files.name(index));

    constexpr ACCESS_MASK delete_access = DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES;
    const Handle file = open_at(folder, name, delete_access, FILE_OPEN_REPARSE_POINT);
    if (!file.valid()) return State::refused_open(folder, name, GetLastError(), name_holder);

    const auto tag = attribute_tag(file.get());
    FILE_STANDARD_INFO standard;
    if (!tag || !system_calls.file_info(file.get(), FileStandardInfo, &standard, sizeof standard))
        return failed_with(GetLastError());
    if (tag->FileAttributes & FILE_ATTRIBUTE_DIRECTORY) return skipped;
    // A link's own size, as it was opened; a file with other names keeps its
    // data until the last one goes.
    const std::uint64_t freed =
        standard.NumberOfLinks > 1 ? 0 : static_cast<std::uint64_t>(standard.EndOfFile.QuadPart);

    // Cancelled: the file stays, held up by another program; nothing more
    // is tried on it.
    const auto cut_short = [this](const Deletion& deletion) {
        return deletion.error == ERROR_OPERATION_ABORTED || state_->watchdog.cancelled();
    };
    const Deletion first = delete_by_handle(file.get());
    if (first.done) return {RemoveOutcome::removed, freed};
    if (cut_short(first)) return failed(FailureReason::in_use, ERROR_OPERATION_ABORTED);
    if (State::no_file_left(folder, name)) return skipped;
    // Clearing the read-only attribute can only help where it is set and the
    // system could not ignore it.
    const bool read_only_in_the_way = permission_error(first.error) && !first.read_only_ignored &&
                                      (tag->FileAttributes & FILE_ATTRIBUTE_READONLY);
    if (!read_only_in_the_way) return refused(first.error, file.get(), name_holder);
    ReadOnlyAttribute read_only;
    if (!read_only.clear(file.get(), tag->FileAttributes, standard.NumberOfLinks))
        return failed(FailureReason::read_only, GetLastError());
    const Deletion second = delete_by_handle(file.get());
    if (second.done) return {RemoveOutcome::removed, freed};
    if (cut_short(second)) return failed(FailureReason::in_use, ERROR_OPERATION_ABORTED);
    read_only.restore();
    if (State::no_file_left(folder, name)) return skipped;
    return refused(permission_error(second.error) ? second.error : first.error, file.get(), name_holder);
}

bool FileRemover::remove_empty_folder(FileList::FolderId folder) {
    const BoundedCalls bounded(state_->watchdog);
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
