#include <nlohmann/json.hpp>

#include "cleanup_handlers.h"
#include "commands.h"
#include "folder_exists.h"
#include "folder_pattern.h"
#include "json_text.h"
#include "name_text.h"
#include "scan_root.h"
#include "texts.h"

namespace kestrune::cli {
namespace {

// What a pattern finds now: folders, or for a files pattern the files.
std::vector<std::string> pattern_matches(const FolderPattern& pattern) {
    std::vector<std::string> matches;
    for (const ScanRoot& root : expand_pattern(pattern)) {
        if (!root.files) {
            matches.push_back(root.path);
            continue;
        }
        const FileList files = scan_root(root, {});
        for (std::size_t i = 0; i < files.size(); ++i) matches.push_back(files.path(i));
    }
    return matches;
}

std::string suffix_text(const std::vector<std::string>& extensions, TextLanguage language) {
    if (extensions.empty()) return pick(language, "全部文件", "every file");
    std::string text;
    for (std::size_t i = 0; i < extensions.size(); ++i) text += (i > 0 ? " " : "") + extensions[i];
    return text;
}

nlohmann::ordered_json path_json(const std::string& path) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    add_path(json, path);
    return json;
}

nlohmann::ordered_json subcategory_json(const Subcategory& sub) {
    nlohmann::ordered_json folders = nlohmann::ordered_json::array();
    for (const std::string& path : sub.paths) {
        nlohmann::ordered_json folder = path_json(path);
        folder["exists"] = folder_exists(path);
        folders.push_back(std::move(folder));
    }
    nlohmann::ordered_json patterns = nlohmann::ordered_json::array();
    for (const FolderPattern& pattern : sub.patterns) {
        nlohmann::ordered_json matches = nlohmann::ordered_json::array();
        for (const std::string& match : pattern_matches(pattern)) matches.push_back(path_json(match));
        patterns.push_back(
            {{"pattern", pattern_text(pattern)}, {"files", pattern.files}, {"matches", matches}});
    }
    nlohmann::ordered_json json = {{"name", sub.name},
                                   {"extensions", sub.extensions ? nlohmann::ordered_json(*sub.extensions)
                                                                 : nlohmann::ordered_json(nullptr)},
                                   {"user_files", sub.user_files},
                                   {"folders", folders},
                                   {"patterns", patterns}};
    // A cleanup handler of Windows' own: its registry key and CLSID.
    if (!sub.cleanup_handler.empty()) json["handler"] = handler_list_json(sub);
    // The files its category's suffixes leave, untouched for this many days.
    if (sub.rest_older_than_days) json["rest_older_than_days"] = *sub.rest_older_than_days;
    return json;
}

void write_json(const std::vector<Category>& catalogue, Output& out) {
    nlohmann::ordered_json categories = nlohmann::ordered_json::array();
    for (const Category& category : catalogue) {
        nlohmann::ordered_json subcategories = nlohmann::ordered_json::array();
        for (const Subcategory& sub : category.subcategories) subcategories.push_back(subcategory_json(sub));
        categories.push_back({{"key", category.key},
                              {"name", category.name},
                              {"extensions", category.extensions},
                              {"subcategories", subcategories}});
    }
    out.line(json_text({{"categories", categories}}));
}

void write_text(const std::vector<Category>& catalogue, TextLanguage language, Output& out) {
    for (const Category& category : catalogue) {
        out.line(category_name(category, language) + " [" + category.key + "]");
        out.line(pick(language, "  后缀: ", "  suffixes: ") + suffix_text(category.extensions, language));
        for (const Subcategory& sub : category.subcategories) {
            std::string heading = "  " + sub.name;
            if (sub.rest_older_than_days == 0) heading += pick(language, " (其余文件)", " (the other files)");
            else if (sub.rest_older_than_days)
                heading += pick(language, " (其余文件, ", " (the other files, ") +
                           std::to_string(*sub.rest_older_than_days) +
                           pick(language, "天未修改)", " days unmodified)");
            else if (sub.extensions)
                heading +=
                    pick(language, " (后缀: ", " (suffixes: ") + suffix_text(*sub.extensions, language) + ")";
            out.line(heading);
            if (!sub.cleanup_handler.empty()) out.line(handler_list_text(sub, language));
            else if (sub.paths.empty() && sub.patterns.empty())
                out.line(pick(language, "    (没有文件夹)", "    (no folder)"));
            for (const std::string& path : sub.paths)
                out.line(std::string(folder_exists(path)
                                         ? pick(language, "    [存在]   ", "    [exists]  ")
                                         : pick(language, "    [不存在] ", "    [missing] ")) +
                         display_text(path));
            // A pattern, then what it finds now: profiles and accounts come and go.
            for (const FolderPattern& pattern : sub.patterns) {
                out.line(pick(language, "    [模式]   ", "    [pattern] ") +
                         display_text(pattern_text(pattern)));
                const std::vector<std::string> matches = pattern_matches(pattern);
                if (matches.empty()) out.line(pick(language, "      (暂无)", "      (none now)"));
                for (const std::string& match : matches) out.line("      " + display_text(match));
            }
        }
    }
}

}  // namespace

int run_list(const Options& options, const std::vector<Category>& catalogue, Output& out) {
    if (options.json) write_json(catalogue, out);
    else write_text(catalogue, options.language, out);
    return exit_done;
}

}  // namespace kestrune::cli
