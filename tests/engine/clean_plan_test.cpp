#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "category_scan.h"
#include "clean_plan.h"
#include "clean_worker.h"
#include "path_join.h"
#include "recording_events.h"
#include "recycle_bin.h"
#include "temp_tree.h"

namespace kestrune {
namespace {

using testing::TempTree;

std::vector<std::string> names_of(const FileList& files) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < files.size(); ++i) names.emplace_back(files.name(i));
    return names;
}

std::vector<std::string> program_names(const CheckedSources& sources) {
    std::vector<std::string> names;
    for (const Program& program : sources.programs) names.push_back(program.name);
    return names;
}

// A chat category as the scan finds it: a cache folder of its own, a folder
// of received files, and the cache folder listed a second time by a third
// subcategory (folders of a category may overlap).
struct ChatFixture {
    TempTree tree;
    Category category;
    CategoryScan scan;

    ChatFixture() {
        tree.file("cache/c1", 1);
        tree.file("received/photo.jpg", 100);
        category = Category{"chat",
                            "聊天",
                            "",
                            "",
                            "",
                            {},
                            {{"缓存", {tree.native_at("cache")}, {{"Chat", {"chat"}}}, false},
                             {"接收文件", {tree.native_at("received")}, {{"Chat", {"chat"}}}, true},
                             {"日志", {tree.native_at("cache")}, {{"Log", {"log"}}}, false}}};
        scan = scan_category(category);
    }

    CategorySelection rows(std::vector<std::size_t> checked) const {
        return {&category, &scan.result, [checked](std::size_t row) {
                    return std::find(checked.begin(), checked.end(), row) != checked.end();
                }};
    }
};

struct SourceCase {
    const char* name;
    std::vector<std::size_t> checked;  // rows: c1, photo.jpg, c1
    std::vector<std::string> programs;
    std::uint64_t user_files;
    std::uint64_t user_bytes;
};

void PrintTo(const SourceCase& c, std::ostream* out) { *out << c.name; }

class CheckedSourcesTable : public ::testing::TestWithParam<SourceCase> {};

// Each checked row counts for the subcategory whose files it is among, even
// where two subcategories list the same folder.
TEST_P(CheckedSourcesTable, TraceEachRowToItsSubcategory) {
    const SourceCase& c = GetParam();
    const ChatFixture chat;
    ASSERT_EQ(chat.scan.result.subcategory_files, (std::vector<std::uint64_t>{1, 1, 1}));
    const CheckedSources sources = checked_sources({chat.rows(c.checked)});
    EXPECT_EQ(program_names(sources), c.programs);
    EXPECT_EQ(sources.user_file_count, c.user_files);
    EXPECT_EQ(sources.user_file_size, c.user_bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckedSourcesTable,
    ::testing::Values(SourceCase{"Nothing", {}, {}, 0, 0}, SourceCase{"CacheOnly", {0}, {"Chat"}, 0, 0},
                      SourceCase{"ReceivedFile", {1}, {"Chat"}, 1, 100},
                      SourceCase{"SameFolderUnderAnotherName", {2}, {"Log"}, 0, 0},
                      SourceCase{"Everything", {0, 1, 2}, {"Chat", "Chat", "Log"}, 1, 100}),
    [](const auto& row) { return std::string(row.param.name); });

// A result that does not say which subcategory found what: its checked rows
// count for every subcategory of the category, the user's files included.
TEST(CheckedSources, ARowOfNoKnownSubcategoryCountsForEveryOne) {
    ChatFixture chat;
    chat.scan.result.subcategory_files = {1};  // only the first row is known
    const CheckedSources first = checked_sources({chat.rows({0})});
    EXPECT_EQ(program_names(first), (std::vector<std::string>{"Chat"}));
    EXPECT_EQ(first.user_file_count, 0u);
    const CheckedSources last = checked_sources({chat.rows({2})});
    EXPECT_EQ(program_names(last), (std::vector<std::string>{"Chat", "Chat", "Log"}));
    EXPECT_EQ(last.user_file_count, 1u);
    EXPECT_EQ(last.user_file_size, 1u);
}

TEST(PlanClean, TakesTheCheckedRowsInSelectionThenListOrder) {
    ChatFixture first;
    ChatFixture second;
    std::vector<Category> catalogue = {first.category};
    const CleanPlan plan =
        plan_clean(catalogue, {first.rows({2, 1}), {&second.category, &second.scan.result, {}}});
    EXPECT_EQ(names_of(plan.files), (std::vector<std::string>{"photo.jpg", "c1", "c1", "photo.jpg", "c1"}));
    EXPECT_EQ(plan.files.path(0), join_path(first.tree.native_at("received"), "photo.jpg"));
    EXPECT_EQ(plan.files.path(2), join_path(second.tree.native_at("cache"), "c1"));
    EXPECT_EQ(plan.files.total_size(), 203u);
    EXPECT_EQ(names_of(selected_files({first.rows({2, 1})})), (std::vector<std::string>{"photo.jpg", "c1"}));
    EXPECT_EQ(plan.sources.user_file_count, 2u);
    EXPECT_TRUE(plan.recycle_bin_folders.empty()) << "the catalogue has no recycle bin";
    EXPECT_TRUE(selected_files({first.rows({})}).empty());
}

// What the window and the command line both run: a clean set up by
// plan_clean empties a trashed folder completely, record and folders alike.
TEST(PlanClean, ACleanOfTheRecycleBinLeavesNoEmptiedFolderBehind) {
    TempTree bin;
#ifdef _WIN32
    const std::vector<std::string> roots = {bin.native_root()};
    for (const char* file : {"S/$Idir1", "S/$Rdir1/a.txt", "S/$Rdir1/sub/b.txt"}) bin.file(file);
    const char* gone[] = {"S/$Idir1", "S/$Rdir1"};
    const char* kept = "S";
#else
    const std::vector<std::string> roots = {bin.native_at("files"), bin.native_at("info")};
    for (const char* file : {"files/dir1/a.txt", "files/dir1/sub/b.txt", "info/dir1.trashinfo"})
        bin.file(file);
    const char* gone[] = {"files/dir1", "info/dir1.trashinfo"};
    const char* kept = "files";
#endif
    const std::vector<Category> catalogue = {
        Category{std::string(recycle_bin_key), "回收站", "", "", "", {}, {{"回收站文件", roots, {}, true}}}};
    const CategoryScan scan = scan_category(catalogue[0]);
    ASSERT_EQ(scan.result.count, 3u);
    CleanPlan plan = plan_clean(catalogue, {{&catalogue[0], &scan.result, {}}});
    EXPECT_EQ(plan.recycle_bin_folders, roots);
    EXPECT_EQ(plan.sources.user_file_count, 3u);

    std::vector<testing::RecordedTask> tasks;
    CleanEvents events = testing::recording_clean_events(tasks, [] { return std::optional<DriveSpace>(); });
    events.recycle_bin_folders = std::move(plan.recycle_bin_folders);
    clean_thread(std::move(plan.files), std::move(events));
    EXPECT_EQ(tasks.back().outcome.cleaned_count, 3u);
    for (const char* path : gone) EXPECT_FALSE(bin.exists(path)) << path;
    EXPECT_TRUE(bin.exists(kept));
}

}  // namespace
}  // namespace kestrune
