#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "category_scan.h"
#include "clean_plan.h"
#include "older_files.h"
#include "temp_tree.h"

namespace kestrune::cli {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using kestrune::testing::TempTree;

std::vector<FileEntry> entries_of(const CleanPlan& plan) { return plan.files.entries(); }

// The command line's --older-than keeps a result's old files; cleaning all
// of them must be the window's clean of the same files checked in the full
// result: the same files in the same order, the same programs, the same
// count of the user's own files.
TEST(OlderFiles, CleanAsTheWindowDoesTheSameRowsChecked) {
    TempTree tree;
    const auto age = [&](const char* file, std::chrono::hours hours) {
        fs::last_write_time(tree.file(file, 10), fs::file_time_type::clock::now() - hours);
    };
    age("cache/old1", 30 * 24h);
    age("cache/new1", 1h);
    age("received/new2", 2h);
    age("received/sub/old2", 40 * 24h);
    age("logs/old3", 50 * 24h);
    const Category category{"chat",
                            "聊天",
                            "",
                            "",
                            "",
                            {},
                            {{"缓存", {tree.native_at("cache")}, {{"Cache", {"c"}}}, false},
                             {"接收文件", {tree.native_at("received")}, {{"Chat", {"r"}}}, true},
                             {"日志", {tree.native_at("logs")}, {{"Log", {"l"}}}, false}}};
    const CategoryScan scan = scan_category(category);
    ASSERT_EQ(scan.result.count, 5u);
    const auto now = std::chrono::system_clock::now();

    const CategoryResult old = older_files(scan.result, std::chrono::seconds(7 * 24 * 3600), now);
    EXPECT_EQ(old.count, 3u);
    EXPECT_EQ(old.total_size, 30u);
    EXPECT_EQ(old.subcategory_files, (std::vector<std::uint64_t>{1, 1, 1}));
    const CleanPlan command_line = plan_clean({category}, {{&category, &old, {}}});

    const FileList& all = scan.result.files;
    const CleanPlan window = plan_clean(
        {category},
        {{&category, &scan.result, [&](std::size_t row) { return all.name(row).starts_with("old"); }}});
    EXPECT_EQ(entries_of(command_line), entries_of(window));
    EXPECT_EQ(command_line.recycle_bin_folders, window.recycle_bin_folders);
    EXPECT_EQ(command_line.sources.programs, window.sources.programs);
    EXPECT_EQ(command_line.sources.user_file_count, 1u);
    EXPECT_EQ(window.sources.user_file_count, 1u);
    EXPECT_EQ(command_line.sources.user_file_size, window.sources.user_file_size);
    EXPECT_EQ(command_line.sources.programs.size(), 3u);
}

}  // namespace
}  // namespace kestrune::cli
