#include <gtest/gtest.h>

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

TEST(FailureText, OtherErrorsCarryTheSystemsOwnText) {
#ifdef _WIN32
    const std::uint32_t code = 2;  // ERROR_FILE_NOT_FOUND
#else
    const std::uint32_t code = 5;  // EIO
#endif
    const std::string system = system_error_text(code);
    ASSERT_FALSE(system.empty());
    EXPECT_NE(system.back(), '\n');
    EXPECT_EQ(failure_text({FailureReason::other, code}), "其他错误: " + system);
}

}  // namespace
}  // namespace kestrune
