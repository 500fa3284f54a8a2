#include <cstdio>
#include <iostream>
#include <string>

#include "category_choice.h"
#include "clean_job.h"
#include "cleanup_handlers.h"
#include "commands.h"
#include "console.h"
#include "size_text.h"
#include "texts.h"
#include "user_files_notice.h"

namespace kestrune::cli {
namespace {

// Without --category the categories that hold the user's own files are left
// out; the user hears which, and how to have them.
std::string left_out_notice(const std::vector<const Category*>& left_out, TextLanguage language) {
    std::string names;
    for (const Category* category : left_out) {
        if (!names.empty()) names += pick(language, "、", ", ");
        names += category_name(*category, language) + " [" + category->key + "]";
    }
    return pick(language, "未指定 --category: 不清理可能含有用户自己文件的类别 (",
                "No --category given: categories that may hold the user's own files are left out (") +
           names +
           pick(language, "); 如需清理, 请用 --category 指定。",
                "); name them with --category to clean them.");
}

// Asks once on the terminal, saying first how many of the files may be the
// user's own, as the window's question does.
bool ask(const CleanJob& job, TextLanguage language) {
    std::string question;
    const Count& user = job.user_files;
    if (user.files > 0) question = user_files_notice(user.files, user.bytes, language);
    // Windows' own cleanups cannot be undone, and some take long.
    if (!job.handlers.empty()) {
        question += pick(language, "将运行Windows自带清理: ", "Windows' own cleanups to run: ");
        for (std::size_t i = 0; i < job.handlers.size(); ++i)
            question += (i > 0 ? pick(language, "、", ", ") : "") + job.handlers[i].name;
        question += "\n";
        for (const CleanupHandler& handler : job.handlers)
            if (handler.key == previous_installation_handler)
                question +=
                    pick(language, "⚠️ 删除旧版 Windows 后将无法回退到以前的版本\n",
                         "Warning: once the previous Windows installation is deleted, Windows can no "
                         "longer go back to it\n");
        question += pick(language, "有些清理项需要运行很多分钟。\n", "Some of them take many minutes.\n");
    }
    // The count and the size, as the window asks.
    const std::string size = format_size(job.to_delete.bytes);
    question += language == TextLanguage::english
                    ? "Delete " + std::to_string(job.to_delete.files) + " files (" + size + ")? [y/N] "
                    : "确定要清理 " + std::to_string(job.to_delete.files) + " 个文件吗? 总计大小: " + size +
                          " [y/N] ";
    std::fflush(stdout);
    std::fputs(question.c_str(), stderr);
    std::fflush(stderr);
    set_exit_on_interrupt(true);
    std::string answer;
    const bool read = static_cast<bool>(std::getline(std::cin, answer));
    set_exit_on_interrupt(false);
    return read && (answer == "y" || answer == "Y" || answer == "yes" || answer == "YES" || answer == "Yes");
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
    const CategoryChoice choice = choose_categories(catalogue, options.categories, true);
    if (!choice.left_out.empty()) out.error_line(left_out_notice(choice.left_out, language));
    if (choice.handlers_left_out) out.error_line(handlers_left_out_notice(language));

    CleanJob job = prepare_clean(options, catalogue, choice, out);
    if (job.scan_stopped) {
        out.error_line(pick(language, "已中断, 没有删除任何文件。", "Interrupted: nothing was deleted."));
        return exit_interrupted;
    }
    if (!job.any_exists()) {
        out.error_line(pick(language, "所选类别的文件夹都不存在, 没有可清理的内容。",
                            "None of the chosen categories' folders exists: nothing to clean."));
        return exit_nothing_done;
    }
    if (!options.dry_run && !options.yes && (job.to_delete.files > 0 || !job.handlers.empty()) &&
        !ask(job, language)) {
        out.error_line(pick(language, "已取消, 没有删除任何文件。", "Cancelled: nothing was deleted."));
        return exit_done;
    }
    if (!options.dry_run) execute_clean(job, language, out);

    if (options.json) write_clean_json(job, language, out);
    else write_clean_text(job, language, out);
    if (job.stopped) {
        out.error_line(pick(language, "已中断, 其余文件没有删除。",
                            "Interrupted: the remaining files were not deleted."));
        return exit_interrupted;
    }
    // A cleanup handler of Windows' own that failed counts as a failure too.
    bool handler_failed = false;
    for (const CategoryClean& clean : job.categories)
        for (const HandlerPurge& purge : clean.outcome.handlers)
            handler_failed = handler_failed || purge.state == PurgeState::failed;
    return job.failed > 0 || handler_failed ? exit_some_failed : exit_done;
}

}  // namespace kestrune::cli
