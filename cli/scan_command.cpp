#include <memory>

#include "category_choice.h"
#include "category_scan.h"
#include "commands.h"
#include "console.h"
#include "progress.h"
#include "scan_report.h"
#include "scan_writer.h"
#include "texts.h"

namespace kestrune::cli {

int run_scan(const Options& options, const std::vector<Category>& catalogue, Output& out) {
    const TextLanguage language = options.language;
    const std::vector<const Category*> chosen =
        choose_categories(catalogue, options.categories, false).chosen;
    const std::unique_ptr<ScanWriter> writer = make_scan_writer(options, out);
    const std::stop_token stop = interrupt_token();
    ProgressBar& bar = out.bar();

    bool any_exists = false;
    Count total;
    bool stopped = false;
    LeftoverSearches searches;  // each application-data folder searched once for all
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const Category& category = *chosen[i];
        const int value = percent(static_cast<double>(i), static_cast<double>(chosen.size()));
        const auto show = [&](std::uint64_t files, bool force) {
            const std::uint64_t so_far = total.files + files;
            bar.show(value,
                     scan_progress_text(category, i, chosen.size(), so_far, bar.per_second(so_far), language),
                     force);
        };
        show(0, true);
        CategoryScanHooks hooks;
        hooks.stop = stop;
        hooks.searches = &searches;
        hooks.folder_done = [&](std::uint64_t files) { show(files, false); };
        std::uint64_t found = 0;
        if (options.files)
            hooks.on_file = [&](std::size_t sub, std::string_view path, std::uint64_t size) {
                writer->file(category, sub, path, size);
                if (bar.enabled()) show(++found, false);
            };
        // Only the counts are reported without --files: the list is not kept.
        else hooks.on_file = [](std::size_t, std::string_view, std::uint64_t) {};
        const CategoryScan scan = scan_category(category, hooks);
        // A category cut short would show too few files: it is left out.
        if ((stopped = stop.stop_requested())) break;
        any_exists = any_exists || scan.exists;
        total.add(found_count(scan));
        writer->category(category, scan);
    }
    bar.clear();
    writer->finish(total, stopped);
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
