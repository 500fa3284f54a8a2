/*
 * Builds a directory tree of made-up files for benchmarks. generate_tree first creates the folders
 * on one thread, then deals out file counts to them, and last has two threads fill the folders
 * through fill_folder before it adds up what each one received. Names, sizes and places are all
 * drawn from Random, so adding, dropping or reordering a draw changes the tree that a given seed
 * produces.
 */
#include "tree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <thread>

namespace kestrune::bench {
namespace {

// splitmix64: the same numbers on every platform and standard library, which
// the <random> distributions do not promise.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // n must not be zero, as it is the divisor.
    std::uint64_t below(std::uint64_t n) { return next() % n; }
    bool percent(unsigned p) { return below(100) < p; }
    template <class T, std::size_t N>
    const T& pick(const std::array<T, N>& items) {
        return items[below(N)];
    }

private:
    std::uint64_t state_;
};

// The root has depth 0, so a folder at depth 4 holds files but no folders.
constexpr int max_depth = 4;

constexpr std::array<std::string_view, 24> syllables = {
    "ca",  "che",  "da",  "ta", "lo",  "g",     "tmp", "up",  "date", "win", "sys", "user",
    "app", "data", "cfg", "im", "age", "thumb", "doc", "pro", "file", "x",   "qu",  "net"};

constexpr std::array<std::string_view, 28> chinese = {
    "临", "时", "文", "件", "缓", "存", "日", "志", "备", "份", "旧", "数", "据", "图",
    "片", "视", "频", "音", "乐", "下", "载", "更", "新", "补", "丁", "聊", "天", "档"};

// other_suffixes must hold none of these in any letter case, or temp_files would count too few.
constexpr std::array<std::string_view, 5> temp_suffix_list = {".tmp", ".temp", ".log", ".bak", ".old"};

// Other suffixes, near misses of the temporary ones among them.
constexpr std::array<std::string_view, 22> other_suffixes = {
    ".txt", ".dat", ".json", ".js",   ".png",    ".jpg",  ".db",   ".cache", ".html", ".css", ".dll",
    ".xml", ".ini", ".tmpl", ".logs", ".backup", ".olde", ".tmp1", "",       ".TXT",  ".PNG", ".log.gz"};

// Styles 0 to 14 capitalise the whole text, 15 to 24 toss a coin for each byte, and the rest leave
// it as it is. The coin is tossed for dots too, so the text's length decides how many numbers are
// used up.
std::string with_case(std::string_view text, Random& random) {
    std::string out(text);
    const std::uint64_t style = random.below(100);
    for (char& c : out) {
        const bool upper = style < 15 || (style < 25 && random.percent(50));
        if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::string base_name(Random& random, unsigned chinese_percent) {
    std::string name;
    if (random.percent(chinese_percent)) {
        const std::uint64_t length = 2 + random.below(4);
        for (std::uint64_t i = 0; i < length; ++i) name += random.pick(chinese);
        return name;
    }
    const std::uint64_t parts = 1 + random.below(3);
    for (std::uint64_t i = 0; i < parts; ++i) {
        std::string part(random.pick(syllables));
        // The arithmetic relies on each syllable starting with a lowercase ASCII letter.
        if (random.percent(40)) part[0] = static_cast<char>(part[0] - 'a' + 'A');
        name += part;
    }
    return with_case(name, random);
}

// Call this straight after the failed system call, because errno is read here.
[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

struct FolderPlan {
    std::size_t parent;
    int depth;
    std::string path;
    std::uint64_t files = 0;
};

struct FolderContent {
    std::uint64_t files = 0;
    std::uint64_t temp_files = 0;
    std::uint64_t bytes = 0;
};

// A folder's files come from a random sequence of their own, so that threads
// can create folders in any order and still make the same tree.
FolderContent fill_folder(const FolderPlan& plan, std::uint64_t seed, std::size_t index) {
    // Adding 1 keeps index 0 from leaving the seed unchanged, which would repeat the sequence
    // generate_tree draws from.
    Random random(seed ^ (0xD1B54A32D192ED03ull * (index + 1)));
    const int dir = ::open(plan.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) fail("cannot open " + plan.path);
    FolderContent content;
    for (std::uint64_t k = 0; k < plan.files; ++k) {
        // Base names can repeat within a folder; the number k keeps the full names distinct, which
        // O_EXCL below insists on.
        std::string name = base_name(random, 6) + "_" + std::to_string(k);
        if (random.percent(20)) {
            name += with_case(random.pick(temp_suffix_list), random);
            ++content.temp_files;
        } else {
            name += random.pick(other_suffixes);
        }
        const std::uint64_t size = random.percent(5) ? 0 : random.below(64 * 1024);
        const int fd = ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) fail("cannot create " + plan.path + "/" + name);
        // Setting the length without writing data is what makes the file sparse.
        if (size > 0 && ::ftruncate(fd, static_cast<off_t>(size)) != 0) fail("cannot size " + name);
        ::close(fd);
        ++content.files;
        content.bytes += size;
    }
    ::close(dir);
    return content;
}

}  // namespace

const std::vector<std::string>& temp_suffixes() {
    static const std::vector<std::string> suffixes(temp_suffix_list.begin(), temp_suffix_list.end());
    return suffixes;
}

TreeSummary generate_tree(const std::string& root, const TreeShape& shape) {
    Random random(shape.seed);
    if (::mkdir(root.c_str(), 0755) != 0) fail("cannot create " + root);

    // The shape: a few top folders, every other folder below a random one of
    // those not yet four deep.
    const std::uint64_t folder_count = std::max<std::uint64_t>(2, shape.files / 50);
    // A million files give 20,000 folders, 40 of them at the top. The minimum of 4 can exceed a
    // small folder_count, and then every folder is a top folder.
    const std::uint64_t top_count = std::clamp<std::uint64_t>(folder_count / 500, 4, 64);
    // Index 0 is the root, so the folder made in round i gets index i + 1.
    std::vector<FolderPlan> folders{FolderPlan{0, 0, root}};
    std::vector<std::size_t> can_hold;  // folders not yet max_depth deep
    TreeSummary summary;
    for (std::uint64_t i = 0; i < folder_count; ++i) {
        const std::size_t parent = i < top_count ? 0 : can_hold[random.below(can_hold.size())];
        std::string name = base_name(random, 8) + "-" + std::to_string(i);
        if (random.percent(3)) name += ".tmp";  // a folder, however it is named
        FolderPlan plan{parent, folders[parent].depth + 1, folders[parent].path + "/" + name};
        if (::mkdir(plan.path.c_str(), 0755) != 0) fail("cannot create " + plan.path);
        // folders.size() is the index this plan is about to get, so this must come before the
        // push_back.
        if (plan.depth < max_depth) can_hold.push_back(folders.size());
        if (plan.depth == 1) summary.top_folders.push_back(plan.path);
        folders.push_back(std::move(plan));
    }

    // Most files spread evenly, the rest crowd into one folder in a hundred,
    // as caches do.
    for (std::uint64_t i = 0; i < shape.files; ++i) {
        std::size_t at = 1 + random.below(folder_count);
        // With 20,000 folders this picks one of 200 indexes: 1, 101, and so on up to 19,901. Each
        // of those gets about 1,500 files on top of the 35 or so that the even spread gives. The
        // leading 1 keeps files out of the root.
        if (random.percent(30)) at = 1 + random.below((folder_count + 99) / 100) * 100 % folder_count;
        ++folders[at].files;
    }

    // Starts past the root. Each next++ hands an index to one thread alone, so both can write to
    // contents without a lock, as long as it is sized beforehand and not resized.
    std::atomic<std::size_t> next{1};
    std::vector<FolderContent> contents(folders.size());
    std::exception_ptr failure;
    std::mutex failure_mutex;
    auto create = [&] {
        try {
            for (std::size_t i = next++; i < folders.size(); i = next++)
                contents[i] = fill_folder(folders[i], shape.seed, i);
        } catch (...) {
            std::lock_guard lock(failure_mutex);
            failure = std::current_exception();
            // Makes the other thread stop once its current folder is done. The exception is stored
            // because one that escaped the helper thread would end the program.
            next = folders.size();
        }
    };
    std::thread helper(create);
    create();
    // After the join, failure and contents can be read without the mutex.
    helper.join();
    if (failure) std::rethrow_exception(failure);

    summary.folders = folder_count;
    for (const FolderContent& content : contents) {
        summary.files += content.files;
        summary.temp_files += content.temp_files;
        summary.bytes += content.bytes;
    }
    return summary;
}

}  // namespace kestrune::bench
