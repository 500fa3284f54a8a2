#include <nlohmann/json.hpp>

#include "category_scan.h"
#include "commands.h"
#include "console.h"
#include "json_text.h"
#include "progress.h"
#include "scan_report.h"
#include "size_text.h"
#include "texts.h"

namespace kestrune::cli {
namespace {

// The fixed start of a file's JSON line in one subcategory, up to the path.
std::vector<std::string> file_line_prefixes(const Category& category) {
    std::vector<std::string> prefixes;
    for (const Subcategory& sub : category.subcategories) {
        const nlohmann::ordered_json fields = {
            {"type", "file"}, {"category", category.key}, {"subcategory", sub.name}, {"path", ""}};
        std::string text = json_text(fields);
        text.resize(text.size() - 3);  // without the empty path's "" and the closing brace
        prefixes.push_back(std::move(text));
    }
    return prefixes;
}

}  // namespace

int run_scan(const Options& options, const std::vector<Category>& catalogue, Output& out) {
    const TextLanguage language = options.language;
    const std::vector<const Category*> chosen = chosen_categories(catalogue, options.categories);
    const std::stop_token stop = interrupt_token();
    ProgressBar& bar = out.bar();

    bool any_exists = false;
    Count total;
    bool stopped = false;
    nlohmann::ordered_json categories = nlohmann::ordered_json::array();
    std::vector<std::string> summaries;  // with --files, printed after the files
    std::string line;
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const Category& category = *chosen[i];
        const bool exists = category_exists(category);
        any_exists = any_exists || exists;
        const int value = percent(static_cast<double>(i), static_cast<double>(chosen.size()));
        const auto show = [&](std::uint64_t files, bool force) {
            const std::uint64_t so_far = total.files + files;
            bar.show(value,
                     scan_progress_text(category, i, chosen.size(), so_far, bar.per_second(so_far), language),
                     force);
        };
        show(0, true);
        const FolderDone folder_done = [&](std::uint64_t files) { show(files, false); };

        CategoryFiles scan;
        if (options.files) {
            const std::vector<std::string> prefixes = file_line_prefixes(category);
            std::uint64_t found = 0;
            scan = stream_category_files(
                category, stop,
                [&](std::size_t sub, std::string_view path, std::uint64_t size) {
                    if (options.json) {
                        line = prefixes[sub];
                        line += json_text(std::string(path));
                        line += ",\"bytes\":";
                        line += std::to_string(size);
                        line += "}";
                    } else {
                        line = path;
                        line += "  (" + format_size(size) + ")";
                    }
                    out.line(line);
                    if (bar.enabled()) show(++found, false);
                },
                folder_done);
        } else {
            scan = scan_category_files(category, stop, folder_done);
            scan.files = FileList();  // only the counts are reported
        }
        // A category cut short would show too few files: it is left out.
        if ((stopped = stop.stop_requested())) break;
        total.add(scan.total);
        if (options.json && options.files) {
            nlohmann::ordered_json json = {{"type", "category"}};
            json.update(category_json(category, exists, scan));
            out.line(json_text(json));
        } else if (options.json) {
            categories.push_back(category_json(category, exists, scan));
        } else if (options.files) {
            summaries.push_back(category_text(category, exists, scan, language));
        } else {
            out.line(category_text(category, exists, scan, language));
        }
    }
    bar.clear();

    if (options.json && options.files) {
        out.line(json_text(count_json(total, {{"type", "total"}, {"stopped", stopped}})));
    } else if (options.json) {
        out.line(json_text({{"categories", categories}, {"total", count_json(total)}, {"stopped", stopped}}));
    } else {
        for (const std::string& summary : summaries) out.line(summary);
        out.line(pick(language, "合计: ", "Total: ") + file_count_text(total.files, language) + ", " +
                 size_with_bytes(total.bytes, language));
    }
    if (stopped) {
        out.error_line(pick(language, "已中断, 扫描未完成。", "Interrupted: the scan is incomplete."));
        return exit_interrupted;
    }
    if (!any_exists) {
        out.error_line(
            pick(language, "所选类别的文件夹都不存在。", "None of the chosen categories' folders exists."));
        return exit_nothing_done;
    }
    return exit_done;
}

}  // namespace kestrune::cli
