#include <gtest/gtest.h>

#include "user_dirs.h"

namespace kestrune {
namespace {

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

}  // namespace
}  // namespace kestrune
