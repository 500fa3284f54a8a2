// The clean against what other programs do to a file between the look and
// the deletion, and the cause it gives for each failure. The system calls of
// the deletion are interposed, so each case happens at a known point.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>

#include "clean_worker.h"
#include "recording_events.h"
#include "scanner.h"
#include "temp_tree.h"

namespace {

// Called with the folder and name of each unlinkat of a file, before the real
// one; an errno to make it fail with, or nullopt to go on.
std::function<std::optional<int>(int dir, const char* name)> before_unlink;
// The same for chmod, which changes a file's mode through its /proc entry.
std::function<std::optional<int>(const char* path)> before_chmod;

template <class Function>
Function* real(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

int real_unlinkat(int dir, const char* name, int flags) {
    static auto* call = real<int(int, const char*, int)>("unlinkat");
    return call(dir, name, flags);
}

}  // namespace

extern "C" int unlinkat(int dir, const char* name, int flags) noexcept {
    if (before_unlink && !(flags & AT_REMOVEDIR)) {
        if (const std::optional<int> error = before_unlink(dir, name)) {
            errno = *error;
            return -1;
        }
    }
    return real_unlinkat(dir, name, flags);
}

extern "C" int chmod(const char* path, mode_t mode) noexcept {
    static auto* call = real<int(const char*, mode_t)>("chmod");
    if (before_chmod) {
        if (const std::optional<int> error = before_chmod(path)) {
            errno = *error;
            return -1;
        }
    }
    return call(path, mode);
}

namespace kestrune {
namespace {

namespace fs = std::filesystem;
using testing::RecordedTask;
using testing::TempTree;

class RemovalFaults : public ::testing::Test {
protected:
    void TearDown() override {
        before_unlink = nullptr;
        before_chmod = nullptr;
    }

    CleanOutcome clean() {
        tasks.clear();
        const DriveQuery drive = [] { return std::optional<DriveSpace>(DriveSpace{1, 2}); };
        clean_thread(scan_directory(tree.native_root(), {}), testing::recording_clean_events(tasks, drive));
        return tasks.back().outcome;
    }

    mode_t mode_of(const char* relative) const {
        struct stat st {};
        ::lstat(tree.at(relative).c_str(), &st);
        return st.st_mode & 07777;
    }

    TempTree tree;
    std::vector<RecordedTask> tasks;
};

// What another program does just before one of the deletion's attempts.
enum class Meddling { removes_it, puts_a_folder_there };

struct RaceCase {
    const char* name;
    int refusals;  // attempts refused for lack of permission before the meddling
    Meddling meddling;
};

void PrintTo(const RaceCase& c, std::ostream* out) { *out << c.name; }

class RemovalRace : public RemovalFaults, public ::testing::WithParamInterface<RaceCase> {};

// A file that someone else deleted, or turned into a folder, between the
// look and the deletion (or its second attempt) is skipped, counted nowhere.
TEST_P(RemovalRace, SkipsAFileThatWentOrBecameAFolder) {
    tree.file("raced.tmp", 10);
    tree.file("kept/other.tmp", 20);
    int calls = 0;
    before_unlink = [&](int dir, const char* name) -> std::optional<int> {
        if (std::string_view(name) != "raced.tmp") return std::nullopt;
        if (calls++ < GetParam().refusals) return EACCES;
        EXPECT_EQ(real_unlinkat(dir, name, 0), 0);
        if (GetParam().meddling == Meddling::puts_a_folder_there) {
            EXPECT_EQ(::mkdirat(dir, name, 0700), 0);
        }
        return std::nullopt;
    };
    const CleanOutcome outcome = clean();
    EXPECT_EQ(calls, GetParam().refusals + 1);
    EXPECT_EQ(outcome.cleaned_count, 1u);
    EXPECT_EQ(outcome.cleaned_size, 20u);
    EXPECT_EQ(outcome.failed_count, 0u);
    EXPECT_TRUE(outcome.failures.empty());
    EXPECT_FALSE(tree.exists("kept/other.tmp"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemovalRace,
    ::testing::Values(RaceCase{"GoneBeforeTheDelete", 0, Meddling::removes_it},
                      RaceCase{"AFolderBeforeTheDelete", 0, Meddling::puts_a_folder_there},
                      RaceCase{"GoneBeforeTheSecondAttempt", 1, Meddling::removes_it},
                      RaceCase{"AFolderBeforeTheSecondAttempt", 1, Meddling::puts_a_folder_there}),
    [](const auto& test) { return std::string(test.param.name); });

struct CauseCase {
    const char* name;
    mode_t mode;
    int first_error;   // of the first attempt
    int second_error;  // of the second, if there is one (0: none)
    int chmod_error;   // of making it writable (0: it works)
    FailureReason reason;
    int system_error;
};

void PrintTo(const CauseCase& c, std::ostream* out) { *out << c.name; }

class RemovalCause : public RemovalFaults, public ::testing::WithParamInterface<CauseCase> {};

// Each failure carries its cause; a file that was made writable for the
// second attempt and still stayed gets its mode back.
TEST_P(RemovalCause, NamesTheCauseAndLeavesTheModeAsItWas) {
    const CauseCase& c = GetParam();
    tree.file("stays.tmp", 10);
    ASSERT_EQ(::chmod(tree.at("stays.tmp").c_str(), c.mode), 0);
    int calls = 0;
    int chmods = 0;
    before_unlink = [&](int, const char*) -> std::optional<int> {
        return ++calls == 1 ? c.first_error : c.second_error;
    };
    before_chmod = [&](const char*) -> std::optional<int> {
        ++chmods;
        if (c.chmod_error) return c.chmod_error;
        return std::nullopt;
    };
    const CleanOutcome outcome = clean();
    EXPECT_EQ(outcome.cleaned_count, 0u);
    EXPECT_EQ(outcome.failed_count, 1u);
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures.cause(0),
              (FailureCause{c.reason, static_cast<std::uint32_t>(c.system_error)}));
    EXPECT_EQ(outcome.failures.path(0), tree.native_at("stays.tmp"));
    EXPECT_TRUE(tree.exists("stays.tmp"));
    EXPECT_EQ(mode_of("stays.tmp"), c.mode);
    // Only a read-only file is made writable, and then put back.
    EXPECT_EQ(chmods, c.second_error && !(c.mode & S_IWUSR) ? (c.chmod_error ? 1 : 2) : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemovalCause,
    ::testing::Values(
        CauseCase{"Busy", 0644, EBUSY, 0, 0, FailureReason::in_use, EBUSY},
        CauseCase{"TextBusy", 0755, ETXTBSY, 0, 0, FailureReason::in_use, ETXTBSY},
        CauseCase{"NameTooLong", 0644, ENAMETOOLONG, 0, 0, FailureReason::path_too_long, ENAMETOOLONG},
        CauseCase{"OtherError", 0644, EIO, 0, 0, FailureReason::other, EIO},
        CauseCase{"DeniedWritable", 0644, EACCES, EACCES, 0, FailureReason::access_denied, EACCES},
        CauseCase{"DeniedReadOnly", 0444, EPERM, EPERM, 0, FailureReason::access_denied, EPERM},
        CauseCase{"DeniedThenBusy", 0444, EACCES, EBUSY, 0, FailureReason::in_use, EBUSY},
        CauseCase{"ReadOnlyForGood", 0444, EACCES, EACCES, EPERM, FailureReason::read_only, EPERM}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(RemovalFaults, NamesALinkOnThePath) {
    TempTree outside;
    tree.file("sub/victim.tmp", 10);
    outside.file("victim.tmp", 99);
    const FileList files = scan_directory(tree.native_root(), {});
    fs::rename(tree.at("sub"), tree.at("sub-moved"));
    ASSERT_TRUE(tree.folder_link("sub", outside.root()));
    const DriveQuery drive = [] { return std::optional<DriveSpace>(); };
    clean_thread(files, testing::recording_clean_events(tasks, drive));
    const CleanOutcome& outcome = tasks.back().outcome;
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures.cause(0).reason, FailureReason::link_in_place);
    EXPECT_TRUE(outside.exists("victim.tmp"));
}

}  // namespace
}  // namespace kestrune
