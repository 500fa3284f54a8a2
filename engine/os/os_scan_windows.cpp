#include <windows.h>
#include <winternl.h>

#include <array>
#include <utility>

#include "os_calls_windows.h"
#include "os_file_time.h"
#include "os_root_windows.h"
#include "os_scan.h"
#include "os_windows.h"

// Each folder of a walk is held open, and listed, through its own handle;
// a subfolder is opened by name inside its parent's handle, never by path,
// and never through a reparse point. A folder swapped for a junction or a
// link after it was listed is therefore refused, not followed, and one
// renamed or moved while the walk is in it is still the one listed.
// Volume mount points are reparse points too (IO_REPARSE_TAG_MOUNT_POINT):
// another drive mounted in a folder is never entered, like a junction. No
// link is ever looked through: what the listing says of an entry (folder or
// not, its size) is all the walk needs, so a symbolic link's target is never
// opened.
namespace kestrune::os {
namespace {

constexpr NTSTATUS status_no_more_files = static_cast<NTSTATUS>(0x80000006L);
constexpr NTSTATUS status_no_such_file = static_cast<NTSTATUS>(0xC000000FL);

constexpr ACCESS_MASK list_access = FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES;

bool is_dot_or_dot_dot(const wchar_t* name, std::size_t length) {
    return name[0] == L'.' && (length == 1 || (length == 2 && name[1] == L'.'));
}

void add_entry(const FILE_FULL_DIR_INFORMATION& info, Listing& out) {
    const std::size_t length = info.FileNameLength / sizeof(wchar_t);
    if (is_dot_or_dot_dot(info.FileName, length)) return;
    const std::size_t offset = out.names.size();
    append_wtf8_from_utf16(out.names, std::wstring_view(info.FileName, length));
    const std::size_t size = out.names.size() - offset;
    out.names.push_back('\0');
    const EntryKind kind = kind_of_listed(info.FileAttributes);
    // The listing carries each entry's own last write time: a walk that
    // filters by age needs no call per file.
    out.entries.push_back(ListedEntry{static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(size),
                                      kind, kind == EntryKind::file,
                                      static_cast<std::uint64_t>(info.EndOfFile.QuadPart), true,
                                      file_time_from_ticks_1601(info.LastWriteTime.QuadPart)});
}

}  // namespace

std::optional<ScanFolder> ScanFolder::open_root(const std::string& path, bool*) {
    // From the top of the volume, through no link but those os_root.h allows.
    Handle handle = open_folder_from_top(path, list_access);
    if (!handle.valid()) return std::nullopt;
    const auto tag = attribute_tag(handle.get());
    if (!tag || !(tag->FileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return std::nullopt;
    ScanFolder folder;
    folder.handle_ = handle.release();
    return folder;
}

std::optional<ScanFolder> ScanFolder::open_child(const char* name, bool*) const {
    Handle handle = open_at(handle_, to_wide(name), list_access,
                            FILE_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT | FILE_OPEN_FOR_BACKUP_INTENT);
    if (!handle.valid()) return std::nullopt;
    // Listed as a real folder, but it may have been swapped since.
    const auto tag = attribute_tag(handle.get());
    if (!tag || (tag->FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) return std::nullopt;
    ScanFolder folder;
    folder.handle_ = handle.release();
    return folder;
}

std::optional<FolderIdentity> ScanFolder::identity() const { return identity_of(handle_); }

bool ScanFolder::list(Listing& out) {
    out.clear();
    // As large a buffer as a listing call fills: few calls on big folders.
    alignas(8) static thread_local std::array<unsigned char, 64 * 1024> buffer;
    for (BOOLEAN restart = TRUE;; restart = FALSE) {
        IO_STATUS_BLOCK io;
        const NTSTATUS status = system_calls.list_folder(
            handle_, nullptr, nullptr, nullptr, &io, buffer.data(), static_cast<ULONG>(buffer.size()),
            FileFullDirectoryInformation, FALSE, nullptr, restart);
        if (status == status_no_more_files || (restart && status == status_no_such_file)) return true;
        if (status < 0) return false;
        for (std::size_t at = 0;;) {
            const auto* info = reinterpret_cast<const FILE_FULL_DIR_INFORMATION*>(buffer.data() + at);
            add_entry(*info, out);
            if (info->NextEntryOffset == 0) break;
            at += info->NextEntryOffset;
        }
    }
}

// The entry itself, link or not: `follow` is never honoured here.
std::optional<EntryStat> ScanFolder::stat(const char* name, bool /*follow*/) const {
    const Handle file = open_at(handle_, to_wide(name), FILE_READ_ATTRIBUTES,
                                FILE_OPEN_FOR_BACKUP_INTENT | FILE_OPEN_REPARSE_POINT);
    FILE_BASIC_INFO basic;
    FILE_STANDARD_INFO standard;
    if (!file.valid() || !system_calls.file_info(file.get(), FileBasicInfo, &basic, sizeof basic) ||
        !system_calls.file_info(file.get(), FileStandardInfo, &standard, sizeof standard))
        return std::nullopt;
    const EntryKind kind = kind_of_listed(basic.FileAttributes);
    return EntryStat{kind, static_cast<std::uint64_t>(standard.EndOfFile.QuadPart),
                     file_time_from_ticks_1601(basic.LastWriteTime.QuadPart),
                     kind == EntryKind::file && (basic.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0};
}

ScanFolder::ScanFolder(ScanFolder&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

ScanFolder& ScanFolder::operator=(ScanFolder&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
}

ScanFolder::~ScanFolder() {
    if (handle_) CloseHandle(handle_);
}

}  // namespace kestrune::os
