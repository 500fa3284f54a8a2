#include <gtest/gtest.h>

#include <ostream>
#include <stop_token>
#include <string>
#include <vector>

#include "catalogue.h"
#include "category_scan.h"
#include "clean_worker.h"
#include "fake_env.h"
#include "recording_events.h"
#include "recycle_bin.h"
#include "scanner.h"
#include "temp_tree.h"

#ifndef _WIN32
#include <filesystem>

#include "privilege.h"
#endif

namespace kestrune {
namespace {

using FolderId = FileList::FolderId;
using testing::TempTree;

// A Linux trash as the scan lists it: Trash/files, then Trash/info.
FileList linux_trash() {
    // Rows are numbered as files are added, so a file added or moved here shifts the numbers that
    // the cases and the emptied-folder test rely on.
    FileList files;
    const FolderId items = files.add_root("/home/u/.local/share/Trash/files");
    files.add_file(items, "a.txt", 1);  // row 0
    const FolderId project = files.add_folder(items, "proj");
    files.add_file(project, "y", 1);                             // row 1
    files.add_file(files.add_folder(project, "src"), "x.c", 1);  // row 2
    files.add_file(items, "lonely", 1);                          // row 3, no record
    const FolderId records = files.add_root("/home/u/.local/share/Trash/info");
    // The records come in another order than their items (proj is row 4, a.txt row 5), so pairing
    // by position instead of by name would fail.
    files.add_file(records, "proj.trashinfo", 1);   // row 4
    files.add_file(records, "a.txt.trashinfo", 1);  // row 5
    files.add_file(records, "notes", 1);            // row 6, no record
    return files;
}

// A Windows recycle bin: per user, $R... and $I... of the same name.
FileList windows_bin() {
    FileList files;
    const FolderId bin = files.add_root("C:\\$Recycle.Bin");
    const FolderId user = files.add_folder(bin, "S-1-5-21-1");
    files.add_file(user, "$IAB12.txt", 1);   // row 0
    files.add_file(user, "$RAB12.txt", 1);   // row 1
    // The record of a folder: its partner $RCD34 has no row of its own and stands in the list only
    // through the files below it, rows 4 and 5.
    files.add_file(user, "$ICD34", 1);       // row 2
    files.add_file(user, "desktop.ini", 1);  // row 3
    const FolderId folder_item = files.add_folder(user, "$RCD34");
    files.add_file(folder_item, "g.dat", 1);                           // row 4
    files.add_file(files.add_folder(folder_item, "sub"), "f.dat", 1);  // row 5
    files.add_file(files.add_folder(user, "other"), "z.dat", 1);       // row 6
    const FolderId second_user = files.add_folder(bin, "S-1-5-21-2");
    // The same name as row 0 under another user, so a match by name alone, without the user's
    // folder, would wrongly join rows 0, 1 and 7.
    files.add_file(second_user, "$IAB12.txt", 1);  // row 7: another user's item
    return files;
}

// One question to RecycleItems: `row` is the row asked about, and `rows` the whole group expected
// back, in ascending order and with `row` itself in it.
struct PairCase {
    const char* name;
    PathStyle style;
    std::size_t row;
    std::vector<std::size_t> rows;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const PairCase& c, std::ostream* out) { *out << c.name; }

class RecyclePairs : public ::testing::TestWithParam<PairCase> {};

// An item's file, every file of a trashed folder, and its record go together.
TEST_P(RecyclePairs, GroupTheRowsOfOneTrashedItem) {
    const PairCase& c = GetParam();
    // The style picks both the list and the rules used to read it, so the two cannot disagree.
    const FileList files = c.style == PathStyle::posix ? linux_trash() : windows_bin();
    EXPECT_EQ(RecycleItems(files, c.style).rows_with(c.row), c.rows);
}

// For example, LinuxFolderItem asks about row 2, proj/src/x.c. Its item is the top folder proj,
// which also holds row 1, and its record proj.trashinfo is row 4, hence {1, 2, 4}. Asking from the
// record, row 4, must give the same group. The names become test names, so they must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RecyclePairs,
                         ::testing::Values(PairCase{"LinuxFileAndRecord", PathStyle::posix, 0, {0, 5}},
                                           PairCase{"LinuxRecordAndFile", PathStyle::posix, 5, {0, 5}},
                                           PairCase{"LinuxFolderItem", PathStyle::posix, 2, {1, 2, 4}},
                                           PairCase{"LinuxFolderRecord", PathStyle::posix, 4, {1, 2, 4}},
                                           PairCase{"LinuxFileWithoutRecord", PathStyle::posix, 3, {3}},
                                           PairCase{"LinuxStrayInInfo", PathStyle::posix, 6, {6}},
                                           PairCase{"WindowsRecordAndFile", PathStyle::windows, 0, {0, 1}},
                                           PairCase{"WindowsFolderItem", PathStyle::windows, 5, {2, 4, 5}},
                                           PairCase{"WindowsNotAnItem", PathStyle::windows, 3, {3}},
                                           PairCase{"WindowsOtherFolder", PathStyle::windows, 6, {6}},
                                           PairCase{"WindowsOtherUser", PathStyle::windows, 7, {7}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(EmptiedItemFolders, AreTheFoldersOfTrashedItemsDeepestFirst) {
    const FileList trash = linux_trash();
    const std::vector<std::string> linux_bins = {"/home/u/.local/share/Trash/files",
                                                 "/home/u/.local/share/Trash/info"};
    // One flag per row of the list, true where the clean removed the file.
    std::vector<bool> removed(trash.size(), true);
    std::vector<std::string> names;
    for (const FolderId folder : emptied_item_folders(trash, removed, linux_bins, PathStyle::posix))
        names.emplace_back(trash.folder_name(folder));
    // src comes before proj because a folder can only be removed once the folders inside it are
    // gone. The two roots lost files as well, yet are not named.
    EXPECT_EQ(names, (std::vector<std::string>{"src", "proj"}));
    // Outside the recycle bin's folders, none.
    EXPECT_TRUE(emptied_item_folders(trash, removed, {"/elsewhere"}, PathStyle::posix).empty());
    // Only folders that held a removed file.
    removed.assign(trash.size(), false);
    // Row 1 is proj/y, which lies directly in proj; src holds only row 2, which stays, so one
    // folder is left.
    removed[1] = true;
    EXPECT_EQ(emptied_item_folders(trash, removed, linux_bins, PathStyle::posix).size(), 1u);

    const FileList bin = windows_bin();
    // Sets the length anew as well as the flags: this list has eight rows, the one before seven.
    removed.assign(bin.size(), true);
    names.clear();
    for (const FolderId folder : emptied_item_folders(bin, removed, {"C:\\$Recycle.Bin"}, PathStyle::windows))
        names.emplace_back(bin.folder_name(folder));
    EXPECT_EQ(names, (std::vector<std::string>{"sub", "$RCD34"}));  // never a user's folder, nor "other"
}

std::string printed(const std::vector<TrashRecord>& records) {
    std::string text;
    for (const TrashRecord& record : records)
        text += std::to_string(record.row) + ":" + record.items_root + "|" + record.items_folder + "|" +
                record.item_name + " ";
    return text;
}

TEST(TrashRecords, AreTheRecordRowsWithTheirItemsPlaces) {
    const std::vector<std::string> linux_bins = {"/home/u/.local/share/Trash/files",
                                                 "/home/u/.local/share/Trash/info"};
    EXPECT_EQ(printed(trash_records(linux_trash(), linux_bins, PathStyle::posix)),
              "4:/home/u/.local/share/Trash/files||proj 5:/home/u/.local/share/Trash/files||a.txt ");
    // A user's folder by its name in the recycle bin: it is reached from there.
    EXPECT_EQ(printed(trash_records(windows_bin(), {"C:\\$Recycle.Bin"}, PathStyle::windows)),
              "0:C:\\$Recycle.Bin|S-1-5-21-1|$RAB12.txt 2:C:\\$Recycle.Bin|S-1-5-21-1|$RCD34 "
              "7:C:\\$Recycle.Bin|S-1-5-21-2|$RAB12.txt ");
    // Outside the recycle bin's folders, none.
    EXPECT_TRUE(trash_records(linux_trash(), {"/elsewhere"}, PathStyle::posix).empty());
    EXPECT_TRUE(trash_records(windows_bin(), {"D:\\$Recycle.Bin"}, PathStyle::windows).empty());
}

// What a clean of the recycle bin holds back: the records, for after the
// rest; the folders of trashed items, once a file in them went.
TEST(RecycleBinBookkeeping, HoldsBackTheRecordsAndTheEmptiedFolders) {
    const FileList trash = linux_trash();
    const auto emptied = [&](const RecycleBinBookkeeping& bookkeeping) {
        std::vector<std::string> names;
        bookkeeping.remove_emptied_folders(
            [&](FolderId folder) { names.emplace_back(trash.folder_name(folder)); });
        return names;
    };
    const auto record_rows = [](const RecycleBinBookkeeping& bookkeeping) {
        std::vector<std::size_t> rows;
        for (const RecycleBinBookkeeping::Record& record : bookkeeping.records()) rows.push_back(record.row);
        return rows;
    };

    RecycleBinBookkeeping bookkeeping(
        trash, {"/home/u/.local/share/Trash/files", "/home/u/.local/share/Trash/info"}, PathStyle::posix);
    for (std::size_t row = 0; row < trash.size(); ++row)
        EXPECT_EQ(bookkeeping.is_record(row), row == 4 || row == 5) << row;
    EXPECT_TRUE(emptied(bookkeeping).empty());
    bookkeeping.removed(1);
    EXPECT_EQ(emptied(bookkeeping), std::vector<std::string>{"proj"});
    bookkeeping.removed(2);
    EXPECT_EQ(emptied(bookkeeping), (std::vector<std::string>{"src", "proj"}));
    EXPECT_EQ(record_rows(bookkeeping), (std::vector<std::size_t>{4, 5}));

    // Without the recycle bin's folders, a clean of other files: nothing held back.
    RecycleBinBookkeeping none(trash, {}, PathStyle::posix);
    none.removed(1);
    none.removed(2);
    for (std::size_t row = 0; row < trash.size(); ++row) EXPECT_FALSE(none.is_record(row)) << row;
    EXPECT_TRUE(emptied(none).empty());
    EXPECT_TRUE(record_rows(none).empty());
}

// A clean of the recycle bin category's files (all but those named
// `unchecked`), after `late` files came into it; stopped, when `stop_at` is
// given, while that entry is announced.
struct TrashClean {
    std::vector<testing::RecordedTask> tasks;
    FileList checked;
};

TrashClean clean_trash(TempTree& bin, const std::vector<std::string>& roots, std::string_view unchecked,
                       const std::vector<const char*>& late, std::size_t stop_at = 0) {
    const Category category{std::string(recycle_bin_key),     "回收站", "", "", "", {},
                            {{"回收站文件", roots, {}, true}}};
    const FileList listed = scan_category(category).result.files;
    TrashClean clean;
    clean.checked.append_if(listed, [&](std::size_t i) { return listed.name(i) != unchecked; });
    for (const char* file : late) bin.file(file);
    std::stop_source stop;
    CleanEvents events =
        testing::recording_clean_events(clean.tasks, [] { return std::optional<DriveSpace>(); });
    auto progress = std::move(events.progress);
    events.progress = [&, progress](int value, std::string text) {
        if (clean.tasks.size() + 1 == stop_at) stop.request_stop();
        progress(value, std::move(text));
    };
    events.stop = stop.get_token();
    events.recycle_bin_folders = recycle_bin_folders({category});
    clean_thread(clean.checked, std::move(events));
    return clean;
}

// A record goes only once its item is gone: an item that stays (a link
// inside, a file that came after the scan, a file left unchecked, an empty
// folder that has no file to check) keeps its record, so that the trash
// still shows it and can restore it. A record without an item goes.
TEST(RecycleBinClean, KeepsTheRecordOfEveryItemThatStays) {
    TempTree bin;
    TempTree outside;
    outside.file("precious/keep.txt");
#ifdef _WIN32
    const std::vector<std::string> roots = {bin.native_root()};
    // "$iLC" and "$rLC": a pair in other case is a pair all the same.
    for (const char* file :
         {"S/$IAB.txt", "S/$RAB.txt", "S/$ICD", "S/$RCD/g.dat", "S/$RCD/sub/f.dat", "S/$IGR", "S/$RGR/g.dat",
          "S/$IUN.txt", "S/$RUN.txt", "S/$IOR.txt", "S/$IEM", "S/$iLC", "S/$rLC/g.dat"})
        bin.file(file);
    bin.folder("S/$REM");
    const char* unchecked = "$RUN.txt";
    const std::vector<const char*> late = {"S/$RGR/late.dat", "S/$rLC/late.dat"};
    const char* gone[] = {"S/$IAB.txt",   "S/$RAB.txt", "S/$ICD",      "S/$RCD",
                          "S/$RGR/g.dat", "S/$IOR.txt", "S/$rLC/g.dat"};
    const char* kept[] = {"S/$IGR", "S/$RGR/late.dat", "S/$IUN.txt", "S/$RUN.txt",
                          "S/$IEM", "S/$REM",          "S/$iLC",     "S/$rLC/late.dat"};
    const std::size_t cleaned_files = 8;
#else
    const std::vector<std::string> roots = {bin.native_at("files"), bin.native_at("info")};
    for (const char* file : {"files/a.txt", "info/a.txt.trashinfo", "files/proj/y", "files/proj/src/x.c",
                             "info/proj.trashinfo", "files/linked/j", "info/linked.trashinfo",
                             "files/grown/g", "info/grown.trashinfo", "files/unchecked.txt",
                             "info/unchecked.txt.trashinfo", "info/orphan.trashinfo", "info/empty.trashinfo"})
        bin.file(file);
    bin.folder("files/linked/sub");
    ASSERT_TRUE(bin.folder_link("files/linked/sub/link", outside.at("precious")));
    bin.folder("files/empty");
    const char* unchecked = "unchecked.txt";
    const std::vector<const char*> late = {"files/grown/late.txt"};
    const char* gone[] = {"files/a.txt",          "info/a.txt.trashinfo", "files/proj",
                          "info/proj.trashinfo",  "files/linked/j",       "files/grown/g",
                          "info/orphan.trashinfo"};
    const char* kept[] = {"info/linked.trashinfo", "files/linked/sub/link", "info/grown.trashinfo",
                          "files/grown/late.txt",  "files/unchecked.txt",   "info/unchecked.txt.trashinfo",
                          "files/empty",           "info/empty.trashinfo"};
    const std::size_t cleaned_files = 8;
#endif
    const TrashClean clean = clean_trash(bin, roots, unchecked, late);
    const CleanOutcome& outcome = clean.tasks.back().outcome;
    EXPECT_EQ(outcome.failed_count, 0u);
    // Kept records are counted neither cleaned nor failed.
    EXPECT_EQ(outcome.cleaned_count, cleaned_files);
    for (const char* path : gone) EXPECT_FALSE(bin.exists(path)) << path;
    for (const char* path : kept) EXPECT_TRUE(bin.exists(path)) << path;
    EXPECT_TRUE(outside.exists("precious/keep.txt"));
    // Every checked entry is reported once, records last, up to 100 percent.
    ASSERT_EQ(clean.tasks.size(), clean.checked.size() + 1);
    EXPECT_EQ(clean.tasks[clean.checked.size() - 1].value, 100);
}

// A clean stopped part-way still removes the folder of an item it emptied,
// and deletes no record: records come after every item.
TEST(RecycleBinClean, StoppedDeletesNoRecord) {
    TempTree bin;
#ifdef _WIN32
    const std::vector<std::string> roots = {bin.native_root()};
    for (const char* file : {"S/$IA", "S/$RA/x", "S/$IB", "S/$RB/y"}) bin.file(file);
    const char* records[] = {"S/$IA", "S/$IB"};
    const std::string items = "S/$R";
#else
    const std::vector<std::string> roots = {bin.native_at("files"), bin.native_at("info")};
    for (const char* file : {"files/A/x", "info/A.trashinfo", "files/B/y", "info/B.trashinfo"})
        bin.file(file);
    const char* records[] = {"info/A.trashinfo", "info/B.trashinfo"};
    const std::string items = "files/";
#endif
    const TrashClean clean = clean_trash(bin, roots, "", {}, 1);
    const CleanOutcome& outcome = clean.tasks.back().outcome;
    EXPECT_TRUE(outcome.stopped);
    EXPECT_EQ(outcome.cleaned_count, 1u);
    // The item whose file was announced first went whole; the other stays.
    char first = 0;
    for (std::size_t i = 0; i < clean.checked.size() && first == 0; ++i)
        if (clean.checked.name(i) == "x" || clean.checked.name(i) == "y")
            first = clean.checked.name(i) == "x" ? 'A' : 'B';
    const char other = first == 'A' ? 'B' : 'A';
    EXPECT_FALSE(bin.exists(items + first));
    EXPECT_TRUE(bin.exists(items + other));
    for (const char* record : records) EXPECT_TRUE(bin.exists(record)) << record;
}

#ifndef _WIN32
// A file of a trashed folder that refuses deletion keeps the folder, and the
// folder keeps its record.
TEST(UnprivilegedRecycleBinClean, KeepsTheRecordOfAnItemWithAFileThatRefuses) {
    KESTRUNE_REQUIRE_UNPRIVILEGED();
    TempTree bin;
    for (const char* file :
         {"files/locked/k", "info/locked.trashinfo", "files/free/f", "info/free.trashinfo"})
        bin.file(file);
    const std::vector<std::string> roots = {bin.native_at("files"), bin.native_at("info")};
    namespace fs = std::filesystem;
    fs::permissions(bin.at("files/locked"), fs::perms::owner_read | fs::perms::owner_exec);
    const TrashClean clean = clean_trash(bin, roots, "", {});
    fs::permissions(bin.at("files/locked"), fs::perms::owner_all);
    EXPECT_EQ(clean.tasks.back().outcome.failed_count, 1u);
    EXPECT_EQ(clean.tasks.back().outcome.cleaned_count, 2u);
    EXPECT_TRUE(bin.exists("files/locked/k"));
    EXPECT_TRUE(bin.exists("info/locked.trashinfo"));
    EXPECT_FALSE(bin.exists("files/free"));
    EXPECT_FALSE(bin.exists("info/free.trashinfo"));
}
#endif

// Whether an item is gone is read from the user's folder as the walk reached
// it, from the recycle bin's own: a user's folder swapped for a link after
// the scan is never listed through the link, and its items count as there.
TEST(ItemsGone, ReadsTheUsersFolderFromTheRecycleBinNeverThroughALink) {
    TempTree bin;
    TempTree elsewhere;
    elsewhere.folder("empty");
    bin.file("kept/$RA.txt");
    bin.folder("emptied");
    struct Case {
        const char* folder;
        bool gone;
    };
    std::vector<Case> cases = {{"kept", false}, {"emptied", true}, {"missing", true}};
    if (bin.folder_link("swapped", elsewhere.at("empty"))) cases.push_back({"swapped", false});
    std::vector<TrashRecord> records;
    for (const Case& c : cases) records.push_back(TrashRecord{0, bin.native_root(), c.folder, "$RA.txt"});
    const std::vector<bool> gone = items_gone(records);
    ASSERT_EQ(gone.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(gone[i], cases[i].gone) << cases[i].folder;
}

TEST(RecycleBinFolders, AreTheRecycleBinCategorysFolders) {
    const std::vector<Category> categories = linux_catalogue(testing::fake_env({{"HOME", "/home/u"}}));
    EXPECT_EQ(recycle_bin_folders(categories), (std::vector<std::string>{"/home/u/.local/share/Trash/files",
                                                                         "/home/u/.local/share/Trash/info"}));
}

// After a clean of the recycle bin, a trashed folder whose files all went is
// gone too, with the empty folders inside it; folders still holding
// something (even deep inside), links, and folders outside a trashed item
// stay.
TEST(RecycleBinClean, RemovesTheFoldersOfTrashedItemsItEmptied) {
    TempTree bin;
    TempTree outside;
    // Where the links of the POSIX branch lead; it must outlive the clean, which shows that no
    // link was followed.
    outside.file("precious/keep.txt");
#ifdef _WIN32
    const std::vector<std::string> roots = {bin.native_root()};
    for (const char* file :
         {"S/$IAB12.txt", "S/$RAB12.txt", "S/$ICD34", "S/$RCD34/g.dat", "S/$RCD34/sub/f.dat",
          "S/$REF56/keep/h.dat", "S/$REF56/i.dat", "S/$RGH78/j.dat", "S/other/z.dat"})
        bin.file(file);
    // Empty folders inside a trashed folder go with it. One with a file to
    // keep deep inside stays whole. (Wine makes no links.)
    bin.folder("S/$RCD34/empty/deeper");
    bin.folder("S/$RCD34/sub/empty");
    bin.file("S/$RGH78/sub/deep/h.dat");
    // Empty, yet expected to stay: h.dat keeps the whole of $RGH78 in place, and nothing inside is
    // cleared piecemeal.
    bin.folder("S/$RGH78/sub/empty");
    const char* unchecked_name = "h.dat";
    const char* gone[] = {"S/$RCD34", "S/$RCD34/sub", "S/$REF56/i.dat", "S/$RGH78/j.dat"};
    // S/other loses its only file and still stays, since its name is not that of a trashed item.
    const char* kept[] = {"S", "S/$REF56/keep/h.dat", "S/$RGH78/sub/deep/h.dat", "S/$RGH78/sub/empty",
                          "S/other"};
#else
    const std::vector<std::string> roots = {bin.native_at("files"), bin.native_at("info")};
    for (const char* file :
         {"files/a.txt", "files/proj/y", "files/proj/src/x.c", "files/half/keep/h", "files/half/i",
          "files/linked/j", "files/deep/k", "info/a.txt.trashinfo", "info/proj.trashinfo",
          "info/half.trashinfo", "info/linked.trashinfo", "info/deep.trashinfo"})
        bin.file(file);
    // Empty folders inside a trashed folder go with it. One with a link or a
    // file to keep deep inside stays whole.
    bin.folder("files/proj/build/obj");
    bin.folder("files/proj/src/empty");
    ASSERT_TRUE(bin.folder_link("files/half/keep/link", outside.at("precious")));
    // Once j is deleted, no file is left under files/linked, only an empty folder and a link. The
    // list of files shows neither, so only a look at the disk can tell that the folder must stay.
    bin.folder("files/linked/sub/empty");
    ASSERT_TRUE(bin.folder_link("files/linked/sub/link", outside.at("precious")));
    bin.file("files/deep/sub/deeper/h");
    bin.folder("files/deep/sub/empty");
    const char* unchecked_name = "h";
    const char* gone[] = {"files/proj", "files/half/i", "files/linked/j", "files/deep/k"};
    // info loses all five of its records and must still be there, as must the root beside it.
    const char* kept[] = {"files",
                          "info",
                          "files/half/keep/h",
                          "files/linked/sub/empty",
                          "files/linked/sub/link",
                          "files/deep/sub/deeper/h",
                          "files/deep/sub/empty"};
#endif
    // One category serves both the scan and recycle_bin_folders, so the files listed and the
    // folders that may be cleared come from the same roots.
    const Category category{std::string(recycle_bin_key),     "回收站", "", "", "", {},
                            {{"回收站文件", roots, {}, true}}};
    FileList listed = scan_category(category).result.files;
    FileList checked;
    // Leaves out the files a user would not have ticked; the clean gets only `checked` and is
    // never told of them.
    checked.append_if(listed, [&](std::size_t i) { return listed.name(i) != unchecked_name; });
    // Guards the set-up: on either platform exactly two files bear the unchecked name. If the scan
    // missed them, the checks on kept folders would prove less.
    ASSERT_EQ(checked.size() + 2, listed.size());

    std::vector<testing::RecordedTask> tasks;
    CleanEvents events = testing::recording_clean_events(tasks, [] { return std::optional<DriveSpace>(); });
    // Has to be set before the events are moved into clean_thread.
    events.recycle_bin_folders = recycle_bin_folders({category});
    clean_thread(checked, std::move(events));
    // The last task recorded is the completion, which carries the outcome. Folders left in place
    // because something is still in them do not count as failures.
    EXPECT_EQ(tasks.back().outcome.failed_count, 0u);
    for (const char* folder : gone) EXPECT_FALSE(bin.exists(folder)) << folder;
    for (const char* folder : kept) EXPECT_TRUE(bin.exists(folder)) << folder;
    EXPECT_TRUE(outside.exists("precious/keep.txt"));
}

// Other categories never remove a folder.
TEST(RecycleBinClean, LeavesTheFoldersOfOtherCategories) {
    TempTree tree;
    tree.file("files/proj/y");
    // The same path below another root: proj is emptied here too, but lies outside the folder
    // named as the recycle bin.
    tree.file("cache/proj/y");
    std::vector<testing::RecordedTask> tasks;
    CleanEvents events = testing::recording_clean_events(tasks, [] { return std::optional<DriveSpace>(); });
    events.recycle_bin_folders = {tree.native_at("files")};
    clean_thread(scan_directory(tree.native_at("cache"), {}), std::move(events));
    // Shows that the file really went, without which the folder's survival would mean nothing.
    EXPECT_EQ(tasks.back().outcome.cleaned_count, 1u);
    EXPECT_TRUE(tree.exists("cache/proj"));
}

}  // namespace
}  // namespace kestrune

namespace kestrune {
namespace {

// A Windows $I record: version, size, deletion time, then the path.
std::string windows_record(std::uint64_t version, std::u16string_view path) {
    std::string bytes;
    const auto put = [&](std::uint64_t value, int width) {
        for (int i = 0; i < width; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    put(version, 8);
    put(1234, 8);
    put(0x01D9000000000000, 8);
    if (version == 2) put(path.size() + 1, 4);
    for (const char16_t unit : path) put(unit, 2);
    put(0, 2);
    if (version == 1)
        while (bytes.size() < 24 + 520) bytes += '\0';
    return bytes;
}

TEST(RecordOriginalPath, ReadsBothRecordFormats) {
    const std::u16string path = u"C:\\Users\\李\\文档\\报告 2024.docx";
    const std::string expected = "C:\\Users\\李\\文档\\报告 2024.docx";
    EXPECT_EQ(record_original_path(windows_record(1, path), PathStyle::windows), expected);
    EXPECT_EQ(record_original_path(windows_record(2, path), PathStyle::windows), expected);
    EXPECT_EQ(record_original_path(windows_record(3, path), PathStyle::windows), std::nullopt);
    EXPECT_EQ(record_original_path("short", PathStyle::windows), std::nullopt);
    EXPECT_EQ(record_original_path("[Trash Info]\nPath=/home/u/My%20Files/%E6%8A%A5%E5%91%8A.txt\r\n"
                                   "DeletionDate=2024-01-02T03:04:05\n",
                                   PathStyle::posix),
              "/home/u/My Files/报告.txt");
    EXPECT_EQ(record_original_path("[Trash Info]\nDeletionDate=2024-01-02T03:04:05\n", PathStyle::posix),
              std::nullopt);
}

}  // namespace
}  // namespace kestrune
