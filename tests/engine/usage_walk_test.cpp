#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

#include "path_join.h"
#include "privilege.h"
#include "temp_tree.h"
#include "usage_tree.h"

#ifdef _WIN32
#include <windows.h>

#include <cstring>

#include "os_calls_windows.h"
#else
#include <sys/stat.h>
#endif

namespace kestrune {
namespace {

namespace fs = std::filesystem;
using testing::native;
using testing::TempTree;

struct Sum {
    std::uint64_t size = 0;
    std::uint64_t files = 0;
};

// What a count must give, worked out with std::filesystem alone: every
// folder's totals by path, every file with its size, the totals per type.
struct Reference {
    std::map<std::string, Sum> folders;
    std::vector<std::pair<std::uint64_t, std::string>> files;  // size, path
    std::map<std::string, Sum> types;
};

std::string suffix_of(const std::string& name) {
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size() || name.size() - dot - 1 > 16)
        return {};
    std::string suffix = name.substr(dot + 1);
    if (suffix.find(' ') != std::string::npos) return {};
    for (char& c : suffix)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return suffix;
}

// A link counts as a file of its own size (the length of what it points
// to, on Linux) and is never looked through.
Sum reference_walk(const fs::path& folder, const std::string& path, Reference& out) {
    Sum sum;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = native(entry.path().filename());
        const std::string child = join_path(path, name);
        if (!entry.is_symlink() && entry.is_directory()) {
            const Sum below = reference_walk(entry.path(), child, out);
            sum.size += below.size;
            sum.files += below.files;
            continue;
        }
        const std::uint64_t size =
            entry.is_symlink() ? fs::read_symlink(entry.path()).native().size() : fs::file_size(entry.path());
        sum.size += size;
        ++sum.files;
        out.files.emplace_back(size, child);
        Sum& type = out.types[suffix_of(name)];
        type.size += size;
        ++type.files;
    }
    out.folders[path] = sum;
    return sum;
}

Reference reference(const TempTree& tree) {
    Reference out;
    reference_walk(tree.root(), tree.native_root(), out);
    std::sort(out.files.begin(), out.files.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    return out;
}

std::map<std::string, Sum> folder_sums(const UsageTree& tree) {
    std::map<std::string, Sum> sums;
    for (std::uint32_t i = 0; i < tree.folders.size(); ++i)
        sums[tree.path(i)] = Sum{tree.folders[i].size, tree.folders[i].files};
    return sums;
}

// Built step by step: GCC 12 raises false -Wrestrict alarms on a + b + c.
std::string cat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (const std::string_view part : parts) out.append(part);
    return out;
}

bool operator==(const Sum& a, const Sum& b) { return a.size == b.size && a.files == b.files; }

// Folders of several levels, empty ones, names in Chinese, sizes that tie,
// types in mixed case and files without a type.
void make_tree(TempTree& tree) {
    tree.file("视频/旅行/海边.MP4", 9000);
    tree.file("视频/旅行/山.mp4", 7000);
    tree.file("视频/片段.mov", 3000);
    tree.file("安装包/setup.exe", 5000);
    tree.file("安装包/tools.exe", 5000);
    tree.file("安装包/readme", 10);
    tree.file("文档/报告.docx", 1200);
    tree.file("文档/备份/报告.docx.bak", 1200);
    tree.file("文档/备份/更早/.hidden", 3);
    tree.file("Mr. Smith", 42);
    tree.file("a.b.c.tar.gz", 777);
    tree.file("empty.txt", 0);
    tree.folder("空文件夹/更空");
    for (int i = 0; i < 40; ++i)
        tree.file(cat({"many/f", std::to_string(i), ".log"}), static_cast<std::uintmax_t>(i));
}

struct WalkCase {
    const char* what;
    unsigned threads;
    std::size_t largest;
};

class UsageCount : public ::testing::TestWithParam<WalkCase> {};

// Every folder's total and file count, the largest files in order and the
// totals per type are those of an independent walk, whatever the number of
// threads.
TEST_P(UsageCount, MatchesAnIndependentWalk) {
    TempTree tree;
    make_tree(tree);
#ifndef _WIN32
    // A link to a folder is a small file of its own; what it leads to is not counted.
    TempTree elsewhere;
    elsewhere.file("big.bin", 100000);
    ASSERT_TRUE(tree.folder_link("视频/link-to-folder", elsewhere.root()));
    ASSERT_TRUE(tree.file_link("文档/link-to-file", elsewhere.at("big.bin")));
#endif
    const Reference expected = reference(tree);
    UsageOptions options;
    options.threads = GetParam().threads;
    options.largest = GetParam().largest;
    const UsageTree got = count_usage(tree.native_root(), options);

    ASSERT_TRUE(got.complete());
    EXPECT_EQ(got.unreadable_folders, 0u);
    EXPECT_EQ(folder_sums(got), expected.folders);
    const std::size_t kept = std::min(GetParam().largest, expected.files.size());
    ASSERT_EQ(got.largest.size(), kept);
    for (std::size_t i = 0; i < kept; ++i) {
        EXPECT_EQ(got.largest[i].size, expected.files[i].first) << i;
        // Files as large as the last one kept may be left out for one another.
        if (kept == expected.files.size() || expected.files[i].first > expected.files[kept - 1].first) {
            EXPECT_EQ(got.file_path(got.largest[i]), expected.files[i].second) << i;
        }
        EXPECT_GT(got.largest[i].modified, 0);
    }
    std::map<std::string, Sum> types;
    for (const UsageType& type : got.types) types[type.suffix] = Sum{type.size, type.files};
    EXPECT_EQ(types, expected.types);
    for (std::size_t i = 1; i < got.types.size(); ++i) EXPECT_GE(got.types[i - 1].size, got.types[i].size);

    // Children largest first, each folder's total the sum of its own files and its children's.
    for (std::uint32_t f = 0; f < got.folders.size(); ++f) {
        std::uint64_t below = 0;
        for (std::uint32_t i = 0; i < got.folders[f].child_count; ++i) {
            const std::uint32_t child = got.child(f, i);
            EXPECT_EQ(got.folders[child].parent, f);
            below += got.folders[child].size;
            if (i > 0) {
                EXPECT_GE(got.folders[got.child(f, i - 1)].size, got.folders[child].size);
            }
        }
        EXPECT_GE(got.folders[f].size, below);
    }
}

INSTANTIATE_TEST_SUITE_P(Threads, UsageCount,
                         ::testing::Values(WalkCase{"one thread, every file", 1, 1000},
                                           WalkCase{"two threads, the three largest", 2, 3},
                                           WalkCase{"eight threads, the largest alone", 8, 1},
                                           WalkCase{"as many as suit the machine", 0, 1000}));

// A file with two names counts once: in one of its folders, with one name in
// the largest files, and the other name is counted as repeated.
TEST(UsageCount, CountsAFileWithSeveralNamesOnce) {
    TempTree tree;
    const fs::path original = tree.file("a/movie.mkv", 50000);
    tree.folder("b");
    std::error_code error;
    fs::create_hard_link(original, tree.at("b/same.mkv"), error);
    if (error) GTEST_SKIP() << "no hard links here: " << error.message();
    tree.file("b/other.txt", 10);
    for (const unsigned threads : {1u, 4u, 4u, 4u, 8u}) {
        UsageOptions options;
        options.threads = threads;
        const UsageTree got = count_usage(tree.native_root(), options);
        EXPECT_EQ(got.folders[0].size, 50010u);
        EXPECT_EQ(got.folders[0].files, 2u);
        EXPECT_EQ(got.repeated_names, 1u);
        const std::map<std::string, Sum> sums = folder_sums(got);
        const Sum a = sums.at(tree.native_at("a"));
        const Sum b = sums.at(tree.native_at("b"));
        EXPECT_EQ(a.size + b.size, 50010u);
        // In the folder whose path comes first, whichever thread met it first.
        EXPECT_EQ(a.size, 50000u);
        EXPECT_EQ(a.files, 1u);
        EXPECT_EQ(b.size, 10u);
        EXPECT_EQ(b.files, 1u);
        ASSERT_EQ(got.largest.size(), 2u);
        EXPECT_EQ(got.largest[0].size, 50000u);
        EXPECT_EQ(got.types.front().suffix, "mkv");
        EXPECT_EQ(got.types.front().files, 1u);
    }
}

// A stop asked for before the walk lists nothing; one asked for during it
// ends it early with figures no larger than the whole.
TEST(UsageCount, StopsWhenAsked) {
    TempTree tree;
    for (int i = 0; i < 60; ++i)
        for (int k = 0; k < 5; ++k)
            tree.file(cat({"d", std::to_string(i), "/s", std::to_string(k), "/f.bin"}), 100);
    const UsageTree whole = count_usage(tree.native_root());
    ASSERT_TRUE(whole.complete());
    EXPECT_EQ(whole.folders[0].files, 300u);

    std::stop_source before;
    before.request_stop();
    const UsageTree none = count_usage(tree.native_root(), {}, before.get_token());
    EXPECT_TRUE(none.stopped);
    EXPECT_FALSE(none.complete());
    EXPECT_EQ(none.folders[0].files, 0u);

    std::stop_source during;
    UsageOptions options;
    options.threads = 2;
    options.progress_every = std::chrono::milliseconds(0);
    int calls = 0;
    options.progress = [&](const UsageProgress& progress) {
        EXPECT_LE(progress.files, 300u);
        if (++calls == 3) during.request_stop();
    };
    const UsageTree part = count_usage(tree.native_root(), options, during.get_token());
    EXPECT_TRUE(part.stopped);
    EXPECT_LT(part.folders[0].files, 300u);
    EXPECT_EQ(part.folders[0].files * 100, part.folders[0].size);
    // What was counted is counted exactly: every folder read holds its files.
    for (std::uint32_t i = 0; i < part.folders.size(); ++i)
        if (part.folders[i].read && part.name(i) == "s0") {
            EXPECT_EQ(part.folders[i].files, 1u);
        }
}

TEST(UsageCount, ReportsProgressUpToTheWhole) {
    TempTree tree;
    make_tree(tree);
    UsageOptions options;
    UsageProgress last;
    options.progress = [&](const UsageProgress& progress) { last = progress; };
    const UsageTree got = count_usage(tree.native_root(), options);
    EXPECT_EQ(last.files, got.folders[0].files);
    EXPECT_EQ(last.bytes, got.folders[0].size);
    EXPECT_EQ(last.folders, got.folders.size());
}

TEST(UsageCount, AFolderThatIsNotThereIsUnreadable) {
    TempTree tree;
    const UsageTree got = count_usage(tree.native_at("missing"));
    ASSERT_EQ(got.folders.size(), 1u);
    EXPECT_FALSE(got.folders[0].read);
    EXPECT_EQ(got.unreadable_folders, 1u);
    EXPECT_FALSE(got.complete());
}

TEST(UsageDrive, IsTheSystemDriveOrTheHomesFileSystem) {
    const std::string root = usage_drive_root();
#ifdef _WIN32
    EXPECT_EQ(root, "C:\\");
    EXPECT_EQ(usage_drive_name(root), "C:");
#else
    ASSERT_FALSE(root.empty());
    EXPECT_EQ(root.front(), '/');
    struct stat home {
    }, top{};
    ASSERT_EQ(::stat(std::getenv("HOME"), &home), 0);
    ASSERT_EQ(::stat(root.c_str(), &top), 0);
    EXPECT_EQ(home.st_dev, top.st_dev);
    EXPECT_EQ(usage_drive_name(root), root);
#endif
}

#ifndef _WIN32
// A name that is not UTF-8 is kept byte for byte.
TEST(UsageCount, KeepsNamesThatAreNotUtf8) {
    TempTree tree;
    const std::string name = "\xff\xfe-\xe4\xb8.bin";
    tree.file(cat({"d/", name}), 4321);
    const UsageTree got = count_usage(tree.native_root());
    ASSERT_EQ(got.largest.size(), 1u);
    EXPECT_EQ(got.largest[0].name, name);
    EXPECT_EQ(got.file_path(got.largest[0]), tree.native_at(cat({"d/", name})));
}

// A folder that cannot be read is counted as such, in it and every folder
// above it; the rest is counted whole.
TEST(UnprivilegedUsageCount, CountsUnreadableFolders) {
    KESTRUNE_REQUIRE_UNPRIVILEGED();
    TempTree tree;
    tree.file("open/a.bin", 100);
    tree.file("open/shut/hidden.bin", 1000);
    tree.file("open/shut2/hidden.bin", 1000);
    tree.file("b.bin", 10);
    fs::permissions(tree.at("open/shut"), fs::perms::none);
    fs::permissions(tree.at("open/shut2"), fs::perms::owner_exec);  // entered, not listed
    const UsageTree got = count_usage(tree.native_root());
    EXPECT_EQ(got.unreadable_folders, 2u);
    EXPECT_EQ(got.folders[0].size, 110u);
    const std::map<std::string, Sum> sums = folder_sums(got);
    EXPECT_EQ(sums.at(tree.native_at("open")).size, 100u);
    for (std::uint32_t i = 0; i < got.folders.size(); ++i) {
        if (got.path(i) == tree.native_at("open")) {
            EXPECT_EQ(got.folders[i].unreadable, 2u);
        }
        if (got.path(i) == tree.native_at("open/shut")) {
            EXPECT_FALSE(got.folders[i].read);
        }
    }
}
#endif

#ifdef _WIN32
// Junctions and folder links cannot be made under Wine: the listing is made
// to report one, as Windows does, over a real folder with files.
NTSTATUS NTAPI listing_with_a_junction(HANDLE file, HANDLE event, PIO_APC_ROUTINE apc, PVOID apc_context,
                                       PIO_STATUS_BLOCK io, PVOID information, ULONG length,
                                       FILE_INFORMATION_CLASS information_class, BOOLEAN single,
                                       PUNICODE_STRING name, BOOLEAN restart) {
    const NTSTATUS status = ::NtQueryDirectoryFile(file, event, apc, apc_context, io, information, length,
                                                   information_class, single, name, restart);
    if (status < 0 || information_class != static_cast<FILE_INFORMATION_CLASS>(38)) return status;
    // FILE_ID_FULL_DIR_INFORMATION: the attributes at 56, the name's length at 60, the name at 80.
    auto* at = static_cast<unsigned char*>(information);
    for (;;) {
        ULONG next = 0, name_length = 0, attributes = 0;
        std::memcpy(&next, at, sizeof next);
        std::memcpy(&attributes, at + 56, sizeof attributes);
        std::memcpy(&name_length, at + 60, sizeof name_length);
        if (std::wstring_view(reinterpret_cast<const wchar_t*>(at + 80), name_length / 2) == L"junction") {
            attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
            std::memcpy(at + 56, &attributes, sizeof attributes);
        }
        if (next == 0) break;
        at += next;
    }
    return status;
}

TEST(UsageCount, NeverEntersAJunction) {
    TempTree tree;
    tree.file("junction/inside.bin", 5000);
    tree.file("real/outside.bin", 70);
    os::system_calls.list_folder = &listing_with_a_junction;
    const UsageTree got = count_usage(tree.native_root());
    os::system_calls.list_folder = &::NtQueryDirectoryFile;
    EXPECT_EQ(got.folders[0].size, 70u);
    EXPECT_EQ(got.skipped_links, 1u);
    EXPECT_EQ(got.folders.size(), 2u);
}
#endif

}  // namespace
}  // namespace kestrune
