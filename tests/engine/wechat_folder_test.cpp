#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "fake_env.h"
#include "path_join.h"
#include "temp_tree.h"
#include "wechat_folder.h"

namespace kestrune {
namespace {

using testing::TempTree;

class WeChatFolder : public ::testing::Test {
protected:
    void settings(const std::string& name, const std::string& text) {
        const std::filesystem::path path = tree.file("Roaming/Tencent/WeChat/All Users/config/" + name, 0);
        std::ofstream(path, std::ios::binary) << text;
    }
    // The user's profile as Windows names it; the settings lie in the tree.
    static constexpr const char* profile = R"(C:\Users\me)";
    std::optional<std::string> parent() const {
        return wechat_files_parent(
            testing::fake_env({{"APPDATA", tree.native_at("Roaming")}, {"USERPROFILE", profile}}),
            native_path_style);
    }
    static std::string documents() { return join_path(profile, "Documents"); }

    TempTree tree;
};

TEST_F(WeChatFolder, IsTheFolderWeChatsSettingsNameOnDriveC) {
    const std::string elsewhere = "(no folder: another drive)";
    struct Case {
        const char* text;
        const char* expected;  // nullptr: the default, Documents
    };
    const Case cases[] = {
        {R"(C:\Users\me\Data)", R"(C:\Users\me\Data)"},
        {"c:/users/ME/data", "c:/users/ME/data"},
        {"\xEF\xBB\xBF"
         R"(C:\Users\me\微信数据)"
         "\r\n",
         R"(C:\Users\me\微信数据)"},
        {"  C:\\Users\\me\n\0", R"(C:\Users\me)"},
        // Outside the user's own profile: another user's Documents, a
        // folder at the top of C:, a way out through "..".
        {R"(C:\Users\other\Documents)", elsewhere.c_str()},
        {R"(C:\Data)", elsewhere.c_str()},
        {R"(C:\Users\meme)", elsewhere.c_str()},
        {R"(C:\Users\me\..\other)", elsewhere.c_str()},
        {R"(C:\Users)", elsewhere.c_str()},
        // Another drive or a share is not this program's, and what Documents
        // may still hold of WeChat's files then is not WeChat's any more.
        {R"(D:\WeChat)", elsewhere.c_str()},
        {"e:/wx", elsewhere.c_str()},
        {"D:\\\xCE\xA2\xD0\xC5", elsewhere.c_str()},  // a legacy code page, on D: all the same
        {R"(\\server\share)", elsewhere.c_str()},
        {"MyDocument:", nullptr},  // WeChat's word for the default
        {"", nullptr},
        {"C:", nullptr},
        {"WeChat Files", nullptr},
        {"C:\\\xCE\xA2\xD0\xC5", nullptr},  // a legacy code page, not UTF-8
        {R"(C:\a*b)", nullptr},
    };
    for (const Case& c : cases) {
        settings("3ebffe94.ini", c.text);
        const std::optional<std::string> found = parent();
        EXPECT_EQ(found.value_or(elsewhere), c.expected ? std::string(c.expected) : documents()) << c.text;
    }
}

TEST_F(WeChatFolder, TakesTheFirstSettingsFileByNameThatNamesAFolderOnC) {
    settings("a.ini", R"(D:\Elsewhere)");
    settings("a2.ini", R"(C:\Users\other\Documents)");
    settings("b.ini", R"(C:\Users\me\Second)");
    settings("c.ini", R"(C:\Users\me\Third)");
    settings("a.txt", R"(C:\Users\me\NotSettings)");
    EXPECT_EQ(parent(), R"(C:\Users\me\Second)");
}

TEST_F(WeChatFolder, FallsBackToDocumentsAndNeedsAProfile) {
    EXPECT_EQ(parent(), documents());
    tree.folder("Roaming/Tencent/WeChat/All Users/config/big.ini");  // a folder, not a file
    EXPECT_EQ(parent(), documents());
    settings("huge.ini", std::string(8192, 'C'));
    EXPECT_EQ(parent(), documents());
    EXPECT_EQ(wechat_files_parent(testing::fake_env({}), native_path_style), std::nullopt);
    // Without a profile no setting is inside it.
    settings("3ebffe94.ini", R"(C:\Users\me\Data)");
    EXPECT_EQ(
        wechat_files_parent(testing::fake_env({{"APPDATA", tree.native_at("Roaming")}}), native_path_style),
        std::nullopt);
}

}  // namespace
}  // namespace kestrune
