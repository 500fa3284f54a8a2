#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "clean_failure.h"
#include "file_list.h"

// The operating system's side of deleting a listed file, implemented once per
// platform (os_remove_linux.cpp, os_remove_windows.cpp).
namespace kestrune::os {

enum class RemoveOutcome {
    removed,  // deleted; `size` is its size just before
    skipped,  // nothing there any more, or no longer a regular file
    failed,   // still there, or now reached through a link
};

struct RemoveResult {
    constexpr RemoveResult(RemoveOutcome result, std::uint64_t removed_size = 0, FailureCause failure = {})
        : outcome(result), size(removed_size), cause(failure) {}

    RemoveOutcome outcome;
    std::uint64_t size = 0;
    FailureCause cause;  // why, when failed
};

// Deletes entries of one FileList, each relative to the folder its walk
// started from, following no link below that folder: a folder swapped for a
// link after the scan makes the entry fail instead of sending the deletion
// elsewhere. A file whose deletion is refused for lack of permission is made
// writable (the owner's write bit, the read-only attribute) and tried once
// more. Folders opened for one entry are kept for the next.
class FileRemover {
public:
    explicit FileRemover(const FileList& files);
    ~FileRemover();
    FileRemover(const FileRemover&) = delete;
    FileRemover& operator=(const FileRemover&) = delete;

    RemoveResult remove(std::size_t index);

    // Removes folder `folder` of the list if it is empty or holds nothing but
    // empty folders, which go with it; reached as an entry's folder is (no
    // link followed, no mount point crossed, inside it either); a root is
    // never removed. True when it went.
    bool remove_empty_folder(FileList::FolderId folder);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The program holding the file at `path` open, as the system names it (its
// executable's file name), or empty when it cannot tell. Windows asks the
// Restart Manager; elsewhere there is no such service.
std::string program_holding(const std::string& path);

}  // namespace kestrune::os
