// The crash-report databases and the downloaded updates that programs leave
// in their application-data folders, found by their layout in the same
// search that finds the caches of programs built on Chromium.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "category_scan.h"
#include "folder_pattern.h"
#include "leftover_search.h"
#include "scan_root.h"
#include "found_paths.h"
#include "temp_tree.h"

namespace kestrune {
namespace {

using testing::TempTree;

void write_text(TempTree& tree, const std::string& relative, const std::string& text) {
    tree.file(relative, 0);
    std::ofstream(tree.at(relative), std::ios::binary) << text;
}

// The settings' magic ('CPds', little-endian) and version 1, then the rest of the record.
std::string settings_record() {
    std::string record(40, '\0');
    record.replace(0, 5, "sdPC\x01");
    return record;
}
const std::string crash_settings = settings_record();

// A database as the crash handler keeps it on Windows (reports, with the
// list of reports beside) or on Linux (new, pending, completed).
void windows_database(TempTree& tree, const std::string& folder) {
    write_text(tree, folder + "/settings.dat", crash_settings);
    tree.file(folder + "/metadata", 40);
    tree.file(folder + "/reports/0b1c-4d.dmp", 900);
    tree.file(folder + "/attachments/0b1c-4d/log.txt", 20);
}

void linux_database(TempTree& tree, const std::string& folder) {
    write_text(tree, folder + "/settings.dat", crash_settings);
    tree.file(folder + "/completed/a1.dmp", 700);
    tree.file(folder + "/completed/a1.meta", 30);
    tree.file(folder + "/pending/b2.dmp", 600);
    tree.folder(folder + "/new");
}

void pending_update(TempTree& tree, const std::string& cache) {
    write_text(tree, cache + "/pending/update-info.json",
               R"({"fileName":"App-Setup-2.1.0.exe","sha512":"abc","isAdminRightsRequired":false})");
    tree.file(cache + "/pending/App-Setup-2.1.0.exe", 5000);
}

class LeftoverSearch : public ::testing::Test {
protected:
    std::vector<std::string> found(PatternRule rule, std::vector<std::string> taken_elsewhere = {}) {
        return relative_paths(
            tree, expand_pattern(
                      FolderPattern{tree.native_at("Local"), {}, false, rule, std::move(taken_elsewhere)}));
    }
    TempTree tree;
};

TEST_F(LeftoverSearch, FindsTheReportFoldersOfCrashDatabasesByTheirLayout) {
    windows_database(tree, "Local/Google/Chrome/User Data/Crashpad");
    linux_database(tree, "Local/Slack/Crash Reports");
    // Traps: the same folders without the settings, settings of another
    // format or too short, a folder named settings.dat, settings beside no
    // report folder, a game's own crash folder.
    tree.file("Local/NoSettings/Crashpad/reports/x.dmp", 10);
    write_text(tree, "Local/OtherFormat/Crashpad/settings.dat", "[settings]\nuploads=1\n");
    tree.file("Local/OtherFormat/Crashpad/reports/x.dmp", 10);
    write_text(tree, "Local/Short/Crashpad/settings.dat", "sdPC");
    tree.file("Local/Short/Crashpad/completed/x.dmp", 10);
    tree.folder("Local/SettingsFolder/Crashpad/settings.dat");
    tree.file("Local/SettingsFolder/Crashpad/pending/x.dmp", 10);
    write_text(tree, "Local/OnlyAttachments/Crashpad/settings.dat", crash_settings);
    tree.file("Local/OnlyAttachments/Crashpad/attachments/a/x.txt", 10);
    write_text(tree, "Local/OldVersion/Crashpad/settings.dat", std::string("sdPC\x02\x00\x00\x00", 8));
    tree.file("Local/OldVersion/Crashpad/reports/x.dmp", 10);
    tree.file("Local/Game/Crashes/reports/crash.dmp", 10);
    EXPECT_EQ(found(PatternRule::crash_reports), (std::vector<std::string>{
                                                     "Local/Google/Chrome/User Data/Crashpad/attachments",
                                                     "Local/Google/Chrome/User Data/Crashpad/reports",
                                                     "Local/Slack/Crash Reports/completed",
                                                     "Local/Slack/Crash Reports/new",
                                                     "Local/Slack/Crash Reports/pending",
                                                 }));
    // Only the reports: the settings and the list of reports stay.
    std::size_t files = 0;
    for (const ScanRoot& root :
         expand_pattern(FolderPattern{tree.native_at("Local"), {}, false, PatternRule::crash_reports})) {
        const FileList listed = scan_root(root, {});
        for (std::size_t i = 0; i < listed.size(); ++i, ++files) {
            EXPECT_NE(listed.name(i), "settings.dat");
            EXPECT_NE(listed.name(i), "metadata");
        }
    }
    EXPECT_EQ(files, 5u);
}

TEST_F(LeftoverSearch, FindsDownloadedUpdatesOnlyInAnUpdatersLayoutDirectlyBelowTheBase) {
    pending_update(tree, "Local/slack-updater");
    pending_update(tree, "Local/Notes-Updater");           // names compared as the system compares them
    tree.file("Local/slack-updater/installer.exe", 4000);  // the installed version's, for smaller downloads
    // Traps: the layout one level deeper, a name without the updater's
    // ending, the name alone, information of another form or lacking the
    // installer's name, and the information file as a folder.
    pending_update(tree, "Local/Vendor/tool-updater");
    pending_update(tree, "Local/slack-update");
    pending_update(tree, "Local/-updater");
    tree.file("Local/bare-updater/pending/App-Setup.exe", 10);
    write_text(tree, "Local/text-updater/pending/update-info.json", "fileName=App-Setup.exe\n");
    write_text(tree, "Local/nokey-updater/pending/update-info.json", R"({"sha512":"abc"})");
    tree.folder("Local/folder-updater/pending/update-info.json");
    const bool fold = native_path_style == PathStyle::windows;
    const std::vector<std::string> expected =
        fold ? std::vector<std::string>{"Local/Notes-Updater/pending", "Local/slack-updater/pending"}
             : std::vector<std::string>{"Local/slack-updater/pending"};
    EXPECT_EQ(found(PatternRule::pending_updates), expected);
}

TEST_F(LeftoverSearch, EachKindIsItsRulesAloneAndNeverReachedThroughALink) {
    windows_database(tree, "Local/App/Crashpad");
    pending_update(tree, "Local/app-updater");
    TempTree outside;
    windows_database(outside, "Crashpad");
    pending_update(outside, "linked-updater");
    const bool linked = tree.folder_link("Local/Linked", outside.root()) &&
                        tree.folder_link("Local/linked-updater", outside.at("linked-updater"));
    EXPECT_EQ(found(PatternRule::crash_reports),
              (std::vector<std::string>{"Local/App/Crashpad/attachments", "Local/App/Crashpad/reports"}));
    EXPECT_EQ(found(PatternRule::pending_updates), std::vector<std::string>{"Local/app-updater/pending"});
    EXPECT_TRUE(found(PatternRule::engine_caches).empty());
    if (linked) {
        EXPECT_TRUE(outside.exists("Crashpad/reports/0b1c-4d.dmp"));
    }
}

TEST_F(LeftoverSearch, LeavesToOtherRowsWhatTheyTake) {
    windows_database(tree, "Local/Chat/Crashpad");
    windows_database(tree, "Local/Free/Crashpad");
    pending_update(tree, "Local/chat-updater");
    const std::string sep(1, native_path_style == PathStyle::windows ? '\\' : '/');
    const std::string local = tree.native_at("Local");
    const std::vector<std::string> taken = {local + sep + "Chat",
                                            local + sep + "chat-updater" + sep + "pending"};
    EXPECT_EQ(found(PatternRule::crash_reports, taken),
              (std::vector<std::string>{"Local/Free/Crashpad/attachments", "Local/Free/Crashpad/reports"}));
    EXPECT_TRUE(found(PatternRule::pending_updates, taken).empty());
}

// The searches of one scan: the first kind asked for searches the base,
// the others are handed what that search found, even after the folders
// have changed; another base, or another scan, searches again.
TEST_F(LeftoverSearch, OneScanSearchesEachBaseOnce) {
    windows_database(tree, "Local/App/Crashpad");
    pending_update(tree, "Local/app-updater");
    tree.folder("Roaming");
    const FolderPattern reports{tree.native_at("Local"), {}, false, PatternRule::crash_reports};
    const FolderPattern updates{tree.native_at("Local"), {}, false, PatternRule::pending_updates};
    const FolderPattern roaming_updates{tree.native_at("Roaming"), {}, false, PatternRule::pending_updates};
    LeftoverSearches searches;
    EXPECT_EQ(relative_paths(tree, searches.found(reports)),
              (std::vector<std::string>{"Local/App/Crashpad/attachments", "Local/App/Crashpad/reports"}));
    std::filesystem::remove_all(tree.at("Local/app-updater"));
    pending_update(tree, "Roaming/other-updater");
    EXPECT_EQ(relative_paths(tree, searches.found(updates)),
              std::vector<std::string>{"Local/app-updater/pending"});
    EXPECT_EQ(relative_paths(tree, searches.found(roaming_updates)),
              std::vector<std::string>{"Roaming/other-updater/pending"});
    LeftoverSearches next_scan;
    EXPECT_TRUE(next_scan.found(updates).empty());
    // What the first search found and was removed since is nothing to walk.
    EXPECT_TRUE(scan_root(searches.found(updates).at(0), {}).empty());
}

// The categories of one scan hand each other the search through their hooks:
// the second category gets what the first one's search found.
TEST_F(LeftoverSearch, TheCategoriesOfOneScanShareTheSearch) {
    windows_database(tree, "Local/App/Crashpad");
    pending_update(tree, "Local/app-updater");
    const auto category = [&](const char* key, PatternRule rule) {
        Subcategory sub{key, {}, {}, false, {FolderPattern{tree.native_at("Local"), {}, false, rule}}, {}};
        return Category{key, key, "", "", "", {}, {sub}};
    };
    LeftoverSearches searches;
    CategoryScanHooks hooks;
    hooks.searches = &searches;
    EXPECT_EQ(scan_category(category("temp", PatternRule::crash_reports), hooks).result.count, 2u);
    std::filesystem::rename(tree.at("Local/app-updater/pending/App-Setup-2.1.0.exe"),
                            tree.at("Local/moved.exe"));
    pending_update(tree, "Local/late-updater");
    // The installer moved away is not there to walk; the update downloaded
    // since is another scan's.
    const CategoryScan updates = scan_category(category("other", PatternRule::pending_updates), hooks);
    EXPECT_EQ(updates.result.count, 1u);
    EXPECT_EQ(updates.result.files.name(0), "update-info.json");
    EXPECT_EQ(scan_category(category("other", PatternRule::pending_updates)).result.count, 3u);
}

}  // namespace
}  // namespace kestrune
