#include <nlohmann/json.hpp>

#include "commands.h"
#include "console.h"
#include "folder_pattern.h"
#include "json_text.h"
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

}  // namespace

int run_list(const Options& options, const std::vector<Category>& catalogue, Output& out) {
    const TextLanguage language = options.language;
    if (options.json) {
        nlohmann::ordered_json categories = nlohmann::ordered_json::array();
        for (const Category& category : catalogue) {
            nlohmann::ordered_json subcategories = nlohmann::ordered_json::array();
            for (const Subcategory& sub : category.subcategories) {
                nlohmann::ordered_json folders = nlohmann::ordered_json::array();
                for (const std::string& path : sub.paths)
                    folders.push_back({{"path", path}, {"exists", folder_exists(path)}});
                nlohmann::ordered_json patterns = nlohmann::ordered_json::array();
                for (const FolderPattern& pattern : sub.patterns)
                    patterns.push_back({{"pattern", pattern_text(pattern)},
                                        {"files", pattern.files},
                                        {"matches", pattern_matches(pattern)}});
                subcategories.push_back(
                    {{"name", sub.name},
                     {"extensions", sub.extensions ? nlohmann::ordered_json(*sub.extensions)
                                                   : nlohmann::ordered_json(nullptr)},
                     {"folders", folders},
                     {"patterns", patterns}});
            }
            categories.push_back({{"key", category.key},
                                  {"name", category.name},
                                  {"extensions", category.extensions},
                                  {"subcategories", subcategories}});
        }
        out.line(json_text({{"categories", categories}}));
        return exit_done;
    }
    for (const Category& category : catalogue) {
        out.line(category.name + " [" + category.key + "]");
        out.line(pick(language, "  后缀: ", "  suffixes: ") + suffix_text(category.extensions, language));
        for (const Subcategory& sub : category.subcategories) {
            std::string heading = "  " + sub.name;
            if (sub.extensions)
                heading +=
                    pick(language, " (后缀: ", " (suffixes: ") + suffix_text(*sub.extensions, language) + ")";
            out.line(heading);
            if (sub.paths.empty() && sub.patterns.empty())
                out.line(pick(language, "    (没有文件夹)", "    (no folder)"));
            for (const std::string& path : sub.paths)
                out.line(std::string(folder_exists(path)
                                         ? pick(language, "    [存在]   ", "    [exists]  ")
                                         : pick(language, "    [不存在] ", "    [missing] ")) +
                         path);
            // A pattern, then what it finds now: profiles and accounts come and go.
            for (const FolderPattern& pattern : sub.patterns) {
                out.line(pick(language, "    [模式]   ", "    [pattern] ") + pattern_text(pattern));
                const std::vector<std::string> matches = pattern_matches(pattern);
                if (matches.empty()) out.line(pick(language, "      (暂无)", "      (none now)"));
                for (const std::string& match : matches) out.line("      " + match);
            }
        }
    }
    return exit_done;
}

}  // namespace kestrune::cli
