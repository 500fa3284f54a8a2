#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "age_filter.h"
#include "category_scan.h"
#include "clean_worker.h"
#include "commands.h"
#include "console.h"
#include "drive_space.h"
#include "json_text.h"
#include "progress.h"
#include "scan_report.h"
#include "size_text.h"
#include "texts.h"

namespace kestrune::cli {
namespace {

const char* reason_key(FailureReason reason) {
    switch (reason) {
        case FailureReason::in_use:
            return "in_use";
        case FailureReason::access_denied:
            return "access_denied";
        case FailureReason::read_only:
            return "read_only";
        case FailureReason::link_in_place:
            return "link_in_place";
        case FailureReason::path_too_long:
            return "path_too_long";
        case FailureReason::other:
            return "other";
    }
    return "other";
}

struct CategoryClean {
    const Category* category = nullptr;
    bool exists = false;
    Count found;        // what the scan found
    Count kept_recent;  // left alone by --older-than
    FileList files;     // to delete
    CleanOutcome outcome;
};

// A hook for tests: after this many files the run interrupts itself the way
// Ctrl+C does, so that where it stops is known.
std::optional<std::uint64_t> interrupt_after() {
    const char* value = std::getenv("KESTRUNE_CLI_INTERRUPT_AFTER");
    if (!value || !*value) return std::nullopt;
    return std::strtoull(value, nullptr, 10);
}

bool ask(std::uint64_t files, TextLanguage language) {
    const std::string question = language == TextLanguage::english
                                     ? "Delete " + std::to_string(files) + " files? [y/N] "
                                     : "确定要清理 " + std::to_string(files) + " 个文件吗? [y/N] ";
    std::fflush(stdout);
    std::fputs(question.c_str(), stderr);
    std::fflush(stderr);
    set_exit_on_interrupt(true);
    std::string answer;
    const bool read = static_cast<bool>(std::getline(std::cin, answer));
    set_exit_on_interrupt(false);
    return read && (answer == "y" || answer == "Y" || answer == "yes" || answer == "YES" || answer == "Yes");
}

std::string free_text(const std::optional<std::uint64_t>& bytes, TextLanguage language) {
    return bytes ? size_with_bytes(*bytes, language) : pick(language, "未知", "unknown");
}

nlohmann::ordered_json free_json(const std::optional<std::uint64_t>& bytes) {
    return bytes ? nlohmann::ordered_json(*bytes) : nlohmann::ordered_json(nullptr);
}

}  // namespace

int run_clean(const Options& options, const std::vector<Category>& catalogue, Output& out) {
    const TextLanguage language = options.language;
    if (!options.dry_run && !options.yes && !is_terminal(Stream::input)) {
        out.error_line(std::string("kestrune-cli: ") +
                       pick(language, "没有终端, 无法确认清理; 请加 --yes (或 --dry-run)。",
                            "no terminal to confirm the clean on: add --yes (or --dry-run)."));
        return exit_usage;
    }
    std::vector<CategoryClean> cleans;
    for (const Category* category : chosen_categories(catalogue, options.categories))
        cleans.push_back(CategoryClean{category, category_exists(*category), {}, {}, {}, {}});
    if (std::none_of(cleans.begin(), cleans.end(), [](const CategoryClean& c) { return c.exists; })) {
        out.error_line(pick(language, "所选类别的文件夹都不存在, 没有可清理的内容。",
                            "None of the chosen categories' folders exists: nothing to clean."));
        return exit_nothing_done;
    }

    const std::stop_token stop = interrupt_token();
    ProgressBar& bar = out.bar();
    Count to_delete;
    for (std::size_t i = 0; i < cleans.size() && !stop.stop_requested(); ++i) {
        CategoryClean& clean = cleans[i];
        const int value = percent(static_cast<double>(i), static_cast<double>(cleans.size()));
        const auto show = [&](std::uint64_t files) {
            bar.show(value, scan_progress_text(*clean.category, i, cleans.size(), to_delete.files + files,
                                               bar.per_second(to_delete.files + files), language));
        };
        show(0);
        CategoryFiles scan = scan_category_files(*clean.category, stop, show);
        clean.found = scan.total;
        clean.files =
            options.older_than ? older_than(scan.files, *options.older_than) : std::move(scan.files);
        const Count left{clean.files.size(), clean.files.total_size()};
        clean.kept_recent = Count{clean.found.files - left.files, clean.found.bytes - left.bytes};
        to_delete.add(left);
    }
    bar.clear();
    if (stop.stop_requested()) {
        out.error_line(pick(language, "已中断, 没有删除任何文件。", "Interrupted: nothing was deleted."));
        return exit_interrupted;
    }
    Count kept_recent;
    for (const CategoryClean& clean : cleans) kept_recent.add(clean.kept_recent);

    if (!options.dry_run && !options.yes && to_delete.files > 0 && !ask(to_delete.files, language)) {
        out.error_line(pick(language, "已取消, 没有删除任何文件。", "Cancelled: nothing was deleted."));
        return exit_done;
    }

    std::optional<std::uint64_t> free_before;
    if (!options.dry_run)
        if (const std::optional<DriveSpace> drive = query_drive_space(system_drive()))
            free_before = drive->free;
    std::optional<std::uint64_t> free_after;
    Count cleaned;
    std::uint64_t failed = 0;
    bool stopped = false;
    if (!options.dry_run) {
        const std::optional<std::uint64_t> interrupt_at = interrupt_after();
        std::uint64_t started = 0;
        for (std::size_t i = 0; i < cleans.size() && !stopped; ++i) {
            CategoryClean& clean = cleans[i];
            if (clean.files.empty()) continue;
            CleanEvents events;
            events.stop = stop;
            // The drive is measured once, after the last category.
            const bool last = std::none_of(cleans.begin() + static_cast<std::ptrdiff_t>(i) + 1, cleans.end(),
                                           [](const CategoryClean& c) { return !c.files.empty(); });
            if (!last) events.drive = [] { return std::optional<DriveSpace>(); };
            events.progress = [&](int, const std::string&) {
                ++started;
                bar.show(percent(static_cast<double>(started), static_cast<double>(to_delete.files)),
                         pick(language, "正在清理: ", "Cleaning: ") + std::to_string(started) + "/" +
                             std::to_string(to_delete.files) + " · " +
                             std::to_string(static_cast<std::uint64_t>(bar.per_second(started))) +
                             pick(language, " 个/秒", " files/s"));
                if (interrupt_at && started == *interrupt_at) interrupt_self();
            };
            events.complete = [&](CleanOutcome outcome) { clean.outcome = std::move(outcome); };
            clean_thread(std::move(clean.files), std::move(events));
            clean.files = FileList();
            cleaned.add(Count{clean.outcome.cleaned_count, clean.outcome.cleaned_size});
            failed += clean.outcome.failed_count;
            stopped = clean.outcome.stopped;
            if (last) free_after = clean.outcome.free_after;
        }
        bar.clear();
    }

    if (options.json) {
        nlohmann::ordered_json categories = nlohmann::ordered_json::array();
        nlohmann::ordered_json files = nlohmann::ordered_json::array();
        nlohmann::ordered_json failures = nlohmann::ordered_json::array();
        for (const CategoryClean& clean : cleans) {
            nlohmann::ordered_json json = {{"key", clean.category->key},
                                           {"name", clean.category->name},
                                           {"exists", clean.exists},
                                           {"found", count_json(clean.found)},
                                           {"kept_recent", count_json(clean.kept_recent)}};
            if (options.dry_run) {
                json["to_delete"] = count_json(Count{clean.files.size(), clean.files.total_size()});
                for (std::size_t f = 0; f < clean.files.size(); ++f)
                    files.push_back({{"category", clean.category->key},
                                     {"path", clean.files.path(f)},
                                     {"bytes", clean.files.file_size(f)}});
            } else {
                json["cleaned"] = count_json(Count{clean.outcome.cleaned_count, clean.outcome.cleaned_size});
                json["failed_files"] = clean.outcome.failed_count;
            }
            const FailureList& list = clean.outcome.failures;
            for (std::size_t f = 0; f < list.size(); ++f)
                failures.push_back({{"category", clean.category->key},
                                    {"path", list.path(f)},
                                    {"bytes", list.file_size(f)},
                                    {"reason", reason_key(list.cause(f).reason)},
                                    {"system_error", list.cause(f).system_error},
                                    {"holder", std::string(list.holder(f))},
                                    {"text", failure_text(list.cause(f), list.holder(f), language)}});
            categories.push_back(std::move(json));
        }
        nlohmann::ordered_json report = {
            {"dry_run", options.dry_run},
            {"older_than_seconds", options.older_than ? nlohmann::ordered_json(options.older_than->count())
                                                      : nlohmann::ordered_json(nullptr)},
            {"categories", categories},
            {"to_delete", count_json(to_delete)},
            {"kept_recent", count_json(kept_recent)}};
        if (options.dry_run) {
            report["files"] = std::move(files);
        } else {
            report["cleaned"] = count_json(cleaned);
            report["failed_files"] = failed;
            report["failures"] = std::move(failures);
            report["free_before"] = free_json(free_before);
            report["free_after"] = free_json(free_after);
            report["stopped"] = stopped;
        }
        out.line(json_text(report));
    } else if (options.dry_run) {
        out.line(pick(language, "试运行: 以下文件将被删除 (没有删除任何文件):",
                      "Dry run: these files would be deleted (nothing was deleted):"));
        for (const CategoryClean& clean : cleans)
            for (std::size_t f = 0; f < clean.files.size(); ++f)
                out.line("  " + clean.files.path(f) + "  (" + format_size(clean.files.file_size(f)) + ")");
        for (const CategoryClean& clean : cleans)
            out.line(clean.category->name + " [" + clean.category->key +
                     "]: " + file_count_text(clean.files.size(), language) + ", " +
                     size_with_bytes(clean.files.total_size(), language));
        out.line(pick(language, "将删除: ", "Would delete: ") + file_count_text(to_delete.files, language) +
                 ", " + size_with_bytes(to_delete.bytes, language));
    } else {
        for (const CategoryClean& clean : cleans) {
            std::string text = clean.category->name + " [" + clean.category->key +
                               "]: " + pick(language, "已删除 ", "deleted ") +
                               file_count_text(clean.outcome.cleaned_count, language) + ", " +
                               format_size(clean.outcome.cleaned_size);
            if (clean.outcome.failed_count > 0)
                text += pick(language, ", 失败 ", ", failed ") +
                        file_count_text(clean.outcome.failed_count, language);
            out.line(text);
        }
        out.line(pick(language, "已删除: ", "Deleted: ") + file_count_text(cleaned.files, language) + ", " +
                 size_with_bytes(cleaned.bytes, language));
        out.line(pick(language, "删除失败: ", "Failed: ") + file_count_text(failed, language));
        out.line(pick(language, "清理前可用空间: ", "Free space before: ") +
                 free_text(free_before, language));
        out.line(pick(language, "清理后可用空间: ", "Free space after: ") + free_text(free_after, language));
        bool heading = false;
        for (const CategoryClean& clean : cleans) {
            const FailureList& list = clean.outcome.failures;
            for (std::size_t f = 0; f < list.size(); ++f) {
                if (!heading) out.line(pick(language, "删除失败的文件:", "Files not deleted:"));
                heading = true;
                out.line("  " + list.path(f) + ": " + failure_text(list.cause(f), list.holder(f), language));
            }
        }
    }
    if (kept_recent.files > 0 && !options.json)
        out.line(pick(language, "保留最近修改的文件: ", "Kept as recently modified: ") +
                 file_count_text(kept_recent.files, language) + ", " +
                 size_with_bytes(kept_recent.bytes, language));
    if (to_delete.files == 0 && !options.json)
        out.line(pick(language, "没有可清理的文件。", "Nothing to clean."));
    if (stopped) {
        out.error_line(pick(language, "已中断, 其余文件没有删除。",
                            "Interrupted: the remaining files were not deleted."));
        return exit_interrupted;
    }
    return failed > 0 ? exit_some_failed : exit_done;
}

}  // namespace kestrune::cli
