// Benchmarks of the user interface: the real DiskCleanerApp with its real
// widgets, on a category of a million files and on a clean of 100,000.
//
//   ui_bench compare TREE --work DIR [--rounds R] [--clean-files N] [--clean-rounds K]
//
// runs every measurement in fresh processes of this program, round after
// round, and prints the medians next to their targets. The other commands are
// one round each, run as such a process:
//
//   ui_bench deliver TREE [--select-rounds N]   TREE scanned into one category and delivered
//                                               as a scan delivers it, its card opened and
//                                               painted; then select-all, deselect and
//                                               get_selected_files on its rows
//   ui_bench sort ROWS                          a category of ROWS files (made in memory, one
//                                               folder per 50 files) delivered and opened;
//                                               then clicks on the 大小, 文件名 and 路径
//                                               headings, each until the list is painted
//   ui_bench recycle ROWS                       a recycle bin of ROWS rows (made in memory:
//                                               trashed folders of three files, each with
//                                               its record) delivered and opened; then
//                                               clicks on rows, select-all and deselect,
//                                               a sort by 大小 and clicks on the sorted
//                                               rows, each until the list is painted
//   ui_bench scan TREE                          the scan button pressed with the first
//                                               category pointed at TREE (every file), the
//                                               scan worker run as the program runs it, a
//                                               1-ms timer timing the event loop's stalls
//                                               until the scan is complete
//   ui_bench clean DIR [--no-probe]             every file below DIR checked and deleted
//                                               through the window's clean button, with
//                                               a 1-ms timer timing the event loop's stalls
//                                               (not with --no-probe)
//
// The window runs on Qt's offscreen platform unless QT_QPA_PLATFORM names
// another: it paints into memory exactly as on screen, minus the copy to a
// display server.
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "catalogue.h"
#include "dialogs.h"
#include "disk_cleaner_app.h"
#include "file_list_model.h"
#include "file_list_view.h"
#include "flat_button.h"
#include "recycle_bin.h"
#include "scanner.h"
#include "measure.h"
#include "tree.h"

namespace kestrune::bench {
namespace {

namespace fs = std::filesystem;
// Bytes the allocator has handed out and not had back.
std::size_t heap_in_use() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// ---- the window, as the program builds it -----------------------------------

// Answers yes to the clean's question and reports the clean's end.
class AnsweringDialogs : public Dialogs {
public:
    std::function<void()> on_inform;
    int asked = 0;
    int warned = 0;
    void warn(QWidget*, const QString&, const QString&) override { ++warned; }
    bool ask_yes_no(QWidget*, const QString&, const QString&, Default) override {
        ++asked;
        return true;
    }
    void inform(QWidget*, const QString&, const QString&, const QString&) override {
        if (on_inform) on_inform();
    }
};

// Workers are held (never run) while `hold` is set, so that the scan the scan
// button starts never runs; afterwards they run as the program runs them, on
// a new detached thread.
struct Workers {
    bool hold = true;
    std::vector<std::function<void()>> held;
    void run(std::function<void()> worker) {
        if (hold) held.push_back(std::move(worker));
        else std::thread(std::move(worker)).detach();
    }
};

// The real window and application object. Every catalogue folder points at a
// folder that does not exist: no real folder of this machine is ever scanned.
struct Window {
    // With `scanned`, the first category's first subcategory takes every file
    // below that folder instead.
    explicit Window(const std::string& nowhere, const std::string& scanned = {}) {
        dialogs = std::make_shared<AnsweringDialogs>();
        AppServices services;
        std::vector<Category> catalogue = get_categories();
        for (Category& category : catalogue)
            for (Subcategory& sub : category.subcategories) {
                sub.paths = {nowhere + "/" + category.key};
                sub.patterns.clear();
            }
        if (!scanned.empty()) {
            Subcategory& first = catalogue.front().subcategories.front();
            catalogue.front().extensions.clear();
            first.extensions = std::nullopt;
            first.user_files = false;
            first.paths = {scanned};
        }
        key = catalogue.front().key;
        services.catalogue = [catalogue] { return catalogue; };
        services.dialogs = dialogs;
        services.open_url = [](const QString&) {};
        services.run_worker = [this](std::function<void()> worker) { workers.run(std::move(worker)); };
        root = std::make_unique<QWidget>();
        app = std::make_unique<DiskCleanerApp>(root.get(), services);
        // At its size on a desktop screen: Qt's offscreen screen is only
        // 800 × 600, on which the window would be shrunk to fit.
        root->resize(1350, 950);
        root->show();
        if (!QTest::qWaitForWindowExposed(root.get())) throw std::runtime_error("the window was never shown");
        QTest::qWait(50);
    }
    ~Window() {
        app.reset();
        root.reset();
    }

    // Presses the scan button: the cards are made afresh and the scan worker
    // is held.
    void start_scan() {
        QTest::mouseClick(app->btn_scan, Qt::LeftButton);
        QTest::qWait(50);
    }

    // A scan worker's delivery for this window's category: every file found
    // under its first subcategory, the list trimmed as the worker trims it.
    struct Delivery {
        CategoryResult result;
        std::vector<SubcategoryStat> stats;
    };
    Delivery delivery(FileList files) const {
        files.shrink_to_fit();
        Delivery made;
        made.result.total_size = files.total_size();
        made.result.count = files.size();
        made.result.files = std::move(files);
        for (const Category& category : app->categories)
            if (category.key == key)
                for (const Subcategory& sub : category.subcategories)
                    made.stats.push_back(
                        SubcategoryStat{sub.name, made.stats.empty() ? made.result.total_size : 0});
        return made;
    }

    // What the scan worker does with a category's rows before it delivers.
    PreparedRows prepare(const Delivery& made) const { return prepare_rows(key, made.result.files); }

    // What the scan flow does with a delivery on the UI thread: the result
    // stored under its key, then the card filled from it.
    void deliver(Delivery&& made, PreparedRows prepared) {
        CategoryResult& stored = app->scan_results[key];
        stored = std::move(made.result);
        app->update_category_card(key, stored.count, stored.total_size, made.stats, std::move(prepared));
    }
    void deliver(Delivery&& made) {
        PreparedRows prepared = prepare(made);
        deliver(std::move(made), std::move(prepared));
    }

    CategoryCard& card() { return *app->category_cards.find(key); }

    std::string key;
    std::shared_ptr<AnsweringDialogs> dialogs;
    Workers workers;
    std::unique_ptr<QWidget> root;
    std::unique_ptr<DiskCleanerApp> app;
};

// Counts the paint events of a widget.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Runs the event loop until the watched widget has been painted again. A
// paint event is sent from inside the window's update pass, which also copies
// the window out; once the pass that painted it has returned, the screen shows
// the new rows.
void run_until_painted(const PaintWatch& watch, int paints_before) {
    const Clock::time_point start = Clock::now();
    while (watch.paints == paints_before) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (seconds_since(start) > 30) throw std::runtime_error("the list was never painted");
    }
}

// Whether the screen shows what the widget paints now: its pixels in the
// window as last copied out, against a fresh rendering of it.
bool screen_is_current(QWidget* widget) {
    QWidget* window = widget->window();
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    const QImage shown = window->screen()
                             ->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const QImage fresh = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return !shown.isNull() && shown == fresh;
}

std::string join(const std::vector<double>& values) {
    std::string text;
    for (double value : values) {
        if (!text.empty()) text += ',';
        text += std::to_string(value);
    }
    return text;
}

// ---- one round each ------------------------------------------------------------

int deliver_command(const std::string& tree, int select_rounds) {
    Window window("/nonexistent-kestrune-bench");
    window.start_scan();

    const Clock::time_point scan_start = Clock::now();
    FileList files = scan_directory(tree, {});
    const double scan_seconds = seconds_since(scan_start);
    Window::Delivery delivery = window.delivery(std::move(files));
    const std::size_t rows = delivery.result.files.size();
    const std::size_t list_bytes = delivery.result.files.memory_bytes();

    // The scan's freed buffers go back to the system first, so that what the
    // card allocates shows as growth instead of refilling them.
    malloc_trim(0);
    QTest::qWait(20);
    const std::size_t rss_before = resident_bytes();
    const std::size_t heap_before = heap_in_use();

    CategoryCard& card = window.card();
    PaintWatch list_paints(card.tree->viewport());
    // On the scan worker's thread before it delivers: not the window's time,
    // but the window keeps what it makes.
    const Clock::time_point prepare_start = Clock::now();
    PreparedRows prepared = window.prepare(delivery);
    const double prepare_seconds = seconds_since(prepare_start);
    const Clock::time_point deliver_start = Clock::now();
    window.deliver(std::move(delivery), std::move(prepared));
    // The user opens the card as soon as the window is idle again.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    const double filled_seconds = seconds_since(deliver_start);
    QTest::mouseClick(card.toggle_btn, Qt::LeftButton);
    run_until_painted(list_paints, 0);
    const double painted_seconds = seconds_since(deliver_start);

    const std::size_t rss_painted = resident_bytes();
    const std::size_t heap_painted = heap_in_use();
    QTest::qWait(100);
    const std::size_t rss_settled = resident_bytes();
    if (card.model->rowCount() != static_cast<int>(rows) || card.files_frame->isHidden())
        throw std::runtime_error("the card does not show the delivered rows");

    // The scan's end: the select buttons come on.
    window.app->scan_complete();
    QTest::qWait(20);

    std::vector<double> select_ms, select_handler_ms, deselect_ms, deselect_handler_ms, selected_ms;
    const auto press = [&](QPushButton* button, std::size_t expect_checked, std::vector<double>& handler,
                           std::vector<double>& painted) {
        const int paints = list_paints.paints;
        const Clock::time_point start = Clock::now();
        QTest::mouseClick(button, Qt::LeftButton);
        handler.push_back(seconds_since(start) * 1e3);
        run_until_painted(list_paints, paints);
        painted.push_back(seconds_since(start) * 1e3);
        if (card.model->checked_count() != expect_checked) throw std::runtime_error("wrong rows checked");
        // Not timed: the rows on screen must show their new marks.
        if (!screen_is_current(card.tree->viewport())) throw std::runtime_error("the list shows old marks");
        QTest::qWait(20);
    };
    for (int round = 0; round < select_rounds; ++round) {
        press(window.app->btn_select_all, rows, select_handler_ms, select_ms);
        press(window.app->btn_deselect_all, 0, deselect_handler_ms, deselect_ms);
    }
    QTest::mouseClick(window.app->btn_select_all, Qt::LeftButton);
    for (int round = 0; round < select_rounds; ++round) {
        const Clock::time_point start = Clock::now();
        const FileList selected = window.app->get_selected_files();
        selected_ms.push_back(seconds_since(start) * 1e3);
        if (selected.size() != rows) throw std::runtime_error("get_selected_files missed rows");
    }

    std::printf("rows=%zu\nlist_bytes=%zu\nscan_s=%.6f\nprepare_s=%.6f\nfilled_s=%.6f\npainted_s=%.6f\n",
                rows, list_bytes, scan_seconds, prepare_seconds, filled_seconds, painted_seconds);
    std::printf("rss_growth=%lld\nrss_settled_growth=%lld\nheap_growth=%lld\n",
                static_cast<long long>(rss_painted) - static_cast<long long>(rss_before),
                static_cast<long long>(rss_settled) - static_cast<long long>(rss_before),
                static_cast<long long>(heap_painted) - static_cast<long long>(heap_before));
    std::printf("select_ms=%s\nselect_handler_ms=%s\n", join(select_ms).c_str(),
                join(select_handler_ms).c_str());
    std::printf("deselect_ms=%s\ndeselect_handler_ms=%s\n", join(deselect_ms).c_str(),
                join(deselect_handler_ms).c_str());
    std::printf("selected_ms=%s\n", join(selected_ms).c_str());
    std::fflush(stdout);
    return 0;
}

// A list as a scan of caches makes it: ROWS files, fifty to a folder, names of
// a letter and hex digits with a few suffixes, sizes up to 64 KiB; the same
// list every time.
FileList synthetic_list(std::size_t rows) {
    FileList files;
    const FileList::FolderId root = files.add_root("/nonexistent-kestrune-bench/sort");
    FileList::FolderId folder = root;
    std::uint64_t state = 7;
    const auto next = [&state] {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    };
    const char* suffixes[] = {"", ".tmp", ".log", ".cache", ".Bak"};
    char name[64];
    for (std::size_t i = 0; i < rows; ++i) {
        if (i % 50 == 0) {
            std::snprintf(name, sizeof name, "d%06zx", i / 50);
            folder = files.add_folder(root, name);
        }
        const std::uint64_t x = next();
        std::snprintf(name, sizeof name, "%c%08llx%s", static_cast<char>("fFgx"[x & 3]),
                      static_cast<unsigned long long>((x >> 2) & 0xffffffffull), suffixes[(x >> 40) % 5]);
        files.add_file(folder, name, (x >> 44) % 65536);
    }
    return files;
}

// Sorting by a heading re-orders the rows shown, with the list's usual layout
// change: from the click on the heading until the list has been painted.
int sort_command(std::size_t rows) {
    Window window("/nonexistent-kestrune-bench");
    window.start_scan();
    window.deliver(window.delivery(synthetic_list(rows)));
    window.app->scan_complete();
    CategoryCard& card = window.card();
    PaintWatch list_paints(card.tree->viewport());
    QTest::mouseClick(card.toggle_btn, Qt::LeftButton);
    run_until_painted(list_paints, 0);
    QTest::qWait(50);
    QHeaderView* heading = card.tree->header();
    // Also the processor time the click took: on a busy machine the wall
    // time measures the other processes too.
    double size_cpu_ms = 0;
    const auto click = [&](int column) {
        const int paints = list_paints.paints;
        const QPoint at(heading->sectionViewportPosition(column) + heading->sectionSize(column) / 2,
                        heading->height() / 2);
        const std::clock_t cpu_start = std::clock();
        const Clock::time_point start = Clock::now();
        QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, at);
        run_until_painted(list_paints, paints);
        const double ms = seconds_since(start) * 1e3;
        if (size_cpu_ms == 0)
            size_cpu_ms = static_cast<double>(std::clock() - cpu_start) * 1e3 / CLOCKS_PER_SEC;
        if (!screen_is_current(card.tree->viewport())) throw std::runtime_error("the list shows old rows");
        QTest::qWait(20);
        return ms;
    };
    const double size_up = click(FileListModel::size_column);
    if (card.model->sort_key() != kestrune::SortKey::size)
        throw std::runtime_error("the list did not sort by size");
    const double size_down = click(FileListModel::size_column);
    const double scan_order = click(FileListModel::size_column);
    const double by_name = click(FileListModel::name_column);
    const double by_path = click(FileListModel::path_column);
    if (card.model->rowCount() != static_cast<int>(rows)) throw std::runtime_error("rows went missing");
    // A row's mark, on a sorted list, until the running total says it.
    std::vector<double> total_ms;
    for (int row = 0; row < 20; ++row) {
        const Clock::time_point start = Clock::now();
        window.app->on_file_click(window.key, row * 997);
        total_ms.push_back(seconds_since(start) * 1e3);
        if (!window.app->label_selection->text().startsWith(QStringLiteral("已选择 %1 个文件").arg(row + 1)))
            throw std::runtime_error("the running total missed a mark");
    }
    std::sort(total_ms.begin(), total_ms.end());
    std::printf(
        "rows=%zu\nsort_size_ms=%.3f\nsort_size_cpu_ms=%.3f\nsort_size_down_ms=%.3f\nunsort_ms=%.3f\n"
        "sort_name_ms=%.3f\nsort_path_ms=%.3f\nmark_total_ms=%.3f\n",
        rows, size_up, size_cpu_ms, size_down, scan_order, by_name, by_path, total_ms[total_ms.size() / 2]);
    std::fflush(stdout);
    return 0;
}

// A recycle bin as the trash of a desktop holds it: trashed folders of three
// files each, and one record per folder; four rows to a trashed item.
FileList synthetic_trash(std::size_t rows) {
    FileList files;
    const std::size_t items = rows / 4;
    const FileList::FolderId trashed = files.add_root("/nonexistent-kestrune-bench/Trash/files");
    char name[64];
    for (std::size_t item = 0; item < items; ++item) {
        std::snprintf(name, sizeof name, "item%07zu", item);
        const FileList::FolderId folder = files.add_folder(trashed, name);
        for (int part = 0; part < 3; ++part) {
            std::snprintf(name, sizeof name, "part%d.bin", part);
            files.add_file(folder, name, (item * 7 + static_cast<std::size_t>(part)) % 65536);
        }
    }
    const FileList::FolderId records = files.add_root("/nonexistent-kestrune-bench/Trash/info");
    for (std::size_t item = 0; item < items; ++item) {
        std::snprintf(name, sizeof name, "item%07zu.trashinfo", item);
        files.add_file(records, name, 80);
    }
    return files;
}

// Clicks, select-all and a sort on an open recycle-bin card: each from the
// user's action until the list has been painted. A click checks or unchecks
// the four rows of the clicked row's trashed item.
int recycle_command(std::size_t rows) {
    Window window("/nonexistent-kestrune-bench");
    window.key = std::string(recycle_bin_key);
    window.start_scan();
    Window::Delivery delivery = window.delivery(synthetic_trash(rows));
    // What the scan worker does before it posts the delivery.
    const Clock::time_point group_start = Clock::now();
    PreparedRows prepared = window.prepare(delivery);
    const double group_ms = seconds_since(group_start) * 1e3;
    const Clock::time_point deliver_start = Clock::now();
    window.deliver(std::move(delivery), std::move(prepared));
    const double deliver_ms = seconds_since(deliver_start) * 1e3;
    window.app->scan_complete();
    CategoryCard& card = window.card();
    PaintWatch list_paints(card.tree->viewport());
    // The recycle bin's card is the last: scrolled into view, as the user does.
    window.app->canvas->ensureWidgetVisible(card.toggle_btn);
    QTest::mouseClick(card.toggle_btn, Qt::LeftButton);
    QCoreApplication::processEvents();
    window.app->canvas->ensureWidgetVisible(card.tree);
    run_until_painted(list_paints, 0);
    QTest::qWait(50);

    const auto timed = [&](const std::function<void()>& act) {
        const int paints = list_paints.paints;
        const Clock::time_point start = Clock::now();
        act();
        run_until_painted(list_paints, paints);
        const double ms = seconds_since(start) * 1e3;
        // Not timed: once the window has settled, the rows on screen show
        // their new marks.
        QTest::qWait(20);
        if (!screen_is_current(card.tree->viewport())) throw std::runtime_error("the list shows old marks");
        return ms;
    };
    const auto click_rows = [&](std::vector<double>& times) {
        for (int click = 0; click < 10; ++click) {
            const int row = click % 5;
            const std::size_t before = card.model->checked_count();
            const QRect cell = card.tree->visualRect(card.model->index(row, FileListModel::name_column));
            times.push_back(
                timed([&] { QTest::mouseClick(card.tree->viewport(), Qt::LeftButton, {}, cell.center()); }));
            const std::size_t after = card.model->checked_count();
            if ((after > before ? after - before : before - after) % 4 != 0 || after == before)
                throw std::runtime_error("a click did not take its trashed item along");
        }
    };
    std::vector<double> click_ms, select_ms, deselect_ms, sorted_click_ms;
    click_rows(click_ms);
    for (int round = 0; round < 5; ++round) {
        select_ms.push_back(timed([&] { QTest::mouseClick(window.app->btn_select_all, Qt::LeftButton); }));
        // Every file, the records too (which are no rows of their own).
        if (card.model->checked_count() != card.model->live_count())
            throw std::runtime_error("select-all missed rows");
        deselect_ms.push_back(
            timed([&] { QTest::mouseClick(window.app->btn_deselect_all, Qt::LeftButton); }));
        if (card.model->checked_count() != 0) throw std::runtime_error("deselect missed rows");
    }
    QHeaderView* heading = card.tree->header();
    const QPoint size_heading(heading->sectionViewportPosition(FileListModel::size_column) +
                                  heading->sectionSize(FileListModel::size_column) / 2,
                              heading->height() / 2);
    const double sort_ms =
        timed([&] { QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, size_heading); });
    if (card.model->sort_key() != kestrune::SortKey::size)
        throw std::runtime_error("the list did not sort by size");
    click_rows(sorted_click_ms);
    std::printf("rows=%d\ngroup_ms=%.3f\ndeliver_ms=%.3f\nsort_ms=%.3f\n", card.model->rowCount(), group_ms,
                deliver_ms, sort_ms);
    std::printf("click_ms=%s\nselect_ms=%s\ndeselect_ms=%s\nsorted_click_ms=%s\n", join(click_ms).c_str(),
                join(select_ms).c_str(), join(deselect_ms).c_str(), join(sorted_click_ms).c_str());
    std::fflush(stdout);
    return 0;
}

// The longest time the UI thread went without running a 1-ms timer: how long
// the window could not answer the user.
class StallProbe : public QObject {
public:
    StallProbe() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        connect(&timer_, &QTimer::timeout, this, [this] {
            const Clock::time_point now = Clock::now();
            const double gap = std::chrono::duration<double>(now - last_).count();
            if (gap > longest) {
                longest = gap;
                longest_ended = std::chrono::duration<double>(now - started_).count();
            }
            last_ = now;
            ++ticks;
        });
    }
    void start() {
        started_ = last_ = Clock::now();
        timer_.start();
    }
    void stop() {
        timer_.stop();
        // The stretch from the last tick to the end counts too.
        longest = std::max(longest, seconds_since(last_));
    }
    double longest = 0;
    double longest_ended = 0;  // seconds after the start
    long ticks = 0;

private:
    QTimer timer_;
    Clock::time_point started_, last_;
};

// The scan as the user starts it, the scan worker on its own thread walking
// on every core: how long the window goes without running its event loop.
int scan_command(const std::string& tree) {
    Window window("/nonexistent-kestrune-bench", tree);
    window.workers.hold = false;
    QEventLoop loop;
    StallProbe probe;
    QTimer done;
    Clock::time_point start, end;
    QObject::connect(&done, &QTimer::timeout, &loop, [&] {
        if (!window.app->btn_scan->isEnabled()) return;
        end = Clock::now();
        loop.quit();
    });
    double click_ms = 0;
    QTimer::singleShot(0, &loop, [&] {
        start = Clock::now();
        QTest::mouseClick(window.app->btn_scan, Qt::LeftButton);
        click_ms = seconds_since(start) * 1e3;
        // From the click's return: the stalls while the worker scans (the
        // click's own handler, which makes the cards, is timed apart).
        probe.start();
        done.start(2);
    });
    QTimer::singleShot(120000, &loop, [&] { loop.quit(); });
    loop.exec();
    probe.stop();
    done.stop();
    if (end == Clock::time_point{}) throw std::runtime_error("the scan never completed");
    const auto rows = static_cast<std::size_t>(window.card().model->rowCount());
    std::printf(
        "rows=%zu\nscan_s=%.6f\nclick_ms=%.3f\nlongest_stall_ms=%.3f\nlongest_stall_ended_s=%.3f\nticks=%"
        "ld\n",
        rows, std::chrono::duration<double>(end - start).count(), click_ms, probe.longest * 1e3,
        probe.longest_ended, probe.ticks);
    std::fflush(stdout);
    return rows > 0 ? 0 : 1;
}

int clean_command(const std::string& dir, bool probe_stalls) {
    Window window("/nonexistent-kestrune-bench");
    window.start_scan();
    window.deliver(window.delivery(scan_directory(dir, {})));
    const auto rows = static_cast<std::size_t>(window.card().model->rowCount());
    window.app->scan_complete();
    QTest::mouseClick(window.card().toggle_btn, Qt::LeftButton);
    QTest::mouseClick(window.app->btn_select_all, Qt::LeftButton);
    QTest::qWait(50);
    if (window.card().model->checked_count() != rows) throw std::runtime_error("select-all missed rows");
    window.workers.hold = false;

    QEventLoop loop;
    StallProbe probe;
    Clock::time_point start, end;
    window.dialogs->on_inform = [&] {
        end = Clock::now();
        loop.quit();
    };
    QTimer::singleShot(0, &loop, [&] {
        start = Clock::now();
        QTest::mouseClick(window.app->btn_clean, Qt::LeftButton);
    });
    QTimer::singleShot(120000, &loop, [&] { loop.quit(); });
    if (probe_stalls) probe.start();
    loop.exec();
    if (probe_stalls) probe.stop();
    if (window.dialogs->warned > 0) throw std::runtime_error("the window warned instead of cleaning");
    if (end == Clock::time_point{}) throw std::runtime_error("the clean never completed");
    const std::size_t left = scan_directory(dir, {}).size();
    std::printf("rows=%zu\nclean_s=%.6f\nlongest_stall_ms=%.3f\nticks=%ld\nleft=%zu\n", rows,
                std::chrono::duration<double>(end - start).count(), probe.longest * 1e3, probe.ticks, left);
    std::fflush(stdout);
    return left == 0 && window.dialogs->asked == 1 ? 0 : 1;
}

// ---- the comparisons -----------------------------------------------------------

// The key=value lines of a round; lists are comma-separated.
using Figures = std::map<std::string, std::vector<double>>;

Figures parse_figures(const std::string& out) {
    Figures figures;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        std::vector<double>& values = figures[line.substr(0, equals)];
        std::istringstream items(line.substr(equals + 1));
        for (std::string item; std::getline(items, item, ',');) values.push_back(std::stod(item));
    }
    return figures;
}

double one(const Figures& figures, const std::string& key) {
    const auto found = figures.find(key);
    if (found == figures.end() || found->second.empty()) throw std::runtime_error("no figure " + key);
    return found->second.front();
}

struct Row {
    std::string name;
    std::string ours;       // the UI's figure, when a ratio is measured
    std::string reference;  // the reference's, likewise
    double measured;
    double target;     // 0: no target
    std::string unit;  // "×", "B" or "ms"
};

struct Settings {
    std::string tree;
    std::string work;
    int rounds = 5;
    int select_rounds = 5;
    std::uint64_t clean_files = 100'000;
    int clean_rounds = 3;
    std::size_t sort_rows = 1'000'000;
    bool probe_stalls = true;
};

std::string seconds_text(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", seconds);
    return text;
}

std::string ms_text(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", ms);
    return text;
}

void append_delivery_rows(const Settings& settings, const std::string& self, std::vector<Row>& rows) {
    const std::vector<std::string> args = {self, "deliver", settings.tree, "--select-rounds",
                                           std::to_string(settings.select_rounds)};
    run_child(args, true);  // untimed: warms the caches as the other benchmarks do
    std::vector<double> scan, prepare, painted, filled, ratio, rss_per_row, settled_per_row, heap_per_row;
    std::vector<double> select, select_handler, deselect, deselect_handler, selected;
    double files = 0;
    for (int round = 0; round < settings.rounds; ++round) {
        const Figures f = parse_figures(run_child(args, true).out);
        files = one(f, "rows");
        scan.push_back(one(f, "scan_s"));
        prepare.push_back(one(f, "prepare_s"));
        painted.push_back(one(f, "painted_s"));
        filled.push_back(one(f, "filled_s"));
        ratio.push_back(painted.back() / scan.back());
        rss_per_row.push_back(one(f, "rss_growth") / files);
        settled_per_row.push_back(one(f, "rss_settled_growth") / files);
        heap_per_row.push_back(one(f, "heap_growth") / files);
        const auto add = [&](std::vector<double>& to, const char* key) {
            const std::vector<double>& values = f.at(key);
            to.insert(to.end(), values.begin(), values.end());
        };
        add(select, "select_ms");
        add(select_handler, "select_handler_ms");
        add(deselect, "deselect_ms");
        add(deselect_handler, "deselect_handler_ms");
        add(selected, "selected_ms");
        std::fprintf(stderr,
                     "  deliver round %d: scan %.3f s, filled %.3f s, painted %.3f s = %.3f; %.1f B/row; "
                     "select %.1f ms, deselect %.1f ms, get_selected_files %.1f ms\n",
                     round + 1, scan.back(), filled.back(), painted.back(), ratio.back(), rss_per_row.back(),
                     median(f.at("select_ms")), median(f.at("deselect_ms")), median(f.at("selected_ms")));
    }
    const std::string n = std::to_string(static_cast<long long>(files)) + " rows";
    rows.push_back(Row{"memory per row, RSS growth (" + n + ")", "", "", median(rss_per_row), 80, "B"});
    rows.push_back(Row{"(the same, 100 ms later)", "", "", median(settled_per_row), 0, "B"});
    rows.push_back(Row{"(allocator bytes in use, per row)", "", "", median(heap_per_row), 0, "B"});
    rows.push_back(Row{"delivery -> card open and painted, ÷ scan", seconds_text(median(painted)),
                       seconds_text(median(scan)), median(ratio), 0.1, "×"});
    rows.push_back(
        Row{"(delivery alone: card filled, list closed)", seconds_text(median(filled)), "", 0, 0, ""});
    rows.push_back(Row{"(rows prepared on the scan worker: sorted orders)", seconds_text(median(prepare)), "",
                       0, 0, ""});
    rows.push_back(Row{"select-all button: click -> list painted", "", "", median(select), 50, "ms"});
    rows.push_back(Row{"deselect button: click -> list painted", "", "", median(deselect), 50, "ms"});
    rows.push_back(Row{"(select-all handler alone)", "", "", median(select_handler), 0, "ms"});
    rows.push_back(Row{"(deselect handler alone)", "", "", median(deselect_handler), 0, "ms"});
    rows.push_back(Row{"get_selected_files, " + n + " checked", "", "", median(selected), 200, "ms"});
}

void append_sort_rows(const Settings& settings, const std::string& self, std::vector<Row>& rows) {
    const std::vector<std::string> args = {self, "sort", std::to_string(settings.sort_rows)};
    run_child(args, true);  // untimed, as the others
    std::vector<double> size_up, size_cpu, size_down, unsort, by_name, by_path, mark_total;
    for (int round = 0; round < settings.rounds; ++round) {
        const Figures f = parse_figures(run_child(args, true).out);
        size_up.push_back(one(f, "sort_size_ms"));
        size_cpu.push_back(one(f, "sort_size_cpu_ms"));
        size_down.push_back(one(f, "sort_size_down_ms"));
        unsort.push_back(one(f, "unsort_ms"));
        by_name.push_back(one(f, "sort_name_ms"));
        by_path.push_back(one(f, "sort_path_ms"));
        mark_total.push_back(one(f, "mark_total_ms"));
        std::fprintf(stderr,
                     "  sort round %d: size %.1f ms, descending %.1f ms, scan order %.1f ms, name %.1f ms, "
                     "path %.1f ms\n",
                     round + 1, size_up.back(), size_down.back(), unsort.back(), by_name.back(),
                     by_path.back());
    }
    const std::string n = std::to_string(settings.sort_rows) + " rows";
    rows.push_back(
        Row{"sort by 大小: click heading -> painted (" + n + ")", "", "", median(size_up), 300, "ms"});
    rows.push_back(Row{"(the same, processor time)", "", "", median(size_cpu), 0, "ms"});
    rows.push_back(Row{"(大小 descending)", "", "", median(size_down), 0, "ms"});
    rows.push_back(Row{"(back to scan order)", "", "", median(unsort), 0, "ms"});
    rows.push_back(Row{"(sort by 文件名)", "", "", median(by_name), 0, "ms"});
    rows.push_back(Row{"(sort by 路径)", "", "", median(by_path), 0, "ms"});
    rows.push_back(
        Row{"row click -> running total updated (" + n + ")", "", "", median(mark_total), 5, "ms"});
}

void append_recycle_rows(const Settings& settings, const std::string& self, std::vector<Row>& rows) {
    const std::vector<std::string> args = {self, "recycle", std::to_string(settings.sort_rows)};
    run_child(args, true);  // untimed, as the others
    std::vector<double> group, deliver, click, select, deselect, sort, sorted_click;
    for (int round = 0; round < settings.rounds; ++round) {
        const Figures f = parse_figures(run_child(args, true).out);
        group.push_back(one(f, "group_ms"));
        deliver.push_back(one(f, "deliver_ms"));
        sort.push_back(one(f, "sort_ms"));
        const auto add = [&](std::vector<double>& to, const char* key) {
            const std::vector<double>& values = f.at(key);
            to.insert(to.end(), values.begin(), values.end());
        };
        add(click, "click_ms");
        add(select, "select_ms");
        add(deselect, "deselect_ms");
        add(sorted_click, "sorted_click_ms");
        std::fprintf(stderr,
                     "  recycle round %d: delivery %.1f ms, click %.1f ms, select-all %.1f ms, sort %.1f ms, "
                     "sorted click %.1f ms\n",
                     round + 1, deliver.back(), median(f.at("click_ms")), median(f.at("select_ms")),
                     sort.back(), median(f.at("sorted_click_ms")));
    }
    const std::string n = std::to_string(settings.sort_rows) + " rows";
    rows.push_back(Row{"recycle bin: click a row -> painted (" + n + ")", "", "", median(click), 5, "ms"});
    rows.push_back(Row{"recycle bin: select-all -> painted", "", "", median(select), 5, "ms"});
    rows.push_back(Row{"(recycle bin: deselect)", "", "", median(deselect), 0, "ms"});
    rows.push_back(Row{"recycle bin: sort by 大小 -> painted", "", "", median(sort), 5, "ms"});
    rows.push_back(
        Row{"(recycle bin: click a row of the sorted list)", "", "", median(sorted_click), 0, "ms"});
    rows.push_back(Row{"(recycle bin: delivery to the window)", "", "", median(deliver), 0, "ms"});
    rows.push_back(Row{"(recycle bin: rows prepared on the scan worker: grouping, sorted orders)", "", "",
                       median(group), 0, "ms"});
}

// Each round deletes three identical fresh trees, in rotating order: one
// through the window as the program runs (timed), one through the window with
// a 1-ms timer watching the event loop (its longest stall), one with find.
// The window's time runs from the press of the clean button to the completion
// dialog, inside its process (its start and its untimed scan are not
// counted); find's includes its start, about a millisecond.
// Each round a fresh process scans the tree through the window (after one
// untimed round), the walk on every core this process may use.
void append_scan_rows(const Settings& settings, const std::string& self, std::vector<Row>& rows) {
    const std::vector<std::string> args = {self, "scan", settings.tree};
    run_child(args, true);
    std::vector<double> times, stalls;
    double files = 0;
    for (int round = 0; round < settings.rounds; ++round) {
        const Figures f = parse_figures(run_child(args, true).out);
        files = one(f, "rows");
        times.push_back(one(f, "scan_s"));
        stalls.push_back(one(f, "longest_stall_ms"));
        std::fprintf(stderr, "  scan round %d: %.0f rows in %.3f s, longest stall %.1f ms\n", round + 1,
                     files, times.back(), stalls.back());
    }
    const std::string n = std::to_string(static_cast<long long>(files)) + " files";
    rows.push_back(
        Row{"longest event-loop stall during a scan (" + n + ")", "", "", median(stalls), 50, "ms"});
    rows.push_back(
        Row{"(the worst round's)", "", "", *std::max_element(stalls.begin(), stalls.end()), 0, "ms"});
    rows.push_back(Row{"(that scan, button -> complete)", seconds_text(median(times)), "", 0, 0, ""});
}

void append_clean_rows(const Settings& settings, const std::string& self, std::vector<Row>& rows) {
    std::vector<double> ui_times, probed_times, find_times, ratios, stalls;
    for (int round = 0; round < settings.clean_rounds; ++round) {
        const std::string trees[3] = {settings.work + "/ui-clean", settings.work + "/ui-clean-probed",
                                      settings.work + "/ui-clean-find"};
        for (const std::string& tree : trees) generate_tree(tree, TreeShape{settings.clean_files, 7});
        double times[3] = {}, stall = 0;
        const auto clean = [&](int which) {
            if (which == 2) {
                times[2] = run_child({"find", trees[2], "-type", "f", "-delete"}, false).seconds;
                if (!scan_directory(trees[2], {}).empty())
                    throw std::runtime_error("find -delete left files");
                return;
            }
            std::vector<std::string> args = {self, "clean", trees[which]};
            if (which == 0) args.push_back("--no-probe");
            const Figures f = parse_figures(run_child(args, true).out);
            if (one(f, "rows") != static_cast<double>(settings.clean_files))
                throw std::runtime_error("the window listed a different number of files");
            times[which] = one(f, "clean_s");
            if (which == 1) stall = one(f, "longest_stall_ms");
        };
        for (int i = 0; i < 3; ++i) clean((round + i) % 3);
        for (const std::string& tree : trees) fs::remove_all(tree);
        ui_times.push_back(times[0]);
        probed_times.push_back(times[1]);
        find_times.push_back(times[2]);
        ratios.push_back(times[0] / times[2]);
        stalls.push_back(stall);
        std::fprintf(
            stderr,
            "  clean round %d: window %.3f s, find %.3f s = %.3f; watched %.3f s, longest stall %.1f ms\n",
            round + 1, times[0], times[2], times[0] / times[2], times[1], stall);
    }
    const std::string n = std::to_string(settings.clean_files) + " files";
    rows.push_back(Row{"clean through the window (" + n + ")", seconds_text(median(ui_times)),
                       seconds_text(median(find_times)), median(ratios), 1.3, "×"});
    rows.push_back(Row{"longest event-loop stall during a clean", "", "", median(stalls), 100, "ms"});
    rows.push_back(
        Row{"(the worst round's)", "", "", *std::max_element(stalls.begin(), stalls.end()), 0, "ms"});
    rows.push_back(Row{"(that clean's own time, with the 1-ms timer)", seconds_text(median(probed_times)), "",
                       0, 0, ""});
}

int compare_command(const Settings& settings) {
    const std::string self = self_path();
    std::vector<Row> rows;
    if (settings.rounds > 0) append_delivery_rows(settings, self, rows);
    if (settings.rounds > 0 && settings.sort_rows > 0) append_sort_rows(settings, self, rows);
    if (settings.rounds > 0 && settings.sort_rows > 0) append_recycle_rows(settings, self, rows);
    if (settings.rounds > 0) append_scan_rows(settings, self, rows);
    if (settings.clean_rounds > 0) append_clean_rows(settings, self, rows);

    std::printf("\n%-48s %9s %10s %10s %9s  %s\n", "UI benchmark", "window", "reference", "measured",
                "target", "met");
    for (const Row& row : rows) {
        char measured[32] = "", target[32] = "-";
        if (row.unit == "×") std::snprintf(measured, sizeof measured, "%.3f×", row.measured);
        else if (row.unit == "B") std::snprintf(measured, sizeof measured, "%.1f B", row.measured);
        else if (row.unit == "ms")
            std::snprintf(measured, sizeof measured, "%s", ms_text(row.measured).c_str());
        if (row.target > 0) {
            if (row.unit == "×") std::snprintf(target, sizeof target, "≤ %.2f×", row.target);
            else std::snprintf(target, sizeof target, "≤ %.0f %s", row.target, row.unit.c_str());
        }
        const char* met = row.target > 0 ? (row.measured <= row.target ? "yes" : "NO") : "";
        std::printf("%-48s %9s %10s %10s %9s  %s\n", row.name.c_str(), row.ours.c_str(),
                    row.reference.c_str(), measured, target, met);
    }
    return 0;
}

int usage() {
    std::fprintf(
        stderr,
        "usage: ui_bench compare TREE --work DIR [--rounds R] [--select-rounds N] [--clean-files N]\n"
        "                [--clean-rounds K] [--sort-rows N]\n"
        "       ui_bench deliver TREE [--select-rounds N]\n"
        "       ui_bench sort ROWS\n"
        "       ui_bench recycle ROWS\n"
        "       ui_bench scan TREE\n"
        "       ui_bench clean DIR [--no-probe]\n");
    return 2;
}

int main_with(const std::vector<std::string>& args) {
    if (args.size() < 2) return usage();
    const std::string& command = args[0];
    Settings settings;
    settings.tree = args[1];
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--no-probe") {
            settings.probe_stalls = false;
            continue;
        }
        if (i + 1 >= args.size()) return usage();
        const std::string& value = args[++i];
        if (arg == "--work") settings.work = value;
        else if (arg == "--rounds") settings.rounds = std::stoi(value);
        else if (arg == "--select-rounds") settings.select_rounds = std::stoi(value);
        else if (arg == "--clean-files") settings.clean_files = std::stoull(value);
        else if (arg == "--clean-rounds") settings.clean_rounds = std::stoi(value);
        else if (arg == "--sort-rows") settings.sort_rows = std::stoull(value);
        else return usage();
    }
    if (command == "deliver") return deliver_command(settings.tree, settings.select_rounds);
    if (command == "sort") return sort_command(std::stoull(settings.tree));
    if (command == "recycle") return recycle_command(std::stoull(settings.tree));
    if (command == "clean") return clean_command(settings.tree, settings.probe_stalls);
    if (command == "scan") return scan_command(settings.tree);
    if (command == "compare" && !settings.work.empty()) return compare_command(settings);
    return usage();
}

}  // namespace
}  // namespace kestrune::bench

// Qt's two notes about running without a desktop session say nothing about
// the figures; every other message is shown as Qt shows it.
QtMessageHandler qt_messages = nullptr;

void drop_session_notes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")) ||
        message == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    if (qt_messages) qt_messages(type, context, message);
    else std::fprintf(stderr, "%s\n", qPrintable(message));
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qt_messages = qInstallMessageHandler(drop_session_notes);
    // The commands drive the window themselves: Qt gets the program name alone.
    int qt_argc = 1;
    char* qt_argv[] = {argv[0], nullptr};
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
        if (!args.empty() && args[0] == "compare") return kestrune::bench::main_with(args);
        QApplication application(qt_argc, qt_argv);
        const int status = kestrune::bench::main_with(args);
        std::fflush(stdout);
        // A clean's worker thread may still be returning: end without tearing
        // down what it could touch, as the program does.
        std::_Exit(status);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ui_bench: %s\n", error.what());
        return 1;
    }
}
