#include <nlohmann/json.hpp>

#include "commands.h"
#include "console.h"
#include "json_text.h"
#include "texts.h"

namespace kestrune::cli {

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
                subcategories.push_back({{"name", sub.name}, {"folders", folders}});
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
        std::string suffixes = pick(language, "  后缀: ", "  suffixes: ");
        if (category.extensions.empty()) suffixes += pick(language, "全部文件", "every file");
        for (std::size_t i = 0; i < category.extensions.size(); ++i)
            suffixes += (i > 0 ? " " : "") + category.extensions[i];
        out.line(suffixes);
        for (const Subcategory& sub : category.subcategories) {
            out.line("  " + sub.name);
            if (sub.paths.empty()) out.line(pick(language, "    (没有文件夹)", "    (no folder)"));
            for (const std::string& path : sub.paths)
                out.line(std::string(folder_exists(path)
                                         ? pick(language, "    [存在]   ", "    [exists]  ")
                                         : pick(language, "    [不存在] ", "    [missing] ")) +
                         path);
        }
    }
    return exit_done;
}

}  // namespace kestrune::cli
