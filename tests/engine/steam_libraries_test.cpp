// Steam's libraries: read from its libraryfolders.vdf, and the shader caches
// of each that the catalogues name.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue.h"
#include "fake_env.h"
#include "path_join.h"
#include "steam_folder.h"
#include "steam_libraries.h"
#include "temp_tree.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace kestrune {
namespace {

using testing::TempTree;

struct VdfCase {
    const char* name;
    std::string text;
    std::vector<std::string> paths;
};

void PrintTo(const VdfCase& c, std::ostream* out) { *out << c.name; }

class VdfLibraryPaths : public ::testing::TestWithParam<VdfCase> {};

TEST_P(VdfLibraryPaths, AreEachEntrysPathWithItsEscapesUndone) {
    EXPECT_EQ(vdf_library_paths(GetParam().text), GetParam().paths);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, VdfLibraryPaths,
    ::testing::Values(
        VdfCase{
            "TodaysForm",
            "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"C:\\\\Program Files (x86)\\\\Steam\"\n"
            "\t\t\"label\"\t\t\"\"\n\t\t\"contentid\"\t\t\"123\"\n\t\t\"apps\"\n\t\t{\n"
            "\t\t\t\"228980\"\t\t\"123456\"\n\t\t}\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"D:"
            "\\\\SteamLibrary\"\n"
            "\t\t\"apps\"\n\t\t{\n\t\t\t\"570\"\t\t\"1\"\n\t\t}\n\t}\n}\n",
            {R"(C:\Program Files (x86)\Steam)", R"(D:\SteamLibrary)"}},
        VdfCase{"TheOldForm",
                "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1700000000\"\n"
                "\t\"ContentStatsID\"\t\t\"-123\"\n\t\"1\"\t\t\"C:\\\\Games\\\\Steam\"\n"
                "\t\"2\"\t\t\"E:\\\\Steam\"\n}\n",
                {R"(C:\Games\Steam)", R"(E:\Steam)"}},
        VdfCase{"QuotesAndBackslashesInAPath",
                R"("libraryfolders" { "1" { "path" "C:\\My \"Games\"\\Steam\\" } })",
                {R"(C:\My "Games"\Steam\)"}},
        VdfCase{"APosixPath",
                R"("libraryfolders" { "0" { "path" "/home/u/.local/share/Steam" } })",
                {"/home/u/.local/share/Steam"}},
        // A game's number inside "apps" or a "path" of no numbered entry is
        // no library; nor is an empty path.
        VdfCase{"OnlyThePathsOfNumberedEntries",
                R"("libraryfolders" { "0" { "path" "C:\\A" "apps" { "path" "C:\\B" "570" "C:\\C" } }
                   "path" "C:\\D" "contentstatsid" { "path" "C:\\E" } "2" { "path" "" } })",
                {R"(C:\A)"}},
        VdfCase{"Comments",
                "// written by Steam\n\"libraryfolders\" { // \"9\" \"C:\\\\X\"\n \"1\" \"C:\\\\Y\" }",
                {R"(C:\Y)"}},
        VdfCase{"AnUnclosedQuoteEndsTheReading",
                R"("libraryfolders" { "0" { "path" "C:\\A" } "1" { "path" "C:\\B)",
                {R"(C:\A)"}},
        VdfCase{
            "AStrayBraceEndsTheReading", R"("libraryfolders" { "1" "C:\\A" } } "2" "C:\\B")", {R"(C:\A)"}},
        VdfCase{"NoText", "", {}}, VdfCase{"NoQuotes", "libraryfolders { 0 { path C:\\A } }", {}}),
    [](const auto& test) { return std::string(test.param.name); });

class SteamLibraries : public ::testing::Test {
protected:
    void library_list(const std::string& text) {
        std::ofstream(tree.file("Steam/steamapps/libraryfolders.vdf", 0), std::ios::binary) << text;
    }
    // A library list naming `folders` in today's form.
    static std::string listing(const std::vector<std::string>& folders) {
        std::string text = "\"libraryfolders\"\n{\n";
        for (std::size_t i = 0; i < folders.size(); ++i) {
            std::string escaped;
            for (const char c : folders[i]) {
                if (c == '\\' || c == '"') escaped += '\\';
                escaped += c;
            }
            text += "\t\"" + std::to_string(i) + "\"\n\t{\n\t\t\"path\"\t\t\"" + escaped + "\"\n\t}\n";
        }
        return text + "}\n";
    }
    std::vector<std::string> libraries(const std::function<bool(const std::string&)>& keep = {}) const {
        return steam_libraries(
            tree.native_at("Steam"), native_path_style,
            keep ? keep : [](const std::string&) { return true; });
    }
    TempTree tree;
};

TEST_F(SteamLibraries, AreTheInstallFolderAndThoseItsListNamesEachOnce) {
    const std::string steam = tree.native_at("Steam");
    const std::string games = tree.native_at("Games");
    library_list(
        listing({steam, games, games + (native_path_style == PathStyle::windows ? "\\" : "/"), games}));
    EXPECT_EQ(libraries(), (std::vector<std::string>{steam, games}));
    // Those `keep` refuses are left out; the install folder too.
    EXPECT_EQ(libraries([&](const std::string& folder) { return folder != games; }),
              std::vector<std::string>{steam});
    EXPECT_EQ(libraries([&](const std::string& folder) { return folder != steam; }),
              std::vector<std::string>{games});
}

#ifdef _WIN32
TEST_F(SteamLibraries, AreTheSameInAnyLetterCaseOrWithEitherSeparator) {
    const std::string steam = tree.native_at("Steam");
    std::string other = steam;
    std::transform(other.begin(), other.end(), other.begin(), [](char c) { return c == '\\' ? '/' : c; });
    std::transform(other.begin(), other.end(), other.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    library_list(listing({other, R"(D:\SteamLibrary)"}));
    EXPECT_EQ(libraries(), (std::vector<std::string>{steam, R"(D:\SteamLibrary)"}));
}
#endif

// Where the list cannot be read as Steam's own, only the install folder is
// known: missing, larger than a list can be, or a link.
TEST_F(SteamLibraries, WithoutAListOfItsOwnAreTheInstallFolderAlone) {
    const std::string steam = tree.native_at("Steam");
    tree.folder("Steam");
    EXPECT_EQ(libraries(), std::vector<std::string>{steam});

    library_list(listing({tree.native_at("Games")}) + std::string(library_list_limit, ' '));
    EXPECT_EQ(libraries(), std::vector<std::string>{steam});

    TempTree elsewhere;
    std::ofstream(elsewhere.file("libraryfolders.vdf", 0), std::ios::binary)
        << listing({tree.native_at("Games")});
    std::filesystem::remove(tree.at("Steam/steamapps/libraryfolders.vdf"));
    if (tree.file_link("Steam/steamapps/libraryfolders.vdf", elsewhere.at("libraryfolders.vdf"))) {
        EXPECT_EQ(libraries(), std::vector<std::string>{steam});
    }
}

// The folders on the way to the list are reached as every root of a scan
// is (os_root.h): a steamapps folder the user moved away by a link of their
// own is still Steam's.
TEST_F(SteamLibraries, AreReadThroughTheUsersOwnLinkToTheirSteamappsFolder) {
    TempTree elsewhere;
    std::ofstream(elsewhere.file("libraryfolders.vdf", 0), std::ios::binary)
        << listing({tree.native_at("Games")});
    tree.folder("Steam");
    if (!tree.folder_link("Steam/steamapps", elsewhere.root())) GTEST_SKIP() << "this system makes no links";
    EXPECT_EQ(libraries(), (std::vector<std::string>{tree.native_at("Steam"), tree.native_at("Games")}));
}

std::vector<std::string> steam_row(const std::vector<Category>& catalogue) {
    for (const Category& category : catalogue)
        for (const Subcategory& sub : category.subcategories)
            if (sub.name == "Steam着色器与下载缓存") return sub.paths;
    throw std::runtime_error("no Steam row");
}

// Windows: the install folder's caches, and every library's shader caches,
// on drive C: only.
TEST(WindowsSteamRow, NamesTheFoldersOfTheInstallFolderOnDriveC) {
    const EnvLookup env = testing::fake_env({});
    const std::vector<std::string> default_row = {R"(C:\Program Files (x86)\Steam\steamapps\shadercache)",
                                                  R"(C:\Program Files (x86)\Steam\depotcache)",
                                                  R"(C:\Program Files (x86)\Steam\logs)",
                                                  R"(C:\Program Files (x86)\Steam\dumps)",
                                                  R"(C:\Program Files (x86)\Steam\appcache\httpcache)",
                                                  R"(C:\Program Files (x86)\Steam\appcache\librarycache)",
                                                  R"(C:\Program Files (x86)\Steam\package)"};
    EXPECT_EQ(steam_row(windows_catalogue(env)), default_row);
    EXPECT_EQ(steam_row(windows_catalogue(env, std::string(default_steam_folder))), default_row);
    EXPECT_EQ(steam_row(windows_catalogue(env, R"(c:\games\steam)")),
              (std::vector<std::string>{
                  R"(c:\games\steam\steamapps\shadercache)", R"(c:\games\steam\depotcache)",
                  R"(c:\games\steam\logs)", R"(c:\games\steam\dumps)", R"(c:\games\steam\appcache\httpcache)",
                  R"(c:\games\steam\appcache\librarycache)", R"(c:\games\steam\package)"}));
    for (const char* elsewhere : {R"(D:\Steam)", R"(\\server\share\Steam)", R"(C:Steam)", R"(C:\..\D\Steam)"})
        EXPECT_TRUE(steam_row(windows_catalogue(env, elsewhere)).empty()) << elsewhere;
}

#ifdef _WIN32
// The fixture lies on drive C: (the test's temporary folder there): its
// library on C: is named, one on D: is not.
TEST_F(SteamLibraries, WindowsNamesTheShaderCachesOfEachLibraryOnDriveC) {
    const std::string steam = tree.native_at("Steam");
    ASSERT_TRUE(steam.starts_with("C:") || steam.starts_with("c:"))
        << "the fixture must lie on drive C: " << steam;
    library_list(listing({steam, tree.native_at("Games"), R"(D:\SteamLibrary)"}));
    tree.folder("Games/steamapps/shadercache");
    const std::vector<std::string> row = steam_row(windows_catalogue(testing::fake_env({}), steam));
    const std::vector<std::string> expected = {join_path(steam, R"(steamapps\shadercache)"),
                                               tree.native_at(R"(Games\steamapps\shadercache)"),
                                               join_path(steam, "depotcache"),
                                               join_path(steam, "logs"),
                                               join_path(steam, "dumps"),
                                               join_path(steam, R"(appcache\httpcache)"),
                                               join_path(steam, R"(appcache\librarycache)"),
                                               join_path(steam, "package")};
    EXPECT_EQ(row, expected);
}

// Steam's own record of where it is, read from the registry: a key of the
// test's own stands in for Steam's.
TEST(UserRegistryFolder, IsTheTextValueWithBackslashes) {
    const std::wstring key = L"Software\\Kestrune test " + std::to_wstring(GetCurrentProcessId());
    HKEY handle = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle,
                              nullptr),
              ERROR_SUCCESS);
    const auto text = [&](const wchar_t* name, const wchar_t* value) {
        RegSetValueExW(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                       static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
    };
    text(L"SteamPath", L"c:/program files (x86)/steam");
    text(L"Empty", L"");
    text(L"Chinese", L"C:\\游戏\\Steam");
    const DWORD number = 1;
    RegSetValueExW(handle, L"Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    EXPECT_EQ(user_registry_folder(key.c_str(), L"SteamPath"),
              std::optional<std::string>(R"(c:\program files (x86)\steam)"));
    EXPECT_EQ(user_registry_folder(key.c_str(), L"Chinese"), std::optional<std::string>("C:\\游戏\\Steam"));
    for (const wchar_t* none : {L"Empty", L"Number", L"Missing"})
        EXPECT_EQ(user_registry_folder(key.c_str(), none), std::nullopt);
    RegCloseKey(handle);
    RegDeleteKeyW(HKEY_CURRENT_USER, key.c_str());
    EXPECT_EQ(user_registry_folder(key.c_str(), L"SteamPath"), std::nullopt);
}
#else
// Linux: Steam's own package and the Flatpak, each with its libraries
// inside the home; one outside it, or reached through a link to outside it,
// is not named.
TEST_F(SteamLibraries, LinuxNamesTheShaderCachesOfEachLibraryInsideTheHome) {
    const std::string home = tree.native_root();
    const std::string native = tree.native_at(".local/share/Steam");
    const std::string flatpak = tree.native_at(".var/app/com.valvesoftware.Steam/.local/share/Steam");
    const std::string flatpak_data = tree.native_at(".var/app/com.valvesoftware.Steam/data/Steam");
    TempTree elsewhere;
    ASSERT_TRUE(tree.folder_link("Linked", elsewhere.root()));
    std::ofstream(tree.file(".local/share/Steam/steamapps/libraryfolders.vdf", 0), std::ios::binary)
        << listing({native, tree.native_at("Games"), "/mnt/games/SteamLibrary", tree.native_at("Linked"),
                    home + "/../other/SteamLibrary"});
    std::ofstream(
        tree.file(".var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/libraryfolders.vdf", 0),
        std::ios::binary)
        << listing({flatpak, tree.native_at("Games"), tree.native_at("Flatpak Games")});
    const std::vector<std::string> row = steam_row(linux_catalogue(testing::fake_env({{"HOME", home}})));
    std::vector<std::string> expected;
    for (const std::string& library :
         {native, tree.native_at("Games"), flatpak, tree.native_at("Flatpak Games"), flatpak_data})
        expected.push_back(library + "/steamapps/shadercache");
    for (const char* below :
         {"depotcache", "logs", "dumps", "appcache/httpcache", "appcache/librarycache", "package",
          "config/htmlcache/Cache", "config/htmlcache/Code Cache", "config/htmlcache/GPUCache"})
        for (const std::string& install : {native, flatpak, flatpak_data})
            expected.push_back(install + "/" + below);
    EXPECT_EQ(row, expected);
}
#endif

}  // namespace
}  // namespace kestrune
