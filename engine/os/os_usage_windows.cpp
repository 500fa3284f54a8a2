#include <windows.h>
#include <winternl.h>

#include <array>
#include <string>

#include "os_calls_windows.h"
#include "os_file_time.h"
#include "os_scan.h"
#include "os_usage.h"
#include "os_windows.h"

namespace kestrune::os {
namespace {

constexpr NTSTATUS status_no_more_files = static_cast<NTSTATUS>(0x80000006L);
constexpr NTSTATUS status_no_such_file = static_cast<NTSTATUS>(0xC000000FL);
// FileIdFullDirectoryInformation: the full listing with each file's ID.
constexpr auto id_full_directory_information = static_cast<FILE_INFORMATION_CLASS>(38);

// Not in MinGW's headers.
struct IdFullDirInformation {
    ULONG NextEntryOffset;
    ULONG FileIndex;
    LARGE_INTEGER CreationTime;
    LARGE_INTEGER LastAccessTime;
    LARGE_INTEGER LastWriteTime;
    LARGE_INTEGER ChangeTime;
    LARGE_INTEGER EndOfFile;
    LARGE_INTEGER AllocationSize;
    ULONG FileAttributes;
    ULONG FileNameLength;
    ULONG EaSize;
    LARGE_INTEGER FileId;
    WCHAR FileName[1];
};

// 100-ns steps since 1601 to seconds since 1970.
std::int64_t unix_seconds(LARGE_INTEGER time) {
    if (time.QuadPart <= 0) return 0;
    return time.QuadPart / 10'000'000 - 11'644'473'600LL;
}

void add_entry(const IdFullDirInformation& info, Listing& out, std::vector<UsageFacts>& facts) {
    const std::size_t length = info.FileNameLength / sizeof(wchar_t);
    if (info.FileName[0] == L'.' && (length == 1 || (length == 2 && info.FileName[1] == L'.'))) return;
    const std::size_t offset = out.names.size();
    append_wtf8_from_utf16(out.names, std::wstring_view(info.FileName, length));
    const std::size_t size = out.names.size() - offset;
    out.names.push_back('\0');
    const EntryKind kind = kind_of_listed(info.FileAttributes);
    const auto bytes = static_cast<std::uint64_t>(info.EndOfFile.QuadPart);
    out.entries.push_back(ListedEntry{static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(size),
                                      kind, kind == EntryKind::file, bytes, true,
                                      file_time_from_ticks_1601(info.LastWriteTime.QuadPart)});
    UsageFacts fact{kind};
    if (kind == EntryKind::file) {
        fact.size = bytes;
        fact.id = static_cast<std::uint64_t>(info.FileId.QuadPart);
        // The listing gives no link count: every file with an ID may have
        // other names, and is looked up by it.
        fact.shared = fact.id != 0;
        fact.modified = unix_seconds(info.LastWriteTime);
    }
    facts.push_back(fact);
}

}  // namespace

// The same listing call as list(), asking for the entries' file IDs too; a
// volume mounted in a folder is a reparse point, `skip` like a junction.
bool ScanFolder::list_usage(Listing& out, std::vector<UsageFacts>& facts) {
    out.clear();
    facts.clear();
    alignas(8) static thread_local std::array<unsigned char, 64 * 1024> buffer;
    for (BOOLEAN restart = TRUE;; restart = FALSE) {
        IO_STATUS_BLOCK io;
        const NTSTATUS status = system_calls.list_folder(
            handle_, nullptr, nullptr, nullptr, &io, buffer.data(), static_cast<ULONG>(buffer.size()),
            id_full_directory_information, FALSE, nullptr, restart);
        if (status == status_no_more_files || (restart && status == status_no_such_file)) return true;
        if (status < 0) return false;
        for (std::size_t at = 0;;) {
            const auto* info = reinterpret_cast<const IdFullDirInformation*>(buffer.data() + at);
            add_entry(*info, out, facts);
            if (info->NextEntryOffset == 0) break;
            at += info->NextEntryOffset;
        }
    }
}

std::string usage_drive_root() { return "C:\\"; }

std::string usage_drive_name(const std::string& root) {
    if (root.size() >= 2 && root[1] == ':') return root.substr(0, 2);
    return root;
}

}  // namespace kestrune::os
