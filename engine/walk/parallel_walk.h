#pragma once

#include <chrono>
#include <cstddef>
#include <stop_token>
#include <string>
#include <vector>

#include "file_filter.h"
#include "file_list.h"
#include "os_thread_time.h"
#include "thread_start.h"

namespace kestrune {

// What a walk reads before and after each listing: the time, and how long
// the listing thread has run and how often it has slept.
struct ListingClock {
    std::chrono::nanoseconds now;
    os::ThreadTime thread;
};
ListingClock read_listing_clock();

// How a walk shares its folders among threads. The files found, and their
// order, never depend on it: only the time taken does.
struct WalkOptions {
    // Threads listing folders at once, the calling one included, while the
    // listings find the folders in memory. 0: one per processor this process
    // may use (usable_cores()): with the folders in memory a listing is
    // processor time in the system, and each core takes its share. Under a
    // low limit of open files, fewer (see walk_threads).
    unsigned threads = 0;
    // Starting a thread costs about as much as listing a few hundred entries,
    // so a helper starts only once this many entries have been listed and a
    // folder is waiting for it: small trees are walked by the caller alone.
    std::size_t entries_before_helper = 1024;
    // Threads listing at once at most while the listings mostly wait for the
    // disk (the first walk after a restart). Fewer than `threads`: `threads`.
    // 0: twice `threads`, and at least 16 (fewer under a low limit of open
    // files).
    unsigned threads_while_waiting = 0;
    // The clocks read before and after each listing.
    ListingClock (*clock)() = read_listing_clock;
    // No database is kept, no database folder walked (database_names.h).
    bool leave_out_databases = false;
    // The helper threads run below the normal priority, so that a walk on
    // every core leaves the window's thread a processor whenever it wants one.
    bool lower_priority = true;
    // How helper threads are started (tests make it fail).
    ThreadMaker make_thread = kestrune::make_thread;
};

// How a walk went, for benchmarks and tests.
struct WalkReport {
    unsigned threads_started = 0;  // the calling one included
    unsigned most_threads_allowed = 0;
    unsigned threads_allowed_at_end = 0;
};

// The number of threads a walk with these options lists on while folders come
// from memory, and at most while they come from the disk: `threads` and
// `threads_while_waiting` with their defaults filled in.
struct WalkThreads {
    unsigned base;
    unsigned most;
};
WalkThreads walk_threads(const WalkOptions& options);

// The walk behind scan_directory (see scanner.h). It starts on
// `options.threads` threads and adds threads while the listings spend most of
// their time waiting for the disk rather than running, so that more folders
// are read at once; once the folders come from memory it is back to
// `options.threads`. Each folder's listing yields its kept files and its
// subfolders; the result is put together afterwards in pre-order. Should
// memory run out, the files of the folders before that point, in walk order,
// are returned. `stop` is checked before each folder: once it is requested no
// further folder is listed, and the result is a leading part in the same way.
FileList walk_directory(const std::string& dir_path, const FileFilter& filter, const WalkOptions& options,
                        std::stop_token stop = {}, WalkReport* report = nullptr);

// The same walk of the folder reached from the one at `dir_path` by
// `levels`, each opened inside the one before, never through a link (a
// pattern's match below its base): the list's root is `dir_path`, with the
// identity of the folder opened there, and the levels are its folders.
FileList walk_directory(const std::string& dir_path, const std::vector<std::string>& levels,
                        const FileFilter& filter, const WalkOptions& options, std::stop_token stop = {},
                        WalkReport* report = nullptr);

}  // namespace kestrune
