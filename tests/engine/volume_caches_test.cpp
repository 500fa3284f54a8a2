// The windows_cleanup category apart from Windows: its rows are handlers,
// which a clean hands to the handlers and never deletes as files.
#include <gtest/gtest.h>

#include "clean_plan.h"
#include "recording_events.h"
#include "scan_worker.h"
#include "volume_caches.h"

namespace kestrune {
namespace {

CleanupHandler handler(const std::string& key) {
    // Appended rather than added to a literal: GCC 12 at -O3 warns wrongly
    // about the latter.
    std::string path(volume_caches_key);
    path += '\\';
    path += key;
    std::string name = "名称 ";
    name += key;
    return {path, key, name, "说明", "{clsid}"};
}

TEST(CleanupCategory, HasOneSubcategoryWithoutFoldersPerHandler) {
    const Category category =
        windows_cleanup_category({handler("Update Cleanup"), handler("Previous Installations")});
    EXPECT_EQ(category.key, windows_cleanup_key);
    EXPECT_EQ(category.name, "Windows自带清理");
    ASSERT_EQ(category.subcategories.size(), 2u);
    EXPECT_EQ(category.subcategories[1].name, "名称 Previous Installations");
    EXPECT_EQ(category.subcategories[1].cleanup_handler,
              std::string(volume_caches_key) + "\\Previous Installations");
    EXPECT_TRUE(category.subcategories[1].paths.empty());
    EXPECT_TRUE(category.subcategories[1].patterns.empty());
}

TEST(CleanupCategory, NamesEveryCountedElsewhereHandlerWithItsReason) {
    for (const auto& [key, reason] : handlers_counted_elsewhere()) {
        EXPECT_FALSE(key.empty());
        EXPECT_FALSE(reason.empty()) << key;
    }
    const auto& list = handlers_counted_elsewhere();
    for (std::string_view key : {"Temporary Files", "Thumbnail Cache", "Recycle Bin",
                                 "Delivery Optimization Files", "D3D Shader Cache", "DownloadsFolder"})
        EXPECT_TRUE(std::any_of(list.begin(), list.end(), [&](const auto& h) { return h.key == key; }))
            << key;
}

// Rows as a scan of the category leaves them: one per handler, path its key.
CategoryResult result_of(const std::vector<HandlerRow>& rows) {
    CategoryResult result;
    const FileList::FolderId root = result.files.add_root(volume_caches_key);
    for (const HandlerRow& row : rows) {
        result.files.add_file(root, row.handler.key, row.size);
        result.subcategory_files.push_back(1);
        ++result.count;
    }
    result.handlers = rows;
    return result;
}

TEST(CleanupCategory, ACleanPurgesTheCheckedSizedHandlersAndDeletesNoFileOfIt) {
    const std::vector<HandlerRow> rows = {
        {handler("a"), EstimateState::sized, 100}, {handler("b"), EstimateState::failed, 0, 0x80004005},
        {handler("c"), EstimateState::nothing, 0}, {handler("d"), EstimateState::timed_out},
        {handler("e"), EstimateState::sized, 7},   {handler("f"), EstimateState::needs_admin},
    };
    std::vector<CleanupHandler> handlers;
    for (const HandlerRow& row : rows) handlers.push_back(row.handler);
    const Category category = windows_cleanup_category(handlers);
    const CategoryResult result = result_of(rows);
    const std::vector<bool> checked = {true, true, true, true, false, true};
    const CleanPlan plan =
        plan_clean({category}, {{&category, &result, [&](std::size_t row) { return checked[row]; }}});
    EXPECT_TRUE(plan.files.empty());
    EXPECT_EQ(plan.sources.user_file_count, 0u);
    ASSERT_EQ(plan.handlers.size(), 2u);
    EXPECT_EQ(plan.handlers[0].key, "a");
    EXPECT_EQ(plan.handlers[1].key, "c");
    // With no row marks (the command line), every handler that told its size.
    const CleanPlan all = plan_clean({category}, {{&category, &result, {}}});
    ASSERT_EQ(all.handlers.size(), 3u);
    EXPECT_EQ(all.handlers[2].key, "e");
}

TEST(CleanupCategory, TextsForRowsAndOutcomes) {
    struct Case {
        EstimateState state;
        const char* note;
    };
    for (const Case& c :
         {Case{EstimateState::sized, ""}, Case{EstimateState::nothing, ""},
          Case{EstimateState::failed, "无法估算"}, Case{EstimateState::needs_admin, "无法估算"},
          Case{EstimateState::timed_out, "无法估算"}, Case{EstimateState::stopped, "未估算"}})
        EXPECT_EQ(estimate_note(HandlerRow{handler("x"), c.state}), c.note);
    EXPECT_EQ(purge_text({handler("x"), PurgeState::purged}), "已完成");
    EXPECT_EQ(purge_text({handler("x"), PurgeState::failed, 0, 0x80070005}), "失败 (0x80070005)");
    EXPECT_EQ(purge_text({handler("x"), PurgeState::failed}), "失败");
    EXPECT_EQ(purge_text({handler("x"), PurgeState::stopped}), "已停止");
    EXPECT_EQ(purge_text({handler("x"), PurgeState::left_behind}), "已停止 (仍在后台运行)");
}

#ifndef _WIN32
// Off Windows every handler fails: the worker still asks each in turn.
TEST(CleanupCategory, TheScanWorkerTellsEachHandlerItAsksWithinItsCategorysShare) {
    Category other{"other", "其他", "", "", "", {}, {{"空", {"/nonexistent-kestrune-folder"}, {}}}};
    std::vector<testing::RecordedTask> tasks;
    scan_thread({other, windows_cleanup_category({handler("a"), handler("b")})},
                testing::recording_scan_events(tasks));
    std::vector<std::pair<int, std::string>> progress;
    for (const auto& task : tasks)
        if (task.kind == "progress") progress.emplace_back(task.value, task.text);
    EXPECT_EQ(progress, (std::vector<std::pair<int, std::string>>{{0, "正在扫描: 其他..."},
                                                                  {50, "正在扫描: Windows自带清理..."},
                                                                  {50, "正在估算: 名称 a..."},
                                                                  {75, "正在估算: 名称 b..."}}));
    ASSERT_EQ(tasks.size(), 7u);
    const CategoryResult& result = tasks[5].result;
    EXPECT_EQ(tasks[5].text, windows_cleanup_key);
    ASSERT_EQ(result.handlers.size(), 2u);
    EXPECT_EQ(result.files.size(), 2u);
    EXPECT_EQ(result.files.name(1), "b");  // below its key's parent, joined as the platform joins
    EXPECT_EQ(result.total_size, 0u);
    EXPECT_FALSE(result.handlers[0].checkable());
}

TEST(CleanupCategory, OffWindowsNothingIsRegisteredAndNothingRuns) {
    EXPECT_TRUE(registered_cleanup_handlers().empty());
    const auto rows = estimate_cleanup_handlers({handler("a")});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(rows[0].checkable());
    EXPECT_EQ(purge_cleanup_handlers({handler("a")})[0].state, PurgeState::failed);
}
#endif

}  // namespace
}  // namespace kestrune
