#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "clean_failure.h"
#include "failure_text.h"

namespace kestrune {

// The failures of a clean put together by what went wrong, so that a user
// reads one line per cause, with its count and what to do about it, instead
// of a line per file. The files of a group keep their clean order.
struct FailureGroup {
    // The reason, and for `other` the system's error: one group per error.
    FailureCause cause;
    // (list, index): the index-th failure of the list-th list added.
    std::vector<std::pair<std::size_t, std::size_t>> files;
};

class FailureGroups {
public:
    // Adds every failure of `failures` as list number `list`.
    void add(const FailureList& failures, std::size_t list = 0);
    // The groups, the largest first; equal ones in the order of the reasons.
    std::vector<FailureGroup> groups() const;
    std::size_t file_count() const { return files_; }

private:
    std::vector<FailureGroup> groups_;
    std::size_t files_ = 0;
};

// A group's heading: the reason as failure_text says it, without a holder,
// for example "被其他程序占用" or "其他错误: 只读文件系统".
std::string failure_group_title(const FailureCause& cause, TextLanguage language = TextLanguage::chinese);

// What the user can do about a failure of this cause, in one sentence.
std::string failure_hint(const FailureCause& cause, TextLanguage language = TextLanguage::chinese);

// The system's error in Chinese for the codes a deletion meets (errno on
// POSIX, a Win32 error on Windows); for any other code "错误代码 " and the
// number. Never the system's own English.
std::string system_error_chinese(std::uint32_t code);

// Whether the error says the file's volume is read-only (EROFS,
// ERROR_WRITE_PROTECT).
bool read_only_volume_error(std::uint32_t code);

}  // namespace kestrune
