#include <algorithm>
#include <ctime>
#include <nlohmann/json.hpp>

#include "commands.h"
#include "console.h"
#include "drive_space.h"
#include "json_text.h"
#include "name_text.h"
#include "progress.h"
#include "size_text.h"
#include "texts.h"
#include "usage_tree.h"

namespace kestrune::cli {
namespace {

using nlohmann::ordered_json;

// The largest folders one and two levels below the root, the largest first
// (ties by path).
std::vector<std::uint32_t> largest_folders(const UsageTree& tree, std::size_t top) {
    std::vector<std::uint32_t> found;
    if (tree.folders.empty()) return found;
    const UsageFolder& root = tree.folders[0];
    for (std::uint32_t i = 0; i < root.child_count; ++i) {
        const std::uint32_t child = tree.child(0, i);
        found.push_back(child);
        for (std::uint32_t k = 0; k < tree.folders[child].child_count; ++k)
            found.push_back(tree.child(child, k));
    }
    std::vector<std::pair<std::uint32_t, std::string>> keyed;
    keyed.reserve(found.size());
    for (const std::uint32_t folder : found) keyed.emplace_back(folder, tree.path(folder));
    const auto order = [&](const auto& a, const auto& b) {
        const std::uint64_t sa = tree.folders[a.first].size;
        const std::uint64_t sb = tree.folders[b.first].size;
        return sa != sb ? sa > sb : a.second < b.second;
    };
    const std::size_t kept = std::min(top, keyed.size());
    std::partial_sort(keyed.begin(), keyed.begin() + static_cast<std::ptrdiff_t>(kept), keyed.end(), order);
    found.clear();
    for (std::size_t i = 0; i < kept; ++i) found.push_back(keyed[i].first);
    return found;
}

std::string date_text(std::int64_t seconds) {
    if (seconds <= 0) return {};
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
#ifdef _WIN32
    if (gmtime_s(&parts, &time) != 0) return {};
#else
    if (!gmtime_r(&time, &parts)) return {};
#endif
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return std::string(text, length);
}

ordered_json size_members(ordered_json object, std::uint64_t bytes) {
    object["bytes"] = bytes;
    object["size"] = format_size(bytes);
    return object;
}

void write_json(const UsageTree& tree, const std::vector<std::uint32_t>& folders, std::size_t top,
                Output& out) {
    const UsageFolder& root = tree.folders[0];
    ordered_json doc = ordered_json::object();
    add_path(doc, tree.path(0));
    doc["complete"] = tree.complete();
    doc["files"] = root.files;
    doc = size_members(std::move(doc), root.size);
    doc["folders"] = tree.folders.size();
    doc["unreadable_folders"] = tree.unreadable_folders;
    doc["other_file_systems"] = tree.other_mounts;
    doc["links_not_followed"] = tree.skipped_links;
    doc["repeated_names"] = tree.repeated_names;
    ordered_json list = ordered_json::array();
    for (const std::uint32_t index : folders) {
        const UsageFolder& folder = tree.folders[index];
        ordered_json entry = ordered_json::object();
        add_path(entry, tree.path(index));
        entry["depth"] = tree.depth(index);
        entry["files"] = folder.files;
        entry = size_members(std::move(entry), folder.size);
        entry["unreadable_folders"] = folder.unreadable;
        list.push_back(std::move(entry));
    }
    doc["largest_folders"] = std::move(list);
    list = ordered_json::array();
    for (std::size_t i = 0; i < std::min(top, tree.largest.size()); ++i) {
        const UsageFile& file = tree.largest[i];
        ordered_json entry = ordered_json::object();
        add_path(entry, tree.file_path(file));
        entry = size_members(std::move(entry), file.size);
        entry["modified"] = date_text(file.modified);
        list.push_back(std::move(entry));
    }
    doc["largest_files"] = std::move(list);
    list = ordered_json::array();
    for (std::size_t i = 0; i < std::min(top, tree.types.size()); ++i) {
        const UsageType& type = tree.types[i];
        ordered_json entry = ordered_json::object();
        entry["suffix"] = type.suffix;
        entry["files"] = type.files;
        list.push_back(size_members(std::move(entry), type.size));
    }
    doc["types"] = std::move(list);
    out.line(json_text(doc));
}

void write_text(const UsageTree& tree, const std::vector<std::uint32_t>& folders, std::size_t top,
                TextLanguage language, Output& out) {
    const UsageFolder& root = tree.folders[0];
    out.line(pick(language, "空间分析: ", "Space usage: ") + display_text(tree.path(0)));
    out.line(pick(language, "  共 ", "  in all ") + size_with_bytes(root.size, language) + ", " +
             file_count_text(root.files, language) + ", " + std::to_string(tree.folders.size()) +
             pick(language, " 个文件夹", " folders"));
    if (tree.unreadable_folders > 0)
        out.line(pick(language, "  无法读取的文件夹: ", "  folders that could not be read: ") +
                 std::to_string(tree.unreadable_folders));
    if (tree.other_mounts > 0)
        out.line(pick(language, "  未进入的其他文件系统: ", "  other file systems not entered: ") +
                 std::to_string(tree.other_mounts));
    out.line("");
    out.line(pick(language, "最大的文件夹 (两层以内):", "Largest folders (two levels down):"));
    for (const std::uint32_t index : folders) {
        const UsageFolder& folder = tree.folders[index];
        out.line("  " + format_size(folder.size) + "  " + file_count_text(folder.files, language) + "  " +
                 display_text(tree.path(index)));
    }
    out.line("");
    out.line(pick(language, "最大的文件:", "Largest files:"));
    for (std::size_t i = 0; i < std::min(top, tree.largest.size()); ++i) {
        const UsageFile& file = tree.largest[i];
        out.line("  " + format_size(file.size) + "  " + display_text(tree.file_path(file)));
    }
    out.line("");
    out.line(pick(language, "文件类型:", "File types:"));
    for (std::size_t i = 0; i < std::min(top, tree.types.size()); ++i) {
        const UsageType& type = tree.types[i];
        std::string name = pick(language, "(无后缀)", "(no suffix)");
        if (!type.suffix.empty()) name.assign(1, '.').append(display_text(type.suffix));
        out.line("  " + format_size(type.size) + "  " + file_count_text(type.files, language) + "  " + name);
    }
}

}  // namespace

int run_usage(const Options& options, Output& out) {
    const TextLanguage language = options.language;
    const std::string root = options.folder.empty() ? usage_drive_root() : options.folder;
    // The drive's used bytes give the walk's share done; a folder's size is
    // not known beforehand.
    std::optional<DriveSpace> drive;
    if (options.folder.empty()) drive = query_drive_space(root);
    ProgressBar& bar = out.bar();
    UsageOptions walk;
    walk.largest = std::max<std::size_t>(options.top, 1);
    walk.progress = [&](const UsageProgress& progress) {
        const int value = drive && drive->used > 0
                              ? std::min(100, percent(static_cast<double>(progress.bytes),
                                                      static_cast<double>(drive->used)))
                              : 0;
        bar.show(value, pick(language, "正在统计: ", "Counting: ") +
                            file_count_text(progress.files, language) + " · " + format_size(progress.bytes));
    };
    const UsageTree tree = count_usage(root, walk, interrupt_token());
    bar.clear();
    if (tree.folders.empty() || (!tree.folders[0].read && !tree.stopped)) {
        out.error_line(pick(language, "无法读取文件夹: ", "Cannot read the folder: ") + display_text(root));
        return exit_nothing_done;
    }
    const std::vector<std::uint32_t> folders = largest_folders(tree, options.top);
    if (options.json) write_json(tree, folders, options.top, out);
    else write_text(tree, folders, options.top, language, out);
    if (tree.stopped) {
        out.error_line(pick(language, "已中断, 统计未完成。", "Interrupted: the count is incomplete."));
        return exit_interrupted;
    }
    return exit_done;
}

}  // namespace kestrune::cli
