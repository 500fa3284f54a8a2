// The Windows build of scan_directory against the plainest FindFirstFileExW
// walk of the same tree, both in this process, round after round (and, for
// comparison, the walk as it was before it took a thread per core: two
// threads, up to sixteen while listings wait):
//
//   scan_bench_windows DIR [--rounds R]
//
// DIR is a Windows path (under Wine, "Z:\..." for a Linux folder).
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "find_walk_windows.h"
#include "native_text.h"
#include "parallel_walk.h"
#include "scanner.h"
#include "thread_start.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Count {
    std::uint64_t files = 0;
    std::uint64_t bytes = 0;
};

// Every file below `root`, sized from the listing. Nothing is kept but the
// two sums.
Count find_loop(const std::wstring& root) {
    Count count;
    kestrune::bench::for_each_listed_file(root, [&](const std::wstring&, const WIN32_FIND_DATAW& data) {
        ++count.files;
        count.bytes += (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    });
    return count;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template <class F>
double seconds(F&& run) {
    const Clock::time_point start = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: scan_bench_windows DIR [--rounds R]\n");
        return 2;
    }
    const std::string dir = argv[1];
    const int rounds = argc >= 4 && std::string(argv[2]) == "--rounds" ? std::atoi(argv[3]) : 5;
    const std::wstring wide = L"\\\\?\\" + kestrune::utf16_from_wtf8<wchar_t>(dir);

    // One untimed pass of each: warm caches, and the two must agree.
    const Count reference = find_loop(wide);
    const kestrune::FileList first = kestrune::scan_directory(dir, {});
    if (first.size() != reference.files || first.total_size() != reference.bytes) {
        std::fprintf(stderr, "scan_directory found %zu files, the loop %llu\n", first.size(),
                     static_cast<unsigned long long>(reference.files));
        return 1;
    }

    kestrune::WalkOptions two_threads;
    two_threads.threads = 2;
    two_threads.threads_while_waiting = 16;
    std::vector<double> ours, loop, ratios, two, two_ratios;
    for (int round = 0; round < rounds; ++round) {
        std::size_t found = 0;
        const auto scan = [&] { found = kestrune::scan_directory(dir, {}).size(); };
        const auto plain = [&] { found = static_cast<std::size_t>(find_loop(wide).files); };
        const auto on_two = [&] { found = kestrune::walk_directory(dir, {}, two_threads).size(); };
        double a = 0, b = 0, c = 0;
        if (round % 2 == 0) {
            a = seconds(scan);
            b = seconds(plain);
            c = seconds(on_two);
        } else {
            c = seconds(on_two);
            b = seconds(plain);
            a = seconds(scan);
        }
        ours.push_back(a);
        loop.push_back(b);
        ratios.push_back(a / b);
        two.push_back(c);
        two_ratios.push_back(c / b);
        std::fprintf(stderr,
                     "  Windows scan round %d: %.3f s vs %.3f s = %.3f (two threads: %.3f s = %.3f)\n",
                     round + 1, a, b, a / b, c, c / b);
    }
    std::printf("%-44s %8.4f s %8.4f s %8.3fx %8s  %s\n", "Windows scan_directory vs FindFirstFileExW",
                median(ours), median(loop), median(ratios), "<= 1.20x", median(ratios) <= 1.2 ? "yes" : "NO");
    std::printf("%-44s %8.4f s %8.4f s %8.3fx %8s\n", "(the walk on two threads, up to 16, as before)",
                median(two), median(loop), median(two_ratios), "-");
    std::printf("(cores this process may use: %u)\n", kestrune::usable_cores());
    std::printf("(%llu files)\n", static_cast<unsigned long long>(reference.files));
    return 0;
}
