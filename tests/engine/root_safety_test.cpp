// The folders a clean deletes in are the very folders the scan listed: a
// root, a folder above it or a pattern's match swapped for another folder or
// a link at any moment (after the expansion, after the scan) makes its files
// fail, and nothing outside is touched. Canary files with the same names lie
// outside every root and must always survive.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "age_filter.h"
#include "clean_worker.h"
#include "folder_pattern.h"
#include "os_root.h"
#include "path_join.h"
#include "recording_events.h"
#include "recycle_bin.h"
#include "scan_root.h"
#include "scanner.h"
#include "temp_tree.h"
#include "user_dirs.h"

#ifndef _WIN32
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace kestrune {
namespace {

namespace fs = std::filesystem;
using testing::RecordedTask;
using testing::TempTree;

// Native text of a path below the tree, written with '/'.
std::string below(std::string relative) {
    for (char& c : relative)
        if (c == '/') c = native_path_style == PathStyle::windows ? '\\' : '/';
    return relative;
}

CleanOutcome clean(FileList files) {
    std::vector<RecordedTask> tasks;
    const DriveQuery drive = [] { return std::optional<DriveSpace>(DriveSpace{1, 2}); };
    clean_thread(std::move(files), testing::recording_clean_events(tasks, drive));
    return tasks.back().outcome;
}

// How a folder on the way to the files is put out of the way after the scan.
enum class Swap {
    another_folder,  // renamed away; a folder holding the canaries renamed into its place
    link,            // renamed away; a link to the canaries' folder put in its place
};

struct SwapCase {
    const char* name;
    const char* swapped;  // the folder put out of the way, below the tree
    Swap swap;
};

void PrintTo(const SwapCase& c, std::ostream* out) { *out << c.name; }

class RootSwappedAfterTheScan : public ::testing::TestWithParam<SwapCase> {
protected:
    // Puts `relative` out of the way and the canaries' folder (or a link to
    // it) in its place; false where the system makes no links.
    bool swap(const SwapCase& c) {
        fs::rename(tree.at(below(c.swapped)), tree.at("moved-away"));
        if (c.swap == Swap::link) return tree.folder_link(below(c.swapped), tree.at("outside"));
        fs::rename(tree.at("outside"), tree.at(below(c.swapped)));
        return true;
    }

    TempTree tree;
};

// The canaries lie where the swap puts them, with the same names as the
// scanned files: a clean that reopened the root by its path would delete them.
TEST_P(RootSwappedAfterTheScan, FailsItsFilesAndTouchesNothingElse) {
    const SwapCase& c = GetParam();
    tree.file("cache/root/a.tmp", 3);
    tree.file("cache/root/sub/b.tmp", 4);
    const std::string canaries = c.swapped == std::string("cache") ? "outside/root" : "outside";
    tree.file(canaries + "/a.tmp", 30);
    tree.file(canaries + "/sub/b.tmp", 40);
    const FileList files = scan_directory(tree.native_at(below("cache/root")), {});
    ASSERT_EQ(files.size(), 2u);
    if (!swap(c)) GTEST_SKIP() << "this system makes no links";

    const CleanOutcome outcome = clean(files);
    EXPECT_EQ(outcome.cleaned_count, 0u);
    ASSERT_EQ(outcome.failures.size(), 2u);
    for (std::size_t i = 0; i < outcome.failures.size(); ++i)
        EXPECT_EQ(outcome.failures.cause(i).reason, FailureReason::link_in_place) << outcome.failures.name(i);
    const std::string now_at = c.swap == Swap::link ? "outside/" : std::string(c.swapped) + "/";
    const std::string canary_root = c.swapped == std::string("cache") ? now_at + "root/" : now_at;
    EXPECT_TRUE(tree.exists(below(canary_root + "a.tmp")));
    EXPECT_TRUE(tree.exists(below(canary_root + "sub/b.tmp")));
    // The scanned files went with their folder and are still there too.
    const std::string moved = c.swapped == std::string("cache") ? "moved-away/root/" : "moved-away/";
    EXPECT_TRUE(tree.exists(below(moved + "a.tmp")));
    EXPECT_TRUE(tree.exists(below(moved + "sub/b.tmp")));
}

INSTANTIATE_TEST_SUITE_P(
    Swaps, RootSwappedAfterTheScan,
    ::testing::Values(SwapCase{"RootReplacedByAnotherFolder", "cache/root", Swap::another_folder},
                      SwapCase{"RootReplacedByALink", "cache/root", Swap::link},
                      SwapCase{"FolderAboveReplacedByAnotherFolder", "cache", Swap::another_folder},
                      SwapCase{"FolderAboveReplacedByALink", "cache", Swap::link}),
    [](const auto& test) { return std::string(test.param.name); });

// The age filter reads times only in the folder the scan listed: an old file
// of the same name in a folder put in the root's place is not taken for it.
TEST(RootSwappedBeforeTheAgeFilter, KeepsNoFileOfAnotherFolder) {
    TempTree tree;
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 30);
    fs::last_write_time(tree.file("root/old.log"), old);
    fs::last_write_time(tree.file("other/old.log"), old);
    const FileList files = scan_directory(tree.native_at("root"), {});
    ASSERT_EQ(older_than(files, std::chrono::hours(24)).size(), 1u) << "the file itself is old";
    fs::rename(tree.at("root"), tree.at("moved-away"));
    fs::rename(tree.at("other"), tree.at("root"));
    EXPECT_TRUE(older_than(files, std::chrono::hours(24)).empty());
}

// A pattern's match is walked and cleaned through the folders the expansion
// went through, never by its path again.
class PatternMatchSwapped : public ::testing::Test {
protected:
    void SetUp() override {
        tree.file("User Data/Profile 1/Code Cache/js/index", 5);
        tree.file("User Data/Profile 1/Code Cache/wasm", 6);
        // The user's own files, with the names a cache has.
        tree.file("Documents/js/index", 50);
        tree.file("Documents/wasm", 60);
        pattern = FolderPattern{tree.native_at("User Data"), below("Profile */Code Cache")};
    }

    void expect_canaries_intact() const {
        EXPECT_TRUE(tree.exists(below("Documents/js/index")));
        EXPECT_TRUE(tree.exists(below("Documents/wasm")));
    }

    TempTree tree;
    FolderPattern pattern;
};

// A link put at the match between the expansion and the walk: the walk
// never lists what it leads to.
TEST_F(PatternMatchSwapped, AfterTheExpansionTheWalkListsNothingThroughALink) {
    const std::vector<ScanRoot> roots = expand_pattern(pattern);
    ASSERT_EQ(roots.size(), 1u);
    fs::rename(tree.at(below("User Data/Profile 1/Code Cache")), tree.at("moved-away"));
    if (!tree.folder_link(below("User Data/Profile 1/Code Cache"), tree.at("Documents")))
        GTEST_SKIP() << "this system makes no links";
    EXPECT_TRUE(scan_root(roots[0], {}).empty());
    std::vector<std::string> streamed;
    stream_root(roots[0], {}, [&](std::string_view path, std::uint64_t) { streamed.emplace_back(path); });
    EXPECT_TRUE(streamed.empty());
    expect_canaries_intact();
}

// The profile folder swapped for a link after the scan: the clean fails the
// files instead of deleting what the link leads to.
TEST_F(PatternMatchSwapped, AfterTheScanTheCleanGoesThroughNoLink) {
    const std::vector<ScanRoot> roots = expand_pattern(pattern);
    ASSERT_EQ(roots.size(), 1u);
    const FileList files = scan_root(roots[0], {});
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files.path(0), tree.native_at(below("User Data/Profile 1/Code Cache/wasm")));
    tree.file("elsewhere/Code Cache/js/index", 70);
    tree.file("elsewhere/Code Cache/wasm", 80);
    fs::rename(tree.at(below("User Data/Profile 1")), tree.at("moved-away"));
    if (!tree.folder_link(below("User Data/Profile 1"), tree.at("elsewhere")))
        GTEST_SKIP() << "this system makes no links";
    const CleanOutcome outcome = clean(files);
    EXPECT_EQ(outcome.cleaned_count, 0u);
    ASSERT_EQ(outcome.failures.size(), 2u);
    EXPECT_EQ(outcome.failures.cause(0).reason, FailureReason::link_in_place);
    EXPECT_TRUE(tree.exists(below("elsewhere/Code Cache/js/index")));
    EXPECT_TRUE(tree.exists(below("elsewhere/Code Cache/wasm")));
}

// Replaced by another real folder after the scan: the one found is gone from
// the base, and the files of the new one are still not the scanned ones:
// only the same names in the very folders are deleted.
TEST_F(PatternMatchSwapped, AfterTheScanAProfileMovedAwayKeepsItsFiles) {
    const std::vector<ScanRoot> roots = expand_pattern(pattern);
    ASSERT_EQ(roots.size(), 1u);
    const FileList files = scan_root(roots[0], {});
    ASSERT_EQ(files.size(), 2u);
    // The whole user-data folder is another one now.
    fs::rename(tree.at("User Data"), tree.at("moved-away"));
    tree.file("User Data/Profile 1/Code Cache/js/index", 90);
    tree.file("User Data/Profile 1/Code Cache/wasm", 91);
    const CleanOutcome outcome = clean(files);
    EXPECT_EQ(outcome.cleaned_count, 0u);
    EXPECT_EQ(outcome.failures.size(), 2u);
    EXPECT_TRUE(tree.exists(below("User Data/Profile 1/Code Cache/wasm")));
    EXPECT_TRUE(tree.exists(below("moved-away/Profile 1/Code Cache/wasm")));
    expect_canaries_intact();
}

// A root made by hand knows no folder: nothing below it is deleted.
TEST(RootWithoutIdentity, IsNeverGoneBelow) {
    TempTree tree;
    tree.file("a.tmp", 1);
    FileList files;
    files.add_file(files.add_root(tree.native_root()), "a.tmp", 1);
    const CleanOutcome outcome = clean(files);
    EXPECT_EQ(outcome.cleaned_count, 0u);
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures.cause(0).reason, FailureReason::link_in_place);
    EXPECT_TRUE(tree.exists("a.tmp"));
}

// A list keeps each root's identity through copies, joins and selections.
TEST(RootIdentity, FollowsTheRootThroughCopiesAndJoins) {
    FileList first, second;
    first.add_file(first.add_root("/a", FolderIdentity{1, 0, 10}), "x", 1);
    second.add_file(second.add_root("/b"), "y", 1);
    second.add_file(second.add_root("/c", FolderIdentity{2, 3, 20}), "z", 1);
    FileList joined;
    joined.append(first);
    joined.append(second);
    ASSERT_EQ(joined.folder_count(), 3u);
    EXPECT_EQ(joined.root_identity(0), (FolderIdentity{1, 0, 10}));
    EXPECT_EQ(joined.root_identity(1), std::nullopt);
    EXPECT_EQ(joined.root_identity(2), (FolderIdentity{2, 3, 20}));
    FileList picked;
    picked.append_if(joined, [](std::size_t i) { return i != 0; });
    ASSERT_EQ(picked.folder_count(), 2u);
    EXPECT_EQ(picked.root_identity(0), std::nullopt);
    EXPECT_EQ(picked.root_identity(1), (FolderIdentity{2, 3, 20}));
}

// The user's private folders of a test: a home folder in the tree.
class PrivateFolders : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* folder : {"home/Desktop", "home/Documents", "home/Downloads"})
            tree.folder(below(folder));
        use_home(tree.native_at("home"));
    }
    void TearDown() override { os::set_private_folders(std::nullopt); }

    void use_home(const std::string& home) {
        std::vector<std::string> folders{home};
        for (const char* below_home : {"Desktop", "Documents", "Downloads"})
            folders.push_back(join_path(home, below_home));
        os::set_private_folders(folders);
    }

    TempTree tree;
};

struct LinkCase {
    const char* name;
    const char* link;    // below the tree
    const char* target;  // below the tree, or with `relative` as the link holds it
    bool relative;
    const char* root;  // the folder scanned, below the tree
    bool followed;
};

void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

class LinkOnTheWayToARoot : public PrivateFolders, public ::testing::WithParamInterface<LinkCase> {};

// A link on the way to a root is followed only to a folder of the user's
// that is none of the private folders, nor inside or above one: a cache
// moved to another disk is found; a link that makes a cache folder the
// documents folder is not.
TEST_P(LinkOnTheWayToARoot, IsFollowedOnlyToAFolderOutsideThePrivateOnes) {
    const LinkCase& c = GetParam();
    const std::string target = c.relative ? std::string(c.target) : std::string();
    const fs::path target_at =
        c.relative ? tree.at(below(c.link)).parent_path() / below(c.target) : tree.at(below(c.target));
    fs::create_directories(target_at);
    { std::ofstream(target_at / "found.tmp") << "data"; }
    fs::create_directories(tree.at(below(c.link)).parent_path());
    if (!tree.folder_link(below(c.link), c.relative ? fs::path(below(c.target)) : target_at))
        GTEST_SKIP() << "this system makes no links";
    const FileList files = scan_directory(tree.native_at(below(c.root)), {});
    if (!c.followed) {
        EXPECT_TRUE(files.empty()) << files.path(0);
        EXPECT_TRUE(fs::exists(target_at / "found.tmp"));
        return;
    }
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files.path(0), tree.native_at(below(std::string(c.root) + "/found.tmp")));
    // The clean reaches it the same way, and finds the same folder there.
    const CleanOutcome outcome = clean(files);
    EXPECT_EQ(outcome.cleaned_count, 1u);
    EXPECT_FALSE(fs::exists(target_at / "found.tmp"));
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkOnTheWayToARoot,
    ::testing::Values(
        LinkCase{"CacheMovedToAnotherDisk", "home/.cache", "data/cache", false, "home/.cache", true},
        LinkCase{"CacheMovedByARelativeLink", "home/.cache", "../data/cache", true, "home/.cache", true},
        LinkCase{"ARootBelowAMovedCache", "home/.cache", "data/cache", false, "home/.cache", true},
        LinkCase{"CacheLinkedToDocuments", "home/.config/chrome/Default/Code Cache", "home/Documents", false,
                 "home/.config/chrome/Default/Code Cache", false},
        LinkCase{"CacheLinkedToDocumentsRelatively", "home/.config/chrome/Default/Code Cache",
                 "../../../Documents", true, "home/.config/chrome/Default/Code Cache", false},
        LinkCase{"CacheLinkedIntoDocuments", "home/.config/chrome/Default/Code Cache",
                 "home/Documents/thesis", false, "home/.config/chrome/Default/Code Cache", false},
        LinkCase{"CacheLinkedToTheHomeFolder", "home/.cache/thumbnails", "home", false,
                 "home/.cache/thumbnails", false},
        LinkCase{"CacheLinkedToDownloads", "home/.cache/pip", "home/Downloads", false, "home/.cache/pip",
                 false},
        LinkCase{"CacheLinkedAboveTheHomeFolder", "home/.cache/yarn", "", false, "home/.cache/yarn", false},
        LinkCase{"FolderAboveTheRootLinkedToDocuments", "home/.config/chrome", "home/Documents/chrome", false,
                 "home/.config/chrome", false}),
    [](const auto& test) { return std::string(test.param.name); });

// The home folder itself reached through a link (/home -> /var/home): its
// path as the environment names it is the way to it, and its caches are found.
TEST_F(PrivateFolders, AHomeFolderReachedThroughALinkIsItsOwnWay) {
    tree.file(below("real-home/.cache/app/found.tmp"));
    if (!tree.folder_link("home-link", tree.at("real-home"))) GTEST_SKIP() << "this system makes no links";
    use_home(tree.native_at("home-link"));
    const FileList files = scan_directory(tree.native_at(below("home-link/.cache/app")), {});
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(clean(files).cleaned_count, 1u);
    // Another name for the same home is no way to it.
    if (!tree.folder_link(below("home/.cache"), tree.at("real-home"))) GTEST_SKIP() << "no second link";
    EXPECT_TRUE(scan_directory(tree.native_at(below("home/.cache/.cache")), {}).empty());
}

// The temporary folder named by a link (or shown by a bind mount) that is the
// home folder or one of its private folders is no temporary folder: the
// user's files there end with the temporary files' suffixes too.
struct TempCase {
    const char* name;
    const char* target;  // below the tree
    bool usable;
};

void PrintTo(const TempCase& c, std::ostream* out) { *out << c.name; }

class TemporaryFolderLink : public ::testing::TestWithParam<TempCase> {
protected:
    TempTree tree;
};

TEST_P(TemporaryFolderLink, IsJudgedByTheFolderItLeadsTo) {
    const TempCase& c = GetParam();
    for (const char* folder : {"home/Documents", "home/Desktop", "elsewhere/tmp"}) tree.folder(below(folder));
    tree.file(below("home/Documents/thesis.bak"));
    if (!tree.folder_link("temp", tree.at(below(c.target)))) GTEST_SKIP() << "this system makes no links";
    const std::string temp = tree.native_at("temp");
    const std::string home = tree.native_at("home");
    const std::optional<std::string> chosen = native_path_style == PathStyle::windows
                                                  ? windows_user_temp_dir(temp, home)
                                                  : user_temp_dir(temp, std::nullopt, home);
    EXPECT_EQ(chosen == temp, c.usable) << chosen.value_or("(none)");
}

INSTANTIATE_TEST_SUITE_P(Links, TemporaryFolderLink,
                         ::testing::Values(TempCase{"ToDocuments", "home/Documents", false},
                                           TempCase{"ToTheHomeFolder", "home", false},
                                           TempCase{"ToAFolderAboveTheHome", "", false},
                                           TempCase{"ToAFolderOfItsOwn", "elsewhere/tmp", true}),
                         [](const auto& test) { return std::string(test.param.name); });

// A trashed item is looked for only in the folder of items the scan listed:
// another folder put in its place cannot tell, so the records stay.
TEST(RecycleBinSwappedAfterTheScan, KeepsTheRecords) {
    TempTree tree;
    FileList files;
    std::vector<std::string> bin_folders;
#ifdef _WIN32
    tree.file("Bin/S-1-5-21-1/$RA.txt");
    tree.file("Bin/S-1-5-21-1/$IA.txt");
    tree.file("Bin/S-1-5-21-1/$IB.txt");  // its item is gone
    bin_folders = {tree.native_at("Bin")};
    files = scan_directory(bin_folders[0], {});
    const std::string items = "Bin";
    const char* fresh = "Bin/S-1-5-21-1";
#else
    tree.file("Trash/files/a.txt");
    tree.file("Trash/info/a.txt.trashinfo");
    tree.file("Trash/info/b.txt.trashinfo");  // its item is gone
    bin_folders = {tree.native_at("Trash/files"), tree.native_at("Trash/info")};
    for (const std::string& folder : bin_folders) files.append(scan_directory(folder, {}));
    const std::string items = "Trash/files";
    const char* fresh = "Trash/files";
#endif
    const std::vector<TrashRecord> records = trash_records(files, bin_folders);
    ASSERT_EQ(records.size(), 2u);
    // Whether each item is gone, by its name.
    const auto gone = [&records] {
        const std::vector<bool> found = items_gone(records);
        std::map<std::string, bool> by_item;
        for (std::size_t i = 0; i < records.size(); ++i) by_item[records[i].item_name] = found[i];
        return by_item;
    };
    const std::string a = native_path_style == PathStyle::windows ? "$RA.txt" : "a.txt";
    const std::string b = native_path_style == PathStyle::windows ? "$RB.txt" : "b.txt";
    EXPECT_EQ(gone(), (std::map<std::string, bool>{{a, false}, {b, true}}));
    fs::rename(tree.at(items), tree.at("moved-away"));
    tree.folder(below(fresh));
    EXPECT_EQ(gone(), (std::map<std::string, bool>{{a, false}, {b, false}}));
}

#ifndef _WIN32
// Who owns a link and what it leads to: only the user running the program
// (or root) may have made the link, and only the user's own folder is
// followed to. Needs root, to give them to another user.
TEST_F(PrivateFolders, FollowsNoLinkOfAnotherUserNorToAnotherUsersFolder) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
    constexpr uid_t nobody = 65534;
    tree.file(below("data/theirs/found.tmp"));
    tree.file(below("data/mine/found.tmp"));
    ASSERT_TRUE(tree.folder_link(below("home/.cache"), tree.at(below("data/theirs"))));
    ASSERT_EQ(::chown(tree.native_at(below("data/theirs")).c_str(), nobody, nobody), 0);
    EXPECT_TRUE(scan_directory(tree.native_at(below("home/.cache")), {}).empty()) << "another user's folder";
    ASSERT_TRUE(tree.folder_link(below("home/.thumbnails"), tree.at(below("data/mine"))));
    ASSERT_EQ(::lchown(tree.native_at(below("home/.thumbnails")).c_str(), nobody, nobody), 0);
    EXPECT_TRUE(scan_directory(tree.native_at(below("home/.thumbnails")), {}).empty())
        << "another user's link";
    ASSERT_EQ(::lchown(tree.native_at(below("home/.thumbnails")).c_str(), 0, 0), 0);
    EXPECT_EQ(scan_directory(tree.native_at(below("home/.thumbnails")), {}).size(), 1u) << "the user's own";
}

// TMPDIR a bind mount of the home folder (only in a mount namespace of its
// own, as root): the same folder under another name.
TEST(TemporaryFolderBindMount, OfTheHomeFolderIsNoTemporaryFolder) {
    TempTree tree;
    tree.folder("home/Documents");
    tree.folder("tmp");
    const std::string temp = tree.native_at("tmp");
    const std::string home = tree.native_at("home");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(home.c_str(), temp.c_str(), nullptr, MS_BIND, nullptr) != 0)
            ::_exit(77);
        const bool refused = user_temp_dir(temp, std::nullopt, home) != temp;
        const bool documents_refused =
            user_temp_dir(temp + "/Documents", std::nullopt, home) != temp + "/Documents";
        ::_exit(refused && documents_refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace of its own here (needs root)";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a bind mount of the home folder was taken as a temporary folder";
    // Outside the namespace nothing was mounted.
    EXPECT_TRUE(fs::is_empty(tree.at("tmp")));
}
#endif

}  // namespace
}  // namespace kestrune
