#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

// One folder of a counted tree. Sizes are the files' own sizes (what a
// listing reports), not the blocks they take.
struct UsageFolder {
    std::uint64_t size = 0;   // bytes of the files at and below it
    std::uint64_t files = 0;  // files at and below it
    std::uint64_t name_offset = 0;
    std::uint32_t name_size = 0;
    std::uint32_t parent = 0;       // the root's is itself
    std::uint32_t first_child = 0;  // into UsageTree::children
    std::uint32_t child_count = 0;
    std::uint32_t unreadable = 0;  // folders at or below it that could not be read, itself included
    bool read = false;             // listed whole; false when unreadable or not reached before a stop
};

struct UsageFile {
    std::string name;
    std::uint32_t folder = 0;
    std::uint64_t size = 0;
    std::int64_t modified = 0;  // seconds since 1970 (UTC); 0 when unknown
};

// Files of one type: the part of the name after its last dot, in lower case
// ("" for names without one, or with one only at the start).
struct UsageType {
    std::string suffix;
    std::uint64_t files = 0;
    std::uint64_t size = 0;
};

// What one walk found below a root. Folder 0 is the root, named by its whole
// path; a file with several names is counted once, in the one of its folders
// whose path comes first (byte order), whatever the order of the walk.
struct UsageTree {
    std::vector<UsageFolder> folders;
    // Each folder's subfolders, the largest first (ties by name).
    std::vector<std::uint32_t> children;
    std::string names;
    // The largest first, ties by path; of files as large as the last one
    // kept, any may be the ones kept.
    std::vector<UsageFile> largest;
    std::vector<UsageType> types;  // the largest total first (ties by suffix)
    std::uint64_t unreadable_folders = 0;
    std::uint64_t skipped_links = 0;   // folder links and junctions, never entered
    std::uint64_t other_mounts = 0;    // folders where another file system is mounted, not entered
    std::uint64_t repeated_names = 0;  // further names of files already counted
    bool stopped = false;              // stopped before the end: the figures are a lower bound
    bool complete() const { return !stopped && !folders.empty() && folders[0].read; }

    std::string_view name(std::uint32_t folder) const {
        const UsageFolder& f = folders[folder];
        return std::string_view(names).substr(f.name_offset, f.name_size);
    }
    std::uint32_t child(std::uint32_t folder, std::uint32_t i) const {
        return children[folders[folder].first_child + i];
    }
    // The full native path of a folder, and of a file in it.
    std::string path(std::uint32_t folder) const;
    std::string file_path(const UsageFile& file) const;
    std::uint32_t depth(std::uint32_t folder) const;
};

struct UsageProgress {
    std::uint64_t files = 0;
    std::uint64_t folders = 0;
    std::uint64_t bytes = 0;
};

struct UsageOptions {
    // Threads listing at once, the calling one included; 0: as many as suit
    // this machine (at least 4, so that a cold disk gets several requests).
    unsigned threads = 0;
    std::size_t largest = 1000;  // how many of the largest files to keep
    // Called from the walk's threads, one call at a time, at most every
    // `progress_every`.
    std::function<void(const UsageProgress&)> progress;
    std::chrono::milliseconds progress_every{100};
};

// Counts what `root` holds: every folder's total size and file count, the
// largest files and the totals per type. Stays on the root's file system and
// never goes through a link or junction (a link counts as a file of its own
// size). A stop request ends the walk before the next folder; the tree then
// holds what was counted so far. Out of memory, the same.
UsageTree count_usage(const std::string& root, const UsageOptions& options = {}, std::stop_token stop = {});

// The folder a whole-drive count starts from: "C:\" on Windows, the mount
// point of the home folder's file system on Linux; and how to name it in a
// title ("C:", or that mount point).
std::string usage_drive_root();
std::string usage_drive_name(const std::string& root);

}  // namespace kestrune
