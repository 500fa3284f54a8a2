#include <gtest/gtest.h>

#include <stop_token>

#include "catalogue.h"
#include "fake_env.h"
#include "path_join.h"
#include "printers.h"
#include "recording_events.h"
#include "category_scan.h"
#include "scan_worker.h"
#include "temp_tree.h"

namespace kestrune {
namespace {

using testing::RecordedTask;
using testing::TempTree;

// The real catalogue's categories, pointed at fixture folders.
std::vector<Category> fixture_catalogue(const TempTree& tree) {
    std::vector<Category> categories = windows_catalogue(testing::fake_env({}));
    for (Category& category : categories)
        for (std::size_t s = 0; s < category.subcategories.size(); ++s) {
            category.subcategories[s].paths = {tree.native_at(category.key + "/" + std::to_string(s))};
            category.subcategories[s].patterns.clear();
        }
    return categories;
}

TEST(ScanThread, PostsProgressAndResultPerCategoryThenCompletion) {
    TempTree tree;
    tree.file("windows_temp/0/a.tmp", 100);
    tree.file("windows_temp/0/skip.txt", 5);
    tree.file("windows_temp/1/b.LOG", 50);
    tree.file("browser_cache/2/c", 7);
    std::vector<RecordedTask> tasks;
    scan_thread(fixture_catalogue(tree), testing::recording_scan_events(tasks));

    const std::vector<std::pair<std::string, std::string>> expected_order = {
        {"progress", "正在扫描: Windows临时文件..."},
        {"deliver", "windows_temp"},
        {"progress", "正在扫描: Windows更新补丁..."},
        {"deliver", "windows_update"},
        {"progress", "正在扫描: 浏览器缓存..."},
        {"deliver", "browser_cache"},
        {"progress", "正在扫描: 办公系统..."},
        {"deliver", "office_suite"},
        {"progress", "正在扫描: 多媒体软件..."},
        {"deliver", "media_apps"},
        {"progress", "正在扫描: 社交软件..."},
        {"deliver", "social_apps"},
        {"progress", "正在扫描: 其它软件..."},
        {"deliver", "other_software"},
        {"progress", "正在扫描: 回收站..."},
        {"deliver", "recycle_bin"},
        {"complete", ""}};
    ASSERT_EQ(tasks.size(), expected_order.size());
    const int values[] = {0, 12, 25, 37, 50, 62, 75, 87};
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        EXPECT_EQ(tasks[i].kind, expected_order[i].first) << i;
        EXPECT_EQ(tasks[i].text, expected_order[i].second) << i;
        if (tasks[i].kind == "progress") {
            EXPECT_EQ(tasks[i].value, values[i / 2]) << i;
        }
    }

    const RecordedTask& temp = tasks[1];
    EXPECT_EQ(temp.result.count, 2u);
    EXPECT_EQ(temp.result.total_size, 150u);
    EXPECT_EQ(temp.result.files.entries(),
              (std::vector<FileEntry>{{join_path(tree.native_at("windows_temp/0"), "a.tmp"), "a.tmp", 100},
                                      {join_path(tree.native_at("windows_temp/1"), "b.LOG"), "b.LOG", 50}}));
    ASSERT_GE(temp.stats.size(), 2u);
    EXPECT_EQ(std::vector<SubcategoryStat>(temp.stats.begin(), temp.stats.begin() + 2),
              (std::vector<SubcategoryStat>{{"系统临时文件", 100}, {"用户临时文件", 50}}));
    for (std::size_t s = 2; s < temp.stats.size(); ++s)
        EXPECT_EQ(temp.stats[s].size, 0u) << temp.stats[s].name;

    const RecordedTask& browser = tasks[5];
    EXPECT_EQ(browser.result.count, 1u);
    ASSERT_EQ(browser.stats.size(), fixture_catalogue(tree)[2].subcategories.size());
    EXPECT_EQ(browser.stats[2].size, 7u);
    EXPECT_EQ(browser.stats[0].size, 0u);  // a missing folder counts 0

    const RecordedTask& office = tasks[7];
    EXPECT_EQ(office.result.count, 0u);
    EXPECT_EQ(office.stats.size(), 10u);
}

TEST(ScanThread, AStoppedScanDeliversTheCategoriesItFinishedAndSaysSo) {
    TempTree tree;
    tree.file("windows_temp/0/a.tmp", 100);
    tree.file("windows_update/0/b", 50);
    std::vector<RecordedTask> tasks;
    std::stop_source stop;
    ScanEvents events = testing::recording_scan_events(tasks);
    // Held at a known point: the stop comes once the second category has
    // been announced, so it is not delivered though its walk began.
    auto progress = std::move(events.progress);
    events.progress = [&, progress](int value, std::string text) {
        progress(value, std::move(text));
        if (tasks.size() == 3) stop.request_stop();  // the second category has started
    };
    events.stop = stop.get_token();
    scan_thread(fixture_catalogue(tree), std::move(events));

    ASSERT_EQ(tasks.size(), 4u);
    EXPECT_EQ(tasks[0].kind, "progress");
    EXPECT_EQ(tasks[1].kind, "deliver");
    EXPECT_EQ(tasks[1].text, "windows_temp");
    EXPECT_EQ(tasks[1].result.count, 1u);
    EXPECT_EQ(tasks[2].kind, "progress");
    EXPECT_EQ(tasks[3].kind, "complete");
    EXPECT_EQ(tasks[3].value, 1);  // stopped
}

TEST(ScanThread, AFullScanCompletesNotStopped) {
    TempTree tree;
    std::vector<RecordedTask> tasks;
    scan_thread(fixture_catalogue(tree), testing::recording_scan_events(tasks));
    ASSERT_EQ(tasks.back().kind, "complete");
    EXPECT_EQ(tasks.back().value, 0);
}

TEST(ScanCategory, ListsOverlappingFoldersTwice) {
    TempTree tree;
    tree.file("shared/x.tmp", 10);
    Category category = windows_catalogue(testing::fake_env({}))[0];
    category.subcategories.resize(2);
    category.subcategories[0].paths = {tree.native_at("shared")};
    category.subcategories[1].paths = {tree.native_at("missing"), tree.native_at("shared")};
    const CategoryScan scan = scan_category(category);
    EXPECT_EQ(scan.result.count, 2u);
    EXPECT_EQ(scan.result.total_size, 20u);
    EXPECT_EQ(scan.result.files[0], scan.result.files[1]);
    EXPECT_EQ(scan.stats, (std::vector<SubcategoryStat>{{"系统临时文件", 10}, {"用户临时文件", 10}}));
}

}  // namespace
}  // namespace kestrune
