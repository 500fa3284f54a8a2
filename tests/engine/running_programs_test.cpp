/*
 * Checks how process names are matched to the programs behind the catalogue's folders. The first
 * two tests build a Windows or Linux catalogue from a fake environment, flatten the programs of
 * chosen subcategories with programs_of, and hand that list to running_program_names with made-up
 * process names, so what really runs on the machine has no effect on them. The last test reads the
 * real process list instead and looks for the test binary in it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue.h"
#include "fake_env.h"
#include "running_programs.h"

namespace kestrune {
namespace {

using Names = std::vector<std::string>;

// The programs behind the named subcategories of a catalogue, in its order.
std::vector<Program> programs_of(const std::vector<Category>& catalogue, const Names& subcategories) {
    // Subcategories are visited in catalogue order, so the order of the requested names has no
    // effect. A name the catalogue lacks adds nothing and raises no error, so a misspelt one only
    // shows up as a missing program. Nothing is deduplicated here: a program found under two
    // chosen subcategories is in the list twice.
    std::vector<Program> programs;
    for (const Category& category : catalogue)
        for (const Subcategory& sub : category.subcategories)
            if (std::find(subcategories.begin(), subcategories.end(), sub.name) != subcategories.end())
                programs.insert(programs.end(), sub.programs.begin(), sub.programs.end());
    return programs;
}

TEST(RunningProgramNames, FindsTheWindowsProgramsBehindTheFoldersByProcessName) {
    const auto catalogue = windows_catalogue(testing::fake_env({}));
    const Names every_subcategory = {"Chrome缓存",
                                     "Edge缓存",
                                     "WPS文字(临时编辑/自动备份)",
                                     "WPS表格(临时编辑/自动备份)",
                                     "网易云音乐",
                                     "微信(含接收文件/视频/图片)",
                                     "QQ(含接收文件/视频/图片)",
                                     "飞书缓存",
                                     "飞书数据",
                                     "钉钉数据",
                                     "百度网盘",
                                     "系统下载文件夹",
                                     "回收站文件"};
    const std::vector<Program> programs = programs_of(catalogue, every_subcategory);
    struct Case {
        Names processes;
        Names expected;
    };
    // Both WPS subcategories were chosen above, yet et.exe expects a single "WPS". Weixin.exe and
    // WeChat.exe are two process names that lead to the same displayed program.
    const Case cases[] = {
        {{"explorer.exe", "svchost.exe"}, {}},
        {{"chrome.exe", "QQ.exe"}, {"Chrome", "QQ"}},
        // Letter case does not matter; each program is named once, in catalogue order.
        {{"qq.exe", "CHROME.EXE", "Feishu.exe"}, {"Chrome", "QQ", "飞书"}},
        {{"Weixin.exe"}, {"微信"}},
        {{"WeChat.exe"}, {"微信"}},
        {{"et.exe"}, {"WPS"}},
        {{"msedge.exe", "cloudmusic.exe", "DingTalk.exe", "BaiduNetdisk.exe"},
         {"Edge", "网易云音乐", "钉钉", "百度网盘"}},
        // Near misses are other programs.
        {{"chrome", "qq.exe.bak", "wps"}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(running_program_names(programs, c.processes), c.expected)
            << ::testing::PrintToString(c.processes);
    // Only the subcategories asked about count.
    EXPECT_EQ(running_program_names(programs_of(catalogue, {"Edge缓存"}), {"chrome.exe", "msedge.exe"}),
              Names{"Edge"});
    EXPECT_TRUE(
        running_program_names(programs_of(catalogue, {"回收站文件", "系统下载文件夹"}), {"chrome.exe"})
            .empty());
}

TEST(RunningProgramNames, FindsTheLinuxProgramsBehindTheFolders) {
    const auto catalogue = linux_catalogue(testing::fake_env({{"HOME", "/home/u"}}));
    const std::vector<Program> programs =
        programs_of(catalogue, {"Chrome缓存", "Firefox缓存", "微信缓存", "QQ缓存", "VLC封面缓存", "Spotify"});
    EXPECT_EQ(running_program_names(programs, {"chrome", "firefox-esr", "bash"}),
              (Names{"Chrome", "Firefox"}));
    // The result follows the catalogue, not the process list: qq is second in the input, but QQ is
    // expected third, after VLC and Spotify.
    EXPECT_EQ(running_program_names(programs, {"wechat", "qq", "vlc", "spotify"}),
              (Names{"VLC", "Spotify", "QQ", "微信"}));
    EXPECT_TRUE(running_program_names(programs, {"chrome.exe"}).empty());
}

TEST(RunningExecutables, IncludesThisTestProgram) {
    const Names running = running_executables();
    ASSERT_FALSE(running.empty());
    EXPECT_TRUE(std::is_sorted(running.begin(), running.end()));
    const bool found = std::any_of(running.begin(), running.end(), [](const std::string& name) {
        // Lower-casing a copy makes the check independent of letter case, and testing only the
        // start of the name lets an ending such as .exe through.
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        return lower.starts_with("engine_tests");
    });
    EXPECT_TRUE(found) << ::testing::PrintToString(running);
}

}  // namespace
}  // namespace kestrune
