#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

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
