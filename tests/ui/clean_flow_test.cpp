#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QClipboard>
#include <QTreeWidget>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "failure_details.h"
#include "failure_groups.h"
#include "failure_text.h"
#include "file_list_model.h"
#include "ui_harness.h"
#include "ui_language.h"

using namespace Qt::StringLiterals;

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
    bool exists(const std::string& key, std::size_t sub, QAnyStringView relative) const {
        return QFileInfo::exists(tree.path(key, sub, relative));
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
private Q_SLOTS:
    // The message boxes' buttons read Qt's texts: in Chinese, as the program
    // installs them for a Chinese system.
    void initTestCase() { ui_language::install(QLocale(QLocale::Chinese, QLocale::China)); }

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
        // The recycle bin's file may be the user's only copy: a warning line,
        // and Enter means no.
        QCOMPARE(
            h.dialogs->shown.back().text,
            QStringLiteral("注意: 其中 1 个文件 (30 B) 来自下载文件夹、聊天软件或回收站，删除后无法恢复。\n"
                           "确定要清理选中的 2 个文件吗?\n总计大小: 40 B"));
        QCOMPARE(h.dialogs->shown.back().default_answer, Dialogs::Default::no);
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
        h.click_row("recycle_bin", 0);                         // keep this one
        *h.drive = kestrune::DriveSpace{gib, 2 * gib + 1024};  // the fresh figure before
        s.press_clean(true);
#ifdef Q_OS_WIN
        // There the chat programs' folders hold the user's own files.
        QCOMPARE(
            h.dialogs->shown.back().text,
            QStringLiteral("注意: 其中 1 个文件 (20 B) 来自下载文件夹、聊天软件或回收站，删除后无法恢复。\n"
                           "确定要清理选中的 2 个文件吗?\n总计大小: 30 B"));
        QCOMPARE(h.dialogs->shown.back().default_answer, Dialogs::Default::no);
#else
        QCOMPARE(h.dialogs->shown.back().text,
                 QStringLiteral("确定要清理选中的 2 个文件吗?\n总计大小: 30 B"));
        QCOMPARE(h.dialogs->shown.back().default_answer, Dialogs::Default::yes);
#endif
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
        QCOMPARE(labels_at_box,
                 (QStringList{QStringLiteral("清理后: 已用 1019.00 MB | 可用 2.00 GB"),
                              QStringLiteral("释放空间: 5.00 MB"),
                              QStringLiteral("清理完成! 释放 5.00 MB, 剩余 1 个文件, 总计 30 B (100%)")}));
        QCOMPARE(h.dialogs->shown.back().kind, QStringLiteral("inform"));
        QCOMPARE(h.dialogs->shown.back().title, QStringLiteral("清理完成"));
        // The drive gained far more than the files' sizes: one line says why.
        QCOMPARE(h.dialogs->shown.back().text,
                 QStringLiteral("清理完成!\n\n成功清理: 2 个文件\n释放空间: 30 B\n实际释放: 5.00 MB\n"
                                "(实际释放较多: 可能其他程序同时删除了文件或释放了磁盘空间)"));
        QCOMPARE(h.dialogs->shown.back().details, QString());
        QCOMPARE(h.app->disk_after, std::optional<std::uint64_t>(2 * gib + 1024 + 5 * 1048576));
        QCOMPARE(h.app->progress_bar->value(), 100);
        QVERIFY(h.app->btn_clean->isEnabled());
        QVERIFY(h.app->btn_scan->isEnabled());
        // The cards still list the deleted files, shown deleted, and count
        // what remains; the file kept keeps its mark.
        QCOMPARE(h.marks("windows_temp"), QStringList{u"已删除"_s});
        QCOMPARE(h.card("windows_temp").model->rowCount(), 1);
        QVERIFY(h.card("windows_temp").model->is_deleted(0));
        QVERIFY(h.card("windows_temp")
                    .stats_label->text()
                    .startsWith(QStringLiteral("共 0 个文件 | 总计 0 B\n")));
        QVERIFY(!h.card("windows_temp").checkbox->isChecked());
        QCOMPARE(h.marks("recycle_bin"), QStringList{u"☐"_s});
        QVERIFY(h.card("recycle_bin")
                    .stats_label->text()
                    .startsWith(QStringLiteral("共 1 个文件 | 总计 30 B\n")));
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
        QCOMPARE(h.app->progress_label->text(),
                 QStringLiteral("清理完成! 释放 0 B, 剩余 2 个文件, 总计 50 B (100%)"));
        QVERIFY(h.dialogs->shown.back().text.endsWith(
            QStringLiteral("实际释放: 0 B\n(实际释放较少: 可能其他程序同时写入了磁盘, 或删除的是稀疏文件、"
                           "有其他硬链接的文件, 或仍被占用的文件要到重启后才释放空间)")));
        // The size of the deleted file is still reported as such.
        QVERIFY(h.dialogs->shown.back().text.contains(QStringLiteral("释放空间: 10 B")));
    }

    void reports_files_that_could_not_be_deleted() {
        Scanned s;
        Harness& h = *s.h;
        Harness::press(h.app->btn_select_all);
#ifdef Q_OS_WIN
        // A file in use cannot be deleted: QFile opens it without letting
        // others delete it.
        QFile in_use(s.tree.path("social_apps", 0, QStringLiteral("chat/b.dat")));
        QVERIFY(in_use.open(QIODevice::ReadOnly));
        const QString kept = in_use.fileName();
        const QString failed = QDir::toNativeSeparators(kept);
#else
        // The folder of one file becomes a link after the scan: that file
        // fails, and nothing is deleted through the link.
        const QString chat = s.tree.path("social_apps", 0, QStringLiteral("chat"));
        QVERIFY(QDir().rename(chat, chat + QStringLiteral("-moved")));
        QTemporaryDir elsewhere;
        QFile(elsewhere.filePath(QStringLiteral("b.dat"))).open(QIODevice::WriteOnly);
        if (!QFile::link(elsewhere.path(), chat)) QSKIP("this system cannot make symbolic links");
        const QString kept = elsewhere.filePath(QStringLiteral("b.dat"));
        const QString failed = chat + QStringLiteral("/b.dat");
#endif
        s.press_clean(true);
        *h.drive = kestrune::DriveSpace{gib, 2 * gib + 40};  // what the deleted files took
        QVERIFY(s.run_clean());
        QVERIFY(QFileInfo::exists(kept));
        // The file that could not go keeps its mark; the others show deleted.
        QCOMPARE(h.marks("social_apps"), QStringList{u"☑"_s});
        QCOMPARE(h.marks("windows_temp"), QStringList{u"已删除"_s});
#ifdef Q_OS_WIN
        const kestrune::FailureReason reason = kestrune::FailureReason::in_use;
#else
        const kestrune::FailureReason reason = kestrune::FailureReason::link_in_place;
#endif
        // The hint is the one of the failures' cause, not a guess.
        const QString hint = QString::fromStdString(kestrune::failure_hint({reason, 0}));
        QCOMPARE(h.dialogs->shown.back().text,
                 QStringLiteral("清理完成!\n\n成功清理: 2 个文件\n释放空间: 40 B\n实际释放: 40 B\n\n"
                                "⚠️ 1 个文件无法删除\n(") +
                     hint + QLatin1Char(')'));
        // The details give the cause with its count and hint, then the file.
        const QStringList details = h.dialogs->shown.back().details.split(QLatin1Char('\n'));
        QCOMPARE(details.size(), 3);
        QCOMPARE(details[0], QString::fromStdString(kestrune::failure_group_title({reason, 0})) +
                                 QStringLiteral(": 1 个文件"));
        QCOMPARE(details[1], QStringLiteral("提示: ") + hint);
        QVERIFY2(details[2].startsWith(QStringLiteral("    ") + failed), qPrintable(details[2]));
    }

    // The details list each failed file with its reason in Chinese, the
    // holding program where it is known, and stop at the limit.
    void failure_details_give_each_file_and_its_reason() {
        QTemporaryDir dir;
        kestrune::FileList files;
        const kestrune::FileList::FolderId root = files.add_root(dir.path().toStdString());
        for (const char* name : {"a.tmp", "b.tmp", "c.tmp", "d.tmp", "e.tmp"}) files.add_file(root, name, 1);
        kestrune::FailureList failures;
        failures.add(files, 0, {kestrune::FailureReason::in_use, 32});
        failures.set_holder(0, "chrome.exe");
        failures.add(files, 1, {kestrune::FailureReason::access_denied, 5});
        failures.add(files, 2, {kestrune::FailureReason::link_in_place, 0});
        failures.add(files, 3, {kestrune::FailureReason::other, 5});
        failures.add(files, 4, {kestrune::FailureReason::in_use, 32});
        const QString folder = QString::fromStdString(files.folder_path(root));
        const QString sep = QString::fromStdString(files.path(0)).mid(folder.size(), 1);
        const QString line = QStringLiteral("\n    ") + folder + sep;
        const auto hint = [](kestrune::FailureReason reason, std::uint32_t code = 0) {
            return QStringLiteral("\n提示: ") +
                   QString::fromStdString(kestrune::failure_hint({reason, code}));
        };
        using R = kestrune::FailureReason;
        // The largest group first, then in the order of the reasons; every
        // reason in Chinese, the system's error too.
        const QString in_use = QStringLiteral("被其他程序占用: 2 个文件") + hint(R::in_use) + line +
                               QStringLiteral("a.tmp (chrome.exe)") + line + QStringLiteral("e.tmp");
        QCOMPARE(failure_details(failures),
                 in_use + QStringLiteral("\n\n拒绝访问, 可能需要管理员权限: 1 个文件") +
                     hint(R::access_denied) + line +
                     QStringLiteral("b.tmp\n\n路径上出现了链接, 为安全起见未删除: 1 个文件") +
                     hint(R::link_in_place) + line + QStringLiteral("c.tmp\n\n其他错误: ") +
                     QString::fromStdString(kestrune::system_error_chinese(5)) +
                     QStringLiteral(": 1 个文件") + hint(R::other, 5) + line + QStringLiteral("d.tmp"));
        QVERIFY(!failure_details(failures).contains(QString::fromStdString(kestrune::system_error_text(5))));
        // Beyond the limit the files are counted, the groups still given.
        const QString limited = failure_details(failures, 2);
        QVERIFY(limited.startsWith(in_use + QStringLiteral("\n\n拒绝访问")));
        QVERIFY(limited.endsWith(QStringLiteral("\n\n……另有 3 个文件未列出")));
        QVERIFY(!limited.contains(QStringLiteral("b.tmp")));
        QCOMPARE(failure_details(kestrune::FailureList()), QString());
    }

    // The failure window: resizable, a group per cause with its count and
    // hint over the rows, each row the file, its reason and the holding
    // program; 复制全部 copies every failure. It opens from the result box.
    void the_failure_window_groups_the_failures_by_cause() {
        QTemporaryDir dir;
        kestrune::FileList files;
        const kestrune::FileList::FolderId root = files.add_root(dir.path().toStdString());
        for (const char* name : {"a.tmp", "b.tmp", "c.tmp"}) files.add_file(root, name, 1);
        kestrune::FailureList failures;
        failures.add(files, 0, {kestrune::FailureReason::access_denied, 5});
        failures.add(files, 1, {kestrune::FailureReason::in_use, 32});
        failures.set_holder(1, "chrome.exe");
        failures.add(files, 2, {kestrune::FailureReason::in_use, 32});
        MessageBoxDialogs boxes;
        QWidget parent;
        QStringList groups;
        QString copied;
        bool resizable = false;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            for (QAbstractButton* button : box->buttons())
                if (button->text() == QStringLiteral("查看失败详情...")) {
                    QTimer::singleShot(0, [&] {
                        QTRY_VERIFY(qobject_cast<FailureWindow*>(QApplication::activeModalWidget()));
                        auto* window = qobject_cast<FailureWindow*>(QApplication::activeModalWidget());
                        resizable =
                            window->isSizeGripEnabled() && window->minimumSize() != window->maximumSize();
                        QTreeWidget* tree = window->tree();
                        QCOMPARE(tree->headerItem()->text(0), QStringLiteral("文件"));
                        QCOMPARE(tree->headerItem()->text(1), QStringLiteral("原因"));
                        QCOMPARE(tree->headerItem()->text(2), QStringLiteral("占用程序"));
                        for (int g = 0; g < tree->topLevelItemCount(); ++g) {
                            QTreeWidgetItem* group = tree->topLevelItem(g);
                            groups << group->text(0);
                            for (int r = 0; r < group->childCount(); ++r)
                                groups << group->child(r)->text(0).section(QDir::separator(), -1) + u'|' +
                                              group->child(r)->text(1) + u'|' + group->child(r)->text(2);
                        }
                        for (QPushButton* copy : window->findChildren<QPushButton*>())
                            if (copy->text() == QStringLiteral("复制全部")) copy->click();
                        copied = QApplication::clipboard()->text();
                        window->accept();
                    });
                    button->click();
                }
        });
        boxes.inform_failures(&parent, QStringLiteral("清理完成"), QStringLiteral("清理完成!"), failures);
        const QString in_use_hint =
            QString::fromStdString(kestrune::failure_hint({kestrune::FailureReason::in_use, 0}));
        QCOMPARE(groups, (QStringList{QStringLiteral("被其他程序占用: 2 个文件 — 提示: ") + in_use_hint,
                                      QStringLiteral("b.tmp|被其他程序占用|chrome.exe"),
                                      QStringLiteral("c.tmp|被其他程序占用|"),
                                      QStringLiteral("拒绝访问, 可能需要管理员权限: 1 个文件 — 提示: ") +
                                          QString::fromStdString(kestrune::failure_hint(
                                              {kestrune::FailureReason::access_denied, 0})),
                                      QStringLiteral("a.tmp|拒绝访问, 可能需要管理员权限|")}));
        QVERIFY(resizable);
        QCOMPARE(copied, failure_details(failures, failures.size()));
    }

    // The standard boxes: a question whose default is no, and a result whose
    // details open with the box's own button, labelled in Chinese.
    void message_boxes_take_a_default_and_details() {
        MessageBoxDialogs boxes;
        QWidget parent;
        QStringList seen;
        const auto inspect = [&](const std::function<void(QMessageBox*)>& look) {
            QTimer::singleShot(0, [&, look] {
                QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
                look(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
            });
        };
        inspect([&](QMessageBox* box) {
            seen << box->defaultButton()->text();
            box->defaultButton()->click();
        });
        QVERIFY(!boxes.ask_yes_no(&parent, QStringLiteral("确认清理"), QStringLiteral("?"),
                                  Dialogs::Default::no));
        inspect([&](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
        QVERIFY(
            boxes.ask_yes_no(&parent, QStringLiteral("确认清理"), QStringLiteral("?"), Dialogs::Default::no));
        inspect([&](QMessageBox* box) {
            seen << box->detailedText();
            for (QAbstractButton* button : box->buttons())
                if (box->buttonRole(button) == QMessageBox::ActionRole) {
                    seen << button->text();
                    button->click();
                    seen << button->text();
                }
            seen << box->button(QMessageBox::Ok)->text();
            box->button(QMessageBox::Ok)->click();
        });
        boxes.inform(&parent, QStringLiteral("清理完成"), QStringLiteral("清理完成!"),
                     QStringLiteral("/a\n    原因"));
        QCOMPARE(seen, (QStringList{u"否"_s, u"/a\n    原因"_s, u"显示详细信息..."_s, u"隐藏详细信息..."_s,
                                    u"确定"_s}));
    }

    // Programs behind the checked files that are running: named in a
    // warning first; no stops there and changes nothing.
    void warns_of_running_programs_behind_the_checked_files() {
        FixtureTree tree;
        tree.add("windows_temp", 0, "a.tmp", 10);
        tree.add("browser_cache", 0, "Cache_Data/f_000001", 20);
        tree.add("social_apps", 0, "c", 30);
        tree.add("media_apps", 2, "d.cache", 40);
        Harness h(tree, true);
        const auto exe = [&](const std::string& key, std::size_t sub) {
            for (const kestrune::Category& category : h.app->categories)
                if (category.key == key) return category.subcategories[sub].programs.at(0).executables.at(0);
            return std::string();
        };
        // Running: the programs of the two checked folders below, and of one
        // folder that is not checked; in upper case, as Windows may write them.
        h.processes = {"bash", QString::fromStdString(exe("social_apps", 0)).toUpper().toStdString(),
                       exe("media_apps", 2), exe("browser_cache", 0)};
        Harness::press(h.app->btn_scan);
        h.workers.run_next();
        QVERIFY(h.wait_idle());

        // Nothing of theirs checked: no warning.
        h.click_row("windows_temp", 0);
        h.dialogs->answers = {false};
        Harness::press(h.app->btn_clean);
        QCOMPARE(h.dialogs->shown.size(), std::size_t(1));
        QCOMPARE(h.dialogs->shown[0].title, QStringLiteral("确认清理"));

        h.click_row("browser_cache", 0);
        h.click_row("social_apps", 0);
        *h.drive = kestrune::DriveSpace{1, 1};
        h.dialogs->shown.clear();
        h.dialogs->answers = {false};
        Harness::press(h.app->btn_clean);
        QCOMPARE(h.dialogs->shown.size(), std::size_t(1));
        QCOMPARE(h.dialogs->shown[0].kind, QStringLiteral("ask"));
        QCOMPARE(h.dialogs->shown[0].title, QStringLiteral("程序正在运行"));
        // The chat folder's program is QQ in one catalogue, WeChat in the other.
        QString chat_program;
        for (const kestrune::Category& category : h.app->categories)
            if (category.key == "social_apps")
                chat_program = QString::fromStdString(category.subcategories[0].programs.at(0).name);
        QCOMPARE(h.dialogs->shown[0].text,
                 QStringLiteral("以下程序正在运行: Chrome、") + chat_program +
                     QStringLiteral("\n建议先关闭它们再清理，否则部分文件可能无法删除。\n仍要继续吗?"));
        QCOMPARE(h.workers.count(), std::size_t(0));
        QCOMPARE(h.app->disk_before, std::optional<std::uint64_t>(2147483648));
        QVERIFY(h.app->btn_clean->isEnabled());
        QVERIFY(h.app->btn_stop->isHidden());

        // Yes goes on to the usual question, and the clean.
        h.dialogs->shown.clear();
        h.dialogs->answers = {true, true};
        Harness::press(h.app->btn_clean);
        QCOMPARE(h.dialogs->shown.size(), std::size_t(2));
        QVERIFY2(
            h.dialogs->shown[1].text.endsWith(QStringLiteral("确定要清理选中的 3 个文件吗?\n总计大小: 60 B")),
            qPrintable(h.dialogs->shown[1].text));  // on Windows the chat file adds a line before it
        h.workers.run_next();
        QVERIFY(h.wait_idle());
        QVERIFY(!QFileInfo::exists(tree.folder("browser_cache", 0) + QStringLiteral("/Cache_Data/f_000001")));
    }

    // Which programs and which of the user's own files a clean touches is
    // decided per subcategory, by the folder each file was found under.
    void traces_each_file_to_its_subcategory() {
        FixtureTree tree;
        tree.category("social_apps").subcategories[1].user_files = true;
        tree.category("social_apps").subcategories[0].user_files = false;
        tree.category("social_apps").subcategories[0].programs = {};
        tree.category("social_apps").subcategories[1].programs = {{"飞书", {"lark-test"}}};
        tree.add("social_apps", 0, "x/one", 1000);
        tree.add("social_apps", 0, "two", 24);
        tree.add("social_apps", 1, "received/photo.jpg", 3 * 1048576);
        Harness h(tree, true);
        h.processes = {"lark-test"};
        Harness::press(h.app->btn_scan);
        h.workers.run_next();
        QVERIFY(h.wait_idle());
        const int photo = static_cast<int>(h.marks("social_apps").size()) - 1;
        h.click_row("social_apps", 0);
        h.click_row("social_apps", 1);
        h.dialogs->answers = {false};
        Harness::press(h.app->btn_clean);
        QCOMPARE(h.dialogs->shown.back().text,
                 QStringLiteral("确定要清理选中的 2 个文件吗?\n总计大小: 1.00 KB"));
        QCOMPARE(h.dialogs->shown.back().default_answer, Dialogs::Default::yes);

        h.click_row("social_apps", photo);
        h.dialogs->shown.clear();
        h.dialogs->answers = {true, false};
        Harness::press(h.app->btn_clean);
        QCOMPARE(h.dialogs->shown.size(), std::size_t(2));
        QCOMPARE(h.dialogs->shown[0].text.section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("以下程序正在运行: 飞书"));
        QCOMPARE(h.dialogs->shown[1].text,
                 QStringLiteral(
                     "注意: 其中 1 个文件 (3.00 MB) 来自下载文件夹、聊天软件或回收站，删除后无法恢复。\n"
                     "确定要清理选中的 3 个文件吗?\n总计大小: 3.00 MB"));
        QCOMPARE(h.dialogs->shown[1].default_answer, Dialogs::Default::no);
    }

    // The stop button ends a clean before its next file: what was deleted
    // is reported, and the box says the clean was stopped.
    void stop_ends_a_clean_before_its_next_file() {
        FixtureTree tree;
        for (int i = 0; i < 4; ++i) tree.add("windows_temp", 0, QStringLiteral("f%1.tmp").arg(i), 100);
        Harness h(tree, true);
        Harness::press(h.app->btn_scan);
        h.workers.run_next();
        QVERIFY(h.wait_idle());
        QVERIFY(h.app->btn_stop->isHidden());
        Harness::press(h.app->btn_select_all);
        h.dialogs->answers = {true};
        Harness::press(h.app->btn_clean);
        QVERIFY(h.app->btn_stop->isVisible());
        QVERIFY(h.app->btn_stop->isEnabled());
        // Pressed while the second file is under way.
        const int reports_before = h.worker_reports;
        h.on_worker_report = [&](int n) {
            if (n == reports_before + 2) {
                Harness::press(h.app->btn_stop);
                QVERIFY(!h.app->btn_stop->isEnabled());
            }
        };
        *h.drive = kestrune::DriveSpace{1073741824, 2147483648 + 200};
        h.workers.run_next();
        QVERIFY(h.wait_idle());
        QCOMPARE(h.worker_reports, reports_before + 2);
        int left = 0;
        for (int i = 0; i < 4; ++i)
            left += QFileInfo::exists(tree.folder("windows_temp", 0) + QStringLiteral("/f%1.tmp").arg(i));
        QCOMPARE(left, 2);
        QCOMPARE(h.dialogs->shown.back().title, QStringLiteral("清理已停止"));
        QCOMPARE(h.dialogs->shown.back().text,
                 QStringLiteral("清理已停止!\n\n成功清理: 2 个文件\n释放空间: 200 B\n实际释放: 200 B"));
        QCOMPARE(h.app->progress_label->text(),
                 QStringLiteral("清理已停止! 释放 200 B, 剩余 2 个文件, 总计 200 B"));
        // The files it did not come to keep their marks.
        QCOMPARE(h.marks("windows_temp"), (QStringList{u"已删除"_s, u"已删除"_s, u"☑"_s, u"☑"_s}));
        QCOMPARE(h.app->progress_bar->value(), 50);
        QCOMPARE(h.app->label_space_freed->text(), QStringLiteral("释放空间: 200 B"));
        QVERIFY(h.app->btn_stop->isHidden());
        QVERIFY(h.app->btn_clean->isEnabled());
        QVERIFY(h.app->btn_scan->isEnabled());

        // The next clean runs to its end and reads as usual.
        h.on_worker_report = nullptr;
        h.dialogs->answers = {true};
        Harness::press(h.app->btn_clean);
        h.workers.run_next();
        QVERIFY(h.wait_idle());
        QCOMPARE(h.dialogs->shown.back().title, QStringLiteral("清理完成"));
        QVERIFY(h.dialogs->shown.back().text.startsWith(QStringLiteral("清理完成!\n\n成功清理: 2 个文件\n")));
    }

    void without_drive_figures_everything_reads_zero() {
        Scanned s(std::nullopt);
        Harness& h = *s.h;
        h.click_row("recycle_bin", 0);
        s.press_clean(true);
        QVERIFY(s.run_clean());
        QCOMPARE(h.app->label_space_freed->text(), QStringLiteral("释放空间: 0 B"));
        QCOMPARE(h.app->progress_label->text(),
                 QStringLiteral("清理完成! 释放 0 B, 剩余 2 个文件, 总计 30 B (100%)"));
        QVERIFY(h.dialogs->shown.back().text.endsWith(QStringLiteral("实际释放: 0 B")));
        QCOMPARE(h.app->label_disk_after->text(), QStringLiteral("清理后: 未清理"));
        QVERIFY(!h.app->disk_after);
    }

    // Deleted rows can no longer be checked, by a click, the category box or
    // select-all: a second clean finds nothing checked.
    void a_second_clean_of_deleted_rows_finds_nothing_checked() {
        Scanned s;
        Harness& h = *s.h;
        h.click_row("windows_temp", 0);
        s.press_clean(true);
        QVERIFY(s.run_clean());
        QCOMPARE(h.card("windows_temp").model->checked_count(), std::size_t(0));
        h.click_row("windows_temp", 0);
        QCOMPARE(h.marks("windows_temp"), QStringList{u"已删除"_s});
        Harness::press(h.card("windows_temp").checkbox);
        QVERIFY(!h.card("windows_temp").checkbox->isChecked());
        const QModelIndex mark = h.card("windows_temp").model->index(0, 0);
        QVERIFY(!(mark.flags() & Qt::ItemIsUserCheckable));
        QVERIFY(!mark.data(Qt::CheckStateRole).isValid());
        QVERIFY(h.card("windows_temp").model->index(0, 1).data(Qt::FontRole).value<QFont>().strikeOut());
        Harness::press(h.app->btn_clean);
        QCOMPARE(h.dialogs->shown.back().kind, QStringLiteral("warn"));
        QCOMPARE(h.dialogs->shown.back().text, QStringLiteral("请先选择要清理的文件!"));
        QCOMPARE(h.workers.count(), std::size_t(0));
        // Select-all takes what remains, and the category box turns on with
        // every live row checked.
        Harness::press(h.app->btn_select_all);
        QCOMPARE(h.marks("windows_temp"), QStringList{u"已删除"_s});
        QCOMPARE(h.marks("recycle_bin"), QStringList{u"☑"_s});
        s.press_clean(true);
        QVERIFY(h.dialogs->shown.back().text.endsWith(
            QStringLiteral("确定要清理选中的 2 个文件吗?\n总计大小: 50 B")));
    }

    // The age choice: a clean takes only the files not modified for that
    // long, keeps the newer ones checked and says how many it skipped; the
    // recycle bin goes whole. "全部" is the default.
    void the_age_choice_keeps_recent_files() {
        FixtureTree tree;
        const auto aged = [&](const std::string& key, const QString& name, int days) {
            QFile file(tree.add(key, 0, name, 10));
            if (!file.open(QIODevice::ReadWrite) ||
                !file.setFileTime(QDateTime::currentDateTime().addDays(-days),
                                  QFileDevice::FileModificationTime))
                qFatal("cannot date %s", qPrintable(name));
        };
        aged("windows_temp", QStringLiteral("old.tmp"), 10);
        aged("windows_temp", QStringLiteral("new.tmp"), 2);
        aged("recycle_bin", QStringLiteral("fresh"), 0);
        Harness h(tree, true);
        Harness::press(h.app->btn_scan);
        h.workers.run_next();
        QVERIFY(h.wait_idle());
        QCOMPARE(h.app->age_choice->currentText(), QStringLiteral("全部"));
        QStringList choices;
        for (int i = 0; i < h.app->age_choice->count(); ++i) choices << h.app->age_choice->itemText(i);
        QCOMPARE(choices,
                 (QStringList{u"全部"_s, u"1天"_s, u"7天"_s, u"30天"_s, u"90天"_s, u"180天"_s, u"1年"_s}));
        h.app->age_choice->setCurrentIndex(2);  // 7天
        Harness::press(h.app->btn_select_all);
        h.dialogs->answers = {true};
        Harness::press(h.app->btn_clean);
        QVERIFY(h.dialogs->shown.back().text.endsWith(
            QStringLiteral("确定要清理选中的 2 个文件吗?\n总计大小: 20 B\n(跳过 1 个较新的文件)")));
        h.workers.run_next();
        QVERIFY(h.wait_idle());
        QVERIFY(!QFileInfo::exists(tree.path("windows_temp", 0, QStringLiteral("old.tmp"))));
        QVERIFY(QFileInfo::exists(tree.path("windows_temp", 0, QStringLiteral("new.tmp"))));
        QVERIFY(!QFileInfo::exists(tree.path("recycle_bin", 0, QStringLiteral("fresh"))));
        QVERIFY(h.dialogs->shown.back().text.contains(QStringLiteral("成功清理: 2 个文件\n")));
        QVERIFY(h.dialogs->shown.back().text.endsWith(QStringLiteral("\n跳过 1 个较新的文件")));
        // The kept file stays checked; a second clean with the same choice
        // finds only recent files and says so.
        QCOMPARE(h.card("windows_temp").model->checked_count(), std::size_t(1));
        Harness::press(h.app->btn_clean);
        QCOMPARE(h.dialogs->shown.back().kind, QStringLiteral("warn"));
        QCOMPARE(h.dialogs->shown.back().text,
                 QStringLiteral("选中的 1 个文件都是最近 7天 内修改过的, 已全部跳过。"));
        QCOMPARE(h.workers.count(), std::size_t(0));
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
        ProgressLabelRecorder recorder(h.app->progress_label, *h.tasks);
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
        for (int i = 0; i < 3000; ++i)
            tree.add("recycle_bin", 0, QStringLiteral("d%1/f%2").arg(i % 7).arg(i), 1);
        Harness h(tree);
        QVERIFY(h.scan());
        Harness::press(h.app->btn_select_all);
        h.dialogs->answers.push_back(true);
        ProgressLabelRecorder recorder(h.app->progress_label, *h.tasks);
        Harness::press(h.app->btn_clean);
        QVERIFY(h.wait_idle());
        recorder.record();
        QCOMPARE(recorder.texts.last(), QStringLiteral("清理完成! 释放 0 B, 剩余 0 个文件, 总计 0 B (100%)"));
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
