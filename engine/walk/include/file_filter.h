#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "file_time.h"

namespace kestrune {

// Which files a walk keeps. It is decided from the name and from what the
// walk already knows of each file: the listing, and the one stat per file a
// POSIX walk makes (Windows listings carry sizes and times), never from a
// further call per file nor from a look-up by path.
struct FileFilter {
    // Suffixes, lower case ASCII, as for matches_extensions; an empty list
    // matches every name.
    std::vector<std::string> suffixes;
    // Whether the names the suffixes match are kept, or the other names.
    bool keep_matching = true;
    // When given, only files last modified at or before it (the entry's own
    // time, a link's included); a file whose time cannot be read is left out.
    std::optional<os::FileTime> modified_by;
    // On POSIX only regular files: no link, fifo, socket or device. A Windows
    // walk takes every file its listings show, a link to a file as itself, so
    // there this changes nothing.
    bool regular_only = false;

    FileFilter() = default;
    // The names `keep` matches: the walks' usual rule, so a suffix list
    // stands for a filter wherever one is asked for.
    FileFilter(std::vector<std::string> keep) : suffixes(std::move(keep)) {}
    FileFilter(std::initializer_list<std::string> keep) : suffixes(keep) {}

    bool takes_name(std::string_view name) const;
    // `modified`: the file's time, nullopt when it could not be read.
    bool takes_time(const std::optional<os::FileTime>& modified) const {
        return !modified_by || (modified && *modified <= *modified_by);
    }
};

}  // namespace kestrune
