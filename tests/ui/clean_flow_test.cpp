#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "file_list_model.h"
#include "ui_harness.h"

namespace {

constexpr std::uint64_t gib = 1073741824;

struct Scanned {
    FixtureTree tree;
    std::unique_ptr<Harness> h;
    explicit Scanned(std::optional<kestrune::DriveSpace> drive = kestrune::DriveSpace{gib, 2 * gib}) {
        tree.add("windows_temp", 0, "a.tmp", 10);
        tree.add("social_apps", 0, "chat/b.dat", 20);
        tree.add("recycle_bin", 0, "c", 30);
        h = std::make_unique<Harness>(tree, true, drive);
        Harness::press(h->app->btn_scan);
        h->workers.run_next();
        if (!h->wait_idle()) qFatal("scan did not complete");
    }
    bool exists(const std::string& key, std::size_t sub, const QString& relative) const {
        return QFileInfo::exists(tree.folder(key, sub) + QLatin1Char('/') + relative);
    }
    // Presses "🧹 清理选中" and answers the question.
    void press_clean(bool answer) {
        h->dialogs->answers.push_back(answer);
        Harness::press(h->app->btn_clean);
    }
    bool run_clean() {
        h->workers.run_next();
        return h->wait_idle();
    }
};

}  // namespace

class CleanFlowTest : public QObject {
    Q_OBJECT
private slots:
    void warns_when_nothing_is_checked() {
        Scanned s;
        Harness& h = *s.h;
        Harness::press(h.app->btn_clean);
        QCOMPARE(h.dialogs->shown.size(), std::size_t(1));
        QCOMPARE(h.dialogs->shown[0].kind, QStringLiteral("warn"));
        QCOMPARE(h.dialogs->shown[0].title, QStringLiteral("提示"));
        QCOMPARE(h.dialogs->shown[0].text, QStringLiteral("请先选择要清理的文件!"));
        QCOMPARE(h.workers.count(), std::size_t(0));
        QVERIFY(h.app->btn_clean->isEnabled());
    }

    void answering_no_changes_nothing() {
        Scanned s;
        Harness& h = *s.h;
        h.click_row("windows_temp", 0);
        h.click_row("recycle_bin", 0);
        *h.drive = kestrune::DriveSpace{1, 1};
        s.press_clean(false);
        QCOMPARE(h.dialogs->shown.back().kind, QStringLiteral("ask"));
        QCOMPARE(h.dialogs->shown.back().title, QStringLiteral("确认清理"));
        QCOMPARE(h.dialogs->shown.back().text, QStringLiteral("确定要清理选中的 2 个文件吗?\n总计大小: 40 B"));
        QCOMPARE(h.app->disk_before, std::optional<std::uint64_t>(2 * gib));
        QVERIFY(h.app->btn_clean->isEnabled());
        QVERIFY(h.app->btn_scan->isEnabled());
        QCOMPARE(h.app->progress_label->text(), QStringLiteral("扫描完成! 发现 3 个文件, 总计 60 B (100%)"));
        QCOMPARE(h.workers.count(), std::size_t(0));
        QVERIFY(s.exists("windows_temp", 0, "a.tmp"));
    }

    void cleans_and_reports_what_was_freed() {
        Scanned s;
        Harness& h = *s.h;
        Harness::press(h.app->btn_select_all);
        h.click_row("recycle_bin", 0);  // keep this one
        *h.drive = kestrune::DriveSpace{gib, 2 * gib + 1024};  // the fresh figure before
        s.press_clean(true);
        QCOMPARE(h.dialogs->shown.back().text, QStringLiteral("确定要清理选中的 2 个文件吗?\n总计大小: 30 B"));
        QCOMPARE(h.app->disk_before, std::optional<std::uint64_t>(2 * gib + 1024));
        QVERIFY(!h.app->btn_clean->isEnabled());
        QVERIFY(!h.app->btn_scan->isEnabled());
        QVERIFY(h.app->btn_select_all->isEnabled());
        QCOMPARE(h.app->progress_bar->value(), 0);
        QCOMPARE(h.app->progress_label->text(), QStringLiteral("开始清理..."));

        // The labels are written before the box opens.
        QStringList labels_at_box;
        h.dialogs->on_inform = [&] {
            labels_at_box << h.app->label_disk_after->text() << h.app->label_space_freed->text()
                          << h.app->progress_label->text();
        };
        *h.drive = kestrune::DriveSpace{gib - 5 * 1048576, 2 * gib + 1024 + 5 * 1048576};
        QVERIFY(s.run_clean());
        QVERIFY(!s.exists("windows_temp", 0, "a.tmp"));
        QVERIFY(!s.exists("social_apps", 0, "chat/b.dat"));
        QVERIFY(s.exists("recycle_bin", 0, "c"));
        QVERIFY(s.exists("social_apps", 0, "chat"));
        QCOMPARE(labels_at_box, (QStringList{QStringLiteral("清理后: 已用 1019.00 MB | 可用 2.00 GB"),
                                             QStringLiteral("释放空间: 5.00 MB"),
                                             QStringLiteral("清理完成! 释放 5.00 MB (100%)")}));
        QCOMPARE(h.dialogs->shown.back().kind, QStringLiteral("inform"));
        QCOMPARE(h.dialogs->shown.back().title, QStringLiteral("清理完成"));
        QCOMPARE(h.dialogs->shown.back().text,
                 QStringLiteral("清理完成!\n\n成功清理: 2 个文件\n释放空间: 30 B\n实际释放: 5.00 MB"));
        QCOMPARE(h.app->disk_after, std::optional<std::uint64_t>(2 * gib + 1024 + 5 * 1048576));
        QCOMPARE(h.app->progress_bar->value(), 100);
        QVERIFY(h.app->btn_clean->isEnabled());
        QVERIFY(h.app->btn_scan->isEnabled());
        // The cards still list the deleted files, with their marks.
        QCOMPARE(h.marks("windows_temp"), QStringList{"☑"});
        QCOMPARE(h.card("windows_temp").model->rowCount(), 1);
    }

    // Another program wrote more than the clean deleted: the free space fell,
    // and nothing counts as freed, nor does an unchanged drive.
    void a_drive_that_did_not_grow_frees_nothing_data() {
        QTest::addColumn<std::uint64_t>("free_after");
        QTest::newRow("shrunk by 3 KiB") << 2 * gib - 3072;
        QTest::newRow("shrunk by 670 MiB") << 2 * gib - 670 * 1048576;
        QTest::newRow("unchanged") << 2 * gib;
    }
    void a_drive_that_did_not_grow_frees_nothing() {
        QFETCH(std::uint64_t, free_after);
        Scanned s;
        Harness& h = *s.h;
        h.click_row("windows_temp", 0);
        s.press_clean(true);
        *h.drive = kestrune::DriveSpace{gib, free_after};
        QVERIFY(s.run_clean());
        QCOMPARE(h.app->label_space_freed->text(), QStringLiteral("释放空间: 0 B"));
        QCOMPARE(h.app->progress_label->text(), QStringLiteral("清理完成! 释放 0 B (100%)"));
        QVERIFY(h.dialogs->shown.back().text.endsWith(QStringLiteral("实际释放: 0 B")));
        // The size of the deleted file is still reported as such.
        QVERIFY(h.dialogs->shown.back().text.contains(QStringLiteral("释放空间: 10 B")));
    }

    void reports_files_that_could_not_be_deleted() {
        Scanned s;
        Harness& h = *s.h;
        Harness::press(h.app->btn_select_all);
        // The folder of one file becomes a link after the scan: that file fails.
        const QString chat = s.tree.folder("social_apps", 0) + QStringLiteral("/chat");
        QVERIFY(QDir().rename(chat, chat + QStringLiteral("-moved")));
        QTemporaryDir elsewhere;
        QFile(elsewhere.filePath(QStringLiteral("b.dat"))).open(QIODevice::WriteOnly);
        if (!QFile::link(elsewhere.path(), chat)) QSKIP("this system cannot make symbolic links");
        s.press_clean(true);
        QVERIFY(s.run_clean());
        QVERIFY(QFileInfo::exists(elsewhere.filePath(QStringLiteral("b.dat"))));
        QCOMPARE(h.dialogs->shown.back().text,
                 QStringLiteral("清理完成!\n\n成功清理: 2 个文件\n释放空间: 40 B\n实际释放: 0 B\n\n"
                                "⚠️ 1 个文件无法删除\n(文件可能被占用或需要管理员权限)"));
    }

    void without_drive_figures_everything_reads_zero() {
        Scanned s(std::nullopt);
        Harness& h = *s.h;
        h.click_row("recycle_bin", 0);
        s.press_clean(true);
        QVERIFY(s.run_clean());
        QCOMPARE(h.app->label_space_freed->text(), QStringLiteral("释放空间: 0 B"));
        QCOMPARE(h.app->progress_label->text(), QStringLiteral("清理完成! 释放 0 B (100%)"));
        QVERIFY(h.dialogs->shown.back().text.endsWith(QStringLiteral("实际释放: 0 B")));
        QCOMPARE(h.app->label_disk_after->text(), QStringLiteral("清理后: 未清理"));
        QVERIFY(!h.app->disk_after);
    }

    void a_second_clean_of_deleted_rows_cleans_nothing() {
        Scanned s;
        Harness& h = *s.h;
        h.click_row("windows_temp", 0);
        s.press_clean(true);
        QVERIFY(s.run_clean());
        s.press_clean(true);
        QCOMPARE(h.dialogs->shown.back().text, QStringLiteral("确定要清理选中的 1 个文件吗?\n总计大小: 10 B"));
        QVERIFY(s.run_clean());
        QVERIFY(h.dialogs->shown.back().text.contains(QStringLiteral("成功清理: 0 个文件\n")));
        QVERIFY(!h.dialogs->shown.back().text.contains(QStringLiteral("无法删除")));
    }

    void the_worker_deletes_its_own_copy_of_the_list() {
        Scanned s;
        Harness& h = *s.h;
        h.click_row("windows_temp", 0);
        s.press_clean(true);
        Harness::press(h.app->btn_deselect_all);  // usable during the clean, changes nothing
        QVERIFY(s.run_clean());
        QVERIFY(!s.exists("windows_temp", 0, "a.tmp"));
        QVERIFY(h.dialogs->shown.back().text.contains(QStringLiteral("成功清理: 1 个文件\n")));
    }

    // A refresh does not stop a clean: its updates land on the reset row, and
    // its completion writes over it beside the fresh cards.
    void refresh_during_a_clean() {
        Scanned s;
        Harness& h = *s.h;
        Harness::press(h.app->btn_select_all);
        s.press_clean(true);
        *h.drive = kestrune::DriveSpace{gib, 3 * gib};
        Harness::press(h.app->btn_refresh);
        QCOMPARE(h.app->disk_before, std::optional<std::uint64_t>(3 * gib));
        QCOMPARE(h.app->progress_label->text(), QStringLiteral("就绪"));
        QVERIFY(!h.app->btn_clean->isEnabled());
        QVERIFY(!h.app->btn_scan->isEnabled());
        *h.drive = kestrune::DriveSpace{gib, 3 * gib + 2048};
        ProgressLabelRecorder recorder(h.app->progress_label);
        QVERIFY(s.run_clean());
        recorder.record();
        QCOMPARE(recorder.texts.first(), QStringLiteral("就绪"));
        QCOMPARE(recorder.texts.last(), QStringLiteral("清理完成! 释放 2.00 KB (100%)"));
        QCOMPARE(h.app->label_space_freed->text(), QStringLiteral("释放空间: 2.00 KB"));
        QCOMPARE(h.app->label_disk_after->text(), QStringLiteral("清理后: 已用 1.00 GB | 可用 3.00 GB"));
        QVERIFY(h.app->btn_clean->isEnabled());
        QVERIFY(h.app->btn_scan->isEnabled());
        QCOMPARE(h.card("windows_temp").stats_label->text(), QStringLiteral("未扫描"));
        QVERIFY(!s.exists("recycle_bin", 0, "c"));
        Harness::press(h.app->btn_clean);
        QCOMPARE(h.dialogs->shown.back().text, QStringLiteral("请先选择要清理的文件!"));
    }

    // Thousands of progress updates from a real thread: every text shown is a
    // well-formed update, in order, and the row ends with the result.
    void shows_progress_in_order_on_a_real_thread() {
        FixtureTree tree;
        for (int i = 0; i < 3000; ++i) tree.add("recycle_bin", 0, QStringLiteral("d%1/f%2").arg(i % 7).arg(i), 1);
        Harness h(tree);
        QVERIFY(h.scan());
        Harness::press(h.app->btn_select_all);
        h.dialogs->answers.push_back(true);
        ProgressLabelRecorder recorder(h.app->progress_label);
        Harness::press(h.app->btn_clean);
        QVERIFY(h.wait_idle());
        recorder.record();
        QCOMPARE(recorder.texts.last(), QStringLiteral("清理完成! 释放 0 B (100%)"));
        const QRegularExpression update(QStringLiteral("^正在清理: f\\d+ \\((\\d+)%\\)$"));
        int last_value = 0;
        for (const QString& text : recorder.texts.mid(2, recorder.texts.size() - 3)) {
            const QRegularExpressionMatch match = update.match(text);
            QVERIFY2(match.hasMatch(), qPrintable(text));
            QVERIFY(match.captured(1).toInt() >= last_value);
            last_value = match.captured(1).toInt();
        }
        QVERIFY(h.dialogs->shown.back().text.contains(QStringLiteral("成功清理: 3000 个文件\n")));
    }
};

QTEST_MAIN(CleanFlowTest)
#include "clean_flow_test.moc"
