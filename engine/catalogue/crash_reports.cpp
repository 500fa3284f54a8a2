#include "crash_reports.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "name_match.h"
#include "os_read_head.h"

namespace kestrune {
namespace {

// The magic and the version, as written on disk.
constexpr std::string_view settings_head("sdPC\x01\x00\x00\x00", 8);

// Where the reports lie: their sign of the layout.
constexpr std::array<std::string_view, 4> report_folders = {"reports", "new", "pending", "completed"};

}  // namespace

std::vector<std::string> crash_report_folders(const std::string& path,
                                              const std::vector<std::string>& subfolders, bool settings_file,
                                              PathStyle style) {
    std::vector<std::string> found;
    if (!settings_file) return found;
    const bool fold = style == PathStyle::windows;
    for (const std::string& subfolder : subfolders)
        if (is_one_of(subfolder, report_folders, fold) || same_name(subfolder, "attachments", fold))
            found.push_back(subfolder);
    const bool has_reports = std::any_of(found.begin(), found.end(), [&](const std::string& subfolder) {
        return is_one_of(subfolder, report_folders, fold);
    });
    const std::optional<std::string> head =
        has_reports ? os::read_file_head(join_path(path, "settings.dat", style), settings_head.size())
                    : std::nullopt;
    if (!head || *head != settings_head) found.clear();
    return found;
}

}  // namespace kestrune
