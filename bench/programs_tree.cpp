/*
 * Builds a synthetic application-data tree on disk and returns what it made. For each program
 * index, generate_programs derives one pseudo-random number and takes its layout from it: an extra
 * product level or none, then either a Chromium-style profile or a plain settings, logs and data
 * layout. Folders and files made through Writer are counted in the shared ProgramsSummary, and
 * chromium_profile adds the caches itself. A parent folder has to be made before its contents, and
 * the first failure throws, leaving behind what already exists.
 */
#include "programs_tree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <string_view>
#include <vector>

namespace kestrune::bench {
namespace {

// Spreads neighbouring inputs over all 64 bits, so that program i and i + 1 get unrelated layouts.
// It has no state, which keeps the tree repeatable for a seed.
std::uint64_t mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

class Writer {
public:
    explicit Writer(ProgramsSummary& summary) : summary_(summary) {}

    void folder(const std::string& path) {
        // mkdir makes one level and fails on an existing path, so the root must be new and callers
        // must go from the top down.
        if (::mkdir(path.c_str(), 0755) != 0) throw std::runtime_error("cannot create " + path);
        ++summary_.folders;
    }
    // A file beginning with `head`, `size` bytes long (sparse past the head).
    void file(const std::string& path, std::string_view head, off_t size) {
        // O_EXCL turns a path used twice into an error, so the file count cannot include one file
        // twice.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) throw std::runtime_error("cannot create " + path);
        // A short write counts as failure. ftruncate then sets the final length, and the part past
        // the head reads as zeros.
        const bool ok =
            (head.empty() || ::write(fd, head.data(), head.size()) == static_cast<ssize_t>(head.size())) &&
            ::ftruncate(fd, size) == 0;
        ::close(fd);
        if (!ok) throw std::runtime_error("cannot write " + path);
        ++summary_.files;
    }

private:
    ProgramsSummary& summary_;
};

constexpr std::string_view index_magic("\xC3\xCA\x03\xC1", 4);
constexpr std::string_view block_magic("\xC3\xCA\x04\xC1", 4);

// A profile of a program built on Chromium.
void chromium_profile(Writer& out, const std::string& dir, bool formatted, ProgramsSummary& summary) {
    out.folder(dir);
    out.file(dir + "/Preferences", "{}", 900);
    out.folder(dir + "/Cache");
    // A formatted profile comes to 15 files and 7 folders, an unformatted one to 5 files and 6
    // folders with the same outer names, so only the contents tell them apart.
    if (formatted) {
        out.folder(dir + "/Cache/Cache_Data");
        out.file(dir + "/Cache/Cache_Data/index", index_magic, 4096);
        for (const char* data : {"data_0", "data_1", "data_2", "data_3"})
            out.file(dir + "/Cache/Cache_Data/" + data, block_magic, 8192);
        for (int i = 0; i < 6; ++i)
            out.file(dir + "/Cache/Cache_Data/f_00000" + std::to_string(i), "", 20000);
        ++summary.caches;
    } else {
        out.file(dir + "/Cache/notes.txt", "", 100);
    }
    out.folder(dir + "/GPUCache");
    out.file(dir + "/GPUCache/index", formatted ? index_magic : "", 4096);
    out.folder(dir + "/Local Storage");
    out.folder(dir + "/Local Storage/leveldb");
    out.file(dir + "/Local Storage/leveldb/000003.log", "", 3000);
    out.folder(dir + "/IndexedDB");
    out.file(dir + "/IndexedDB/LOG", "", 200);
}

}  // namespace

ProgramsSummary generate_programs(const std::string& root, std::uint64_t programs, std::uint64_t seed) {
    ProgramsSummary summary;
    Writer out(summary);
    out.folder(root);
    for (std::uint64_t i = 0; i < programs; ++i) {
        // Different bits of r decide different things. With r = 12, 12 % 3 and 12 % 4 are 0,
        // giving a product level and a Chromium profile; 12 >> 8 is 0, so no "User Data"; 12 >> 16
        // is 0, so the cache is formatted.
        const std::uint64_t r = mix(seed * 1'000'003 + i);
        const std::string name = root + "/Program" + std::to_string(i);
        out.folder(name);
        // A vendor's folder holds its product one level down.
        const std::string home = r % 3 == 0 ? name + "/Product" : name;
        // Without this test, creating the same folder again would throw.
        if (home != name) out.folder(home);
        if (r % 4 == 0) {
            // Built on Chromium: its user-data folder, perhaps a level down.
            const std::string user_data = (r >> 8) % 2 ? home + "/User Data" : home;
            if (user_data != home) out.folder(user_data);
            chromium_profile(out, user_data + "/Default", (r >> 16) % 5 == 0, summary);
        } else {
            out.file(home + "/settings.ini", "", 400);
            out.folder(home + "/logs");
            out.file(home + "/logs/app.log", "", 5000);
            out.folder(home + "/data");
            out.folder(home + "/data/1");
            out.file(home + "/data/1/store.dat", "", 12000);
        }
    }
    return summary;
}

}  // namespace kestrune::bench
