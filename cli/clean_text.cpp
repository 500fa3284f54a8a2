#include "clean_job.h"
#include "cleanup_handlers.h"
#include "failure_groups.h"
#include "name_text.h"
#include "size_text.h"
#include "texts.h"

namespace kestrune::cli {
namespace {

std::string free_text(const std::optional<std::uint64_t>& bytes, TextLanguage language) {
    return bytes ? size_with_bytes(*bytes, language) : pick(language, "未知", "unknown");
}

std::string count_text(const Count& count, TextLanguage language) {
    return file_count_text(count.files, language) + ", " + size_with_bytes(count.bytes, language);
}

void write_dry_run(const CleanJob& job, TextLanguage language, Output& out) {
    out.line(pick(language, "试运行: 以下文件将被删除 (没有删除任何文件):",
                  "Dry run: these files would be deleted (nothing was deleted):"));
    for (const CategoryClean& clean : job.categories)
        for (std::size_t f = 0; f < clean.plan.files.size(); ++f)
            out.line("  " + display_text(clean.plan.files.path(f)) + "  (" +
                     format_size(clean.plan.files.file_size(f)) + ")");
    for (const CategoryClean& clean : job.categories)
        for (const CleanupHandler& handler : clean.plan.handlers)
            out.line(pick(language, "  将运行Windows自带清理: ", "  would run Windows' own cleanup: ") +
                     display_text(handler.name));
    for (const CategoryClean& clean : job.categories)
        out.line(category_name(*clean.category, language) + " [" + clean.category->key +
                 "]: " + count_text(clean.to_delete, language));
    out.line(pick(language, "将删除: ", "Would delete: ") + count_text(job.to_delete, language));
}

void write_outcome(const CleanJob& job, TextLanguage language, Output& out) {
    for (const CategoryClean& clean : job.categories) {
        std::string text = category_name(*clean.category, language) + " [" + clean.category->key +
                           "]: " + pick(language, "已删除 ", "deleted ") +
                           file_count_text(clean.outcome.cleaned_count, language) + ", " +
                           format_size(clean.outcome.cleaned_size);
        if (clean.outcome.failed_count > 0)
            text += pick(language, ", 失败 ", ", failed ") +
                    file_count_text(clean.outcome.failed_count, language);
        out.line(text);
        for (const HandlerPurge& purge : clean.outcome.handlers)
            out.line(handler_purge_text(purge, language));
    }
    out.line(pick(language, "已删除: ", "Deleted: ") + count_text(job.cleaned, language));
    out.line(pick(language, "删除失败: ", "Failed: ") + file_count_text(job.failed, language));
    out.line(pick(language, "清理前可用空间: ", "Free space before: ") +
             free_text(job.free_before, language));
    out.line(pick(language, "清理后可用空间: ", "Free space after: ") + free_text(job.free_after, language));
    // One line per reason, with its count and what to do; with --verbose
    // its files under it.
    FailureGroups groups;
    for (std::size_t c = 0; c < job.categories.size(); ++c) groups.add(job.categories[c].outcome.failures, c);
    if (groups.file_count() == 0) return;
    out.line(pick(language, "删除失败的原因:", "Not deleted, by reason:"));
    for (const FailureGroup& group : groups.groups()) {
        out.line("  " + failure_group_title(group.cause, language) + ": " +
                 file_count_text(group.files.size(), language) + pick(language, " (提示: ", " (hint: ") +
                 failure_hint(group.cause, language) + ")");
        if (!job.verbose) continue;
        for (const auto& [c, f] : group.files) {
            const FailureList& list = job.categories[c].outcome.failures;
            std::string line = "    " + display_text(list.path(f));
            if (!list.holder(f).empty()) line += " (" + display_text(std::string(list.holder(f))) + ")";
            out.line(line);
        }
    }
    if (!job.verbose) out.line(pick(language, "(加 --verbose 列出每个文件)", "(--verbose lists every file)"));
}

}  // namespace

void write_clean_text(const CleanJob& job, TextLanguage language, Output& out) {
    if (job.dry_run) write_dry_run(job, language, out);
    else write_outcome(job, language, out);
    if (job.kept_recent.files > 0)
        out.line(pick(language, "保留最近修改的文件: ", "Kept as recently modified: ") +
                 count_text(job.kept_recent, language));
    if (job.to_delete.files == 0 && job.handlers.empty())
        out.line(pick(language, "没有可清理的文件。", "Nothing to clean."));
}

}  // namespace kestrune::cli
