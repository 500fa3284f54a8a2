#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "catalogue.h"
#include "fake_env.h"
#include "temp_tree.h"
#include "user_dirs.h"

namespace kestrune {
namespace {

std::optional<std::string> parse_download_dir(std::string_view text, const std::optional<std::string>& home) {
    return parse_user_dir(text, "XDG_DOWNLOAD_DIR", home);
}

TEST(ParseDownloadDir, ReadsTheLastAssignment) {
    const std::optional<std::string> home = "/home/u";
    EXPECT_EQ(parse_download_dir("XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n", home), "/home/u/Downloads");
    EXPECT_EQ(parse_download_dir("XDG_DOWNLOAD_DIR=\"$HOME/a\"\nXDG_DOWNLOAD_DIR=\"/b\"\n", home), "/b");
    EXPECT_EQ(parse_download_dir("  XDG_DOWNLOAD_DIR=\"$HOME/下载\"  # note\r\n", home), "/home/u/下载");
    EXPECT_EQ(parse_download_dir("XDG_DOWNLOAD_DIR=/plain/path\n", home), "/plain/path");
    EXPECT_EQ(parse_download_dir("XDG_DOWNLOAD_DIR=\"$HOMEWORK/x\"\n", home), "$HOMEWORK/x");
    EXPECT_EQ(parse_download_dir("XDG_DOWNLOAD_DIR=\"/a\\\\b\"\n", home), "/a\\b");
    EXPECT_EQ(parse_download_dir("#XDG_DOWNLOAD_DIR=\"/x\"\nXDG_MUSIC_DIR=\"/m\"\n", home), std::nullopt);
    EXPECT_EQ(parse_download_dir("XDG_DOWNLOAD_DIR=\"$HOME/x\"\n", std::nullopt), "");
    EXPECT_EQ(parse_download_dir("XDG_DOWNLOAD_DIRS=\"/x\"\n", home), std::nullopt);
    EXPECT_EQ(parse_user_dir("XDG_DOWNLOAD_DIR=\"/x\"\nXDG_DOCUMENTS_DIR=\"$HOME/文档\"\n",
                             "XDG_DOCUMENTS_DIR", home),
              "/home/u/文档");
}

struct UsableCase {
    const char* dir;
    bool usable;
};

class UsableDownloadDir : public ::testing::TestWithParam<UsableCase> {};

TEST_P(UsableDownloadDir, RejectsHomeAndWhatLiesAboveIt) {
    EXPECT_EQ(usable_download_dir(GetParam().dir, "/home/u"), GetParam().usable) << GetParam().dir;
}

INSTANTIATE_TEST_SUITE_P(Dirs, UsableDownloadDir,
                         ::testing::Values(UsableCase{"/home/u/Downloads", true},
                                           UsableCase{"/data/dl", true}, UsableCase{"/home/user", true},
                                           UsableCase{"/home/u", false}, UsableCase{"/home/u/", false},
                                           UsableCase{"/home//u/./", false}, UsableCase{"/home", false},
                                           UsableCase{"/", false}, UsableCase{"", false},
                                           UsableCase{"Downloads", false},
                                           UsableCase{"/home/u/../v", false}));

struct TempCase {
    const char* name;
    std::optional<std::string> tmpdir;  // TMPDIR, or TEMP on Windows
    std::string home;                   // HOME, or USERPROFILE on Windows
    std::optional<std::string> temp;    // the user's temporary folder taken
};

void PrintTo(const TempCase& c, std::ostream* out) { *out << c.name; }

// The temporary files' suffixes (.log, .bak) also end the user's own files:
// a temporary folder that is, or holds, the home folder or one of the user's
// folders is not taken. On Linux /tmp is taken instead, as without TMPDIR.
class LinuxUserTemp : public ::testing::TestWithParam<TempCase> {};

TEST_P(LinuxUserTemp, NeverHoldsTheUsersOwnFolders) {
    const TempCase& c = GetParam();
    EXPECT_EQ(user_temp_dir(c.tmpdir, std::nullopt, c.home), c.temp);
    // The catalogue's "user temporary files" are that folder.
    std::map<std::string, std::string> env{{"HOME", c.home}};
    if (c.tmpdir) env.emplace("TMPDIR", *c.tmpdir);
    const std::vector<Category> catalogue = linux_catalogue(testing::fake_env(env));
    EXPECT_EQ(catalogue.front().subcategories.at(1).paths,
              c.temp ? std::vector<std::string>{*c.temp} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinuxUserTemp,
    ::testing::Values(TempCase{"Ordinary", "/scratch/tmp", "/home/u", "/scratch/tmp"},
                      TempCase{"Unset", std::nullopt, "/home/u", "/tmp"},
                      TempCase{"InsideTheHome", "/home/u/.tmp", "/home/u", "/home/u/.tmp"},
                      TempCase{"TheHome", "/home/u", "/home/u", "/tmp"},
                      TempCase{"TheHomeSpelledOtherwise", "/home//u/./", "/home/u", "/tmp"},
                      TempCase{"AboveTheHome", "/home", "/home/u", "/tmp"},
                      TempCase{"TheRoot", "/", "/home/u", "/tmp"},
                      TempCase{"UnclearDots", "/home/u/x/..", "/home/u", "/tmp"},
                      TempCase{"Documents", "/home/u/Documents", "/home/u", "/tmp"},
                      TempCase{"HomeBelowTmp", std::nullopt, "/tmp/u", std::nullopt},
                      TempCase{"HomeBelowTmpWithTmpdir", "/scratch", "/tmp/u", "/scratch"}),
    [](const auto& test) { return std::string(test.param.name); });

// The desktop, documents and download folders may lie outside the home
// folder (user-dirs.dirs): a temporary folder holding one of them is not taken either.
TEST(LinuxUserTemp, NeverHoldsTheUsersFoldersElsewhere) {
    testing::TempTree config;
    std::ofstream(config.root() / "user-dirs.dirs")
        << "XDG_DESKTOP_DIR=\"/data/desk\"\nXDG_DOCUMENTS_DIR=\"/srv/u/docs\"\n"
           "XDG_DOWNLOAD_DIR=\"/media/dl\"\nXDG_MUSIC_DIR=\"/music\"\n";
    const std::optional<std::string> config_dir = config.native_root();
    const std::optional<std::string> home = "/home/u";
    for (const char* holding : {"/data", "/data/desk", "/srv/u", "/srv/u/docs/", "/media/dl"})
        EXPECT_EQ(user_temp_dir(std::string(holding), config_dir, home), "/tmp") << holding;
    for (const char* apart : {"/music", "/data/other", "/srv/u/docs/tmp", "/srv/v"})
        EXPECT_EQ(user_temp_dir(std::string(apart), config_dir, home), apart) << apart;
    EXPECT_EQ(user_temp_dir(std::nullopt, config_dir, std::string("/tmp/u")), std::nullopt);
}

// The cache folder's every file may go (其它程序缓存(~/.cache)): a cache
// folder that is, or holds, the home folder, one of the user's folders or
// the settings or data folder is not taken whole; the rows that name its
// programs' folders stay.
struct CacheCase {
    const char* name;
    std::optional<std::string> cache;  // XDG_CACHE_HOME
    std::optional<std::string> whole;  // the folder taken whole
};

void PrintTo(const CacheCase& c, std::ostream* out) { *out << c.name; }

class LinuxWholeCache : public ::testing::TestWithParam<CacheCase> {};

TEST_P(LinuxWholeCache, NeverHoldsTheUsersOwnFolders) {
    const CacheCase& c = GetParam();
    const std::optional<std::string> home = "/home/u";
    EXPECT_EQ(
        whole_cache_dir(c.cache, std::string("/home/u/.config"), std::string("/home/u/.local/share"), home),
        c.whole);
    std::map<std::string, std::string> env{{"HOME", *home}};
    if (c.cache) env.emplace("XDG_CACHE_HOME", *c.cache);
    std::vector<std::string> bases;
    for (const Category& category : linux_catalogue(testing::fake_env(env)))
        for (const Subcategory& sub : category.subcategories)
            if (sub.name == "其它程序缓存(~/.cache)")
                for (const FolderPattern& pattern : sub.patterns) bases.push_back(pattern.base);
    std::vector<std::string> expected{"/home/u/.var/app", "/home/u/snap"};
    // Without XDG_CACHE_HOME the cache folder is ~/.cache.
    const std::optional<std::string> whole = c.cache ? c.whole : std::optional<std::string>("/home/u/.cache");
    if (whole)
        expected.insert(expected.begin(), whole->size() > 1 && whole->back() == '/'
                                              ? whole->substr(0, whole->size() - 1)
                                              : *whole);
    EXPECT_EQ(bases, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LinuxWholeCache,
                         ::testing::Values(CacheCase{"Ordinary", "/home/u/.cache", "/home/u/.cache"},
                                           CacheCase{"WithItsSeparator", "/home/u/.cache/",
                                                     "/home/u/.cache/"},
                                           CacheCase{"Elsewhere", "/fast/cache", "/fast/cache"},
                                           CacheCase{"Unset", std::nullopt, std::nullopt},
                                           CacheCase{"TheHome", "/home/u", std::nullopt},
                                           CacheCase{"TheHomeSpelledOtherwise", "/home//u/./", std::nullopt},
                                           CacheCase{"AboveTheHome", "/home", std::nullopt},
                                           CacheCase{"TheRoot", "/", std::nullopt},
                                           CacheCase{"UnclearDots", "/home/u/.cache/..", std::nullopt},
                                           CacheCase{"Documents", "/home/u/Documents", std::nullopt},
                                           CacheCase{"Downloads", "/home/u/Downloads/", std::nullopt},
                                           CacheCase{"TheSettings", "/home/u/.config", std::nullopt},
                                           CacheCase{"AboveTheData", "/home/u/.local", std::nullopt}),
                         [](const auto& test) { return std::string(test.param.name); });

class WindowsUserTemp : public ::testing::TestWithParam<TempCase> {};

TEST_P(WindowsUserTemp, NeverHoldsTheUsersOwnFolders) {
    const TempCase& c = GetParam();
    std::map<std::string, std::string> env{{"USERPROFILE", c.home}};
    if (c.tmpdir) env.emplace("TEMP", *c.tmpdir);
    const std::vector<Category> catalogue = windows_catalogue(testing::fake_env(env));
    EXPECT_EQ(catalogue.front().subcategories.at(1).paths,
              c.temp ? std::vector<std::string>{*c.temp} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowsUserTemp,
    ::testing::Values(TempCase{"Ordinary", R"(C:\Users\u\AppData\Local\Temp)", R"(C:\Users\u)",
                               R"(C:\Users\u\AppData\Local\Temp)"},
                      TempCase{"Unset", std::nullopt, R"(C:\Users\u)", std::nullopt},
                      TempCase{"TheProfile", R"(C:\Users\u)", R"(C:\Users\u)", std::nullopt},
                      TempCase{"TheProfileSpelledOtherwise", "c:/users/U/", R"(C:\Users\u)", std::nullopt},
                      TempCase{"AboveTheProfile", R"(C:\Users)", R"(C:\Users\u)", std::nullopt},
                      TempCase{"TheDrive", R"(C:\)", R"(C:\Users\u)", std::nullopt},
                      TempCase{"Documents", R"(C:\Users\u\Documents)", R"(C:\Users\u)", std::nullopt},
                      TempCase{"Desktop", R"(C:\Users\u\desktop\)", R"(C:\Users\u)", std::nullopt},
                      TempCase{"Downloads", R"(C:\Users\u\Downloads)", R"(C:\Users\u)", std::nullopt},
                      TempCase{"AnotherDrive", R"(D:\Users\u)", R"(C:\Users\u)", R"(D:\Users\u)"},
                      TempCase{"NoProfile", R"(C:\Users\u)", "", R"(C:\Users\u)"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace kestrune
