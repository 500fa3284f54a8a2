#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>

#include "system_queries.h"

namespace kestrune {
namespace {

std::string file_name_of(std::string path) {
    // A replaced executable reads as "/path/name (deleted)".
    constexpr std::string_view deleted = " (deleted)";
    if (path.ends_with(deleted)) path.resize(path.size() - deleted.size());
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Each process by the file name of its executable, where this user may read
// it, and by its command name (which the kernel cuts to 15 bytes), which
// every user may read.
std::vector<std::string> running_executables() {
    std::vector<std::string> names;
    DIR* proc = ::opendir("/proc");
    if (!proc) return names;
    while (const dirent* entry = ::readdir(proc)) {
        const std::string pid = entry->d_name;
        if (pid.empty() || !std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const std::string folder = "/proc/" + pid;
        char target[4096];
        const ssize_t length = ::readlink((folder + "/exe").c_str(), target, sizeof target);
        if (length > 0) names.push_back(file_name_of(std::string(target, static_cast<std::size_t>(length))));
        std::string comm;
        if (std::getline(std::ifstream(folder + "/comm"), comm) && !comm.empty()) names.push_back(comm);
    }
    ::closedir(proc);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace kestrune
