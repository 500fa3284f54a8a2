#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#endif
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>

#include "age_filter.h"
#include "scanner.h"
#include "temp_tree.h"

namespace kestrune {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::TempTree;

std::vector<std::string> names_of(const FileList& list) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list.size(); ++i) names.emplace_back(list.name(i));
    return names;
}

void set_age(const fs::path& file, fs::file_time_type::duration age) {
    fs::last_write_time(file, fs::file_time_type::clock::now() - age);
}

TEST(OlderThan, KeepsOnlyFilesLastModifiedAtLeastThatLongAgoInListOrder) {
    TempTree tree;
    set_age(tree.file("a/old1.tmp", 10), 10 * 24h);
    set_age(tree.file("a/new.tmp", 20), 1h);
    set_age(tree.file("a/b/old2.tmp", 30), 8 * 24h);
    set_age(tree.file("c/future.tmp", 40), -2 * 24h);
    set_age(tree.file("c/old3.tmp", 50), 365 * 24h);
    const FileList found = scan_directory(tree.native_root(), {});
    ASSERT_EQ(found.size(), 5u);

    const FileList week = older_than(found, std::chrono::seconds(7 * 24 * 3600));
    EXPECT_EQ(week.size(), 3u);
    for (std::size_t i = 0; i < week.size(); ++i) EXPECT_NE(week.name(i), "new.tmp");
    // The scan's order, and its full paths and sizes, are kept.
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < found.size(); ++i)
        if (found.name(i).starts_with("old")) expected.emplace_back(found.name(i));
    EXPECT_EQ(names_of(week), expected);
    for (std::size_t i = 0; i < week.size(); ++i) {
        EXPECT_TRUE(fs::exists(testing::from_native(week.path(i)))) << week.path(i);
        EXPECT_EQ(week.file_size(i), fs::file_size(testing::from_native(week.path(i))));
    }

    EXPECT_EQ(older_than(found, std::chrono::seconds(0)).size(), 4u) << "all but the one from the future";
    std::vector<std::string> nine_days;
    for (const std::string& name : expected)
        if (name != "old2.tmp") nine_days.push_back(name);
    EXPECT_EQ(names_of(older_than(found, std::chrono::seconds(9 * 24 * 3600))), nine_days);
    EXPECT_TRUE(older_than(found, std::chrono::seconds(400 * 24 * 3600)).empty());
}

TEST(OlderThan, ComparesWithTheGivenNow) {
    TempTree tree;
    set_age(tree.file("f.tmp"), 0s);
    const FileList found = scan_directory(tree.native_root(), {});
    const auto now = std::chrono::system_clock::now();
    EXPECT_TRUE(older_than(found, std::chrono::seconds(3600), now).empty());
    EXPECT_EQ(older_than(found, std::chrono::seconds(3600), now + 2h).size(), 1u);
}

// Sets the last-modified time of `file` to `seconds` since 1970, however far
// from today (the file-time clock of the standard library reaches only
// 1678 to 2262); false when the file system cannot hold it.
bool set_modified_seconds(const fs::path& file, std::int64_t seconds) {
#ifdef _WIN32
    const HANDLE handle = CreateFileW(file.c_str(), FILE_WRITE_ATTRIBUTES | FILE_READ_ATTRIBUTES, 0, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    const std::uint64_t ticks = static_cast<std::uint64_t>(seconds + 11'644'473'600) * 10'000'000;
    FILETIME time{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    FILETIME read{};
    const bool set =
        SetFileTime(handle, nullptr, nullptr, &time) && GetFileTime(handle, nullptr, nullptr, &read);
    CloseHandle(handle);
    return set && read.dwLowDateTime == time.dwLowDateTime && read.dwHighDateTime == time.dwHighDateTime;
#else
    const struct timespec times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
    struct stat st {};
    return ::utimensat(AT_FDCWD, file.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0 &&
           ::stat(file.c_str(), &st) == 0 && st.st_mtim.tv_sec == seconds;
#endif
}

// 2300-01-01 and 1902-01-01, in seconds since 1970.
constexpr std::int64_t year_2300 = 10'413'792'000;
constexpr std::int64_t year_1902 = -2'145'916'800;

// No age and no date overflows: a file dated after 2262 (beyond 64-bit
// nanoseconds since 1970) is in the future, so recent; an age reaching back
// before any date a file can have leaves every file on disk.
TEST(OlderThan, NoDateOrAgeWrapsRoundIntoThePast) {
    TempTree tree;
    set_age(tree.file("hour-old.tmp"), 1h);
    set_age(tree.file("ten-days-old.tmp"), 10 * 24h);
    if (!set_modified_seconds(tree.file("year-2300.tmp"), year_2300))
        GTEST_SKIP() << "this file system cannot hold the year 2300";
    if (!set_modified_seconds(tree.file("year-1902.tmp"), year_1902))
        GTEST_SKIP() << "this file system cannot hold the year 1902";
    const FileList found = scan_directory(tree.native_root(), {});
    ASSERT_EQ(found.size(), 4u);

    using std::chrono::seconds;
    constexpr std::int64_t day = 24 * 3600;
    const std::vector<std::string> all_but_the_future = {"hour-old.tmp", "ten-days-old.tmp", "year-1902.tmp"};
    const std::vector<std::string> old_ones = {"ten-days-old.tmp", "year-1902.tmp"};
    const std::vector<std::string> ancient = {"year-1902.tmp"};
    const struct {
        seconds age;
        std::vector<std::string> old;
    } cases[] = {
        {seconds(0), all_but_the_future},
        {seconds(-7 * day), all_but_the_future},  // a negative age is none
        {seconds(7 * day), old_ones},
        {seconds(36525 * day), ancient},
        {seconds(200'000 * day), {}},
        {seconds(36'500'000 * day), {}},
        {seconds(3'153'600'000'000), {}},
        {seconds(std::numeric_limits<std::int64_t>::max()), {}},
        {seconds(std::numeric_limits<std::int64_t>::min()), all_but_the_future},
    };
    for (const auto& c : cases) {
        std::vector<std::string> old = names_of(older_than(found, c.age));
        std::sort(old.begin(), old.end());
        EXPECT_EQ(old, c.old) << c.age.count() << " s";
    }
    // Even from the last instant the clock can tell (in 2262), 2300 is ahead.
    std::vector<std::string> at_the_clocks_end =
        names_of(older_than(found, seconds(0), std::chrono::system_clock::time_point::max()));
    std::sort(at_the_clocks_end.begin(), at_the_clocks_end.end());
    EXPECT_EQ(at_the_clocks_end, all_but_the_future);
}

TEST(OlderThan, LeavesOutAFileWhoseTimeCannotBeRead) {
    TempTree tree;
    set_age(tree.file("d/gone.tmp"), 30 * 24h);
    set_age(tree.file("d/stays.tmp"), 30 * 24h);
    set_age(tree.file("e/folder_gone.tmp"), 30 * 24h);
    const FileList found = scan_directory(tree.native_root(), {});
    ASSERT_EQ(found.size(), 3u);
    fs::remove(tree.at("d/gone.tmp"));
    fs::remove_all(tree.at("e"));
    EXPECT_EQ(names_of(older_than(found, std::chrono::seconds(24 * 3600))),
              (std::vector<std::string>{"stays.tmp"}));
}

#ifndef _WIN32
TEST(OlderThan, JudgesALinkByItselfNotItsTarget) {
    TempTree tree;
    const fs::path target = tree.file("target/old.bin");
    set_age(target, 30 * 24h);
    tree.folder("scan");
    ASSERT_TRUE(tree.file_link("scan/link.bin", target));
    const FileList found = scan_directory(tree.native_at("scan"), {});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(older_than(found, std::chrono::seconds(24 * 3600)).empty());
}
#endif

}  // namespace
}  // namespace kestrune
