// One round of the Windows clean worker against the plainest deletion loop,
// on two identical trees, in this process:
//
//   clean_bench_windows ENGINE_TREE LOOP_TREE [--loop-first]
//
// The trees are Windows paths (under Wine, "Z:\..." for a Linux folder).
// Both sides list their tree first, untimed: the engine with scan_directory,
// the loop with FindFirstFileExW. Then the clean worker deletes its list,
// timed until its completion has been received, with a progress label built
// for every file as the window does; the loop calls DeleteFileW on each path.
// Prints the engine's seconds, the loop's seconds and the file count.
#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "clean_worker.h"
#include "find_walk_windows.h"
#include "native_text.h"
#include "scanner.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Every file below `root`, as full paths.
std::vector<std::wstring> list_files(const std::wstring& root) {
    std::vector<std::wstring> files;
    kestrune::bench::for_each_listed_file(root,
                                          [&](const std::wstring& folder, const WIN32_FIND_DATAW& data) {
                                              files.push_back(folder + L"\\" + data.cFileName);
                                          });
    return files;
}

struct Run {
    double seconds = 0;
    std::uint64_t files = 0;
    std::uint64_t deleted = 0;
};

Run engine_clean(const std::string& tree) {
    kestrune::FileList files = kestrune::scan_directory(tree, {});
    Run run;
    run.files = files.size();
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::string label;
    const Clock::time_point start = Clock::now();
    kestrune::CleanEvents events{
        [&](int value, std::string text) { label = text + " (" + std::to_string(value) + "%)"; },
        [&](kestrune::CleanOutcome outcome) {
            std::lock_guard lock(mutex);
            run.deleted = outcome.cleaned_count;
            done = true;
            finished.notify_one();
        },
        kestrune::system_drive_query(),
        {}};
    std::thread worker(kestrune::clean_thread, std::move(files), std::move(events));
    {
        std::unique_lock lock(mutex);
        finished.wait(lock, [&] { return done; });
    }
    run.seconds = seconds_since(start);
    worker.join();
    return run;
}

Run loop_clean(const std::wstring& tree) {
    const std::vector<std::wstring> files = list_files(tree);
    Run run;
    run.files = files.size();
    const Clock::time_point start = Clock::now();
    for (const std::wstring& file : files)
        if (DeleteFileW(file.c_str())) ++run.deleted;
    run.seconds = seconds_since(start);
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: clean_bench_windows ENGINE_TREE LOOP_TREE [--loop-first]\n");
        return 2;
    }
    const std::string engine_tree = argv[1];
    const std::wstring loop_tree = L"\\\\?\\" + kestrune::utf16_from_wtf8<wchar_t>(argv[2]);
    const bool loop_first = argc > 3 && std::string(argv[3]) == "--loop-first";
    Run engine, loop;
    if (loop_first) {
        loop = loop_clean(loop_tree);
        engine = engine_clean(engine_tree);
    } else {
        engine = engine_clean(engine_tree);
        loop = loop_clean(loop_tree);
    }
    const bool whole = engine.files == loop.files && engine.deleted == engine.files &&
                       loop.deleted == loop.files &&
                       list_files(L"\\\\?\\" + kestrune::utf16_from_wtf8<wchar_t>(engine_tree)).empty() &&
                       list_files(loop_tree).empty();
    if (!whole) {
        std::fprintf(
            stderr, "not every file went: engine %llu of %llu, loop %llu of %llu\n",
            static_cast<unsigned long long>(engine.deleted), static_cast<unsigned long long>(engine.files),
            static_cast<unsigned long long>(loop.deleted), static_cast<unsigned long long>(loop.files));
        return 1;
    }
    std::printf("%.6f %.6f %llu\n", engine.seconds, loop.seconds,
                static_cast<unsigned long long>(engine.files));
    return 0;
}
