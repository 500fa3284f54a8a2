/*
 * Drives the scan side of the disk cleaner's window by pressing its buttons, and checks what
 * labels, cards and buttons show at each stage. A test fills a FixtureTree, builds a Harness over
 * it, presses scan and lets the posted tasks run until the window is idle. Where the harness is
 * built with true, the worker waits for workers.run_next(), so the state between the press and the
 * first result can be examined. ProgressLabelRecorder hooks in ahead of the UI tasks, which lets a
 * test act between two deliveries.
 */
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "file_list_model.h"
#include "ui_harness.h"

using namespace Qt::StringLiterals;

namespace {

// Enabled state of five buttons, compared as one value. Initialisation goes by position: {true,
// false, true, true, true} means that only clean is greyed out.
struct Buttons {
    bool scan, clean, select_all, deselect, refresh;
    bool operator==(const Buttons&) const = default;
};

Buttons buttons(const DiskCleanerApp& app) {
    return {app.btn_scan->isEnabled(), app.btn_clean->isEnabled(), app.btn_select_all->isEnabled(),
            app.btn_deselect_all->isEnabled(), app.btn_refresh->isEnabled()};
}

// QTest::toString() allocates the text with new[] and QCOMPARE frees it after printing, so a
// pointer to a local or static buffer must not be returned here.
char* describe(const Buttons& b) {
    return QTest::toString(QStringLiteral("scan %1 clean %2 select %3 deselect %4 refresh %5")
                               .arg(b.scan)
                               .arg(b.clean)
                               .arg(b.select_all)
                               .arg(b.deselect)
                               .arg(b.refresh));
}

}  // namespace

namespace QTest {
// QCOMPARE uses this to print both sides of a failed comparison. The specialization has to stand
// before the first QCOMPARE on Buttons, since a template may not be specialized after it has been
// implicitly instantiated.
template <>
char* toString(const Buttons& b) {
    return describe(b);
}
}  // namespace QTest

// Qt Test runs the private slots one after another on one object. The tests keep their state in
// locals, not in the class. The tree is declared ahead of the harness, and the harness ahead of a
// recorder, so destruction in reverse order keeps a recorder from outliving the label and tasks it
// was given.
class ScanFlowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The scan leaves skip.txt out: windows_temp reports one file, and the total is two files with
    // 1024 + 2048 = 3072 bytes, shown as 3.00 KB.
    void shows_each_category_then_the_totals() {
        FixtureTree tree;
        tree.add("windows_temp", 0, "a.tmp", 1024);
        tree.add("windows_temp", 1, "skip.txt", 5);
        tree.add("browser_cache", 2, "deep/er/blob", 2048);
        Harness h(tree, true);
        ProgressLabelRecorder recorder(h.app->progress_label, *h.tasks);
        Harness::press(h.app->btn_scan);
        QCOMPARE(buttons(*h.app), (Buttons{false, false, false, false, true}));
        QCOMPARE(h.app->progress_label->text(), QStringLiteral("开始扫描..."));
        QCOMPARE(h.app->progress_bar->value(), 0);
        // Fresh cards, all "未扫描", before the worker has posted anything.
        QCOMPARE(h.app->category_cards.size(), std::size_t(8));
        QCOMPARE(h.card("recycle_bin").stats_label->text(), QStringLiteral("未扫描"));
        QVERIFY(!h.card("recycle_bin").checkbox->isEnabled());
        QVERIFY(!h.card("recycle_bin").toggle_btn->isEnabled());

        h.workers.run_next();
        QVERIFY(h.wait_idle());
        // The recorder samples before a task runs, so the text written by the last task needs this
        // explicit call.
        recorder.record();
        QStringList expected{QStringLiteral("就绪"), QStringLiteral("开始扫描...")};
        // Percentage on entering category i of 8, rounded down: i * 100 / 8 gives 12 for i = 1
        // (12.5) and 87 for i = 7 (87.5).
        const int values[] = {0, 12, 25, 37, 50, 62, 75, 87};
        for (std::size_t i = 0; i < 8; ++i)
            expected << QStringLiteral("正在扫描: %1... (%2%)")
                            .arg(QString::fromStdString(h.app->categories[i].name))
                            .arg(values[i]);
        expected << QStringLiteral("扫描完成! 发现 2 个文件, 总计 3.00 KB (100%)");
        QCOMPARE(recorder.texts, expected);
        QCOMPARE(h.app->progress_bar->value(), 100);
        QCOMPARE(buttons(*h.app), (Buttons{true, true, true, true, true}));

        // Each card was filled from its result.
        QCOMPARE(h.app->scan_results.find("windows_temp")->count, std::uint64_t(1));
        QVERIFY(h.card("windows_temp")
                    .stats_label->text()
                    .startsWith(QStringLiteral("共 1 个文件 | 总计 1.00 KB\n")));
        QVERIFY(h.card("windows_temp").checkbox->isEnabled());
        QVERIFY(h.card("office_suite").toggle_btn->isEnabled());
        QCOMPARE(h.card("browser_cache").model->rowCount(), 1);
        QCOMPARE(h.card("browser_cache").model->index(0, 2).data().toString(),
                 tree.path("browser_cache", 2, QStringLiteral("deep/er/blob")));
        QCOMPARE(h.card("browser_cache").model->index(0, 3).data().toString(), QStringLiteral("2.00 KB"));
    }

    void says_so_when_nothing_is_found() {
        FixtureTree tree;
        Harness h(tree);
        QVERIFY(h.scan());
        QCOMPARE(h.app->progress_label->text(), QStringLiteral("扫描完成! 未发现可清理的文件 (100%)"));
        // Clean stays off because nothing was found, while the completion enables select-all and
        // deselect even with empty lists.
        QCOMPARE(buttons(*h.app), (Buttons{true, false, true, true, true}));
        // Empty categories still get their figures, box and details button.
        QVERIFY(
            h.card("recycle_bin").stats_label->text().startsWith(QStringLiteral("共 0 个文件 | 总计 0 B\n")));
        QVERIFY(h.card("recycle_bin").checkbox->isEnabled());
        QCOMPARE(h.card("recycle_bin").model->rowCount(), 0);
    }

    void writes_large_totals_through_the_size_text() {
        FixtureTree tree;
        // 5.5 * 1024^3 is above 2^32, so a size cut to 32 bits on the way would show up here. The
        // 122 one-byte files bring the count to 123 but are too small to move the total off 5.50
        // GB.
        tree.add("recycle_bin", 0, "huge.iso", 5905580032);  // 5.5 GiB, sparse
        for (int i = 0; i < 122; ++i) tree.add("social_apps", 1, QStringLiteral("f%1").arg(i), 1);
        Harness h(tree);
        QVERIFY(h.scan());
        QCOMPARE(h.app->progress_label->text(),
                 QStringLiteral("扫描完成! 发现 123 个文件, 总计 5.50 GB (100%)"));
        QCOMPARE(h.card("recycle_bin").model->index(0, 3).data().toString(), QStringLiteral("5.50 GB"));
    }

    void a_second_scan_discards_the_first() {
        FixtureTree tree;
        tree.add("social_apps", 0, "one", 10);
        Harness h(tree);
        QVERIFY(h.scan());
        h.click_row("social_apps", 0);
        QCOMPARE(h.app->get_selected_files().size(), std::size_t(1));
        tree.add("social_apps", 0, "two", 10);
        Harness::press(h.app->btn_scan);
        // Cards, results and selection are gone before the new worker starts.
        QCOMPARE(h.card("social_apps").stats_label->text(), QStringLiteral("未扫描"));
        QVERIFY(h.app->scan_results.empty());
        QVERIFY(h.app->get_selected_files().empty());
        QVERIFY(!*h.app->category_expanded.find("social_apps"));
        QVERIFY(h.wait_idle());
        QCOMPARE(h.card("social_apps").model->rowCount(), 2);
        QCOMPARE(h.marks("social_apps"), (QStringList{u"☐"_s, u"☐"_s}));
        QVERIFY(h.app->get_selected_files().empty());
    }

    void marks_made_during_a_scan_survive_its_completion() {
        FixtureTree tree;
        tree.add("windows_temp", 0, "a.tmp", 10);
        tree.add("recycle_bin", 0, "x", 10);
        Harness h(tree, true);
        Harness::press(h.app->btn_scan);
        h.workers.run_next();
        ProgressLabelRecorder recorder(h.app->progress_label, *h.tasks);
        // After the first delivery, before the rest: check the first card.
        // Waiting for the delivery itself rather than counting tasks, which
        // a call queued by Qt itself would throw off.
        bool clicked = false;
        recorder.before_task = [&](int) {
            // A row in windows_temp means that its delivery has run; the empty recycle_bin shows
            // that a later one has not. A failing QCOMPARE returns from the lambda alone and
            // leaves clicked false, which the check after the wait then catches too.
            if (!clicked && h.card("windows_temp").model->rowCount() == 1) {
                QCOMPARE(h.card("recycle_bin").model->rowCount(), 0);
                h.click_row("windows_temp", 0);
                clicked = true;
            }
        };
        QVERIFY(h.wait_idle());
        QVERIFY(clicked);
        QCOMPARE(h.marks("windows_temp"), QStringList{u"☑"_s});
        // The card has a single file, so one mark covers all of its rows and turns the box on; the
        // completion must leave both as they are.
        QVERIFY(h.card("windows_temp").checkbox->isChecked());
    }

    void refresh_resets_the_window() {
        FixtureTree tree;
        tree.add("windows_temp", 0, "a.tmp", 10);
        Harness h(tree);
        QVERIFY(h.scan());
        h.app->label_disk_after->setText(QStringLiteral("清理后: 已用 1 B | 可用 1 B"));
        h.app->label_space_freed->setText(QStringLiteral("释放空间: 5 B"));
        h.app->disk_after = 77;
        *h.drive = kestrune::DriveSpace{4096, 1024};
        Harness::press(h.app->btn_refresh);
        // DriveSpace is given as used, then free: 4096 reads 4.00 KB used and 1024 reads 1.00 KB
        // free. disk_before keeps the free figure.
        QCOMPARE(h.app->label_disk_before->text(), QStringLiteral("清理前: 已用 4.00 KB | 可用 1.00 KB"));
        QCOMPARE(h.app->disk_before, std::optional<std::uint64_t>(1024));
        QCOMPARE(h.app->disk_after, std::optional<std::uint64_t>(77));  // untouched
        QCOMPARE(h.app->label_disk_after->text(), QStringLiteral("清理后: 未清理"));
        QCOMPARE(h.app->label_space_freed->text(), QStringLiteral("释放空间: 0 MB"));
        QCOMPARE(h.app->progress_label->text(), QStringLiteral("就绪"));
        QCOMPARE(h.app->progress_bar->value(), 0);
        QCOMPARE(buttons(*h.app), (Buttons{true, false, false, false, true}));
        QVERIFY(h.app->scan_results.empty());
        QCOMPARE(h.app->category_cards.size(), std::size_t(8));
        QCOMPARE(h.card("windows_temp").stats_label->text(), QStringLiteral("未扫描"));
        QVERIFY(!h.card("windows_temp").checkbox->isEnabled());
        QVERIFY(!h.card("windows_temp").toggle_btn->isEnabled());
    }

    // A refresh supersedes a running scan: its later updates and results are
    // ignored, and its completion only gives the scan button back.
    void refresh_during_a_scan_supersedes_it() {
        FixtureTree tree;
        tree.add("windows_temp", 0, "a.tmp", 10);
        tree.add("recycle_bin", 0, "x", 10);
        Harness h(tree, true);
        Harness::press(h.app->btn_scan);
        // Two tasks for each of the 8 categories, progress then delivery, plus the completion: 8 *
        // 2 + 1 = 17.
        h.workers.run_next();  // all 17 tasks are now waiting
        ProgressLabelRecorder recorder(h.app->progress_label, *h.tasks);
        recorder.before_task = [&](int delivered) {
            // Four tasks are the progress and delivery of windows_temp and windows_update. The
            // first card therefore already had its file, which the refresh has to wipe.
            if (delivered == 4) Harness::press(h.app->btn_refresh);  // after two categories
        };
        // The scan button stays off after the refresh until the old scan's completion arrives.
        // That is its last task, so by then the late updates have been through.
        QVERIFY(QTest::qWaitFor([&] { return h.app->btn_scan->isEnabled(); }, 10000));
        recorder.record();
        QCOMPARE(recorder.texts.last(), QStringLiteral("就绪"));
        QCOMPARE(h.app->progress_bar->value(), 0);
        QVERIFY(h.app->scan_results.empty());
        QCOMPARE(h.card("recycle_bin").stats_label->text(), QStringLiteral("未扫描"));
        QCOMPARE(h.card("windows_temp").stats_label->text(), QStringLiteral("未扫描"));
        QCOMPARE(buttons(*h.app), (Buttons{true, false, false, false, true}));
        // A new scan works as usual.
        Harness::press(h.app->btn_scan);
        h.workers.run_next();
        QVERIFY(h.wait_idle());
        QCOMPARE(h.app->progress_label->text(), QStringLiteral("扫描完成! 发现 2 个文件, 总计 20 B (100%)"));
    }

    // The card being walked says so, with the files found so far from the
    // worker's counts; the progress row keeps its own updates only.
    void the_card_being_scanned_counts_its_files() {
        FixtureTree tree;
        tree.add("windows_temp", 0, "a.tmp", 1);
        tree.add("browser_cache", 0, "b", 2);
        Harness h(tree, true);
        ProgressLabelRecorder recorder(h.app->progress_label, *h.tasks);
        QStringList seen;
        recorder.before_task = [&](int) {
            // The first lines of two cards, taken before a task runs, so entry n shows the effect
            // of tasks 0 to n - 1.
            seen << h.card("windows_temp").stats_label->text().section(QLatin1Char('\n'), 0, 0) + u'|' +
                        h.card("browser_cache").stats_label->text().section(QLatin1Char('\n'), 0, 0);
        };
        Harness::press(h.app->btn_scan);
        h.workers.run_next();
        QVERIFY(h.wait_idle());
        // Before each task: the progress and the delivery of each category.
        // (windows_temp, then windows_update, then browser_cache).
        const QString done = QStringLiteral("共 1 个文件 | 总计 1 B|");
        // Tasks 0 and 1 belong to windows_temp, 2 and 3 to windows_update, 4 and 5 to
        // browser_cache. Entry 1 has windows_temp being scanned, entry 2 its result, and entry 5
        // follows the progress task of browser_cache.
        QCOMPARE(seen.mid(0, 6),
                 (QStringList{u"未扫描|未扫描"_s, u"正在扫描...|未扫描"_s, done + u"未扫描"_s,
                              done + u"未扫描"_s, done + u"未扫描"_s, done + u"正在扫描..."_s}));
        QCOMPARE(recorder.texts.filter(QStringLiteral("已发现")), QStringList());
        // The worker's counts, grouped by thousands; none once the result is in.
        h.app->refresh();
        Harness::press(h.app->btn_scan);
        // Called directly while the worker is still held back, so the cards have no result yet and
        // the count is shown.
        h.app->show_scanning("windows_temp", 52341);
        QCOMPARE(h.card("windows_temp").stats_label->text(),
                 QStringLiteral("正在扫描... 已发现 52,341 个文件"));
        h.app->show_scanning("browser_cache", 7);
        QCOMPARE(h.card("browser_cache").stats_label->text(), QStringLiteral("正在扫描... 已发现 7 个文件"));
        h.workers.run_next();
        QVERIFY(h.wait_idle());
        h.app->show_scanning("windows_temp", 99);
        QVERIFY(h.card("windows_temp").stats_label->text().startsWith(QStringLiteral("共 1 个文件")));
    }

    // The stop button, pressed while the third category is being walked:
    // the two finished categories stay, the rest read "未扫描", and the
    // completion gives the totals so far.
    void stop_ends_a_scan_before_its_next_folder() {
        FixtureTree tree;
        tree.add("windows_temp", 0, "a.tmp", 1024);
        tree.add("browser_cache", 0, "b", 2048);
        tree.add("browser_cache", 1, "c", 10);
        tree.add("recycle_bin", 0, "x", 10);
        Harness h(tree, true);
        QVERIFY(h.app->btn_stop->isHidden());
        QCOMPARE(h.app->btn_stop->text(), QStringLiteral("⏹ 停止"));
        QCOMPARE(h.app->btn_stop->font(), h.app->progress_label->font());
        Harness::press(h.app->btn_scan);
        QVERIFY(h.app->btn_stop->isVisible());
        // n counts the worker's reports. The third comes from browser_cache, after windows_temp
        // and windows_update, so the stop lands while that category is unfinished.
        h.on_worker_report = [&](int n) {
            if (n == 3) Harness::press(h.app->btn_stop);
        };
        h.workers.run_next();
        QVERIFY(h.wait_idle());
        QCOMPARE(h.worker_reports, 3);
        // The total is the 1024 bytes of windows_temp; an unfinished category contributes nothing.
        // The bar keeps the value set on entering the third category, 2 * 100 / 8 = 25.
        QCOMPARE(h.app->progress_label->text(), QStringLiteral("扫描已停止! 发现 1 个文件, 总计 1.00 KB"));
        QCOMPARE(h.app->progress_bar->value(), 25);
        QCOMPARE(buttons(*h.app), (Buttons{true, true, true, true, true}));
        QVERIFY(h.app->btn_stop->isHidden());
        QVERIFY(h.app->scan_results.contains("windows_update"));
        QVERIFY(!h.app->scan_results.contains("browser_cache"));
        QCOMPARE(h.card("windows_update").stats_label->text().section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("共 0 个文件 | 总计 0 B"));
        for (const char* key : {"browser_cache", "recycle_bin"}) {
            QCOMPARE(h.card(key).stats_label->text(), QStringLiteral("未扫描"));
            QVERIFY(!h.card(key).checkbox->isEnabled());
        }

        // Stopped before anything was found.
        h.on_worker_report = [&](int n) {
            // The count runs on from the first scan's 3, so report 4 is the first one of this scan
            // and windows_temp is stopped before its delivery.
            if (n == 4) Harness::press(h.app->btn_stop);
        };
        Harness::press(h.app->btn_scan);
        h.workers.run_next();
        QVERIFY(h.wait_idle());
        QCOMPARE(h.app->progress_label->text(), QStringLiteral("扫描已停止! 未发现可清理的文件"));
        QCOMPARE(buttons(*h.app), (Buttons{true, false, true, true, true}));
    }

    // A scan that a refresh superseded can still be stopped; the stop button
    // goes when it has answered.
    void a_superseded_scan_can_be_stopped() {
        FixtureTree tree;
        tree.add("recycle_bin", 0, "x", 10);
        Harness h(tree, true);
        Harness::press(h.app->btn_scan);
        Harness::press(h.app->btn_refresh);
        // The refresh leaves the old worker pending, so there is still something to stop. The
        // press comes before that worker has begun, hence no reports.
        QVERIFY(h.app->btn_stop->isVisible());
        Harness::press(h.app->btn_stop);
        h.workers.run_next();
        QVERIFY(QTest::qWaitFor([&] { return h.app->btn_scan->isEnabled(); }, 10000));
        QVERIFY(h.app->btn_stop->isHidden());
        QCOMPARE(h.worker_reports, 0);
        QCOMPARE(h.app->progress_label->text(), QStringLiteral("就绪"));
    }

    void scans_on_a_real_thread() {
        FixtureTree tree;
        // One arg() call replaces both %1 markers, so file 7 is d7/f7 with 7 bytes. The sizes 0 to
        // 49 add up to 49 * 50 / 2 = 1225, and the empty f0 counts as a file too.
        for (int i = 0; i < 50; ++i) tree.add("other_software", 0, QStringLiteral("d%1/f%1").arg(i), i);
        Harness h(tree);
        QVERIFY(h.scan());
        QCOMPARE(h.card("other_software").model->rowCount(), 50);
        QCOMPARE(h.app->scan_results.find("other_software")->total_size, std::uint64_t(49 * 50 / 2));
    }
};

QTEST_MAIN(ScanFlowTest)
#include "scan_flow_test.moc"
