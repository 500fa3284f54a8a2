// The space analysis window on a fixture folder: its three views and their
// figures, the row menu, the CSV export, the keyboard, a dark palette, and a
// close while the walk runs.
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "contrast.h"
#include "disk_cleaner_app.h"
#include "path_join.h"
#include "space_models.h"
#include "space_window.h"
#include "theme.h"

namespace {

// Checks the space window against folders written to disk with known sizes, so that totals, shares
// and row orders can be worked out by hand. Most tests build a Fixture, call open_window(), which
// starts the walk, and wait for running() to turn false, because the views are compared only after
// the walk has ended. They then read the models as text, or replace the window's function members,
// so that no file dialog or file manager opens. The window must go before the fixture whose folder
// it shows, so these tests delete it as their last step. The closing test builds a larger tree of
// its own, and the last test looks at the main window instead.
void write_file(const QString& path, qint64 size) {
    // Opening a QFile for writing does not create missing folders, so the parents are made first.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The size passes through int, so it must stay within int's range. QVERIFY returns only from
    // this helper: after a failure the caller carries on with its next statement.
    QVERIFY(file.write(QByteArray(static_cast<int>(size), 'x')) == size);
}

// A name to be quoted in CSV: a comma, and quotes where the system allows them.
#ifdef _WIN32
const QString odd_name = QStringLiteral("文档/旧/a,b c.docx");
// Windows forbids quotes in file names, so here only the comma calls for quoting. The size and the
// comma after it tie the match to this file's own row.
const QString odd_field = QStringLiteral("\"a,b c.docx\",300 B,");
#else
const QString odd_name = QStringLiteral("文档/旧/a,b \"c\".docx");
// Inside a quoted field a quote is written twice: a,b "c".docx becomes "a,b ""c"".docx".
const QString odd_field = QStringLiteral("\"a,b \"\"c\"\".docx\",300 B,");
#endif

// 视频 (9000 + 7000), 安装包 (5000 + 10), 文档 (1200, and 300 below), one file at the top.
struct Fixture {
    // Deletes the folder with its contents when the fixture is destroyed.
    QTemporaryDir dir;
    Fixture() {
        write_file(at(u"视频/海边.mp4"), 9000);
        // The suffix is in upper case on purpose: this file and the other video must end up in one
        // type row, 9000 + 7000 = 16000 bytes.
        write_file(at(u"视频/山.MP4"), 7000);
        write_file(at(u"安装包/setup.exe"), 5000);
        write_file(at(u"安装包/readme"), 10);
        write_file(at(u"文档/报告.docx"), 1200);
        // Lies one level deeper than the other files, so 文档 has a subfolder to expand and its
        // totals must include what lies below it.
        write_file(at(odd_name), 300);
        write_file(at(u"top.txt"), 1);
        // Empty as well, so it sorts last among the files, and without a suffix, like readme.
        write_file(at(u"=1+2"), 0);  // a spreadsheet would compute it
    }
    QString at(QStringView relative) const { return dir.filePath(relative.toString()); }
    std::string root() const { return QDir::toNativeSeparators(dir.path()).toStdString(); }
    // The form the window shows and copies: at() joins with '/', which is not the separator on
    // Windows.
    QString native(QStringView relative) const { return QDir::toNativeSeparators(at(relative)); }
};

// A round figure makes shares easy to check: the fixture's 22511 bytes are 22.5% of it.
constexpr std::uint64_t drive_used = 100000;

// Returns while the walk may still be running, so callers wait on running() before they read
// results. Without a parent the caller has to delete the window.
SpaceWindow* open_window(const Fixture& fixture, QWidget* parent = nullptr) {
    SpaceWindow::Setup setup{fixture.root(), QStringLiteral("C:"), [] {
                                 return std::optional(kestrune::DriveSpace{drive_used, 5000});
                             }};
    auto* window = new SpaceWindow(std::move(setup), parent);
    window->show();
    window->start();
    return window;
}

// Reads the display text, which is what the user sees, not the raw number behind it. Without a
// parent it reads a top-level row.
QString cell(QAbstractItemModel* model, int row, int column, const QModelIndex& parent = {}) {
    return model->index(row, column, parent).data().toString();
}

// By the WCAG formula this text stands at about 14 to 1 on the base colour and 12 to 1 on the
// window colour. A ratio below 4.5 in the test therefore points to a colour that was not taken
// from this palette.
QPalette dark_palette() {
    QPalette dark;
    const QColor window(0x2b, 0x2b, 0x2b), base(0x1e, 0x1e, 0x1e), text(0xee, 0xee, 0xee);
    for (const auto role :
         {QPalette::Window, QPalette::Button, QPalette::AlternateBase, QPalette::ToolTipBase})
        dark.setColor(role, window);
    dark.setColor(QPalette::Base, base);
    for (const auto role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText})
        dark.setColor(role, text);
    return dark;
}

}  // namespace

// Qt Test runs the private slots as tests, in the order of their declaration. A failed check
// returns from the slot at once.
class SpaceWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once before the first test, so the substitutes are in place before any
    // window measures or draws text.
    void initTestCase() { theme::register_font_substitutes(); }

    void shows_the_three_views_with_their_figures() {
        Fixture fixture;
        QPointer<SpaceWindow> window = open_window(fixture);
        QCOMPARE(window->windowTitle(), QStringLiteral("空间分析 - C:"));
        // Processes events while it waits; a plain sleep would keep the walk's posted results from
        // reaching the window.
        QTRY_VERIFY_WITH_TIMEOUT(!window->running(), 20000);
        QVERIFY(window->btn_stop->isHidden());
        QVERIFY(window->btn_export->isEnabled());
        QCOMPARE(window->progress_bar->value(), 100);
        // 9000 + 7000 + 5000 + 10 + 1200 + 300 + 1 + 0 = 22511 bytes, and 22511 / 1024 = 21.98.
        // The five folders are the root, its three subfolders and 旧; the empty file counts among
        // the eight.
        QVERIFY2(window->progress_label->text().startsWith(
                     QStringLiteral("分析完成: 共 21.98 KB, 8 个文件, 5 个文件夹")),
                 qPrintable(window->progress_label->text()));

        QCOMPARE(window->tabs->count(), 3);
        QCOMPARE(window->tabs->tabText(0), QStringLiteral("文件夹"));
        QCOMPARE(window->tabs->tabText(1), QStringLiteral("最大的文件"));
        QCOMPARE(window->tabs->tabText(2), QStringLiteral("文件类型"));

        // Folders: the root, then its subfolders the largest first, with
        // their share of the drive's used bytes.
        QAbstractItemModel* folders = window->folder_view->model();
        // Checks that indexes, parents and row counts agree, now and whenever the model signals a
        // change, and reports a breach as a test failure.
        QAbstractItemModelTester tester(folders, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(folders->rowCount(), 1);
        const QModelIndex root = folders->index(0, 0);
        QCOMPARE(cell(folders, 0, SpaceFolderModel::size_column), QStringLiteral("21.98 KB"));  // 22511 B
        QCOMPARE(cell(folders, 0, SpaceFolderModel::files_column), QStringLiteral("8"));
        QCOMPARE(cell(folders, 0, SpaceFolderModel::share_column), QStringLiteral("22.5%"));
        QVERIFY(window->folder_view->isExpanded(root));
        QCOMPARE(folders->rowCount(root), 3);
        const QStringList expected_names{QStringLiteral("视频"), QStringLiteral("安装包"),
                                         QStringLiteral("文档")};
        // 16000, 5010 and 1500 bytes divided by 1024. The last one is 1200 in 文档 itself plus 300
        // in its subfolder.
        const QStringList expected_sizes{QStringLiteral("15.62 KB"), QStringLiteral("4.89 KB"),
                                         QStringLiteral("1.46 KB")};
        // 文档 has one file of its own and one in 旧, so a count of 2 shows that subfolders are
        // included.
        const QStringList expected_files{QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2")};
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(cell(folders, row, SpaceFolderModel::name_column, root), expected_names[row]);
            QCOMPARE(cell(folders, row, SpaceFolderModel::size_column, root), expected_sizes[row]);
            QCOMPARE(cell(folders, row, SpaceFolderModel::files_column, root), expected_files[row]);
        }
        // A share of the drive's used bytes, not of the parent folder: 16000 / 100000 is 16.0%,
        // whereas 16000 / 22511 would be 71.1%.
        QCOMPARE(cell(folders, 0, SpaceFolderModel::share_column, root), QStringLiteral("16.0%"));
        const QModelIndex documents = folders->index(2, 0, root);
        QVERIFY(!window->folder_view->isExpanded(documents));
        // The model knows the subfolder although the view has the row closed.
        QCOMPARE(folders->rowCount(documents), 1);
        QCOMPARE(cell(folders, 0, SpaceFolderModel::size_column, documents), QStringLiteral("300 B"));

        // The largest files, with their folders and dates.
        QAbstractItemModel* files = window->file_view->model();
        QCOMPARE(files->rowCount(), 8);
        QCOMPARE(cell(files, 0, SpaceFileModel::name_column), QStringLiteral("海边.mp4"));
        QCOMPARE(cell(files, 0, SpaceFileModel::size_column), QStringLiteral("8.79 KB"));
        QCOMPARE(cell(files, 0, SpaceFileModel::folder_column), fixture.native(u"视频"));
        QCOMPARE(cell(files, 1, SpaceFileModel::name_column), QStringLiteral("山.MP4"));
        // By size the files run 9000, 7000, 5000, 1200, 300, 10, 1, 0, so the file of one byte is
        // in row 6.
        QCOMPARE(cell(files, 6, SpaceFileModel::name_column), QStringLiteral("top.txt"));
        QVERIFY(!cell(files, 0, SpaceFileModel::modified_column).isEmpty());

        // The types, the largest total first, suffixes in lower case.
        QAbstractItemModel* types = window->type_view->model();
        // Totals are .mp4 16000, .exe 5000, .docx 1500, no suffix 10 (readme and the empty file)
        // and .txt 1.
        QCOMPARE(types->rowCount(), 5);
        QCOMPARE(cell(types, 0, SpaceTypeModel::suffix_column), QStringLiteral(".mp4"));
        QCOMPARE(cell(types, 0, SpaceTypeModel::files_column), QStringLiteral("2"));
        QCOMPARE(cell(types, 0, SpaceTypeModel::size_column), QStringLiteral("15.62 KB"));
        QCOMPARE(cell(types, 1, SpaceTypeModel::suffix_column), QStringLiteral(".exe"));
        QCOMPARE(cell(types, 2, SpaceTypeModel::suffix_column), QStringLiteral(".docx"));
        QCOMPARE(cell(types, 2, SpaceTypeModel::files_column), QStringLiteral("2"));
        QCOMPARE(cell(types, 3, SpaceTypeModel::suffix_column), QStringLiteral("(无后缀)"));

        // Every heading and figure fits its column, at any scale.
        window->resize(1000, 700);
        // Lets the resize reach the views before their columns are measured.
        QTest::qWait(50);
        for (QTreeView* view : {window->folder_view, window->file_view, window->type_view}) {
            const QFontMetrics metrics(view->font());
            // Starts at 1: the first column is left out of the width check.
            for (int c = 1; c < view->model()->columnCount(); ++c) {
                const QString heading = view->model()->headerData(c, Qt::Horizontal).toString();
                QVERIFY2(view->header()->sectionSize(c) >= metrics.horizontalAdvance(heading),
                         qPrintable(view->accessibleName() + QLatin1Char(' ') + heading));
                const QModelIndex first = view->model()->index(0, c);
                // The exemption goes by column number: in the folder and type views the column
                // with share_column's number has only its heading measured, while the file view's
                // column of that number is measured in full.
                if (c != SpaceFolderModel::share_column || view == window->file_view) {
                    QVERIFY2(
                        view->header()->sectionSize(c) >= metrics.horizontalAdvance(first.data().toString()),
                        qPrintable(first.data().toString()));
                }
            }
        }
        // A picture to look at, when asked for.
        const QString shots = qEnvironmentVariable("KESTRUNE_SPACE_SHOTS");
        // The variable names the target folder, which must exist, since saving does not create it.
        // The second tab at a scale of 1.5 is saved as space-1-scale1.5.png.
        if (!shots.isEmpty()) {
            for (int tab = 0; tab < 3; ++tab) {
                window->tabs->setCurrentIndex(tab);
                QTest::qWait(20);
                window->grab().save(QStringLiteral("%1/space-%2-scale%3.png")
                                        .arg(shots)
                                        .arg(tab)
                                        .arg(window->devicePixelRatio()));
            }
        }
        delete window;
    }

    void the_row_menu_opens_the_folder_and_copies_the_path() {
        Fixture fixture;
        QPointer<SpaceWindow> window = open_window(fixture);
        QTRY_VERIFY_WITH_TIMEOUT(!window->running(), 20000);
        QStringList shown;
        // Records the path instead of opening a file manager. The lambda refers to a local, so it
        // must not be called after this test returns.
        window->show_in_folder = [&](const QString& path) { shown << path; };
        // Builds the menu without showing it and triggers the action by its text. The checks
        // inside return only from the lambda, so the test goes on after a failure here.
        const auto act = [&](QTreeView* view, const QModelIndex& index, const QString& name) {
            const std::unique_ptr<QMenu> menu = window->row_menu(view, index);
            QVERIFY(menu);
            QStringList names;
            for (QAction* action : menu->actions()) names << action->text();
            QCOMPARE(names, (QStringList{QStringLiteral("打开所在文件夹"), QStringLiteral("复制路径")}));
            for (QAction* action : menu->actions())
                if (action->text() == name) action->trigger();
        };
        act(window->file_view, window->file_view->model()->index(0, 0), QStringLiteral("复制路径"));
        QCOMPARE(QApplication::clipboard()->text(), fixture.native(u"视频/海边.mp4"));
        // Row 2 is setup.exe, the third largest file. For a file the window passes on the file's
        // own path, for a folder row the folder's path, as the list below expects.
        act(window->file_view, window->file_view->model()->index(2, 0), QStringLiteral("打开所在文件夹"));
        const QModelIndex root = window->folder_view->model()->index(0, 0);
        act(window->folder_view, window->folder_view->model()->index(1, 0, root),
            QStringLiteral("打开所在文件夹"));
        QCOMPARE(shown, (QStringList{fixture.native(u"安装包/setup.exe"), fixture.native(u"安装包")}));
        // A type row stands for files from several folders and has no single path, so it gets no
        // menu.
        QVERIFY(!window->row_menu(window->type_view, window->type_view->model()->index(0, 0)));
        delete window;
    }

    void exports_the_view_shown_as_csv_with_a_byte_order_mark() {
        Fixture fixture;
        QPointer<SpaceWindow> window = open_window(fixture);
        QTRY_VERIFY_WITH_TIMEOUT(!window->running(), 20000);
        QTemporaryDir out;
        const QString csv = out.filePath(QStringLiteral("files.csv"));
        // Stands in for the file dialog, which would otherwise wait for a user.
        window->ask_csv_file = [&] { return csv; };
        // The export writes the view of the current tab, so the tab is chosen before the click.
        window->tabs->setCurrentIndex(1);
        QTest::mouseClick(window->btn_export, Qt::LeftButton);
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QStringList lines =
            QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // The heading and eight files. The text after the final line break is empty and is
        // skipped.
        QCOMPARE(lines.size(), 9);
        QCOMPARE(lines[0], QStringLiteral("文件名,大小,所在文件夹,修改日期"));
        QVERIFY2(lines[1].startsWith(QStringLiteral("海边.mp4,8.79 KB,") + fixture.native(u"视频") +
                                     QLatin1Char(',')),
                 qPrintable(lines[1]));
        // A name with a comma and quotes is one quoted field.
        QVERIFY(lines.filter(odd_field).size() == 1);
        // The apostrophe in front makes a spreadsheet take the name as text, not as a formula. The
        // empty file is the smallest, hence the last line.
        QVERIFY2(lines.last().startsWith(QStringLiteral("'=1+2,0 B,")), qPrintable(lines.last()));

        // The folder view as shown: the open folders' rows only, with whole paths.
        window->tabs->setCurrentIndex(0);
        QVERIFY(window->export_csv(csv));
        // The file is still open and read to its end, so reading starts over. This counts on the
        // export rewriting the same file: with a new file put in its place, this handle could
        // still show the old content.
        QVERIFY(file.seek(0));
        const QStringList folder_lines =
            QString::fromUtf8(file.readAll().mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(folder_lines.size(), 5);  // heading, root, its three subfolders
        QCOMPARE(folder_lines[0], QStringLiteral("路径,大小,占比,文件数"));
        QCOMPARE(folder_lines[2], fixture.native(u"视频") + QStringLiteral(",15.62 KB,16.0%,2"));
        delete window;
    }

    // The views are reached with Tab and read by name; the menu key opens a
    // row's menu on the current row.
    void keyboard_and_screen_reader() {
        Fixture fixture;
        QPointer<SpaceWindow> window = open_window(fixture);
        QTRY_VERIFY_WITH_TIMEOUT(!window->running(), 20000);
        QCOMPARE(window->folder_view->accessibleName(), QStringLiteral("文件夹"));
        QCOMPARE(window->file_view->accessibleName(), QStringLiteral("最大的文件"));
        QCOMPARE(window->type_view->accessibleName(), QStringLiteral("文件类型"));
        QCOMPARE(window->btn_export->accessibleName(), QStringLiteral("导出 CSV"));
        QCOMPARE(window->btn_stop->accessibleName(), QStringLiteral("停止"));
        // A screen reader on the bar thus reads the same text as the label shows.
        QCOMPARE(window->progress_bar->accessibleName(), window->progress_label->text());
        window->activateWindow();
        window->folder_view->setFocus();
        // Focus arrives only once the system has activated the window, so it is waited for.
        QTRY_VERIFY(window->folder_view->hasFocus());
        // Down to the third subfolder, Right opens it.
        for (int i = 0; i < 3; ++i) QTest::keyClick(window->folder_view, Qt::Key_Down);
        // From the root, three steps down pass 视频 and 安装包 and stop at 文档, the one subfolder that
        // has something to expand.
        const QModelIndex current = window->folder_view->currentIndex();
        QCOMPARE(current.data().toString(), QStringLiteral("文档"));
        QVERIFY(!window->folder_view->isExpanded(current));
        QTest::keyClick(window->folder_view, Qt::Key_Right);
        QVERIFY(window->folder_view->isExpanded(current));
        bool menu_shown = false;
        // Armed before the event is sent: if the menu runs its own event loop, the send does not
        // return until the menu closes, and only a timer can act in between.
        QTimer::singleShot(200, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                menu_shown = menu->actions().size() == 2;
                menu->close();
            }
        });
        // As the window turns the menu key into an event: at the current row.
        const QPoint at = window->folder_view->visualRect(current).center();
        // The event carries the position twice, in the viewport's coordinates and on the screen,
        // and names the keyboard as its cause.
        QContextMenuEvent key_menu(QContextMenuEvent::Keyboard, at,
                                   window->folder_view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(window->folder_view->viewport(), &key_menu);
        QTRY_VERIFY(menu_shown);
        delete window;
    }

    void text_stays_readable_under_a_dark_palette() {
        // The palette belongs to the whole application, so it is put back for the tests that
        // follow. The inner block destroys the window and fixture before that.
        const QPalette before = QApplication::palette();
        QApplication::setPalette(dark_palette());
        {
            Fixture fixture;
            QPointer<SpaceWindow> window = open_window(fixture);
            QTRY_VERIFY_WITH_TIMEOUT(!window->running(), 20000);
            window->resize(1000, 700);
            QTest::qWait(50);
            // A selected or current row is drawn in highlight colours, which would be measured
            // instead of the ordinary text.
            window->folder_view->clearSelection();
            window->folder_view->setCurrentIndex({});
            const QModelIndex root = window->folder_model->index(0, 0);
            for (int column : {int(SpaceFolderModel::name_column), int(SpaceFolderModel::size_column),
                               int(SpaceFolderModel::share_column)}) {
                const QRect rect =
                    window->folder_view->visualRect(window->folder_model->index(0, column, root));
                const QImage image = window->folder_view->viewport()->grab(rect).toImage().convertToFormat(
                    QImage::Format_RGB32);
                // Measured on the drawn pixels, so colours set by a style sheet or by painting
                // code count too. 4.5 to 1 is the WCAG AA minimum for normal text.
                const double c = text_contrast(image);
                QVERIFY2(c >= 4.5, qPrintable(QStringLiteral("column %1: %2").arg(column).arg(c)));
            }
            const QImage label =
                window->progress_label->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QVERIFY2(text_contrast(label) >= 4.5, "progress text");
            delete window;
        }
        QApplication::setPalette(before);
    }

    // Closed while it walks: the walk is stopped and what it still posts is
    // dropped (the sanitizer runs catch a post into the destroyed window).
    void closing_during_the_walk_is_safe() {
        QTemporaryDir dir;
        // 300 folders with 4 subfolders of one file each make 1200 files, enough work for the walk
        // to be caught midway.
        for (int i = 0; i < 300; ++i)
            for (int k = 0; k < 4; ++k)
                write_file(dir.filePath(QStringLiteral("d%1/s%2/f.bin").arg(i).arg(k)), 10);
        // The rounds wait 0 to 4 ms before closing, so that the close falls at different points of
        // the walk.
        for (int round = 0; round < 5; ++round) {
            SpaceWindow::Setup setup{
                QDir::toNativeSeparators(dir.path()).toStdString(), QStringLiteral("C:"), {}};
            QPointer<SpaceWindow> window = new SpaceWindow(std::move(setup), nullptr);
            window->show();
            window->start();
            // Checked without processing events in between: start() must mark the walk as running
            // before it returns.
            QVERIFY(window->running());
            QTest::qWait(round);
            window->close();  // deletes it
            // Closing may leave the deletion to the event loop, so the pointer is polled; QPointer
            // turns null once the window is gone.
            QTRY_VERIFY(window.isNull());
            // Gives late posts time to arrive after the window is destroyed, while the test is
            // still running.
            QTest::qWait(50);
        }
        // Stopped with ⏹ 停止: the views hold what was counted until then.
        SpaceWindow::Setup setup{
            QDir::toNativeSeparators(dir.path()).toStdString(), QStringLiteral("C:"), {}};
        QPointer<SpaceWindow> window = new SpaceWindow(std::move(setup), nullptr);
        window->show();
        window->start();
        QVERIFY(window->btn_stop->isVisible());
        QTest::mouseClick(window->btn_stop, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!window->running(), 20000);
        QVERIFY(window->tree);
        // The walk may finish before the stop takes effect, so a complete result also passes:
        // folder 0 is the root, and its count covers all 1200 files below it.
        QVERIFY(window->tree->stopped || window->tree->folders[0].files == 1200);
        if (window->tree->stopped)
            QVERIFY(window->progress_label->text().startsWith(QStringLiteral("已停止: 已统计 ")));
        delete window;
    }

    // "📊 空间分析" comes right after "ℹ️ 关于" in the main window's button row.
    void the_main_window_has_its_button_after_about() {
        // Declared before the application object, so it is destroyed after it.
        QWidget root;
        AppServices services;
        services.catalogue = [] { return std::vector<kestrune::Category>{}; };
        DiskCleanerApp app(&root, services);
        root.show();
        QVERIFY(app.btn_space);
        QCOMPARE(app.btn_space->text(), QStringLiteral("📊 空间分析"));
        QCOMPARE(app.btn_space->accessibleName(), QStringLiteral("空间分析"));
        // Positions are relative to the parent, so the comparison of x below means something only
        // if both buttons share one.
        QCOMPARE(app.btn_space->parentWidget(), app.btn_about->parentWidget());
        QVERIFY(app.btn_space->x() > app.btn_about->x() + app.btn_about->width());
        QCOMPARE(app.btn_space->styleSheet(), app.btn_about->styleSheet());
        QVERIFY(app.btn_space->isEnabled());
    }
};

// Creates the QApplication that widgets need. The class is declared in a .cpp file, so its
// generated moc code is included below.
QTEST_MAIN(SpaceWindowTest)
#include "space_window_test.moc"
