#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "age_filter.h"
#include "file_filter.h"
#include "os_file_time.h"
#include "parallel_walk.h"
#include "scan_root.h"
#include "stream_walk.h"
#include "temp_tree.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kestrune {
namespace {

namespace fs = std::filesystem;
using testing::TempTree;

// What a walk handed out: each file's path and size, in walk order.
using Found = std::vector<std::pair<std::string, std::uint64_t>>;

Found kept_walk(const std::string& root, const FileFilter& filter, unsigned threads) {
    WalkOptions options;
    options.threads = threads;
    options.entries_before_helper = 0;  // helpers from the first folder on
    const FileList files = walk_directory(root, filter, options);
    Found found;
    for (std::size_t i = 0; i < files.size(); ++i) found.emplace_back(files.path(i), files.file_size(i));
    return found;
}

Found streamed_walk(const std::string& root, const FileFilter& filter, unsigned threads) {
    Found found;
    stream_directory(
        root, filter, [&](std::string_view path, std::uint64_t size) { found.emplace_back(path, size); }, {},
        threads);
    return found;
}

Found files_root(const std::string& folder, const FileFilter& filter) {
    const FileList files = scan_root(ScanRoot{folder, true, "*"}, filter);
    Found found;
    for (std::size_t i = 0; i < files.size(); ++i) found.emplace_back(files.path(i), files.file_size(i));
    return found;
}

// Every walk, the kept one and the streamed one on one thread and on
// several, gives `expected` in the same order.
void expect_every_walk(const std::string& root, const FileFilter& filter, const Found& expected) {
    for (const unsigned threads : {1u, 4u}) {
        EXPECT_EQ(kept_walk(root, filter, threads), expected) << "kept, threads " << threads;
        EXPECT_EQ(streamed_walk(root, filter, threads), expected) << "streamed, threads " << threads;
    }
}

os::FileTime seconds_ago(std::int64_t seconds) {
    return os::file_time_of(std::chrono::system_clock::now() - std::chrono::seconds(seconds));
}

// Sets the entry's own last-modified time, a link's own included.
void set_modified(const fs::path& path, os::FileTime time) {
#ifdef _WIN32
    const HANDLE file =
        CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    const std::int64_t ticks = (time.seconds + 11'644'473'600) * 10'000'000 + time.nanoseconds / 100;
    FILETIME when;
    when.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFF);
    when.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    const bool set = SetFileTime(file, nullptr, &when, &when) != 0;
    CloseHandle(file);
    ASSERT_TRUE(set) << path;
#else
    const struct timespec times[2] = {{time.seconds, static_cast<long>(time.nanoseconds)},
                                      {time.seconds, static_cast<long>(time.nanoseconds)}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
#endif
}

TEST(FileFilter, TakesTheNamesItsSuffixesMatchOrTheRest) {
    struct Case {
        std::vector<std::string> suffixes;
        bool keep_matching;
        const char* name;
        bool taken;
    };
    const Case cases[] = {
        {{".tmp"}, true, "a.TMP", true},
        {{".tmp"}, false, "a.TMP", false},
        {{".tmp"}, true, "a.tmpl", false},
        {{".tmp"}, false, "a.tmpl", true},
        {{".tmp", ".log"}, false, "x.log", false},
        {{}, true, "anything", true},
        {{}, false, "anything", false},  // no suffix matches every name, so the rest is none
    };
    for (const Case& c : cases) {
        FileFilter filter(c.suffixes);
        filter.keep_matching = c.keep_matching;
        EXPECT_EQ(filter.takes_name(c.name), c.taken) << c.name << " keep_matching " << c.keep_matching;
    }
}

TEST(FileFilter, CutoffIsCountedAsTheAgeFilterCountsIt) {
    using std::chrono::system_clock;
    const auto now =
        system_clock::time_point(std::chrono::seconds(1'700'000'000)) + std::chrono::microseconds(250);
    const std::int64_t most = std::numeric_limits<std::int64_t>::max();
    struct Case {
        system_clock::time_point now;
        std::chrono::seconds age;
        std::optional<os::FileTime> cutoff;
    };
    const Case cases[] = {
        {now, std::chrono::hours(24) * 7, os::FileTime{1'700'000'000 - 7 * 86'400, 250'000}},
        {now, std::chrono::seconds(0), os::FileTime{1'700'000'000, 250'000}},
        {now, std::chrono::seconds(-5), os::FileTime{1'700'000'000, 250'000}},  // never after now
        {now, std::chrono::seconds(most), os::FileTime{1'700'000'000 - most, 250'000}},
        // No file system date is older than this.
        {system_clock::time_point::min(), std::chrono::seconds(most), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(modified_cutoff(c.age, c.now), c.cutoff) << c.age.count();
}

TEST(FileFilter, KeepsFilesModifiedAtOrBeforeTheCutoffInEveryWalk) {
    TempTree tree;
    // Windows keeps times in steps of 100 ns: the closest times it can tell apart.
    const os::FileTime cutoff{seconds_ago(7 * 86'400).seconds, 500'000'000};
    const os::FileTime just_before{cutoff.seconds, 499'999'900};
    const os::FileTime just_after{cutoff.seconds, 500'000'100};
    struct Aged {
        const char* name;
        std::uintmax_t size;
        os::FileTime modified;
        bool old;
    };
    const Aged files[] = {
        {"a/month.dat", 3, seconds_ago(30 * 86'400), true},
        {"a/at_cutoff.dat", 4, cutoff, true},
        {"a/just_before.dat", 5, just_before, true},
        {"a/just_after.dat", 6, just_after, false},
        {"a/today.dat", 7, seconds_ago(60), false},
        {"a/future.dat", 8, seconds_ago(-86'400), false},
        {"a/b/deep_old.tmp", 9, seconds_ago(8 * 86'400), true},
        {"a/b/deep_new.tmp", 10, seconds_ago(6 * 86'400), false},
    };
    for (const Aged& file : files) set_modified(tree.file(file.name, file.size), file.modified);

    FileFilter filter;
    filter.modified_by = cutoff;
    const Found all = kept_walk(tree.native_at("a"), FileFilter(), 1);
    ASSERT_EQ(all.size(), std::size(files));
    Found expected;
    for (const auto& [path, size] : all)
        for (const Aged& file : files)
            if (file.old && testing::from_native(path) == tree.at(file.name))
                expected.emplace_back(path, size);
    ASSERT_EQ(expected.size(), 4u);
    expect_every_walk(tree.native_at("a"), filter, expected);

    // A files root decides the same, in name order.
    Found direct;
    for (const char* name : {"a/at_cutoff.dat", "a/just_before.dat", "a/month.dat"})
        for (const auto& entry : expected)
            if (testing::from_native(entry.first) == tree.at(name)) direct.push_back(entry);
    EXPECT_EQ(files_root(tree.native_at("a"), filter), direct);
}

TEST(FileFilter, TheRestOfTheSuffixesByAgeAndKindStreamsAsItKeeps) {
    // Enough entries for the walks' helper threads, old and new, some of
    // them named like the suffix rule.
    TempTree tree;
    const os::FileTime old = seconds_ago(10 * 86'400);
    for (int folder = 0; folder < 12; ++folder) {
        for (int f = 0; f < 100; ++f) {
            std::string name = "t/d";
            name += std::to_string(folder);
            name += f % 10 == 0 ? "/e/" : "/";
            name += std::to_string(f);
            name += f % 4 == 0 ? ".TMP" : ".dat";
            const fs::path path = tree.file(name, static_cast<std::uintmax_t>(f));
            if (f % 3 != 0) set_modified(path, old);
        }
    }
    FileFilter filter({".tmp"});
    filter.keep_matching = false;
    filter.modified_by = seconds_ago(7 * 86'400);
    filter.regular_only = true;
    const Found expected = kept_walk(tree.native_at("t"), filter, 1);
    std::size_t count = 0;
    for (int f = 0; f < 100; ++f) count += f % 4 != 0 && f % 3 != 0;
    ASSERT_EQ(expected.size(), 12 * count);
    expect_every_walk(tree.native_at("t"), filter, expected);
}

#ifndef _WIN32
// A link is never a regular file, a fifo never an old file; a link without
// the kind rule is judged by its own time and sized by its target.
TEST(FileFilter, TakesOnlyRegularFilesWhenAskedJudgingLinksByThemselves) {
    TempTree tree;
    const os::FileTime old = seconds_ago(30 * 86'400);
    const os::FileTime recent = seconds_ago(60);
    set_modified(tree.file("t/old.dat", 5), old);
    set_modified(tree.file("t/new.dat", 6), recent);
    set_modified(tree.file("target/new_target", 7), recent);
    set_modified(tree.file("target/old_target", 8), old);
    ASSERT_TRUE(tree.file_link("t/old_link_to_new", tree.at("target/new_target")));
    set_modified(tree.at("t/old_link_to_new"), old);
    ASSERT_TRUE(tree.file_link("t/new_link_to_old", tree.at("target/old_target")));
    set_modified(tree.at("t/new_link_to_old"), recent);
    ASSERT_TRUE(tree.file_link("t/old_dangling", tree.at("target/missing")));
    set_modified(tree.at("t/old_dangling"), old);
    ASSERT_EQ(::mkfifo(tree.native_at("t/old.fifo").c_str(), 0600), 0);
    set_modified(tree.at("t/old.fifo"), old);

    FileFilter filter;
    filter.modified_by = seconds_ago(7 * 86'400);
    filter.regular_only = true;
    const std::string root = tree.native_at("t");
    expect_every_walk(root, filter, Found{{tree.native_at("t/old.dat"), 5}});
    EXPECT_EQ(files_root(root, filter), (Found{{tree.native_at("t/old.dat"), 5}}));

    filter.regular_only = false;
    Found any_kind = kept_walk(root, filter, 1);
    std::sort(any_kind.begin(), any_kind.end());
    EXPECT_EQ(any_kind, (Found{{tree.native_at("t/old.dat"), 5},
                               {tree.native_at("t/old.fifo"), 0},
                               {tree.native_at("t/old_link_to_new"), 7}}));
    expect_every_walk(root, filter, kept_walk(root, filter, 1));
}

// Each file is judged through its folder's open handle while the folder is
// listed: a parent swapped for a link afterwards, to a folder whose entries
// of the same names are recent, changes nothing.
TEST(FileFilter, JudgesFilesInTheFolderListedNotThroughAPathSwappedLater) {
    TempTree tree;
    const os::FileTime old = seconds_ago(30 * 86'400);
    set_modified(tree.file("t/sub/a.dat", 1), old);
    set_modified(tree.file("t/sub/b.dat", 2), old);
    tree.file("decoy/a.dat", 3);
    ASSERT_EQ(::mkfifo(tree.native_at("decoy/b.dat").c_str(), 0600), 0);
    FileFilter filter;
    filter.modified_by = seconds_ago(7 * 86'400);
    filter.regular_only = true;
    Found found;
    bool swapped = false;
    stream_directory(
        tree.native_at("t"), filter,
        [&](std::string_view path, std::uint64_t size) {
            found.emplace_back(path, size);
            if (swapped) return;
            swapped = true;
            fs::rename(tree.at("t/sub"), tree.at("moved"));
            ASSERT_TRUE(tree.folder_link("t/sub", tree.at("decoy")));
        },
        {}, 1);
    ASSERT_TRUE(swapped);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (Found{{tree.native_at("t/sub/a.dat"), 1}, {tree.native_at("t/sub/b.dat"), 2}}));
}
#endif

}  // namespace
}  // namespace kestrune
