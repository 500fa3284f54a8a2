/*
 * Checks that FailureList records path, name, size and cause for files taken by index from one or
 * more file lists, and keeps them in the order they were added. The program holding a file is set
 * afterwards, by the position of the failure and not of the file.
 */
#include <gtest/gtest.h>

#include "clean_failure.h"
#include "path_join.h"

namespace kestrune {
namespace {

// Files are numbered in the order they are added, across folders: a.tmp is 0, b.log 1 and c.old 2.
// Folders take no number.
FileList two_folders() {
    FileList list;
    const auto top = list.add_root("root");
    list.add_file(top, "a.tmp", 10);
    const auto sub = list.add_folder(top, "子");
    list.add_file(sub, "b.log", 20);
    list.add_file(sub, "c.old", 30);
    return list;
}

TEST(FailureList, KeepsPathAndCauseOfEachFailureInOrder) {
    const FileList files = two_folders();
    FailureList failures;
    failures.add(files, 2, {FailureReason::in_use, 32});
    failures.add(files, 0, {FailureReason::access_denied, 5});
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures.path(0), join_path(join_path("root", "子"), "c.old"));
    EXPECT_EQ(failures.cause(0), (FailureCause{FailureReason::in_use, 32}));
    EXPECT_EQ(failures.path(1), join_path("root", "a.tmp"));
    EXPECT_EQ(failures.name(1), "a.tmp");
    EXPECT_EQ(failures.file_size(1), 10u);
    EXPECT_EQ(failures.cause(1).reason, FailureReason::access_denied);
}

TEST(FailureList, TakesEntriesFromSeveralSources) {
    const FileList first = two_folders();
    FileList second;
    second.add_file(second.add_root("other"), "x", 1);
    FailureList failures;
    failures.add(first, 1, {});
    failures.add(second, 0, {});
    // Going back to the first list after using the second checks that the folders of the two are
    // not mixed up.
    failures.add(first, 2, {});
    EXPECT_EQ(failures.path(0), join_path(join_path("root", "子"), "b.log"));
    EXPECT_EQ(failures.path(1), join_path("other", "x"));
    EXPECT_EQ(failures.path(2), join_path(join_path("root", "子"), "c.old"));
}

TEST(FailureList, NamesTheHoldingProgramOnlyWhereKnown) {
    const FileList files = two_folders();
    FailureList failures;
    // Every file fails in turn, so failure and file positions coincide here. Below, a second
    // holder for entry 2 replaces the first, and entry 1, never given one, reads as empty.
    for (std::size_t i = 0; i < files.size(); ++i) failures.add(files, i, {FailureReason::in_use, 0});
    failures.set_holder(2, "WINWORD.EXE");
    failures.set_holder(0, "chrome.exe");
    failures.set_holder(2, "wps.exe");
    EXPECT_EQ(failures.holder(0), "chrome.exe");
    EXPECT_EQ(failures.holder(1), "");
    EXPECT_EQ(failures.holder(2), "wps.exe");
}

}  // namespace
}  // namespace kestrune
