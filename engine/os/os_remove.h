#pragma once

#include <cstdint>
#include <memory>
#include <stop_token>
#include <string>

#include "clean_failure.h"
#include "file_list.h"

// The operating system's side of deleting a listed file, implemented once per
// platform (os_remove_linux.cpp, os_remove_windows.cpp).
namespace kestrune::os {

enum class RemoveOutcome {
    removed,  // deleted; `size` is what that freed
    skipped,  // nothing there any more, or no longer a regular file
    failed,   // still there, or now reached through a link
};

struct RemoveResult {
    RemoveResult(RemoveOutcome result, std::uint64_t freed = 0, FailureCause failure = {})
        : outcome(result), size(freed), cause(failure) {}

    RemoveOutcome outcome;
    // The bytes the deletion freed, measured just before it: a symbolic link
    // frees itself, not its target; a file with other hard links frees
    // nothing until its last name goes.
    std::uint64_t size = 0;
    FailureCause cause;  // why, when failed
    // When it failed for being in use and the holder was asked for: the
    // programs holding it, as the system names them; empty when it cannot
    // tell.
    std::string holder;
};

// Deletes entries of one FileList, each relative to the folder its walk
// started from, following no link below that folder: a folder swapped for a
// link after the scan makes the entry fail instead of sending the deletion
// elsewhere. A file whose deletion is refused for lack of permission is made
// writable (the owner's write bit, the read-only attribute) and tried once
// more. Folders opened for one entry are kept for the next.
//
// On Windows the calls made for one entry are bounded in time: a deletion
// still waiting after a few seconds (for the acknowledgment of another
// program's oplock, which may never come) is cancelled and the entry fails
// as in use; once `stop` is requested, a waiting call is cancelled at once.
// Elsewhere no deletion waits on another program, and `stop` is not needed.
class FileRemover {
public:
    explicit FileRemover(const FileList& files, std::stop_token stop = {});
    ~FileRemover();
    FileRemover(const FileRemover&) = delete;
    FileRemover& operator=(const FileRemover&) = delete;

    // With `name_holder`, a file that another program holds open is named
    // with that program: the system is asked through the handle the deletion
    // holds on that very file, never by its path (Windows only; elsewhere
    // there is no such service).
    RemoveResult remove(std::size_t index, bool name_holder = false);

    // Removes folder `folder` of the list if it is empty or holds nothing but
    // empty folders, which go with it; reached as an entry's folder is (no
    // link followed, no mount point crossed, inside it either); a root is
    // never removed. True when it went.
    bool remove_empty_folder(FileList::FolderId folder);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace kestrune::os
