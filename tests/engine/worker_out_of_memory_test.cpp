#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "clean_worker.h"
#include "failing_allocator.h"
#include "recording_events.h"
#include "scan_worker.h"
#include "scanner.h"
#include "temp_tree.h"

namespace kestrune {
namespace {

using testing::FailAllocationsAfter;
using testing::RecordedTask;
using testing::TempTree;

// Memory may run out at any point of a worker's run, its posting included.
// The worker must neither crash nor hang, and its completion must always come
// last, once: the UI's buttons wait for it. (Recording a task allocates
// nothing here, as long as the list has room: a post that cannot be made
// fails inside the worker, as the UI's does.)
class WorkerOutOfMemory : public ::testing::Test {
protected:
    static constexpr std::size_t room = 64;

    static void expect_one_completion_last(const std::vector<RecordedTask>& tasks, long fail_after) {
        ASSERT_FALSE(tasks.empty()) << "no completion, failing after " << fail_after;
        EXPECT_EQ(tasks.back().kind, "complete") << "failing after " << fail_after;
        EXPECT_EQ(std::count_if(tasks.begin(), tasks.end(), [](auto& t) { return t.kind == "complete"; }), 1)
            << "failing after " << fail_after;
    }
};

TEST_F(WorkerOutOfMemory, TheScanDeliversWhatItCouldAndAlwaysCompletes) {
    TempTree tree;
    for (const char* file : {"a/1.tmp", "a/2.tmp", "a/sub/3.tmp", "b/4.tmp", "b/5.tmp"}) tree.file(file, 3);
    const std::vector<Category> categories = {
        {"first",
         "第一类",
         "",
         "",
         "",
         {},
         {{"甲", {tree.native_at("a")}, {}, false}, {"乙", {tree.native_at("b")}, {}, false}}},
        {"second", "第二类", "", "", "", {".tmp"}, {{"丙", {tree.native_at("b")}, {}, false}}},
    };
    std::vector<RecordedTask> tasks;
    tasks.reserve(room);
    scan_thread(categories, testing::recording_scan_events(tasks));
    ASSERT_EQ(tasks.size(), 5u);
    const std::vector<FileEntry> full_first = tasks[1].result.files.entries();

    // The worker's own copies are made before memory runs short.
    const auto scan = [&](long fail_after) {
        tasks.clear();
        std::vector<Category> copy = categories;
        ScanEvents events = testing::recording_scan_events(tasks);
        FailAllocationsAfter failing(fail_after);
        scan_thread(std::move(copy), std::move(events));
        // How many allocations the scan made; none left (-1) means it ran out.
        const long left = testing::allocations_left.load();
        return left < 0 ? fail_after + 1 : LONG_MAX - left;
    };
    const long used = scan(LONG_MAX);
    ASSERT_GT(used, 20);
    std::size_t partial = 0;
    for (long fail_after = 0; fail_after <= used; ++fail_after) {
        scan(fail_after);
        expect_one_completion_last(tasks, fail_after);
        EXPECT_EQ(tasks.back().value, 0) << "a scan short of memory is not a stopped one";
        for (const RecordedTask& task : tasks) {
            if (task.kind != "deliver" || task.text != "first") continue;
            // What it delivers is true, if incomplete: files of the full
            // result, in its order.
            const std::vector<FileEntry> entries = task.result.files.entries();
            ASSERT_LE(entries.size(), full_first.size());
            auto next = full_first.begin();
            for (const FileEntry& entry : entries) {
                next = std::find(next, full_first.end(), entry);
                ASSERT_NE(next, full_first.end()) << entry.path << ", failing after " << fail_after;
                ++next;
            }
            EXPECT_EQ(task.result.count, entries.size());
            if (entries.size() < full_first.size()) ++partial;
        }
    }
    EXPECT_GT(partial, 0u);
}

TEST_F(WorkerOutOfMemory, TheCleanReportsTheFilesDoneSoFarAndAlwaysCompletes) {
    const char* names[] = {"a.tmp", "b.tmp", "sub/c.tmp", "sub/d.tmp", "e.tmp"};
    const auto run = [&](long fail_after, TempTree& tree, std::vector<RecordedTask>& tasks) {
        for (const char* name : names) tree.file(name, 10);
        FileList files = scan_directory(tree.native_root(), {});
        tasks.clear();
        tasks.reserve(room);
        const DriveQuery drive = [] { return std::optional<DriveSpace>(DriveSpace{1, 2}); };
        CleanEvents events = testing::recording_clean_events(tasks, drive);
        FailAllocationsAfter failing(fail_after);
        clean_thread(std::move(files), std::move(events));
        // How many allocations the scan made; none left (-1) means it ran out.
        const long left = testing::allocations_left.load();
        return left < 0 ? fail_after + 1 : LONG_MAX - left;
    };
    long used = 0;
    {
        TempTree tree;
        std::vector<RecordedTask> tasks;
        used = run(LONG_MAX, tree, tasks);
        ASSERT_EQ(tasks.back().outcome.cleaned_count, 5u);
    }
    std::size_t partial = 0;
    for (long fail_after = 0; fail_after <= used + 5; ++fail_after) {
        TempTree tree;
        std::vector<RecordedTask> tasks;
        run(fail_after, tree, tasks);
        expect_one_completion_last(tasks, fail_after);
        const CleanOutcome& outcome = tasks.back().outcome;
        // The counts match what really went.
        std::uint64_t gone = 0;
        for (const char* name : names) gone += tree.exists(name) ? 0u : 1u;
        EXPECT_EQ(outcome.cleaned_count, gone) << "failing after " << fail_after;
        EXPECT_EQ(outcome.cleaned_size, 10 * gone);
        EXPECT_EQ(outcome.failed_count, 0u);
        EXPECT_EQ(outcome.stopped, gone < 5) << "failing after " << fail_after;
        if (gone > 0 && gone < 5) ++partial;
    }
    EXPECT_GT(partial, 0u);
}

}  // namespace
}  // namespace kestrune
