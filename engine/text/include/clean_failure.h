#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "file_list.h"

namespace kestrune {

// Why a file could not be deleted, in the terms a user can act on.
enum class FailureReason : std::uint8_t {
    in_use,         // another program holds it open
    access_denied,  // no right to delete it: needs administrator rights or another owner
    read_only,      // read-only, and that could not be changed
    link_in_place,  // a link now stands on its path: refused, so nothing outside is touched
    path_too_long,
    other,  // see the system's error text
};

struct FailureCause {
    FailureReason reason = FailureReason::other;
    std::uint32_t system_error = 0;  // errno on POSIX, the Win32 error code on Windows; 0: none
    friend bool operator==(const FailureCause&, const FailureCause&) = default;
};

// The files a clean could not delete, with their causes. Kept as compactly
// as the scan's own list (a shared folder table and name buffer, a few bytes
// of cause per file), so that a million failures cost tens of megabytes, not
// gigabytes.
class FailureList {
public:
    // Adds entry `index` of `source`. Entries from one source in a row share
    // its folders.
    void add(const FileList& source, std::size_t index, FailureCause cause);
    // The program holding failure `i` open, where the system could name it.
    void set_holder(std::size_t i, std::string program);

    std::size_t size() const { return causes_.size(); }
    bool empty() const { return causes_.empty(); }
    std::string path(std::size_t i) const { return files_.path(i); }
    std::string_view name(std::size_t i) const { return files_.name(i); }
    std::uint64_t file_size(std::size_t i) const { return files_.file_size(i); }
    FailureCause cause(std::size_t i) const { return causes_[i]; }
    std::string_view holder(std::size_t i) const;

private:
    FileList files_;
    std::vector<FailureCause> causes_;
    std::vector<std::pair<std::size_t, std::string>> holders_;  // sorted by index
    const FileList* mapped_source_ = nullptr;
    std::vector<FileList::FolderId> folder_map_;
};

}  // namespace kestrune
