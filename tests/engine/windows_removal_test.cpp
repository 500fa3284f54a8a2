// The Windows scan and clean against what only a real Windows, another
// account or another file system makes happen: an oplock being broken, a
// deletion that ignores the read-only attribute in one step, a symbolic link
// (Wine makes none), another program holding a file. The system calls below
// a walk's root are replaced (os_calls_windows.h): each answer comes at a
// known point, and every call is seen.
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>
#include <winternl.h>
#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <ostream>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "clean_worker.h"
#include "fake_env.h"
#include "folder_pattern.h"
#include "os_calls_windows.h"
#include "os_root.h"
#include "os_watchdog_windows.h"
#include "os_windows.h"
#include "recording_events.h"
#include "recycle_bin.h"
#include "scan_root.h"
#include "scanner.h"
#include "temp_tree.h"
#include "wechat_folder.h"

namespace kestrune {
namespace {

using testing::RecordedTask;
using testing::TempTree;

struct OpenCall {
    std::wstring name;
    ACCESS_MASK access;
    ULONG options;
    HANDLE handle;  // nullptr when it failed
};

struct SetCall {
    HANDLE handle;
    FILE_INFO_BY_HANDLE_CLASS info_class;
    DWORD value;  // the flags of a disposition, the attributes of FileBasicInfo
};

constexpr auto disposition_ex = static_cast<FILE_INFO_BY_HANDLE_CLASS>(21);
constexpr DWORD one_step = FILE_DISPOSITION_FLAG_DELETE | FILE_DISPOSITION_FLAG_POSIX_SEMANTICS |
                           FILE_DISPOSITION_FLAG_IGNORE_READONLY_ATTRIBUTE;
constexpr NTSTATUS oplock_break_in_progress = 0x00000108;
constexpr DWORD error_oplock_break_in_progress = 742;
constexpr auto process_ids_using_file = static_cast<FILE_INFORMATION_CLASS>(47);

// What the replaced calls saw, and the answers a test puts in the system's place.
std::vector<OpenCall> opens;
std::vector<SetCall> sets;
// After a successful open: the status to report instead.
std::function<NTSTATUS(const OpenCall&, NTSTATUS)> after_open;
// Before a change of a file's information: an answer instead of the
// system's (the error goes to SetLastError), or nullopt to let it answer.
std::function<std::optional<DWORD>(const SetCall&)> refuse_set;
std::function<bool(const SetCall&)> accept_set;
// After the system read a file's information or a folder's listing: changes to it.
std::function<void(HANDLE, FILE_INFO_BY_HANDLE_CLASS, void*)> after_info;
std::function<void(void* listing)> after_list;
// A question about an open file: the answer instead of the system's.
std::function<std::optional<NTSTATUS>(HANDLE, void*, ULONG, FILE_INFORMATION_CLASS)> answer_query;
// The owner of an open file, as an SDDL owner ("SY", a SID), instead of the system's.
std::function<std::optional<std::wstring>(HANDLE)> answer_owner;
// Whether the redirection guard is on, instead of what the system says.
std::optional<bool> guard_on;

const os::SystemCalls system{};

std::wstring name_of(const OBJECT_ATTRIBUTES* attributes) {
    const UNICODE_STRING* name = attributes->ObjectName;
    return std::wstring(name->Buffer, name->Length / sizeof(wchar_t));
}

NTSTATUS NTAPI create_file(PHANDLE handle, ACCESS_MASK access, POBJECT_ATTRIBUTES attributes,
                           PIO_STATUS_BLOCK io, PLARGE_INTEGER size, ULONG file_attributes, ULONG share,
                           ULONG disposition, ULONG options, PVOID ea, ULONG ea_length) {
    NTSTATUS status = system.create_file(handle, access, attributes, io, size, file_attributes, share,
                                         disposition, options, ea, ea_length);
    opens.push_back({name_of(attributes), access, options, status >= 0 ? *handle : nullptr});
    if (status >= 0 && after_open) status = after_open(opens.back(), status);
    return status;
}

BOOL WINAPI set_file_info(HANDLE file, FILE_INFO_BY_HANDLE_CLASS info_class, LPVOID info, DWORD size) {
    SetCall call{file, info_class, 0};
    if (info_class == disposition_ex || info_class == FileDispositionInfo || info_class == FileBasicInfo) {
        if (info_class == FileBasicInfo) call.value = static_cast<FILE_BASIC_INFO*>(info)->FileAttributes;
        else if (info_class == disposition_ex)
            call.value = static_cast<FILE_DISPOSITION_INFO_EX*>(info)->Flags;
        else call.value = static_cast<FILE_DISPOSITION_INFO*>(info)->DeleteFile;
        sets.push_back(call);
    }
    if (refuse_set) {
        if (const std::optional<DWORD> error = refuse_set(call)) {
            SetLastError(*error);
            return FALSE;
        }
    }
    if (accept_set && accept_set(call)) return TRUE;
    return system.set_file_info(file, info_class, info, size);
}

BOOL WINAPI file_info(HANDLE file, FILE_INFO_BY_HANDLE_CLASS info_class, LPVOID info, DWORD size) {
    if (!system.file_info(file, info_class, info, size)) return FALSE;
    if (after_info) after_info(file, info_class, info);
    return TRUE;
}

NTSTATUS NTAPI list_folder(HANDLE folder, HANDLE event, PIO_APC_ROUTINE apc, PVOID apc_context,
                           PIO_STATUS_BLOCK io, PVOID listing, ULONG length,
                           FILE_INFORMATION_CLASS info_class, BOOLEAN single, PUNICODE_STRING mask,
                           BOOLEAN restart) {
    const NTSTATUS status = system.list_folder(folder, event, apc, apc_context, io, listing, length,
                                               info_class, single, mask, restart);
    if (status >= 0 && after_list) after_list(listing);
    return status;
}

NTSTATUS NTAPI query_file(HANDLE file, PIO_STATUS_BLOCK io, PVOID info, ULONG length,
                          FILE_INFORMATION_CLASS info_class) {
    if (answer_query) {
        if (const std::optional<NTSTATUS> status = answer_query(file, info, length, info_class))
            return *status;
    }
    return system.query_file(file, io, info, length, info_class);
}

DWORD WINAPI security_info(HANDLE handle, SE_OBJECT_TYPE type, SECURITY_INFORMATION wanted, PSID* owner,
                           PSID* group, PACL* dacl, PACL* sacl, PSECURITY_DESCRIPTOR* descriptor) {
    const std::optional<std::wstring> answer = answer_owner ? answer_owner(handle) : std::nullopt;
    if (!answer) return system.security_info(handle, type, wanted, owner, group, dacl, sacl, descriptor);
    const std::wstring sddl = L"O:" + *answer;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, descriptor,
                                                              nullptr))
        return GetLastError();
    BOOL defaulted = FALSE;
    GetSecurityDescriptorOwner(*descriptor, owner, &defaulted);
    return ERROR_SUCCESS;
}

BOOL WINAPI mitigation_policy(HANDLE process, PROCESS_MITIGATION_POLICY policy, PVOID buffer, SIZE_T size) {
    if (!guard_on || policy != ProcessRedirectionTrustPolicy)
        return system.mitigation_policy(process, policy, buffer, size);
    auto* trust = static_cast<PROCESS_MITIGATION_REDIRECTION_TRUST_POLICY*>(buffer);
    trust->Flags = 0;
    trust->EnforceRedirectionTrust = *guard_on ? 1 : 0;
    return TRUE;
}

// The name the latest open that gave `handle` was made for (a closed
// handle's value comes back with later opens).
std::wstring opened_as(HANDLE handle) {
    for (auto open = opens.rbegin(); open != opens.rend(); ++open)
        if (open->handle == handle) return open->name;
    return {};
}

// Volume and file index: which file a handle is open on.
std::pair<DWORD, std::uint64_t> file_id(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle, &info)) return {0, 0};
    return {info.dwVolumeSerialNumber, (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

class WindowsRemoval : public ::testing::Test {
protected:
    void SetUp() override {
        os::system_calls.create_file = create_file;
        os::system_calls.set_file_info = set_file_info;
        os::system_calls.file_info = file_info;
        os::system_calls.list_folder = list_folder;
        os::system_calls.query_file = query_file;
        os::system_calls.security_info = security_info;
        os::system_calls.mitigation_policy = mitigation_policy;
    }
    void TearDown() override {
        os::system_calls = os::SystemCalls{};
        os::delete_time_limit = std::chrono::seconds(5);
        opens.clear();
        sets.clear();
        after_open = nullptr;
        refuse_set = nullptr;
        accept_set = nullptr;
        after_info = nullptr;
        after_list = nullptr;
        answer_query = nullptr;
        answer_owner = nullptr;
        guard_on.reset();
        os::set_private_folders(std::nullopt);
    }

    FileList scan() { return scan_directory(tree.native_root(), {}); }

    CleanOutcome clean(FileList files, std::stop_token stop = {}) {
        tasks.clear();
        const DriveQuery drive = [] { return std::optional<DriveSpace>(DriveSpace{1, 2}); };
        CleanEvents events = testing::recording_clean_events(tasks, drive);
        events.stop = std::move(stop);
        clean_thread(std::move(files), std::move(events));
        return tasks.back().outcome;
    }

    // The opens of `name` that asked for the right to delete it.
    static int deleting_opens(std::wstring_view name) {
        return static_cast<int>(std::count_if(opens.begin(), opens.end(), [&](const OpenCall& open) {
            return open.name == name && (open.access & DELETE);
        }));
    }

    DWORD attributes_of(std::string_view relative) const {
        return GetFileAttributesW(tree.at(relative).c_str());
    }

    void make_read_only(std::string_view relative) const {
        ASSERT_TRUE(SetFileAttributesW(tree.at(relative).c_str(), FILE_ATTRIBUTE_READONLY));
    }

    TempTree tree;
    std::vector<RecordedTask> tasks;
};

// "link.tmp" is listed and read as Windows shows a symbolic link to a file:
// a reparse point with the symlink tag, whose own size is 0 (its target has 77 bytes).
void show_as_symbolic_link(const std::wstring& name) {
    after_list = [name](void* listing) {
        for (auto* entry = static_cast<FILE_FULL_DIR_INFORMATION*>(listing);;) {
            if (std::wstring_view(entry->FileName, entry->FileNameLength / sizeof(wchar_t)) == name) {
                entry->FileAttributes |= FILE_ATTRIBUTE_REPARSE_POINT;
                entry->EaSize = IO_REPARSE_TAG_SYMLINK;
                entry->EndOfFile.QuadPart = 0;
            }
            if (entry->NextEntryOffset == 0) break;
            entry = reinterpret_cast<FILE_FULL_DIR_INFORMATION*>(reinterpret_cast<char*>(entry) +
                                                                 entry->NextEntryOffset);
        }
    };
    after_info = [name](HANDLE file, FILE_INFO_BY_HANDLE_CLASS info_class, void* info) {
        if (opened_as(file) != name) return;
        if (info_class == FileAttributeTagInfo) {
            auto* tag = static_cast<FILE_ATTRIBUTE_TAG_INFO*>(info);
            tag->FileAttributes |= FILE_ATTRIBUTE_REPARSE_POINT;
            tag->ReparseTag = IO_REPARSE_TAG_SYMLINK;
        } else if (info_class == FileStandardInfo) {
            static_cast<FILE_STANDARD_INFO*>(info)->EndOfFile.QuadPart = 0;
        }
    };
}

// A symbolic link is listed, sized and deleted as itself: nothing below the
// root is ever opened through a link, so its target (another host's share,
// an object-manager path) is never reached.
TEST_F(WindowsRemoval, NeverOpensThroughASymbolicLink) {
    tree.file("link.tmp", 77);
    tree.file("sub/plain.tmp", 5);
    show_as_symbolic_link(L"link.tmp");

    const FileList files = scan();
    ASSERT_EQ(files.size(), 2u);
    for (std::size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(files.file_size(i), files.name(i) == "link.tmp" ? 0u : 5u) << files.name(i);
    const CleanOutcome outcome = clean(files);
    EXPECT_EQ(outcome.cleaned_count, 2u);
    EXPECT_EQ(outcome.cleaned_size, 5u) << "the link frees its own size";
    EXPECT_EQ(outcome.failed_count, 0u);

    EXPECT_GT(std::count_if(opens.begin(), opens.end(),
                            [](const OpenCall& open) { return open.name == L"link.tmp"; }),
              0);
    for (const OpenCall& open : opens) {
        EXPECT_TRUE(open.options & FILE_OPEN_REPARSE_POINT)
            << "opened through a link: " << testing::native(open.name);
        EXPECT_TRUE(open.options & FILE_COMPLETE_IF_OPLOCKED)
            << "may wait on an oplock: " << testing::native(open.name);
    }
}

// Another program's oplock on a file is being broken: the clean neither
// waits for it nor tries again, counts the file as in use and goes on.
TEST_F(WindowsRemoval, CountsAFileUnderAnOplockAsInUseWithoutWaiting) {
    tree.file("oplocked.tmp", 10);
    tree.file("free.tmp", 20);
    after_open = [](const OpenCall& open, NTSTATUS status) {
        // Without FILE_COMPLETE_IF_OPLOCKED this open would have waited for the break.
        if (open.name == L"oplocked.tmp" && (open.access & DELETE)) {
            EXPECT_TRUE(open.options & FILE_COMPLETE_IF_OPLOCKED);
            return oplock_break_in_progress;
        }
        return status;
    };
    const CleanOutcome outcome = clean(scan());
    EXPECT_EQ(outcome.cleaned_count, 1u);
    EXPECT_EQ(outcome.cleaned_size, 20u);
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures.name(0), "oplocked.tmp");
    EXPECT_EQ(outcome.failures.cause(0),
              (FailureCause{FailureReason::in_use, error_oplock_break_in_progress}));
    EXPECT_EQ(deleting_opens(L"oplocked.tmp"), 1);
    EXPECT_TRUE(tree.exists("oplocked.tmp"));
    EXPECT_FALSE(tree.exists("free.tmp"));
    // Every handle the clean opened on it is closed again.
    HANDLE alone =
        CreateFileW(tree.at("oplocked.tmp").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(alone, INVALID_HANDLE_VALUE);
    CloseHandle(alone);
}

// Where the system deletes a read-only file in one step, no attribute is
// ever written: the deletion is one call on the handle that was opened.
TEST_F(WindowsRemoval, DeletesAReadOnlyFileInOneStepWhereTheSystemCan) {
    tree.file("read-only.tmp", 10);
    make_read_only("read-only.tmp");
    // Taken as Windows 10 1809 and later take it (the file stays here: nothing deleted it).
    accept_set = [](const SetCall& call) {
        return call.info_class == disposition_ex && call.value == one_step;
    };
    const CleanOutcome outcome = clean(scan());
    EXPECT_EQ(outcome.cleaned_count, 1u);
    EXPECT_EQ(outcome.cleaned_size, 10u);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].info_class, disposition_ex);
    EXPECT_EQ(sets[0].value, one_step);
    EXPECT_EQ(opened_as(sets[0].handle), L"read-only.tmp");
    EXPECT_EQ(deleting_opens(L"read-only.tmp"), 1);
    EXPECT_TRUE(attributes_of("read-only.tmp") & FILE_ATTRIBUTE_READONLY);
}

// Refused although the read-only attribute was ignored: clearing it cannot
// help, so it is not touched and nothing is tried again.
TEST_F(WindowsRemoval, LeavesTheAttributeAloneWhenTheOneStepDeletionIsDenied) {
    tree.file("denied.tmp", 10);
    make_read_only("denied.tmp");
    refuse_set = [](const SetCall& call) -> std::optional<DWORD> {
        if (call.info_class == disposition_ex && call.value == one_step) return ERROR_ACCESS_DENIED;
        return std::nullopt;
    };
    const CleanOutcome outcome = clean(scan());
    EXPECT_EQ(outcome.cleaned_count, 0u);
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures.cause(0), (FailureCause{FailureReason::access_denied, ERROR_ACCESS_DENIED}));
    EXPECT_EQ(sets.size(), 1u);
    EXPECT_TRUE(attributes_of("denied.tmp") & FILE_ATTRIBUTE_READONLY);
}

struct FallbackCase {
    const char* name;
    DWORD refusal;  // how the system turns the one-step form down
};

void PrintTo(const FallbackCase& c, std::ostream* out) { *out << c.name; }

class OneStepRefused : public WindowsRemoval, public ::testing::WithParamInterface<FallbackCase> {};

// A system without the one-step form (older Windows, Wine, a file system
// without POSIX deletion): the read-only attribute is cleared and the
// deletion tried once more, both through the handle that was opened, never
// a second one opened by name.
TEST_P(OneStepRefused, ClearsTheAttributeAndRetriesOnTheSameHandle) {
    tree.file("read-only.tmp", 10);
    make_read_only("read-only.tmp");
    refuse_set = [](const SetCall& call) -> std::optional<DWORD> {
        if (call.info_class == disposition_ex) return GetParam().refusal;
        return std::nullopt;
    };
    const CleanOutcome outcome = clean(scan());
    EXPECT_EQ(outcome.cleaned_count, 1u);
    EXPECT_EQ(outcome.failed_count, 0u);
    EXPECT_FALSE(tree.exists("read-only.tmp"));
    EXPECT_EQ(deleting_opens(L"read-only.tmp"), 1);
    ASSERT_FALSE(sets.empty());
    for (const SetCall& call : sets) EXPECT_EQ(call.handle, sets[0].handle);
    EXPECT_EQ(opened_as(sets[0].handle), L"read-only.tmp");
    const auto cleared = std::find_if(sets.begin(), sets.end(), [](const SetCall& call) {
        return call.info_class == FileBasicInfo && !(call.value & FILE_ATTRIBUTE_READONLY);
    });
    ASSERT_NE(cleared, sets.end());
    EXPECT_EQ(sets.back().info_class, FileDispositionInfo);
    EXPECT_GT(sets.end() - cleared, 1) << "tried again after clearing";
}

INSTANTIATE_TEST_SUITE_P(Systems, OneStepRefused,
                         ::testing::Values(FallbackCase{"InvalidParameter", ERROR_INVALID_PARAMETER},
                                           FallbackCase{"NotSupported", ERROR_NOT_SUPPORTED},
                                           FallbackCase{"InvalidFunction", ERROR_INVALID_FUNCTION}),
                         [](const auto& test) { return std::string(test.param.name); });

// The second attempt fails too: the attribute is put back through the same
// handle, and the file counts as failed.
TEST_F(WindowsRemoval, PutsTheAttributeBackWhenTheRetryFails) {
    tree.file("stays.tmp", 10);
    make_read_only("stays.tmp");
    refuse_set = [](const SetCall& call) -> std::optional<DWORD> {
        if (call.info_class == disposition_ex) return ERROR_INVALID_PARAMETER;
        if (call.info_class == FileDispositionInfo) return ERROR_ACCESS_DENIED;
        return std::nullopt;
    };
    const CleanOutcome outcome = clean(scan());
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures.cause(0), (FailureCause{FailureReason::access_denied, ERROR_ACCESS_DENIED}));
    EXPECT_TRUE(attributes_of("stays.tmp") & FILE_ATTRIBUTE_READONLY);
    std::vector<DWORD> attribute_writes;
    for (const SetCall& call : sets) {
        EXPECT_EQ(call.handle, sets[0].handle);
        if (call.info_class == FileBasicInfo)
            attribute_writes.push_back(call.value & FILE_ATTRIBUTE_READONLY);
    }
    EXPECT_EQ(attribute_writes, (std::vector<DWORD>{0, FILE_ATTRIBUTE_READONLY}));
}

// A hard-linked file shares its attributes with its other names: they are
// never changed, and removing one name frees nothing.
TEST_F(WindowsRemoval, NeverChangesTheAttributesOfAHardLinkedFile) {
    TempTree outside;
    outside.file("original.tmp", 10);
    if (!CreateHardLinkW(tree.at("second-name.tmp").c_str(), outside.at("original.tmp").c_str(), nullptr))
        GTEST_SKIP() << "this system cannot make hard links";
    ASSERT_TRUE(SetFileAttributesW(outside.at("original.tmp").c_str(), FILE_ATTRIBUTE_READONLY));
    refuse_set = [](const SetCall& call) -> std::optional<DWORD> {
        if (call.info_class == disposition_ex) return ERROR_INVALID_PARAMETER;
        return std::nullopt;
    };
    const CleanOutcome outcome = clean(scan());
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures.cause(0).reason, FailureReason::read_only);
    EXPECT_TRUE(std::none_of(sets.begin(), sets.end(),
                             [](const SetCall& call) { return call.info_class == FileBasicInfo; }));
    EXPECT_TRUE(GetFileAttributesW(outside.at("original.tmp").c_str()) & FILE_ATTRIBUTE_READONLY);
}

// Another process than this one, with the file name of its executable.
std::optional<std::pair<DWORD, std::wstring>> another_process() {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return std::nullopt;
    std::optional<std::pair<DWORD, std::wstring>> found;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more && !found;
         more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ProcessID == 0 || entry.th32ProcessID == GetCurrentProcessId()) continue;
        if (HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID)) {
            CloseHandle(process);
            found.emplace(entry.th32ProcessID, entry.szExeFile);
        }
    }
    CloseHandle(snapshot);
    return found;
}

// The programs holding a file are asked for through the handle the clean
// has open on that very file, never by its path, and this process (which
// holds that handle) is never named.
TEST_F(WindowsRemoval, AsksWhoHoldsAFileThroughItsOwnHandle) {
    const std::optional<std::pair<DWORD, std::wstring>> other = another_process();
    if (!other) GTEST_SKIP() << "no other process to name";
    tree.file("held.tmp", 10);
    const FileList files = scan();
    HANDLE held = CreateFileW(tree.at("held.tmp").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::vector<std::pair<DWORD, std::uint64_t>> asked_about;
    answer_query = [&](HANDLE file, void* info, ULONG length,
                       FILE_INFORMATION_CLASS info_class) -> std::optional<NTSTATUS> {
        if (info_class != process_ids_using_file) return std::nullopt;
        asked_about.push_back(file_id(file));
        // This process twice (the clean's handle and the test's), the other one twice.
        const ULONG_PTR answer[] = {4, GetCurrentProcessId(), other->first, GetCurrentProcessId(),
                                    other->first};
        if (length < sizeof answer) return static_cast<NTSTATUS>(0xC0000004L);
        std::memcpy(info, answer, sizeof answer);
        return 0;
    };
    const CleanOutcome outcome = clean(files);
    const std::pair<DWORD, std::uint64_t> held_id = file_id(held);
    CloseHandle(held);
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures.cause(0).reason, FailureReason::in_use);
    ASSERT_EQ(asked_about.size(), 1u);
    EXPECT_EQ(asked_about[0], held_id);
    EXPECT_EQ(CompareStringOrdinal(testing::from_native(outcome.failures.holder(0)).c_str(), -1,
                                   other->second.c_str(), -1, TRUE),
              CSTR_EQUAL)
        << outcome.failures.holder(0);
}

// Where the system cannot tell, the file is in use without a name.
TEST_F(WindowsRemoval, NamesNoHolderWhereTheSystemCannotTell) {
    tree.file("held.tmp", 10);
    const FileList files = scan();
    HANDLE held = CreateFileW(tree.at("held.tmp").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    int asked = 0;
    answer_query = [&](HANDLE, void*, ULONG, FILE_INFORMATION_CLASS info_class) -> std::optional<NTSTATUS> {
        if (info_class != process_ids_using_file) return std::nullopt;
        ++asked;
        return static_cast<NTSTATUS>(0xC0000003L);  // STATUS_INVALID_INFO_CLASS, before Windows 10
    };
    const CleanOutcome outcome = clean(files);
    CloseHandle(held);
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures.cause(0), (FailureCause{FailureReason::in_use, ERROR_SHARING_VIOLATION}));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(outcome.failures.holder(0).empty());
}

// From now on the folder opened as `name` shows a junction's tag, as a
// folder swapped for a junction after the scan would.
void show_as_junction(const std::wstring& name) {
    after_info = [name](HANDLE file, FILE_INFO_BY_HANDLE_CLASS info_class, void* info) {
        if (info_class != FileAttributeTagInfo || opened_as(file) != name) return;
        auto* tag = static_cast<FILE_ATTRIBUTE_TAG_INFO*>(info);
        tag->FileAttributes |= FILE_ATTRIBUTE_REPARSE_POINT;
        tag->ReparseTag = IO_REPARSE_TAG_MOUNT_POINT;
    };
}

// A folder that became a junction after the scan, whose names would now
// lead wherever it points, is never gone through: its file fails as "a link
// in its place", and nothing below it is opened to be deleted.
TEST_F(WindowsRemoval, NeverDeletesThroughAFolderThatBecameAJunction) {
    tree.file("swapped/victim.tmp", 5);
    tree.file("plain.tmp", 5);
    const FileList files = scan();
    ASSERT_EQ(files.size(), 2u);
    show_as_junction(L"swapped");
    const CleanOutcome outcome = clean(files);
    EXPECT_EQ(outcome.cleaned_count, 1u);
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures.cause(0).reason, FailureReason::link_in_place);
    EXPECT_EQ(deleting_opens(L"victim.tmp"), 0);
    EXPECT_TRUE(tree.exists("swapped/victim.tmp"));
    EXPECT_FALSE(tree.exists("plain.tmp"));
}

// Whether a trashed item is gone is never read through a user's folder that
// became a junction: it cannot be told, so the item's record stays.
TEST_F(WindowsRemoval, KeepsARecordWhoseUsersFolderBecameAJunction) {
    tree.folder("S-1-5-21-1");
    tree.folder("S-1-5-21-2");
    show_as_junction(L"S-1-5-21-1");
    const std::vector<bool> gone = items_gone({TrashRecord{0, tree.native_root(), "S-1-5-21-1", "$RA.txt"},
                                               TrashRecord{1, tree.native_root(), "S-1-5-21-2", "$RB.txt"}});
    EXPECT_EQ(gone, (std::vector<bool>{false, true}));
}

// A call that waits for what never comes, as a deletion does that breaks
// another program's oplock and then waits for its acknowledgment: a real
// synchronous read of a pipe nobody writes to, which only cancelling ends.
// Should the clean never cancel it, it is let go after a minute, and every
// later wait with it (the deletion then goes ahead, which the tests see), so
// no test hangs.
class NeverAnswered {
public:
    NeverAnswered() {
        CreatePipe(&read_, &write_, nullptr, 0);
        rescue_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            if (!done_.wait_for(lock, std::chrono::minutes(1), [this] { return finished_; })) {
                let_go_ = true;
                const char byte = 0;
                DWORD written = 0;
                WriteFile(write_, &byte, 1, &written, nullptr);
            }
        });
    }
    ~NeverAnswered() {
        {
            const std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        rescue_.join();
        CloseHandle(read_);
        CloseHandle(write_);
    }
    // Waits; the error the call ended with (ERROR_OPERATION_ABORTED when it
    // was cancelled), or 0 when it was let go.
    DWORD wait() {
        ++waits;
        if (let_go_) return 0;
        char byte = 0;
        DWORD got = 0;
        return ReadFile(read_, &byte, 1, &got, nullptr) ? 0 : GetLastError();
    }
    int waits = 0;

private:
    HANDLE read_ = nullptr;
    HANDLE write_ = nullptr;
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::atomic<bool> let_go_ = false;
    std::thread rescue_;
};

// The deletion of `name` waits on `never` (after `before_waiting`); how it
// ended goes back as the deletion's own failure. A wait that is let go lets
// the system delete the file.
void make_deletion_wait(const std::wstring& name, NeverAnswered& never,
                        std::function<void()> before_waiting = nullptr) {
    refuse_set = [name, &never, before_waiting](const SetCall& call) -> std::optional<DWORD> {
        if (call.info_class == FileBasicInfo || opened_as(call.handle) != name) return std::nullopt;
        if (before_waiting) before_waiting();
        const DWORD error = never.wait();
        if (error == 0) return std::nullopt;
        return error;
    };
}

// A deletion still waiting after the time limit is cancelled from the
// watchdog: the file stays, counts as in use, and the clean goes on.
TEST_F(WindowsRemoval, CancelsADeletionThatWaitsTooLongAndCountsTheFileInUse) {
    tree.file("waits.tmp", 10);
    tree.file("later/free.tmp", 20);
    const FileList files = scan();
    ASSERT_EQ(files.name(0), "waits.tmp");
    os::delete_time_limit = std::chrono::milliseconds(100);
    NeverAnswered never;
    make_deletion_wait(L"waits.tmp", never);
    const CleanOutcome outcome = clean(files);
    EXPECT_EQ(never.waits, 1) << "nothing more is tried on a file whose deletion was cancelled";
    EXPECT_EQ(outcome.cleaned_count, 1u);
    EXPECT_EQ(outcome.cleaned_size, 20u);
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures.name(0), "waits.tmp");
    EXPECT_EQ(outcome.failures.cause(0), (FailureCause{FailureReason::in_use, ERROR_OPERATION_ABORTED}));
    EXPECT_FALSE(outcome.stopped);
    EXPECT_TRUE(tree.exists("waits.tmp"));
    EXPECT_FALSE(tree.exists("later/free.tmp"));
}

// Stop reaches a deletion that waits, long before its time limit: it is
// cancelled, the file counts as in use, and no further file is touched.
TEST_F(WindowsRemoval, StopCancelsAWaitingDeletion) {
    tree.file("waits.tmp", 10);
    tree.file("later/untouched.tmp", 20);
    const FileList files = scan();
    ASSERT_EQ(files.name(0), "waits.tmp");
    os::delete_time_limit = std::chrono::hours(1);
    std::stop_source stop;
    NeverAnswered never;
    make_deletion_wait(L"waits.tmp", never, [&stop] { stop.request_stop(); });
    const CleanOutcome outcome = clean(files, stop.get_token());
    EXPECT_EQ(never.waits, 1);
    EXPECT_TRUE(outcome.stopped);
    EXPECT_EQ(outcome.cleaned_count, 0u);
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures.cause(0), (FailureCause{FailureReason::in_use, ERROR_OPERATION_ABORTED}));
    EXPECT_TRUE(tree.exists("waits.tmp"));
    EXPECT_TRUE(tree.exists("later/untouched.tmp"));
    EXPECT_EQ(deleting_opens(L"untouched.tmp"), 0);
}

// WeChat's settings files are read inside the folder they were listed in,
// never waiting for WeChat to give up an oplock on one: a file whose oplock
// is being broken is left unread, and the next one is taken.
TEST_F(WindowsRemoval, ReadsWeChatsSettingsInsideTheirFolderWithoutWaitingOnAnOplock) {
    const auto settings = [&](const char* name, const char* text) {
        std::ofstream(tree.file(std::string("Roaming/Tencent/WeChat/All Users/config/") + name, 0),
                      std::ios::binary)
            << text;
    };
    settings("a.ini", R"(C:\Users\me\Held)");
    settings("b.ini", R"(C:\Users\me\Free)");
    int opened_held = 0;
    after_open = [&](const OpenCall& open, NTSTATUS status) {
        if (open.name != L"a.ini") return status;
        ++opened_held;
        EXPECT_TRUE(open.options & FILE_COMPLETE_IF_OPLOCKED);
        EXPECT_TRUE(open.options & FILE_OPEN_REPARSE_POINT);
        return oplock_break_in_progress;
    };
    const std::optional<std::string> parent = wechat_files_parent(
        testing::fake_env({{"APPDATA", tree.native_at("Roaming")}, {"USERPROFILE", R"(C:\Users\me)"}}),
        PathStyle::windows);
    EXPECT_EQ(parent, R"(C:\Users\me\Free)");
    EXPECT_EQ(opened_held, 1) << "opened by its name alone, inside its folder";
}

// A name opened in a folder is one entry of it: never the folder itself, its
// parent, a path further down or a stream of a file.
TEST_F(WindowsRemoval, OpensOnlyANameOfTheFolderItself) {
    tree.file("sub/entry.tmp", 5);
    tree.file("beside.tmp", 5);
    const os::Handle folder(CreateFileW(tree.at("sub").c_str(), FILE_TRAVERSE | FILE_LIST_DIRECTORY,
                                        os::share_all, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                        nullptr));
    ASSERT_TRUE(folder.valid());
    const auto open = [&](std::wstring_view name) {
        return os::open_at(folder.get(), name, FILE_READ_ATTRIBUTES, FILE_OPEN_REPARSE_POINT);
    };
    EXPECT_TRUE(open(L"entry.tmp").valid());
    for (const wchar_t* name : {L"", L".", L"..", L"..\\beside.tmp", L"sub\\entry.tmp", L"entry.tmp:stream",
                                L"entry.tmp::$DATA", L"C:\\beside.tmp"}) {
        SetLastError(0);
        EXPECT_FALSE(open(name).valid()) << testing::native(std::wstring(name));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_NAME))
            << testing::native(std::wstring(name));
    }
}

// The last name of the tree's own path: a folder on the way to every root of a test.
std::wstring tree_name(const TempTree& tree) { return tree.root().filename().wstring(); }

// A junction on the way to a root (Wine makes none: the tree's own folder is
// shown as one) is never gone through while the redirection guard is off:
// the scan lists nothing, and the clean of an earlier scan fails its files
// as "a link in its place" without opening any of them to delete it.
TEST_F(WindowsRemoval, GoesThroughNoJunctionOnTheWayToARootWithoutTheGuard) {
    tree.file("cache/a.tmp", 5);
    const FileList files = scan_directory(tree.native_at("cache"), {});
    ASSERT_EQ(files.size(), 1u);
    show_as_junction(tree_name(tree));
    guard_on = false;
    EXPECT_TRUE(scan_directory(tree.native_at("cache"), {}).empty());
    const CleanOutcome outcome = clean(files);
    EXPECT_EQ(outcome.cleaned_count, 0u);
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures.cause(0).reason, FailureReason::link_in_place);
    EXPECT_EQ(deleting_opens(L"a.tmp"), 0);
    EXPECT_TRUE(tree.exists("cache/a.tmp"));
}

struct JunctionCase {
    const char* name;
    const wchar_t* link_owner;    // SDDL; nullptr: the system's answer (this user)
    const wchar_t* target_owner;  // the same
    bool target_private;          // the tree lies inside one of the private folders
    bool followed;
};

void PrintTo(const JunctionCase& c, std::ostream* out) { *out << c.name; }

class JunctionUnderTheGuard : public WindowsRemoval, public ::testing::WithParamInterface<JunctionCase> {};

// Under the redirection guard a junction on the way to a root is followed
// when the user or the system made it and it leads to a folder of the same
// owner's that is none of the user's private folders. The junction is the
// tree's own folder: its handle opened as the link itself answers for the
// link, the one opened through it for the target.
TEST_P(JunctionUnderTheGuard, IsFollowedOnlyByTheOwnersRule) {
    const JunctionCase& c = GetParam();
    tree.file("cache/a.tmp", 5);
    const FileList before = scan_directory(tree.native_at("cache"), {});
    ASSERT_EQ(before.size(), 1u);
    const std::wstring junction = tree_name(tree);
    show_as_junction(junction);
    guard_on = true;
    // The tree lies in the profile folder of a test run: other folders are private here.
    const TempTree elsewhere;
    // Where the tree is to be private, a folder that holds it: the junction leads inside it.
    os::set_private_folders(std::vector<std::string>{
        c.target_private ? testing::native(tree.root().parent_path()) : elsewhere.native_root()});
    answer_owner = [&](HANDLE handle) -> std::optional<std::wstring> {
        if (opened_as(handle) != junction) return std::nullopt;
        const bool as_link = std::any_of(opens.rbegin(), opens.rend(), [&](const OpenCall& open) {
            return open.handle == handle && (open.options & FILE_OPEN_REPARSE_POINT);
        });
        const wchar_t* owner = as_link ? c.link_owner : c.target_owner;
        if (!owner) return std::nullopt;
        return std::wstring(owner);
    };
    const FileList files = scan_directory(tree.native_at("cache"), {});
    EXPECT_EQ(files.size(), c.followed ? 1u : 0u);
    const CleanOutcome outcome = clean(before);
    EXPECT_EQ(outcome.cleaned_count, c.followed ? 1u : 0u);
    EXPECT_EQ(tree.exists("cache/a.tmp"), !c.followed);
}

INSTANTIATE_TEST_SUITE_P(
    Owners, JunctionUnderTheGuard,
    ::testing::Values(JunctionCase{"TheUsersOwnToTheUsersFolder", nullptr, nullptr, false, true},
                      JunctionCase{"TheSystemsToTheUsersFolder", L"BA", nullptr, false, true},
                      JunctionCase{"TheSystemsToTheSystemsFolder", L"SY", L"SY", false, true},
                      JunctionCase{"TheUsersToTheSystemsFolder", nullptr, L"SY", false, false},
                      JunctionCase{"AnotherUsersLink", L"S-1-5-21-1-2-3-1001", nullptr, false, false},
                      JunctionCase{"ToAnotherUsersFolder", nullptr, L"S-1-5-21-1-2-3-1001", false, false},
                      JunctionCase{"ToAPrivateFolder", nullptr, nullptr, true, false}),
    [](const auto& test) { return std::string(test.param.name); });

struct SystemFolder {
    const char* name;
    const wchar_t* path;
    const wchar_t* last;  // its last name, as the owner is asked for it
};

void PrintTo(const SystemFolder& c, std::ostream* out) { *out << c.name; }

class SystemFolderOwner : public WindowsRemoval, public ::testing::WithParamInterface<SystemFolder> {};

// C:\Windows\Temp (like C:\$Recycle.Bin and the error reports' folders) and
// the upgrade's leftovers at the top of C: are scanned and cleaned only while
// the system owns them: one a user made (under Wine, every folder is the
// user's) is no system folder. A folder missing here is made for the test
// and removed afterwards.
TEST_P(SystemFolderOwner, TakesTheFolderOnlyWhileTheSystemOwnsIt) {
    const SystemFolder& c = GetParam();
    const std::filesystem::path folder = c.path;
    std::error_code error;
    std::filesystem::path made;  // the outermost folder the test made
    for (std::filesystem::path at = folder; !at.empty() && !std::filesystem::exists(at, error);
         at = at.parent_path())
        made = at;
    if (!made.empty() && !std::filesystem::create_directories(folder, error))
        GTEST_SKIP() << "cannot make " << testing::native(folder);
    const std::filesystem::path probe =
        folder / ("kestrune-owner-" + std::to_string(GetCurrentProcessId()) + ".tmp");
    {
        std::ofstream file(probe);
        if (!file) GTEST_SKIP() << "cannot write in " << testing::native(folder);
        file << "x";
    }
    const auto lists_probe = [&] {
        const FileList files = scan_directory(testing::native(folder), {});
        for (std::size_t i = 0; i < files.size(); ++i)
            if (files.name(i) == probe.filename().string()) return true;
        return false;
    };
    const auto owned_by = [&](const wchar_t* owner) {
        answer_owner = [owner, &c](HANDLE handle) -> std::optional<std::wstring> {
            if (CompareStringOrdinal(opened_as(handle).c_str(), -1, c.last, -1, TRUE) != CSTR_EQUAL)
                return std::nullopt;
            return std::wstring(owner);
        };
    };
    owned_by(L"S-1-5-21-1-2-3-1001");
    EXPECT_FALSE(lists_probe()) << "another user's";
    for (const wchar_t* system_owner :
         {L"SY", L"BA", L"S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464"}) {
        owned_by(system_owner);
        EXPECT_TRUE(lists_probe()) << testing::native(std::wstring(system_owner));
    }
    answer_owner = nullptr;
    std::filesystem::remove(probe, error);
    if (!made.empty()) std::filesystem::remove_all(made, error);
}

INSTANTIATE_TEST_SUITE_P(Folders, SystemFolderOwner,
                         ::testing::Values(SystemFolder{"WindowsTemp", L"C:\\Windows\\Temp", L"Temp"},
                                           SystemFolder{"SetupsCopy", L"C:\\$GetCurrent", L"$GetCurrent"},
                                           SystemFolder{"DownloadedImage", L"C:\\ESD\\Download", L"Download"},
                                           SystemFolder{"UpdateAssistant", L"C:\\Windows10Upgrade",
                                                        L"Windows10Upgrade"}),
                         [](const auto& test) { return std::string(test.param.name); });

struct MatchSwap {
    const char* name;
    const wchar_t* junction;  // the folder shown as a junction
    bool after_the_scan;      // else between the expansion and the walk
};

void PrintTo(const MatchSwap& c, std::ostream* out) { *out << c.name; }

class PatternMatchBecameAJunction : public WindowsRemoval, public ::testing::WithParamInterface<MatchSwap> {};

// A pattern's match (or a folder on the way to it below the base) that
// becomes a junction after the expansion is never walked, and after the scan
// never cleaned through: both go through the folders the expansion opened,
// never by the match's path again.
TEST_P(PatternMatchBecameAJunction, IsNeitherWalkedNorCleanedThrough) {
    const MatchSwap& c = GetParam();
    tree.file("User Data\\Profile 1\\Code Cache\\js", 5);
    const std::vector<ScanRoot> roots =
        expand_pattern(FolderPattern{tree.native_at("User Data"), "Profile *\\Code Cache"});
    ASSERT_EQ(roots.size(), 1u);
    guard_on = false;
    if (!c.after_the_scan) {
        show_as_junction(c.junction);
        EXPECT_TRUE(scan_root(roots[0], {}).empty());
        return;
    }
    const FileList files = scan_root(roots[0], {});
    ASSERT_EQ(files.size(), 1u);
    show_as_junction(c.junction);
    const CleanOutcome outcome = clean(files);
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures.cause(0).reason, FailureReason::link_in_place);
    EXPECT_EQ(deleting_opens(L"js"), 0);
    EXPECT_TRUE(tree.exists("User Data\\Profile 1\\Code Cache\\js"));
}

INSTANTIATE_TEST_SUITE_P(Moments, PatternMatchBecameAJunction,
                         ::testing::Values(MatchSwap{"MatchAfterTheExpansion", L"Code Cache", false},
                                           MatchSwap{"ProfileAfterTheExpansion", L"Profile 1", false},
                                           MatchSwap{"MatchAfterTheScan", L"Code Cache", true},
                                           MatchSwap{"ProfileAfterTheScan", L"Profile 1", true}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace kestrune
