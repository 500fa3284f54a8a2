// "🧹 清理选中": confirmation, the clean worker, and the result.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "age_choice.h"
#include "category_stats.h"
#include "checked_selection.h"
#include "cleaned_rows.h"
#include "clean_plan.h"
#include "clean_worker.h"
#include "cleanup_handler_model.h"
#include "dialogs.h"
#include "disk_cleaner_app.h"
#include "failure_details.h"
#include "size_text.h"
#include "ui_language.h"
#include "user_files_notice.h"

namespace {

QString size_text(std::uint64_t bytes) { return QString::fromStdString(kestrune::format_size(bytes)); }

// Progress updates of a clean reach the screen at most this often.
constexpr int progress_interval_ms = 16;

}  // namespace

void DiskCleanerApp::start_clean() {
    // Its files are those of get_selected_files(), from the same selection.
    const std::vector<kestrune::CategorySelection> checked =
        checked_selection(categories, scan_results, file_selected);
    const std::chrono::seconds age = age_options[std::max(0, age_choice->currentIndex())].age;
    const AgedSelection aged = older_selection(checked, age);
    kestrune::CleanPlan plan = kestrune::plan_clean(categories, aged.selection);
    if (plan.files.empty() && plan.handlers.empty()) {
        if (aged.skipped > 0)
            dialogs_->warn(root, tr("提示"),
                           tr("选中的 %1 个文件都是最近 %2 内修改过的, 已全部跳过。")
                               .arg(aged.skipped)
                               .arg(age_choice->currentText()));
        else dialogs_->warn(root, tr("提示"), tr("请先选择要清理的文件!"));
        return;
    }
    const kestrune::CheckedSources& sources = plan.sources;
    if (!confirm_running_programs(sources)) return;
    QString question = plan.files.empty()
                           ? tr("确定要运行选中的 %1 项Windows自带清理吗?").arg(plan.handlers.size())
                           : tr("确定要清理选中的 %1 个文件吗?\n总计大小: %2")
                                 .arg(plan.files.size())
                                 .arg(size_text(plan.files.total_size()));
    // Windows' own cleanups: what cannot be undone, and that some take long.
    question += cleanup_question(plan.handlers);
    const bool previous_installation =
        std::any_of(plan.handlers.begin(), plan.handlers.end(), [](const kestrune::CleanupHandler& handler) {
            return handler.key == kestrune::previous_installation_handler;
        });
    // Downloads, received files and the recycle bin may hold the only copy
    // of something: say so, and make Enter mean no.
    Dialogs::Default default_answer = Dialogs::Default::yes;
    if (sources.user_file_count > 0) {
        question = QString::fromStdString(kestrune::user_files_notice(
                       sources.user_file_count, sources.user_file_size, ui_language::current())) +
                   question;
        default_answer = Dialogs::Default::no;
    }
    // Nor can a previous Windows installation come back.
    if (previous_installation) default_answer = Dialogs::Default::no;
    if (aged.skipped > 0) question += tr("\n(跳过 %1 个较新的文件)").arg(aged.skipped);
    if (!dialogs_->ask_yes_no(root, tr("确认清理"), question, default_answer)) return;
    skipped_recent_ = aged.skipped;

    if (const std::optional<kestrune::DriveSpace> space = services_.drive()) disk_before = space->free;
    btn_clean->setEnabled(false);
    btn_scan->setEnabled(false);
    set_progress_row(0, tr("开始清理..."));

    // Which rows' files are gone is looked up on the worker's thread, once
    // it is done: the cards then show them deleted.
    auto cleaned = std::make_shared<const std::vector<CleanedRows>>(
        checked_rows(categories, scan_results, file_selected));
    const Poster post = poster();
    kestrune::CleanEvents events{
        [this, post](int value, std::string text) {
            post([this, value, text = std::move(text)]() mutable {
                on_clean_progress(value, std::move(text));
            });
        },
        [this, post, cleaned, scan_id = current_scan_](kestrune::CleanOutcome outcome) {
            std::vector<std::vector<std::size_t>> gone = gone_rows(*cleaned);
            post([this, cleaned, scan_id, gone = std::move(gone), outcome = std::move(outcome)] {
                flush_clean_progress();
                end_run();
                if (scan_id == current_scan_) show_deleted(*cleaned, gone);
                clean_complete(outcome);
            });
        },
        services_.drive, begin_run()};
    events.recycle_bin_folders = std::move(plan.recycle_bin_folders);
    events.cleanup_handlers = std::move(plan.handlers);
    services_.run_worker(
        [worker = services_.clean_worker, files = std::move(plan.files),
         events = std::move(events)]() mutable { worker(std::move(files), std::move(events)); });
}

// A clean posts one update per file; with thousands a second, painting each
// would keep the window from answering. Only the latest is kept and shown on
// the next frame; the completion shows what is pending first.
void DiskCleanerApp::on_clean_progress(int value, std::string text) {
    pending_clean_progress_.emplace(value, std::move(text));
    if (clean_progress_scheduled_) return;
    clean_progress_scheduled_ = true;
    QTimer::singleShot(progress_interval_ms, this, [this] {
        clean_progress_scheduled_ = false;
        flush_clean_progress();
    });
}

void DiskCleanerApp::flush_clean_progress() {
    if (!pending_clean_progress_) return;
    const auto [value, text] = std::move(*pending_clean_progress_);
    pending_clean_progress_.reset();
    update_progress(value, text);
}

void DiskCleanerApp::show_deleted(const std::vector<CleanedRows>& cleaned,
                                  const std::vector<std::vector<std::size_t>>& gone) {
    for (std::size_t c = 0; c < cleaned.size(); ++c) {
        const std::string& key = cleaned[c].key;
        CategoryCard* card = category_cards.find(key);
        // Only the cards still showing the result the clean started from.
        if (!card || scan_results.find(key) != cleaned[c].result.get()) continue;
        card->model->mark_deleted(gone[c]);
        update_category_select_state(key);
        show_remaining_figures(key);
    }
}

void DiskCleanerApp::show_remaining_figures(const std::string& key) {
    CategoryCard* card = category_cards.find(key);
    const kestrune::CategoryResult* result = scan_results.find(key);
    const RowMarks* marks = file_selected.find(key);
    const kestrune::Category* category = category_of(key);
    if (!card || !result || !marks || !category) return;
    const RemainingFigures figures = remaining_figures(*category, *result, *marks);
    card->stats_label->setText(category_stats_text(figures.count, figures.total_size, figures.stats,
                                                   user_file_subcategories(*category)));
    card->checkbox->setAccessibleDescription(card->stats_label->text());
}

const kestrune::Category* DiskCleanerApp::category_of(const std::string& key) const {
    for (const kestrune::Category& category : categories)
        if (category.key == key) return &category;
    return nullptr;
}

// ", 剩余 N 个文件, 总计 X" after a clean, for the files the cards still list;
// empty when no card lists any (a refresh came in between).
QString DiskCleanerApp::remaining_text() const {
    if (scan_results.empty()) return {};
    std::uint64_t count = 0;
    std::uint64_t size = 0;
    scan_results.for_each([&](const std::string& key, const kestrune::CategoryResult& result) {
        const RowMarks* marks = file_selected.find(key);
        for (std::size_t row = 0; row < result.files.size(); ++row) {
            if (marks && row < marks->size() && (*marks)[row] == RowMark::deleted) continue;
            ++count;
            size += result.files.file_size(row);
        }
    });
    return tr(", 剩余 %1 个文件, 总计 %2").arg(count).arg(size_text(size));
}

// A stopped clean reports like a finished one, for what it deleted, with the
// bar where it stopped.
void DiskCleanerApp::clean_complete(const kestrune::CleanOutcome& outcome) {
    if (outcome.free_after) disk_after = outcome.free_after;
    if (!outcome.stopped) progress_bar->setValue(100);
    const QString cleaned_text = size_text(outcome.cleaned_size);
    // Only growth of the free space counts as freed: when another program
    // wrote more than the clean deleted, nothing was freed.
    std::uint64_t freed = 0;
    if (disk_after && disk_before && *disk_after > *disk_before) freed = *disk_after - *disk_before;
    const QString freed_text = size_text(freed);
    if (const std::optional<kestrune::DriveSpace> space = services_.drive())
        label_disk_after->setText(
            tr("清理后: 已用 %1 | 可用 %2").arg(size_text(space->used), size_text(space->free)));
    label_space_freed->setText(tr("释放空间: ") + freed_text);
    const QString remaining = remaining_text();
    if (outcome.stopped)
        set_progress_row(progress_bar->value(), tr("清理已停止! 释放 %1%2").arg(freed_text, remaining));
    else set_progress_row(100, tr("清理完成! 释放 %1%2 (100%)").arg(freed_text, remaining));
    btn_clean->setEnabled(true);
    btn_scan->setEnabled(true);

    const QString headline = outcome.stopped ? tr("清理已停止!") : tr("清理完成!");
    QString message = headline + QCoreApplication::translate(
                                     "DiskCleanerApp", "\n\n成功清理: %1 个文件\n释放空间: %2\n实际释放: %3")
                                     .arg(outcome.cleaned_count)
                                     .arg(cleaned_text, freed_text);
    // When the drive's gain and the deleted sizes differ by more than a
    // tenth, one line says why that can be.
    if (disk_before && disk_after) {
        const std::uint64_t deleted = outcome.cleaned_size;
        const std::uint64_t gap = deleted > freed ? deleted - freed : freed - deleted;
        if (gap > deleted / 10 && gap > 0)
            message +=
                deleted > freed
                    ? QCoreApplication::translate(
                          "DiskCleanerApp",
                          "\n(实际释放较少: 可能其他程序同时写入了磁盘, 或删除的是稀疏文件、"
                          "有其他硬链接的文件, 或仍被占用的文件要到重启后才释放空间)")
                    : QCoreApplication::translate(
                          "DiskCleanerApp", "\n(实际释放较多: 可能其他程序同时删除了文件或释放了磁盘空间)");
    }
    if (skipped_recent_ > 0) message += tr("\n跳过 %1 个较新的文件").arg(skipped_recent_);
    message += cleanup_outcome(outcome.handlers);
    const QString title = outcome.stopped ? tr("清理已停止") : tr("清理完成");
    if (outcome.failed_count == 0) {
        dialogs_->inform(root, title, message);
        return;
    }
    // The hint of the failures' cause when they share one.
    message += tr("\n\n⚠️ %1 个文件无法删除\n(%2)")
                   .arg(outcome.failed_count)
                   .arg(outcome.failures.empty() ? tr("文件可能被占用或需要管理员权限")
                                                 : failure_summary_hint(outcome.failures));
    dialogs_->inform_failures(root, title, message, outcome.failures);
}
