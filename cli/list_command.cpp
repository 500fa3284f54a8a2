#include <nlohmann/json.hpp>

#include "commands.h"
#include "folder_exists.h"
#include "json_text.h"
#include "name_text.h"
#include "texts.h"

namespace kestrune::cli {
namespace {

void write_json(const std::vector<Category>& catalogue, Output& out) {
    nlohmann::ordered_json categories = nlohmann::ordered_json::array();
    for (const Category& category : catalogue) {
        nlohmann::ordered_json subcategories = nlohmann::ordered_json::array();
        for (const Subcategory& sub : category.subcategories) {
            nlohmann::ordered_json folders = nlohmann::ordered_json::array();
            for (const std::string& path : sub.paths) {
                nlohmann::ordered_json folder = nlohmann::ordered_json::object();
                add_path(folder, path);
                folder["exists"] = folder_exists(path);
                folders.push_back(std::move(folder));
            }
            subcategories.push_back({{"name", sub.name}, {"folders", folders}});
        }
        categories.push_back({{"key", category.key},
                              {"name", category.name},
                              {"extensions", category.extensions},
                              {"subcategories", subcategories}});
    }
    out.line(json_text({{"categories", categories}}));
}

void write_text(const std::vector<Category>& catalogue, TextLanguage language, Output& out) {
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
                         display_text(path));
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
