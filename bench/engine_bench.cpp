// Engine benchmarks against reference tools, measured in the same run.
//
//   engine_bench compare TREE --work DIR [--rounds R] [--clean-files N] [--clean-rounds K]
//
// times the engine and `find` on TREE (made by tree_gen) round after round,
// each side as a fresh process, alternating which goes first, and prints the
// median of the per-round ratios.
//
//   engine_bench cold TREE [--rounds R]
//
// does the same with nothing of TREE in memory before each side (root only:
// it drops the system's caches), against find, du, gdu and fd (Debian's
// fdfind), with the walk on fixed numbers of threads beside. The other commands
// are the engine's side of one measurement, run as such a process:
//
//   engine_bench scan DIR [--temp] [--threads N | --most N] [--report]   scan_directory once
//   engine_bench worker DIR [--local L]     scan_thread over a catalogue inside DIR;
//                                           with L, caches of programs searched in L
//   engine_bench memory DIR                 bytes held per kept file
//   engine_bench clean DIR [--posted]       clean_thread over every file below DIR
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "catalogue.h"
#include "clean_worker.h"
#include "parallel_walk.h"
#include "scan_worker.h"
#include "scanner.h"
#include "suffix_match.h"
#include "thread_start.h"
#include "measure.h"
#include "tree.h"

namespace kestrune::bench {
namespace {

namespace fs = std::filesystem;
// ---- the engine's side, one measurement per process ------------------------

// With `threads`, the walk keeps that many threads whatever the listings wait
// for; with `report`, scan_directory's walk is called directly and tells how
// many threads it started (on stderr).
// With `most` (and no `threads`), the walk starts as shipped and grows to at
// most that many threads while listings wait.
int scan_command(const std::string& dir, bool temp, unsigned threads, unsigned most, bool report) {
    const std::vector<std::string> none;
    const std::vector<std::string>& extensions = temp ? temp_suffixes() : none;
    WalkReport walked;
    FileList files;
    if (threads > 0) {
        WalkOptions fixed;
        fixed.threads = fixed.threads_while_waiting = threads;
        files = walk_directory(dir, extensions, fixed, {}, &walked);
    } else if (report || most > 0) {
        WalkOptions growing;
        growing.threads_while_waiting = most;
        files = walk_directory(dir, extensions, growing, {}, &walked);
    } else {
        files = scan_directory(dir, extensions);
    }
    if (report || threads > 0 || most > 0)
        std::fprintf(stderr, "threads started %u, most allowed at once %u\n", walked.threads_started,
                     walked.most_threads_allowed);
    std::printf("%zu %llu\n", files.size(), static_cast<unsigned long long>(files.total_size()));
    return 0;
}

// The UI side of the workers, as the program has it: every report becomes a
// task posted to another thread, which runs them in order.
class PostedTasks {
public:
    void post(std::function<void()> task) {
        bool wake = false;
        {
            std::lock_guard lock(mutex_);
            wake = tasks_.empty();
            tasks_.push_back(std::move(task));
        }
        if (wake) ready_.notify_one();
    }

    // Runs posted tasks until one of them sets `done`.
    void run(const bool& done) {
        std::vector<std::function<void()>> batch;
        while (!done) {
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [&] { return !tasks_.empty(); });
                batch.swap(tasks_);
            }
            for (auto& task : batch) task();
            batch.clear();
        }
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<std::function<void()>> tasks_;
};

// What a progress task does on the UI thread: a bar value and a label.
struct ProgressView {
    int value = 0;
    std::string label;
    void show(int new_value, const std::string& text) {
        value = new_value;
        label = text + " (" + std::to_string(new_value) + "%)";
    }
};

// Every catalogue folder is pointed into the tree: its top folders, dealt out
// to the subcategories in turn, so that the catalogue covers it once. The
// patterns (profiles, accounts) are looked for below the tree's root, where
// they find nothing, at the cost of expanding them.
// With `local`, the searches of the first application-data folder (the
// caches of programs built on Chromium, their crash reports, downloaded
// updates) look there, as they look through a user's Local folder; the
// catalogue's other application-data folders (and, without `local`, all of
// them) are missing.
std::vector<Category> catalogue_inside(const std::string& dir, const std::string& local = {}) {
    std::vector<std::string> tops;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        tops.push_back(entry.path().string());
    std::sort(tops.begin(), tops.end());
    std::vector<Category> categories = get_categories();
    std::vector<Subcategory*> subs;
    std::optional<std::string> first_searched;
    for (Category& category : categories)
        for (Subcategory& sub : category.subcategories) {
            sub.paths.clear();
            for (FolderPattern& pattern : sub.patterns) {
                if (pattern.rule == PatternRule::names) {
                    pattern.base = dir;
                    continue;
                }
                // One application-data folder is `local`, searched once for
                // every kind; the others, and all of them without one, are
                // not in the tree.
                if (!first_searched) first_searched = pattern.base;
                pattern.base =
                    local.empty() || pattern.base != *first_searched ? dir + "/no application data" : local;
                pattern.taken_elsewhere.clear();  // the rows' folders are in the tree now
            }
            subs.push_back(&sub);
        }
    for (std::size_t i = 0; i < tops.size(); ++i) subs[i % subs.size()]->paths.push_back(tops[i]);
    return categories;
}

int worker_command(const std::string& dir, const std::string& local) {
    std::vector<Category> categories = catalogue_inside(dir, local);
    PostedTasks ui;
    ProgressView view;
    std::map<std::string, CategoryResult> results;
    bool done = false;
    ScanEvents events{[&](int value, std::string text) {
                          ui.post([&view, value, text = std::move(text)] { view.show(value, text); });
                      },
                      [&](std::string key, CategoryResult result, std::vector<SubcategoryStat>) {
                          ui.post([&results, key = std::move(key), result = std::move(result)]() mutable {
                              results[key] = std::move(result);
                          });
                      },
                      [&](bool) { ui.post([&done] { done = true; }); },
                      {}};
    std::thread worker(scan_thread, std::move(categories), std::move(events));
    ui.run(done);
    worker.join();
    std::uint64_t count = 0;
    for (const auto& [key, result] : results) count += result.count;
    std::printf("%llu\n", static_cast<unsigned long long>(count));
    return 0;
}

int memory_command(const std::string& dir) {
    const std::size_t before = resident_bytes();
    const FileList files = scan_directory(dir, {});
    const std::size_t after = resident_bytes();
    std::printf("%zu %zu %zu\n", files.size(), after - before, files.memory_bytes());
    return 0;
}

// With `posted`, each progress report is posted to a UI thread, as the
// program's sink does; otherwise the report is shown where it is made.
int clean_command(const std::string& dir, bool posted) {
    FileList files = scan_directory(dir, {});
    const std::size_t count = files.size();
    PostedTasks ui;
    ProgressView view;
    CleanOutcome outcome;
    bool done = false;
    const Clock::time_point start = Clock::now();
    CleanEvents events{[&](int value, std::string text) {
                           if (posted)
                               ui.post([&view, value, text = std::move(text)] { view.show(value, text); });
                           else view.show(value, text);
                       },
                       [&](CleanOutcome result) {
                           ui.post([&outcome, &done, result = std::move(result)] {
                               outcome = result;
                               done = true;
                           });
                       },
                       system_drive_query(),
                       {}};
    std::thread worker(clean_thread, std::move(files), std::move(events));
    // Finished when the UI has the outcome, as the user sees it.
    ui.run(done);
    const double elapsed = seconds_since(start);
    worker.join();
    std::printf("%zu %llu %.6f\n", count, static_cast<unsigned long long>(outcome.cleaned_count), elapsed);
    return outcome.cleaned_count == count && outcome.failed_count == 0 ? 0 : 1;
}

// ---- the comparisons ---------------------------------------------------------

struct Row {
    std::string name;
    double ours;       // median seconds, or the measured figure
    double reference;  // median seconds; 0 when not a timing
    double ratio;      // median of per-round ratios, or the figure compared with the target
    double target;
    std::string unit;  // "×" for ratios
};

// Times `ours` and `reference` for `rounds` rounds after one untimed run of
// each, alternating which goes first.
Row compare(const std::string& name, const std::vector<std::string>& ours,
            const std::vector<std::string>& reference, int rounds, double target) {
    run_child(ours, true);
    run_child(reference, false);
    std::vector<double> our_times, reference_times, ratios;
    for (int round = 0; round < rounds; ++round) {
        double a = 0, b = 0;
        if (round % 2 == 0) {
            a = run_child(ours, true).seconds;
            b = run_child(reference, false).seconds;
        } else {
            b = run_child(reference, false).seconds;
            a = run_child(ours, true).seconds;
        }
        our_times.push_back(a);
        reference_times.push_back(b);
        ratios.push_back(a / b);
        std::fprintf(stderr, "  %s round %d: %.3f s vs %.3f s = %.3f\n", name.c_str(), round + 1, a, b,
                     a / b);
    }
    return Row{name, median(our_times), median(reference_times), median(ratios), target, "×"};
}

std::uint64_t first_number(const std::string& text) { return std::strtoull(text.c_str(), nullptr, 10); }

// The files find lists, and how many of them the temporary suffixes keep:
// what the engine must find too.
std::pair<std::uint64_t, std::uint64_t> find_counts(const std::string& tree) {
    const std::string names = run_child({"find", tree, "-type", "f", "-printf", "%f\\n"}, true).out;
    std::uint64_t all = 0, temp = 0;
    std::istringstream lines(names);
    for (std::string line; std::getline(lines, line);) {
        ++all;
        if (matches_extensions(line, temp_suffixes())) ++temp;
    }
    return {all, temp};
}

void check_count(const char* what, std::uint64_t found, std::uint64_t expected) {
    if (found != expected)
        throw std::runtime_error(std::string(what) + ": the engine found " + std::to_string(found) +
                                 " files, find " + std::to_string(expected));
}

struct Settings {
    std::string tree;
    std::string work;
    int rounds = 5;
    std::uint64_t clean_files = 100'000;
    int clean_rounds = 3;
    std::string local;  // an application-data folder of many programs (tree_gen --programs)
};

// Each round deletes identical fresh trees: one with each way of reporting
// progress, one with find. The engine's time is the clean worker's own,
// measured inside its process after an untimed scan; find's includes its
// start, about a millisecond.
std::vector<Row> compare_cleaning(const Settings& settings, const std::string& self) {
    const std::uint64_t files = settings.clean_files;
    std::vector<double> inline_times, posted_times, find_times, inline_ratios, posted_ratios;
    for (int round = 0; round < settings.clean_rounds; ++round) {
        const std::string trees[3] = {settings.work + "/clean-inline", settings.work + "/clean-posted",
                                      settings.work + "/clean-find"};
        for (const std::string& tree : trees) generate_tree(tree, TreeShape{files, 7});
        double times[3] = {};
        const auto clean = [&](int which) {
            if (which == 2) {
                times[2] = run_child({"find", trees[2], "-type", "f", "-delete"}, false).seconds;
                check_count("find -delete left", find_counts(trees[2]).first, 0);
                return;
            }
            std::vector<std::string> args = {self, "clean", trees[which]};
            if (which == 1) args.push_back("--posted");
            std::istringstream figures(run_child(args, true).out);
            std::uint64_t listed = 0, cleaned = 0;
            figures >> listed >> cleaned >> times[which];
            check_count("clean", cleaned, files);
        };
        for (int i = 0; i < 3; ++i) clean((round + i) % 3);
        for (const std::string& tree : trees) fs::remove_all(tree);
        inline_times.push_back(times[0]);
        posted_times.push_back(times[1]);
        find_times.push_back(times[2]);
        inline_ratios.push_back(times[0] / times[2]);
        posted_ratios.push_back(times[1] / times[2]);
        std::fprintf(stderr, "  clean round %d: %.3f s, posted %.3f s, find %.3f s\n", round + 1, times[0],
                     times[1], times[2]);
    }
    const std::string count = std::to_string(files) + " files";
    return {Row{"clean worker, " + count, median(inline_times), median(find_times), median(inline_ratios),
                1.3, "×"},
            Row{"(progress posted to a UI thread) " + count, median(posted_times), median(find_times),
                median(posted_ratios), 0, "×"}};
}

void print_rows(const std::vector<Row>& rows);

bool on_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

// The fixed thread counts of the tables: 1, 2, 4, 8, the cores this process
// may use and twice that, in order, each once.
std::vector<unsigned> thread_counts() {
    const unsigned cores = usable_cores();
    std::vector<unsigned> counts = {1, 2, 4, 8, cores, 2 * cores};
    std::sort(counts.begin(), counts.end());
    counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
    return counts;
}

std::vector<std::string> gdu_args(const std::string& tree) { return {"gdu", "-n", tree}; }
// Every file, listed without a stat (fd needs none for the type).
std::vector<std::string> fd_args(const std::string& tree) { return {"fdfind", "-u", "-t", "f", ".", tree}; }

int compare_command(const Settings& settings) {
    const std::string self = self_path();
    const std::string& tree = settings.tree;
    const std::vector<std::string> find_sizes = {"find", tree, "-type", "f", "-printf", "%s\\n"};
    std::vector<Row> rows;

    const auto [all, temp] = find_counts(tree);
    check_count("every file", first_number(run_child({self, "scan", tree}, true).out), all);
    check_count("temporary suffixes", first_number(run_child({self, "scan", tree, "--temp"}, true).out),
                temp);
    std::fprintf(stderr, "tree: %llu files, %llu with temporary suffixes\n",
                 static_cast<unsigned long long>(all), static_cast<unsigned long long>(temp));

    rows.push_back(
        compare("scan_directory, every file", {self, "scan", tree}, find_sizes, settings.rounds, 0.9));
    rows.push_back(compare("scan_directory, temporary suffixes", {self, "scan", tree, "--temp"}, find_sizes,
                           settings.rounds, 0.35));
    rows.push_back(
        compare("scan worker, whole catalogue", {self, "worker", tree}, find_sizes, settings.rounds, 0.55));
    if (!settings.local.empty())
        rows.push_back(compare(
            "scan worker, catalogue + Local of programs", {self, "worker", tree, "--local", settings.local},
            {"find", tree, settings.local, "-type", "f", "-printf", "%s\\n"}, settings.rounds, 0.55));
    // The scan as shipped against gdu and fd, each on every core; then the
    // walk on fixed thread counts against gdu.
    const bool gdu = on_path("gdu");
    if (gdu)
        rows.push_back(
            compare("scan_directory vs gdu -n", {self, "scan", tree}, gdu_args(tree), settings.rounds, 0.5));
    else std::fprintf(stderr, "gdu is not installed: its rows are left out\n");
    if (on_path("fdfind"))
        rows.push_back(compare("(scan_directory vs fdfind -u -t f)", {self, "scan", tree}, fd_args(tree),
                               settings.rounds, 0));
    else std::fprintf(stderr, "fdfind is not installed: its row is left out\n");
    if (gdu)
        for (const unsigned n : thread_counts())
            rows.push_back(compare("(--threads " + std::to_string(n) + ") vs gdu -n",
                                   {self, "scan", tree, "--threads", std::to_string(n)}, gdu_args(tree),
                                   settings.rounds, 0));
    // For comparison only: the same walk on one thread.
    rows.push_back(compare("(one thread) every file", {self, "scan", tree, "--threads", "1"}, find_sizes,
                           settings.rounds, 0));
    rows.push_back(compare("(one thread) temporary suffixes",
                           {self, "scan", tree, "--temp", "--threads", "1"}, find_sizes, settings.rounds, 0));

    {
        std::istringstream figures(run_child({self, "memory", tree}, true).out);
        double files = 0, rss = 0, held = 0;
        figures >> files >> rss >> held;
        rows.push_back(Row{"memory per kept file: RSS growth", rss / files, 0, rss / files, 64, "B"});
        rows.push_back(
            Row{"memory per kept file: FileList::memory_bytes", held / files, 0, held / files, 64, "B"});
    }

    if (settings.clean_rounds > 0) {
        const std::vector<Row> cleaning = compare_cleaning(settings, self);
        rows.insert(rows.end(), cleaning.begin(), cleaning.end());
    }

    print_rows(rows);
    return 0;
}

// Drops the page, dentry and inode caches, as after a restart: root only.
void drop_caches() {
    ::sync();
    std::ofstream drop("/proc/sys/vm/drop_caches");
    drop << "3\n";
    drop.close();
    if (!drop) throw std::runtime_error("cannot drop the caches (root only)");
}

std::string load_average() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// Each side starts with nothing of the tree in memory. Every round runs every
// side once, the order turning by one from round to round; each ratio is
// taken within a round.
int cold_command(const Settings& settings) {
    const std::string self = self_path();
    const std::string& tree = settings.tree;
    struct Side {
        std::string name;
        std::vector<std::string> args;
        std::vector<double> times;
    };
    std::vector<Side> sides = {
        {"scan_directory", {self, "scan", tree}, {}},
        {"find", {"find", tree, "-type", "f", "-printf", "%s\\n"}, {}},
        {"du -s", {"du", "-s", tree}, {}},
        {"gdu -n", gdu_args(tree), {}},
        {"scan worker", {self, "worker", tree}, {}},
    };
    if (!on_path("gdu")) {
        std::fprintf(stderr, "gdu is not installed: its side is left out\n");
        sides.erase(sides.begin() + 3);
    }
    if (on_path("fdfind")) sides.push_back({"fdfind", fd_args(tree), {}});
    else std::fprintf(stderr, "fdfind is not installed: its side is left out\n");
    const std::vector<unsigned> counts = thread_counts();
    for (const unsigned n : counts)
        sides.push_back(
            {"--threads " + std::to_string(n), {self, "scan", tree, "--threads", std::to_string(n)}, {}});
    std::fprintf(stderr, "cold: load average before %s\n", load_average().c_str());
    for (int round = 0; round < settings.rounds; ++round) {
        for (std::size_t i = 0; i < sides.size(); ++i) {
            Side& side = sides[(i + static_cast<std::size_t>(round)) % sides.size()];
            drop_caches();
            side.times.push_back(run_child(side.args, false).seconds);
        }
        std::fprintf(stderr, "  cold round %d:", round + 1);
        for (const Side& side : sides)
            std::fprintf(stderr, " %s %.3f s;", side.name.c_str(), side.times.back());
        std::fprintf(stderr, " load %s\n", load_average().c_str());
    }
    const auto side = [&](const std::string& name) -> const Side* {
        for (const Side& s : sides)
            if (s.name == name) return &s;
        return nullptr;
    };
    const auto row = [&](const std::string& name, const Side& ours, const Side& reference, double target) {
        std::vector<double> ratios;
        for (std::size_t r = 0; r < ours.times.size(); ++r)
            ratios.push_back(ours.times[r] / reference.times[r]);
        return Row{name, median(ours.times), median(reference.times), median(ratios), target, "×"};
    };
    const Side& find = *side("find");
    const Side& scan = *side("scan_directory");
    std::vector<Row> rows = {row("cold: scan_directory vs find", scan, find, 0.35)};
    const Side* gdu = side("gdu -n");
    if (gdu) rows.push_back(row("cold: scan_directory vs gdu -n", scan, *gdu, 0.8));
    if (const Side* fd = side("fdfind"))
        rows.push_back(row("(cold: scan_directory vs fdfind -u -t f)", scan, *fd, 0));
    rows.push_back(row("cold: scan worker, whole catalogue, vs find", *side("scan worker"), find, 0));
    for (const unsigned n : counts) {
        const std::string name = "--threads " + std::to_string(n);
        if (gdu) rows.push_back(row("(cold: " + name + " vs gdu -n)", *side(name), *gdu, 0));
        else rows.push_back(row("(cold: " + name + " vs find)", *side(name), find, 0));
    }
    rows.push_back(row("(cold: du -s vs find)", *side("du -s"), find, 0));
    if (gdu) rows.push_back(row("(cold: gdu -n vs find)", *gdu, find, 0));
    print_rows(rows);
    std::printf("load average after: %s\n", load_average().c_str());
    return 0;
}

void print_rows(const std::vector<Row>& rows) {
    std::printf("\n%-44s %10s %10s %9s %8s  %s\n", "benchmark", "engine", "reference", "measured", "target",
                "met");
    for (const Row& row : rows) {
        const bool timing = row.reference > 0;
        const std::string engine = timing ? std::to_string(row.ours).substr(0, 6) + " s" : "";
        const std::string ref = timing ? std::to_string(row.reference).substr(0, 6) + " s" : "";
        char measured[32], target[32];
        std::snprintf(measured, sizeof measured, row.unit == "B" ? "%.1f B" : "%.3f×", row.ratio);
        std::snprintf(target, sizeof target, row.unit == "B" ? "≤ %.0f B" : "≤ %.2f×", row.target);
        std::printf("%-44s %10s %10s %9s %8s  %s\n", row.name.c_str(), engine.c_str(), ref.c_str(), measured,
                    row.target > 0 ? target : "-",
                    row.target > 0 ? (row.ratio <= row.target ? "yes" : "NO") : "");
    }
}

int usage() {
    std::fprintf(
        stderr,
        "usage: engine_bench compare TREE --work DIR [--rounds R] [--clean-files N] [--clean-rounds "
        "K] [--local L]\n"
        "       engine_bench cold TREE [--rounds R]\n"
        "       engine_bench scan|worker|memory|clean DIR [--temp] [--threads N | --most N] [--report] "
        "[--posted] [--local L]\n");
    return 2;
}

int main_with(const std::vector<std::string>& args) {
    if (args.size() < 2) return usage();
    const std::string& command = args[0];
    Settings settings;
    settings.tree = args[1];
    bool temp = false;
    bool posted = false;
    bool report = false;
    unsigned threads = 0;
    unsigned most = 0;
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool has_value = i + 1 < args.size();
        if (arg == "--temp") temp = true;
        else if (arg == "--posted") posted = true;
        else if (arg == "--report") report = true;
        else if (arg == "--threads" && has_value) threads = static_cast<unsigned>(std::stoul(args[++i]));
        else if (arg == "--most" && has_value) most = static_cast<unsigned>(std::stoul(args[++i]));
        else if (arg == "--work" && has_value) settings.work = args[++i];
        else if (arg == "--rounds" && has_value) settings.rounds = std::stoi(args[++i]);
        else if (arg == "--clean-files" && has_value) settings.clean_files = std::stoull(args[++i]);
        else if (arg == "--clean-rounds" && has_value) settings.clean_rounds = std::stoi(args[++i]);
        else if (arg == "--local" && has_value) settings.local = args[++i];
        else return usage();
    }
    if (command == "scan") return scan_command(settings.tree, temp, threads, most, report);
    if (command == "worker") return worker_command(settings.tree, settings.local);
    if (command == "memory") return memory_command(settings.tree);
    if (command == "clean") return clean_command(settings.tree, posted);
    if (command == "compare" && !settings.work.empty()) return compare_command(settings);
    if (command == "cold") return cold_command(settings);
    return usage();
}

}  // namespace
}  // namespace kestrune::bench

int main(int argc, char** argv) {
    try {
        return kestrune::bench::main_with(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "engine_bench: %s\n", error.what());
        return 1;
    }
}
