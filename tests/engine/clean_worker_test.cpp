#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stop_token>

#include "category_scan.h"
#include "clean_worker.h"
#include "progress.h"
#include "recording_events.h"
#include "scanner.h"
#include "temp_tree.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>

#include "privilege.h"
#endif

namespace kestrune {
namespace {

namespace fs = std::filesystem;
using testing::RecordedTask;
using testing::TempTree;

class CleanThread : public ::testing::Test {
protected:
    FileList scan() { return scan_directory(tree.native_root(), {}); }

    CleanOutcome clean(FileList files) {
        tasks.clear();
        clean_thread(std::move(files), testing::recording_clean_events(tasks, drive));
        EXPECT_EQ(tasks.back().kind, "complete");
        return tasks.back().outcome;
    }

    TempTree tree;
    TempTree outside;
    std::vector<RecordedTask> tasks;
    DriveQuery drive = [] { return std::optional<DriveSpace>(DriveSpace{100, 42}); };
};

TEST(Percent, TruncatesTheDoubleQuotient) {
    EXPECT_EQ(percent(29, 100), 28);
    EXPECT_EQ(percent(1, 3), 33);
    EXPECT_EQ(percent(2, 3), 66);
    EXPECT_EQ(percent(3, 3), 100);
    EXPECT_EQ(percent(7, 8), 87);
    EXPECT_EQ(percent(0, 8), 0);
}

TEST_F(CleanThread, ReportsEachFileBeforeItThenTheTotals) {
    tree.file("a.tmp", 10);
    tree.file("sub/临时.log", 20);
    tree.file("sub/deeper/c.old", 30);
    const FileList files = scan();
    ASSERT_EQ(files.size(), 3u);
    const CleanOutcome outcome = clean(files);

    ASSERT_EQ(tasks.size(), 4u);
    const int values[] = {33, 66, 100};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(tasks[i].kind, "progress");
        EXPECT_EQ(tasks[i].value, values[i]);
        EXPECT_EQ(tasks[i].text, "正在清理: " + std::string(files.name(i)));
    }
    EXPECT_EQ(outcome.cleaned_count, 3u);
    EXPECT_EQ(outcome.cleaned_size, 60u);
    EXPECT_EQ(outcome.failed_count, 0u);
    EXPECT_EQ(outcome.free_after, 42u);
    EXPECT_FALSE(tree.exists("a.tmp"));
    EXPECT_FALSE(tree.exists("sub/临时.log"));
    EXPECT_FALSE(tree.exists("sub/deeper/c.old"));
    EXPECT_TRUE(tree.exists("sub/deeper"));  // folders are never deleted
}

TEST_F(CleanThread, SkipsWhatIsGoneOrNoLongerAFileAndCountsTheSizeNow) {
    tree.file("gone.tmp", 10);
    tree.file("now-a-folder.tmp", 10);
    tree.file("grew.tmp", 10);
    tree.file("parent/missing-parent.tmp", 10);
    const FileList files = scan();
    fs::remove(tree.at("gone.tmp"));
    fs::remove(tree.at("now-a-folder.tmp"));
    tree.folder("now-a-folder.tmp");
    tree.file("grew.tmp", 500);
    fs::remove_all(tree.at("parent"));

    const CleanOutcome outcome = clean(files);
    EXPECT_EQ(outcome.cleaned_count, 1u);
    EXPECT_EQ(outcome.cleaned_size, 500u);
    EXPECT_EQ(outcome.failed_count, 0u);
    EXPECT_TRUE(fs::is_directory(tree.at("now-a-folder.tmp")));
    EXPECT_EQ(tasks.size(), 5u);  // every entry still gets its progress update
}

TEST_F(CleanThread, DeletesAFileListedTwiceOnce) {
    tree.file("shared/x.tmp", 10);
    Category category{
        "k",
        "n",
        "",
        "",
        "",
        {},
        {{"one", {tree.native_at("shared")}, {}, false}, {"two", {tree.native_at("shared")}, {}, false}}};
    const CategoryScan scan = scan_category(category);
    ASSERT_EQ(scan.result.count, 2u);
    const CleanOutcome outcome = clean(scan.result.files);
    EXPECT_EQ(outcome.cleaned_count, 1u);
    EXPECT_EQ(outcome.cleaned_size, 10u);
    EXPECT_EQ(outcome.failed_count, 0u);
}

TEST_F(CleanThread, DeletesAReadOnlyFile) {
    tree.file("readonly.tmp", 10);
    fs::permissions(tree.at("readonly.tmp"),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const CleanOutcome outcome = clean(scan());
    EXPECT_EQ(outcome.cleaned_count, 1u);
    EXPECT_EQ(outcome.failed_count, 0u);
    EXPECT_FALSE(tree.exists("readonly.tmp"));
}

TEST_F(CleanThread, LeavesFreeAfterEmptyWhenTheDriveCannotBeRead) {
    tree.file("a.tmp");
    drive = [] { return std::optional<DriveSpace>(); };
    EXPECT_FALSE(clean(scan()).free_after.has_value());
}

TEST_F(CleanThread, MeasuresTheRealSystemDrive) {
    tree.file("a.tmp");
    drive = system_drive_query();
    EXPECT_TRUE(clean(scan()).free_after.has_value());
}

TEST_F(CleanThread, FailsAnEntryWhoseFolderBecameALinkAfterTheScan) {
    tree.file("sub/victim.tmp", 10);
    outside.file("victim.tmp", 99);
    const FileList files = scan();
    fs::rename(tree.at("sub"), tree.at("sub-moved"));
    if (!tree.folder_link("sub", outside.root())) GTEST_SKIP() << "this system cannot make symbolic links";

    const CleanOutcome outcome = clean(files);
    EXPECT_EQ(outcome.cleaned_count, 0u);
    EXPECT_EQ(outcome.failed_count, 1u);
    EXPECT_TRUE(outside.exists("victim.tmp"));
    EXPECT_TRUE(tree.exists("sub-moved/victim.tmp"));
}

// The size of the link itself, as the system keeps it: on Linux the length
// of the path it holds, on Windows its own data (none).
std::uint64_t own_size_of_link(const fs::path& link) {
#ifdef _WIN32
    HANDLE handle = CreateFileW(link.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    LARGE_INTEGER size{};
    EXPECT_TRUE(GetFileSizeEx(handle, &size));
    CloseHandle(handle);
    return static_cast<std::uint64_t>(size.QuadPart);
#else
    struct stat st {};
    EXPECT_EQ(::lstat(link.c_str(), &st), 0);
    return static_cast<std::uint64_t>(st.st_size);
#endif
}

// Removing a link frees the link, not what it leads to.
TEST_F(CleanThread, RemovesALinkAtTheEntryButNeverItsTarget) {
    outside.file("target.tmp", 77);
    if (!tree.file_link("link.tmp", outside.at("target.tmp")))
        GTEST_SKIP() << "this system cannot make symbolic links";
    const std::uint64_t own_size = own_size_of_link(tree.at("link.tmp"));
    ASSERT_NE(own_size, 77u);
    const CleanOutcome outcome = clean(scan());
    EXPECT_EQ(outcome.cleaned_count, 1u);
    EXPECT_EQ(outcome.cleaned_size, own_size);
    EXPECT_FALSE(tree.exists("link.tmp"));
    EXPECT_TRUE(outside.exists("target.tmp"));
}

// A file with other names keeps its data until the last one goes: removing
// one name frees nothing.
TEST_F(CleanThread, RemovesOnlyThisNameOfAHardLinkedFile) {
    outside.file("original.tmp", 5);
    std::error_code error;
    fs::create_hard_link(outside.at("original.tmp"), tree.at("second-name.tmp"), error);
    if (error) GTEST_SKIP() << "this system cannot make hard links: " << error.message();
    const CleanOutcome outcome = clean(scan());
    EXPECT_EQ(outcome.cleaned_count, 1u);
    EXPECT_EQ(outcome.cleaned_size, 0u);
    EXPECT_FALSE(tree.exists("second-name.tmp"));
    EXPECT_TRUE(outside.exists("original.tmp"));
}

// Both names of one file in a clean: the file's size counts once, when its
// last name goes.
TEST_F(CleanThread, CountsAHardLinkedFileOnceWhenItsLastNameGoes) {
    tree.file("first.tmp", 5);
    tree.file("other.tmp", 7);
    std::error_code error;
    fs::create_hard_link(tree.at("first.tmp"), tree.at("second.tmp"), error);
    if (error) GTEST_SKIP() << "this system cannot make hard links: " << error.message();
    const FileList files = scan();
    ASSERT_EQ(files.size(), 3u);
    ASSERT_EQ(files.total_size(), 17u);
    const CleanOutcome outcome = clean(files);
    EXPECT_EQ(outcome.cleaned_count, 3u);
    EXPECT_EQ(outcome.cleaned_size, 12u);
    EXPECT_TRUE(scan().empty());
}

TEST_F(CleanThread, StopsBeforeTheNextFileAndStillCompletes) {
    tree.file("a.tmp", 10);
    tree.file("b.tmp", 20);
    tree.file("c.tmp", 30);
    const FileList files = scan();
    std::stop_source stop;
    CleanEvents events = testing::recording_clean_events(tasks, drive);
    auto progress = std::move(events.progress);
    // Held at a known point: the stop comes while the second file is announced.
    events.progress = [&, progress](int value, std::string text) {
        if (tasks.size() == 1) stop.request_stop();
        progress(value, std::move(text));
    };
    events.stop = stop.get_token();
    clean_thread(files, std::move(events));

    ASSERT_EQ(tasks.size(), 3u);  // two progress updates, then the completion
    EXPECT_EQ(tasks.back().kind, "complete");
    const CleanOutcome& outcome = tasks.back().outcome;
    EXPECT_TRUE(outcome.stopped);
    EXPECT_EQ(outcome.cleaned_count, 2u);
    EXPECT_EQ(outcome.free_after, 42u);
    EXPECT_FALSE(tree.exists(std::string(files.name(0))));
    EXPECT_FALSE(tree.exists(std::string(files.name(1))));
    EXPECT_TRUE(tree.exists(std::string(files.name(2))));
}

TEST_F(CleanThread, AFullRunIsNotStoppedAndListsNoFailure) {
    tree.file("a.tmp", 10);
    const CleanOutcome outcome = clean(scan());
    EXPECT_FALSE(outcome.stopped);
    EXPECT_TRUE(outcome.failures.empty());
}

#ifdef _WIN32
TEST_F(CleanThread, FailsAFileThatAnotherProgramHoldsOpen) {
    tree.file("held.tmp", 10);
    tree.file("free.tmp", 10);
    ASSERT_TRUE(SetFileAttributesW(tree.at("held.tmp").c_str(), FILE_ATTRIBUTE_READONLY));
    const FileList files = scan();
    HANDLE held = CreateFileW(tree.at("held.tmp").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const CleanOutcome outcome = clean(files);
    CloseHandle(held);
    EXPECT_EQ(outcome.cleaned_count, 1u);
    EXPECT_EQ(outcome.failed_count, 1u);
    EXPECT_TRUE(tree.exists("held.tmp"));
    EXPECT_FALSE(tree.exists("free.tmp"));
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures.cause(0), (FailureCause{FailureReason::in_use, ERROR_SHARING_VIOLATION}));
    // The only program holding it is this one, which is never named as
    // another program that holds a file.
    EXPECT_EQ(outcome.failures.holder(0), "");
    // A file held by another program is left as it is: still read-only.
    EXPECT_TRUE(GetFileAttributesW(tree.at("held.tmp").c_str()) & FILE_ATTRIBUTE_READONLY);
}

TEST(SystemDrive, IsDriveCAndCanBeMeasured) {
    EXPECT_EQ(system_drive(), "C:\\");
    const std::optional<DriveSpace> space = query_drive_space(system_drive());
    ASSERT_TRUE(space.has_value());
    EXPECT_GT(space->used + space->free, 0u);
    EXPECT_FALSE(query_drive_space("Q:\\no\\such\\drive").has_value());
}

TEST_F(CleanThread, DeletesNamesThatOnlyExtendedPathsReach) {
    // "x." and "x" are two files; a long path passes 260 characters.
    std::wstring deep = LR"(\\?\)" + tree.root().wstring();
    for (int i = 0; i < 3; ++i) {
        deep += L"\\" + std::wstring(120, wchar_t(L'a' + i));
        ASSERT_TRUE(CreateDirectoryW(deep.c_str(), nullptr));
    }
    for (const wchar_t* name : {L"\\x.", L"\\x", L"\\长路径.tmp"}) {
        HANDLE file = CreateFileW((deep + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);
    }
    FileList files = scan();
    ASSERT_EQ(files.size(), 3u);
    EXPECT_GT(files[0].path.size(), 260u);
    if (GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version")) {
        // Wine lists "x." but opens "x" by that name; Windows keeps them apart.
        FileList others;
        others.append_if(files, [&](std::size_t i) { return files.name(i) != "x."; });
        EXPECT_EQ(clean(others).cleaned_count, 2u);
        GTEST_SKIP() << "Wine does not keep names that end in a dot apart";
    }
    FileList only_x_dot;
    only_x_dot.append_if(files, [&](std::size_t i) { return files.name(i) == "x."; });
    EXPECT_EQ(clean(only_x_dot).cleaned_count, 1u);
    const FileList left = scan();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(clean(left).cleaned_count, 2u);
    EXPECT_TRUE(scan().empty());
}
#else
TEST(SystemDrive, IsTheHomeFoldersFileSystem) {
    EXPECT_EQ(system_drive(), std::getenv("HOME") ? std::getenv("HOME") : "/");
    ASSERT_TRUE(query_drive_space(system_drive()).has_value());
    EXPECT_FALSE(query_drive_space("/no/such/folder").has_value());
}

TEST_F(CleanThread, DeletesExactlyTheNameThatWasListed) {
    tree.file("\xFF.tmp", 1);
    tree.file("\xEF\xBF\xBD.tmp", 2);
    FileList files = scan();
    FileList invalid_only;
    invalid_only.append_if(files, [&](std::size_t i) { return files.name(i) == "\xFF.tmp"; });
    EXPECT_EQ(clean(invalid_only).cleaned_count, 1u);
    EXPECT_FALSE(tree.exists("\xFF.tmp"));
    EXPECT_TRUE(tree.exists("\xEF\xBF\xBD.tmp"));
}

// Permission faults: root passes every check, so these run as an unprivileged user.
class UnprivilegedCleanThread : public CleanThread {
protected:
    void SetUp() override { KESTRUNE_REQUIRE_UNPRIVILEGED(); }
    static mode_t mode_of(const fs::path& path) {
        struct stat st {};
        ::lstat(path.c_str(), &st);
        return st.st_mode & 07777;
    }
};

TEST_F(UnprivilegedCleanThread, CountsAFileItCannotDeleteAsFailed) {
    tree.file("locked/stays.tmp", 10);
    tree.file("free.tmp", 10);
    ASSERT_EQ(::chmod(tree.at("locked/stays.tmp").c_str(), 0444), 0);
    const FileList files = scan();
    ASSERT_EQ(::chmod(tree.at("locked").c_str(), 0555), 0);
    const CleanOutcome outcome = clean(files);
    EXPECT_EQ(outcome.cleaned_count, 1u);
    EXPECT_EQ(outcome.failed_count, 1u);
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures.path(0), tree.native_at("locked/stays.tmp"));
    EXPECT_EQ(outcome.failures.cause(0), (FailureCause{FailureReason::access_denied, EACCES}));
    EXPECT_TRUE(tree.exists("locked/stays.tmp"));
    // It was made writable for the second attempt, which failed too: its
    // mode is as it was.
    EXPECT_EQ(mode_of(tree.at("locked/stays.tmp")), 0444u);
}

TEST_F(UnprivilegedCleanThread, NeverChangesTheModeOfALinksTarget) {
    outside.file("target.tmp", 10);
    ASSERT_EQ(::chmod(outside.at("target.tmp").c_str(), 0444), 0);
    tree.folder("locked");
    ASSERT_TRUE(tree.file_link("locked/link.tmp", outside.at("target.tmp")));
    const FileList files = scan();
    ASSERT_EQ(files.size(), 1u);
    ASSERT_EQ(::chmod(tree.at("locked").c_str(), 0555), 0);
    EXPECT_EQ(clean(files).failed_count, 1u);
    EXPECT_EQ(mode_of(outside.at("target.tmp")), 0444u);
    EXPECT_TRUE(tree.exists("locked/link.tmp"));
}

TEST_F(UnprivilegedCleanThread, DeletesThroughAFolderItMayOnlySearch) {
    tree.file("search-only/writable/x.tmp", 10);
    const FileList files = scan();
    ASSERT_EQ(::chmod(tree.at("search-only").c_str(), 0100), 0);
    EXPECT_EQ(clean(files).cleaned_count, 1u);
}
#endif

}  // namespace
}  // namespace kestrune
