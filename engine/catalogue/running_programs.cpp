#include "running_programs.h"

#include <algorithm>
#include <set>

namespace kestrune {
namespace {

std::string ascii_lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

std::vector<std::string> running_program_names(const std::vector<Program>& programs,
                                               const std::vector<std::string>& running) {
    std::set<std::string> processes;
    for (const std::string& name : running) processes.insert(ascii_lower(name));
    std::vector<std::string> names;
    for (const Program& program : programs) {
        if (std::find(names.begin(), names.end(), program.name) != names.end()) continue;
        const bool runs =
            std::any_of(program.executables.begin(), program.executables.end(),
                        [&](const std::string& exe) { return processes.contains(ascii_lower(exe)); });
        if (runs) names.push_back(program.name);
    }
    return names;
}

}  // namespace kestrune
