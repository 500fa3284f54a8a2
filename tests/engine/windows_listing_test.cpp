/*
 * Checks how the attributes and reparse tag of a listed entry decide whether it is entered as a
 * folder, kept as a file, reported as a link or skipped. Each case goes straight to
 * kind_of_listed, so nothing has to exist on disk.
 */
#include <gtest/gtest.h>

#include "os_windows.h"

namespace kestrune::os {
namespace {

// The tag is 0 in the cases that lack FILE_ATTRIBUTE_REPARSE_POINT.
struct ListedCase {
    DWORD attributes;
    DWORD reparse_tag;
    EntryKind kind;
};

class KindOfListed : public ::testing::TestWithParam<ListedCase> {};

// Junctions cannot be made under Wine, so the decision is checked on the
// attributes a Windows listing reports.
TEST_P(KindOfListed, NeverEntersAFolderReparsePoint) {
    EXPECT_EQ(kind_of_listed(GetParam().attributes, GetParam().reparse_tag), GetParam().kind);
}

// The folder bit is what gives a tag its meaning: 0x9000001A yields skip with it and file without
// it. Among entries that are not folders, only the symlink tag makes a link; a deduplicated file
// stays a file. Hidden, system and read-only bits change nothing.
INSTANTIATE_TEST_SUITE_P(
    Listings, KindOfListed,
    ::testing::Values(ListedCase{FILE_ATTRIBUTE_DIRECTORY, 0, EntryKind::folder},
                      ListedCase{FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM, 0,
                                 EntryKind::folder},
                      ListedCase{FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT,
                                 IO_REPARSE_TAG_MOUNT_POINT, EntryKind::skip},
                      ListedCase{FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT,
                                 IO_REPARSE_TAG_SYMLINK, EntryKind::skip},
                      ListedCase{FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT,
                                 0x9000001A /* cloud */, EntryKind::skip},
                      ListedCase{FILE_ATTRIBUTE_REPARSE_POINT, IO_REPARSE_TAG_SYMLINK, EntryKind::link},
                      ListedCase{FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_REPARSE_POINT,
                                 0x9000001A /* cloud */, EntryKind::file},
                      ListedCase{FILE_ATTRIBUTE_REPARSE_POINT, IO_REPARSE_TAG_DEDUP, EntryKind::file},
                      ListedCase{FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN, 0, EntryKind::file},
                      ListedCase{FILE_ATTRIBUTE_NORMAL, 0, EntryKind::file}));

}  // namespace
}  // namespace kestrune::os
