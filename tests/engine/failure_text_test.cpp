#include <gtest/gtest.h>

#include <algorithm>

#include "failure_groups.h"
#include "failure_text.h"

namespace kestrune {
namespace {

struct TextCase {
    const char* name;
    FailureCause cause;
    const char* holder;
    TextLanguage language;
    const char* expected;
    const char* key;  // the reason's name for scripts
};

class FailureTextTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(FailureTextTable, SaysWhyInTheUsersLanguage) {
    const TextCase& c = GetParam();
    EXPECT_EQ(failure_text(c.cause, c.holder, c.language), c.expected);
    EXPECT_EQ(failure_reason_key(c.cause.reason), c.key);
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, FailureTextTable,
    ::testing::Values(
        TextCase{
            "in_use", {FailureReason::in_use, 32}, "", TextLanguage::chinese, "被其他程序占用", "in_use"},
        TextCase{"in_use_named",
                 {FailureReason::in_use, 32},
                 "chrome.exe",
                 TextLanguage::chinese,
                 "被其他程序占用 (chrome.exe)",
                 "in_use"},
        TextCase{"denied",
                 {FailureReason::access_denied, 5},
                 "",
                 TextLanguage::chinese,
                 "拒绝访问, 可能需要管理员权限",
                 "access_denied"},
        TextCase{"read_only",
                 {FailureReason::read_only, 5},
                 "",
                 TextLanguage::chinese,
                 "只读, 且无法取消只读",
                 "read_only"},
        TextCase{"link",
                 {FailureReason::link_in_place, 0},
                 "",
                 TextLanguage::chinese,
                 "路径上出现了链接, 为安全起见未删除",
                 "link_in_place"},
        TextCase{"too_long",
                 {FailureReason::path_too_long, 0},
                 "",
                 TextLanguage::chinese,
                 "路径过长",
                 "path_too_long"},
        TextCase{
            "other_without_code", {FailureReason::other, 0}, "", TextLanguage::chinese, "其他错误", "other"},
        TextCase{"in_use_english",
                 {FailureReason::in_use, 0},
                 "vlc.exe",
                 TextLanguage::english,
                 "in use by another program (vlc.exe)",
                 "in_use"}),
    [](const ::testing::TestParamInfo<TextCase>& row) { return std::string(row.param.name); });

// In Chinese the system's error is the program's own Chinese text, never the
// system's (often English) one; in English it is the system's.
TEST(FailureText, OtherErrorsSayTheSystemsErrorInTheUsersLanguage) {
#ifdef _WIN32
    const std::uint32_t code = 2;  // ERROR_FILE_NOT_FOUND
    const std::string chinese = "系统找不到指定的文件";
    const std::uint32_t read_only_volume = 19;  // ERROR_WRITE_PROTECT
#else
    const std::uint32_t code = 5;  // EIO
    const std::string chinese = "输入/输出错误";
    const std::uint32_t read_only_volume = 30;  // EROFS
#endif
    const std::string system = system_error_text(code);
    ASSERT_FALSE(system.empty());
    EXPECT_NE(system.back(), '\n');
    EXPECT_EQ(failure_text({FailureReason::other, code}), "其他错误: " + chinese);
    EXPECT_EQ(failure_text({FailureReason::other, code}, {}, TextLanguage::english),
              "other error: " + system);
    EXPECT_TRUE(read_only_volume_error(read_only_volume));
    EXPECT_FALSE(read_only_volume_error(code));
    EXPECT_EQ(system_error_chinese(987654), "错误代码 987654");
}

// One group per reason, and per system error among the other errors; the
// largest first, each file in clean order, across several lists.
TEST(FailureGroups, PutsFailuresTogetherByCause) {
    FileList files;
    const FileList::FolderId root = files.add_root("/x");
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) files.add_file(root, name, 1);
    FailureList first;
    first.add(files, 0, {FailureReason::other, 5});
    first.add(files, 1, {FailureReason::in_use, 32});
    first.add(files, 2, {FailureReason::other, 30});
    FailureList second;
    second.add(files, 3, {FailureReason::in_use, 33});  // the code does not split in_use
    second.add(files, 4, {FailureReason::other, 5});
    second.add(files, 5, {FailureReason::access_denied, 5});
    FailureGroups groups;
    groups.add(first, 0);
    groups.add(second, 1);
    EXPECT_EQ(groups.file_count(), 6u);
    const std::vector<FailureGroup> all = groups.groups();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].cause, (FailureCause{FailureReason::in_use, 0}));
    EXPECT_EQ(all[0].files, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 1}, {1, 0}}));
    EXPECT_EQ(all[1].cause, (FailureCause{FailureReason::other, 5}));
    EXPECT_EQ(all[1].files, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 0}, {1, 1}}));
    EXPECT_EQ(all[2].cause.reason, FailureReason::access_denied);
    EXPECT_EQ(all[3].cause, (FailureCause{FailureReason::other, 30}));
    EXPECT_EQ(failure_group_title({FailureReason::in_use, 32}), "被其他程序占用");
    // Every cause has a hint of its own; a read-only volume is not told to
    // look for a program holding the file.
    std::vector<std::string> hints;
    for (const FailureReason reason :
         {FailureReason::in_use, FailureReason::access_denied, FailureReason::read_only,
          FailureReason::link_in_place, FailureReason::path_too_long, FailureReason::other}) {
        hints.push_back(failure_hint({reason, 0}));
        EXPECT_FALSE(hints.back().empty());
        EXPECT_FALSE(failure_hint({reason, 0}, TextLanguage::english).empty());
    }
#ifdef _WIN32
    hints.push_back(failure_hint({FailureReason::other, 19}));
#else
    hints.push_back(failure_hint({FailureReason::other, 30}));
#endif
    EXPECT_NE(hints.back().find("只读"), std::string::npos);
    std::sort(hints.begin(), hints.end());
    EXPECT_EQ(std::unique(hints.begin(), hints.end()), hints.end());
}

}  // namespace
}  // namespace kestrune
