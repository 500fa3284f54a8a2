#include "pending_updates.h"

#include <cstddef>
#include <optional>
#include <string>

#include "name_match.h"
#include "os_read_head.h"

namespace kestrune {
namespace {

// Enough for the object's first keys, whatever their order.
constexpr std::size_t info_head = 4096;

bool is_update_info(const std::optional<std::string>& text) {
    if (!text) return false;
    const std::size_t first = text->find_first_not_of(" \t\r\n");
    if (first == std::string::npos || (*text)[first] != '{') return false;
    return text->find("\"fileName\"") != std::string::npos;
}

}  // namespace

std::optional<std::string> pending_update_folder(const std::string& path, std::string_view name,
                                                 const std::vector<std::string>& subfolders,
                                                 PathStyle style) {
    const bool fold = style == PathStyle::windows;
    constexpr std::string_view suffix = "-updater";
    if (name.size() <= suffix.size() || !name_ends_with(name, suffix, fold)) return std::nullopt;
    for (const std::string& subfolder : subfolders) {
        if (!same_name(subfolder, "pending", fold)) continue;
        const std::string info = join_path(join_path(path, subfolder, style), "update-info.json", style);
        if (is_update_info(os::read_file_head(info, info_head))) return subfolder;
    }
    return std::nullopt;
}

}  // namespace kestrune
