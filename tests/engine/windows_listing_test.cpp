#include <gtest/gtest.h>

#include "os_windows.h"

namespace kestrune::os {
namespace {

struct ListedCase {
    const char* what;
    DWORD attributes;
    EntryKind kind;
};

class KindOfListed : public ::testing::TestWithParam<ListedCase> {};

// Junctions and symbolic links cannot be made under Wine, so the decision is
// checked on the attributes a Windows listing reports. A folder reparse
// point (junction, folder link, mount point, cloud folder) is never entered;
// anything else is a file as listed, a symbolic link to a file included: its
// target is never opened to find out more.
TEST_P(KindOfListed, NeverEntersAFolderReparsePointAndTakesALinkAsItself) {
    EXPECT_EQ(kind_of_listed(GetParam().attributes), GetParam().kind) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Listings, KindOfListed,
    ::testing::Values(ListedCase{"folder", FILE_ATTRIBUTE_DIRECTORY, EntryKind::folder},
                      ListedCase{"hidden system folder",
                                 FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM,
                                 EntryKind::folder},
                      ListedCase{"folder reparse point",
                                 FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT, EntryKind::skip},
                      ListedCase{"file reparse point: link, placeholder, deduplicated",
                                 FILE_ATTRIBUTE_REPARSE_POINT, EntryKind::file},
                      ListedCase{"archived placeholder",
                                 FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_REPARSE_POINT, EntryKind::file},
                      ListedCase{"hidden read-only file", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN,
                                 EntryKind::file},
                      ListedCase{"plain file", FILE_ATTRIBUTE_NORMAL, EntryKind::file}));

}  // namespace
}  // namespace kestrune::os
