#include <gtest/gtest.h>

#include <string>

#include "environment.h"
#include "fake_env.h"

#ifdef _WIN32
#include <windows.h>

#include "native_text.h"
#endif

namespace kestrune {
namespace {

using testing::fake_env;

struct ExpandCase {
    const char* text;
    const char* expanded;
};

class ExpandEnvRefs : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(ExpandEnvRefs, ReplacesOnlyReferencesToSetValues) {
    const EnvLookup env = fake_env({{"TEMP", "C:\\Temp"}, {"B", "bee"}, {"EMPTY", ""}});
    EXPECT_EQ(expand_env_refs(GetParam().text, env), GetParam().expanded);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ExpandEnvRefs,
    ::testing::Values(ExpandCase{"%TEMP%", "C:\\Temp"}, ExpandCase{"%TEMP%\\x", "C:\\Temp\\x"},
                      ExpandCase{"%UNSET%", "%UNSET%"}, ExpandCase{"%UNSET%B%", "%UNSET%B%"},
                      ExpandCase{"%UNSET%%B%", "%UNSET%bee"}, ExpandCase{"%EMPTY%", ""},
                      ExpandCase{"%%", "%%"}, ExpandCase{"50%", "50%"}, ExpandCase{"a%B%c%B%", "abeecbee"},
                      ExpandCase{"no refs", "no refs"}));

#ifdef _WIN32
// The rule is Windows' own: compare with the system's expansion.
TEST_P(ExpandEnvRefs, AgreesWithWindows) {
    wchar_t saved_temp[1024];
    const DWORD saved = GetEnvironmentVariableW(L"TEMP", saved_temp, 1024);
    SetEnvironmentVariableW(L"TEMP", L"C:\\Temp");
    SetEnvironmentVariableW(L"B", L"bee");
    SetEnvironmentVariableW(L"EMPTY", L"");
    SetEnvironmentVariableW(L"UNSET", nullptr);
    const std::wstring text = utf16_from_wtf8<wchar_t>(GetParam().text);
    wchar_t expanded[512];
    const DWORD length = ExpandEnvironmentStringsW(text.c_str(), expanded, 512);
    const std::string ours = expand_env_refs(GetParam().text, process_environment());
    SetEnvironmentVariableW(L"TEMP", saved > 0 ? saved_temp : nullptr);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(ours, wtf8_from_utf16(std::wstring_view(expanded, length - 1)));
}
#endif

TEST(FullWindowsPath, IsADriveAndItsRootOrAShare) {
    const struct {
        const char* path;
        bool full;
    } cases[] = {
        {R"(C:\Users\u\AppData\Local\Temp)", true},
        {"c:/temp", true},
        {R"(D:\)", true},
        {R"(\\server\share\temp)", true},
        {R"(\\?\C:\Temp)", true},
        {"//server/share", true},
        {"%TEMP%", false},
        {"", false},
        {"Temp", false},
        {R"(\Temp)", false},
        {"C:Temp", false},
        {"C:", false},
        {R"(1:\Temp)", false},
        {R"(\\\server)", false},
        {R"(%SystemRoot%\Temp)", false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_full_windows_path(c.path), c.full) << c.path;
}

TEST(ProcessEnvironment, ReadsSetAndUnsetValues) {
    const EnvLookup env = process_environment();
    EXPECT_FALSE(env("KESTRUNE_SURELY_UNSET_VARIABLE").has_value());
    EXPECT_TRUE(env("PATH").has_value());
}

}  // namespace
}  // namespace kestrune
