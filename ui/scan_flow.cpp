// "🔍 开始扫描" and "🔄 刷新": the UI side of a scan, and the reset.
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "disk_cleaner_app.h"
#include "scan_worker.h"
#include "size_text.h"

void DiskCleanerApp::start_scan() {
    btn_scan->setEnabled(false);
    btn_clean->setEnabled(false);
    btn_select_all->setEnabled(false);
    btn_deselect_all->setEnabled(false);
    set_progress_row(0, tr("开始扫描..."));
    clear_cards();
    create_cards();

    const std::uint64_t scan_id = ++current_scan_;
    std::stop_token stop = begin_run();
    const Poster post = poster();
    // The worker reports each category once before walking it, in catalogue
    // order: that category's card says it is being scanned.
    kestrune::ScanEvents events{
        [this, post, scan_id, keys = category_keys(), next = std::size_t{0}](int value,
                                                                             std::string text) mutable {
            std::string key = next < keys.size() ? keys[next] : std::string();
            ++next;
            post([this, scan_id, value, text = std::move(text), key = std::move(key)] {
                if (scan_id != current_scan_) return;
                update_progress(value, text);
                show_scanning(key, 0);
            });
        },
        [this, post, scan_id](std::string key, kestrune::CategoryResult result,
                              std::vector<kestrune::SubcategoryStat> stats) {
            // On the worker's thread, not the window's.
            PreparedRows prepared = prepare_rows(key, result.files);
            post([this, scan_id, key = std::move(key), result = std::move(result), stats = std::move(stats),
                  prepared = std::move(prepared)]() mutable {
                on_scan_delivery(scan_id, key, std::move(result), stats, std::move(prepared));
            });
        },
        [this, post, scan_id](bool stopped) {
            post([this, scan_id, stopped] { on_scan_complete(scan_id, stopped); });
        },
        std::move(stop)};
    events.found = [this, post, scan_id](std::string key, std::uint64_t files) {
        post([this, scan_id, key = std::move(key), files] {
            if (scan_id == current_scan_) show_scanning(key, files);
        });
    };
    services_.run_worker(
        [worker = services_.scan_worker, categories = categories, events = std::move(events)]() mutable {
            worker(std::move(categories), std::move(events));
        });
}

std::vector<std::string> DiskCleanerApp::category_keys() const {
    std::vector<std::string> keys;
    for (const kestrune::Category& category : categories) keys.push_back(category.key);
    return keys;
}

// "正在扫描... 已发现 52,341 个文件" on the card being walked, until its result
// comes.
void DiskCleanerApp::show_scanning(const std::string& key, std::uint64_t files) {
    CategoryCard* card = category_cards.find(key);
    if (!card || scan_results.contains(key)) return;
    QString count = QString::number(files);
    for (qsizetype at = count.size() - 3; at > 0; at -= 3) count.insert(at, QLatin1Char(','));
    card->stats_label->setText(files == 0 ? tr("正在扫描...")
                                          : tr("正在扫描... 已发现 %1 个文件").arg(count));
}

void DiskCleanerApp::on_scan_delivery(std::uint64_t scan_id, const std::string& key,
                                      kestrune::CategoryResult result,
                                      const std::vector<kestrune::SubcategoryStat>& stats,
                                      PreparedRows prepared) {
    if (scan_id != current_scan_) return;  // superseded by a refresh
    kestrune::CategoryResult& stored = scan_results[key];
    stored = std::move(result);
    update_category_card(key, stored.count, stored.total_size, stats, std::move(prepared));
}

void DiskCleanerApp::on_scan_complete(std::uint64_t scan_id, bool stopped) {
    // Comes before the id test because the stop button and stop source must go when the worker
    // ends, even if its results no longer count.
    end_run();
    if (scan_id == current_scan_) {
        scan_complete(stopped);
    } else {
        // The refresh that superseded this scan left the scan button off.
        btn_scan->setEnabled(true);
    }
}

// A stopped scan shows what it delivered, with the bar where it stopped; the
// categories it did not finish keep their "未扫描" cards.
void DiskCleanerApp::scan_complete(bool stopped) {
    if (!stopped) progress_bar->setValue(100);
    // A category the scan did not finish is not being scanned any more.
    category_cards.for_each([this](const std::string& key, CategoryCard& card) {
        if (!scan_results.contains(key)) card.stats_label->setText(tr("未扫描"));
    });
    btn_scan->setEnabled(true);
    btn_select_all->setEnabled(true);
    btn_deselect_all->setEnabled(true);
    std::uint64_t total_files = 0;
    std::uint64_t total_size = 0;
    // Rows of Windows' own cleanups are handlers, not files: a clean may run
    // those that told their sizes.
    bool handlers = false;
    scan_results.for_each([&](const std::string&, const kestrune::CategoryResult& result) {
        if (!result.handlers.empty()) {
            for (const kestrune::HandlerRow& row : result.handlers) handlers = handlers || row.checkable();
            return;
        }
        total_files += result.count;
        total_size += result.total_size;
    });
    const int value = progress_bar->value();
    const QString size = QString::fromStdString(kestrune::format_size(total_size));
    if (total_files > 0) {
        set_progress_row(value, stopped ? tr("扫描已停止! 发现 %1 个文件, 总计 %2").arg(total_files).arg(size)
                                        : QCoreApplication::translate(
                                              "DiskCleanerApp", "扫描完成! 发现 %1 个文件, 总计 %2 (100%)")
                                              .arg(total_files)
                                              .arg(size));
        btn_clean->setEnabled(true);
    } else {
        set_progress_row(value, stopped ? tr("扫描已停止! 未发现可清理的文件")
                                        : tr("扫描完成! 未发现可清理的文件 (100%)"));
    }
    if (handlers) btn_clean->setEnabled(true);
}

void DiskCleanerApp::refresh() {
    ++current_scan_;  // a running scan's later tasks no longer apply
    clear_cards();
    load_disk_info();
    label_disk_after->setText(tr("清理后: 未清理"));
    label_space_freed->setText(tr("释放空间: 0 MB"));
    set_progress_row(0, tr("就绪"));
    btn_clean->setEnabled(false);
    btn_select_all->setEnabled(false);
    btn_deselect_all->setEnabled(false);
    create_cards();
}
