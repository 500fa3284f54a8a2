/*
 * Checks how files get marked for cleaning after a scan, and that rows, category boxes, the
 * running total and get_selected_files() agree. Most tests start from Scanned, a finished scan of
 * six small files, then click rows or press boxes and buttons and read the marks back from the
 * card's FileListModel. The marks belong to the files and are separate from the tree view's own
 * highlighting. Later tests cover the repainting of a long list, recycle bin items with their
 * records, and the model's sorting and shared data.
 */
#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include "file_list_model.h"
#include "ui_harness.h"

using namespace Qt::StringLiterals;

namespace {

// Three categories with files: temp (3), browser (2), recycle bin (1).
struct Scanned {
    // Members are destroyed in reverse order, so the harness goes before the tree it was built on.
    FixtureTree tree;
    std::unique_ptr<Harness> h;
    Scanned() {
        tree.add("windows_temp", 0, "a.tmp", 1);
        tree.add("windows_temp", 1, "b.log", 2);
        tree.add("windows_temp", 1, "c.old", 3);
        tree.add("browser_cache", 0, "x", 10);
        tree.add("browser_cache", 3, "y", 20);
        tree.add("recycle_bin", 0, "z", 100);
        // Built here rather than as a plain member, because the files have to exist before the
        // harness is made and scans them.
        h = std::make_unique<Harness>(tree);
        // A failed QVERIFY would merely return from the constructor and let the test go on with a
        // half-made fixture; qFatal ends the run.
        if (!h->scan()) qFatal("scan did not complete");
    }
    QStringList selected_names() const {
        const kestrune::FileList files = h->app->get_selected_files();
        QStringList names;
        for (std::size_t i = 0; i < files.size(); ++i)
            names << QString::fromStdString(std::string(files.name(i)));
        return names;
    }
};

}  // namespace

class SelectionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void a_press_toggles_the_row_mark_and_tint() {
        Scanned s;
        Harness& h = *s.h;
        FileListModel& model = *h.card("windows_temp").model;
        QCOMPARE(h.marks("windows_temp"), (QStringList{u"☐"_s, u"☐"_s, u"☐"_s}));
        QVERIFY(!model.index(0, 0).data(Qt::BackgroundRole).isValid());  // the list's own white
        h.click_row("windows_temp", 1);
        QCOMPARE(h.marks("windows_temp"), (QStringList{u"☐"_s, u"☑"_s, u"☐"_s}));
        QCOMPARE(model.index(1, 2).data(Qt::BackgroundRole).value<QBrush>().color(), QColor("#e8f5e9"));
        h.click_row("windows_temp", 1);
        QCOMPARE(h.marks("windows_temp"), (QStringList{u"☐"_s, u"☐"_s, u"☐"_s}));
        // A row that was never marked has no background of its own, a marked one has the green
        // tint, and one that was unmarked again has an explicit white. The two white states look
        // alike but differ in isValid().
        QCOMPARE(model.index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor("#ffffff"));
        QVERIFY(!model.index(0, 0).data(Qt::BackgroundRole).isValid());
    }

    void each_press_of_a_double_click_toggles() {
        Scanned s;
        Harness& h = *s.h;
        h.click_row("windows_temp", 0);
        CategoryCard& card = h.card("windows_temp");
        // The double click toggles row 2 on and off again, so it ends unmarked, while row 0 keeps
        // the mark from the single click before.
        const QPoint at = card.tree->visualRect(card.model->index(2, 1)).center();
        QTest::mouseDClick(card.tree->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(h.marks("windows_temp"), (QStringList{u"☑"_s, u"☐"_s, u"☐"_s}));
    }

    void the_heading_and_the_space_below_the_rows_change_nothing() {
        Scanned s;
        Harness& h = *s.h;
        h.click_row("windows_temp", 0);
        CategoryCard& card = h.card("windows_temp");
        QTest::mouseClick(card.tree->header()->viewport(), Qt::LeftButton, {}, QPoint(60, 5));
        const QRect last = card.tree->visualRect(card.model->index(2, 0));
        // 30 pixels under the last row there is no index, so this click has no row to toggle. The
        // mark on row 0 is there to show that neither click clears anything.
        QTest::mouseClick(card.tree->viewport(), Qt::LeftButton, {}, QPoint(100, last.bottom() + 30));
        QCOMPARE(h.marks("windows_temp"), (QStringList{u"☑"_s, u"☐"_s, u"☐"_s}));
        QVERIFY(!card.checkbox->isChecked());
    }

    void the_lists_own_highlighting_is_independent_of_the_marks() {
        Scanned s;
        Harness& h = *s.h;
        CategoryCard& card = h.card("windows_temp");
        h.click_row("windows_temp", 0);
        h.click_row("windows_temp", 2, Qt::ControlModifier);
        // A click both highlights and marks its row; with Ctrl held the view extends its
        // highlighting, so rows 0 and 2 have both. Deselecting then works on the marks and leaves
        // the two highlighted rows alone.
        QCOMPARE(card.tree->selectionModel()->selectedRows().size(), 2);
        QCOMPARE(h.marks("windows_temp"), (QStringList{u"☑"_s, u"☐"_s, u"☑"_s}));
        h.app->deselect_all();
        QCOMPARE(card.tree->selectionModel()->selectedRows().size(), 2);
    }

    void the_box_follows_the_rows_only_at_all_or_none() {
        Scanned s;
        Harness& h = *s.h;
        QCheckBox* box = h.card("windows_temp").checkbox;
        // The box changes only when the marks reach all or none, and otherwise keeps its last
        // state. With three rows: two marked leaves it off, three turns it on, going down to two
        // and then one leaves it on, and zero turns it off. What is selected must therefore be
        // read from the rows, not from the box.
        h.click_row("windows_temp", 0);
        h.click_row("windows_temp", 1);
        QVERIFY(!box->isChecked());
        h.click_row("windows_temp", 2);
        QVERIFY(box->isChecked());
        // One row unchecked: the box stays on, and that file is not selected.
        h.click_row("windows_temp", 1);
        QVERIFY(box->isChecked());
        QCOMPARE(s.selected_names(), (QStringList{u"a.tmp"_s, u"c.old"_s}));
        h.click_row("windows_temp", 0);
        QVERIFY(box->isChecked());
        h.click_row("windows_temp", 2);
        QVERIFY(!box->isChecked());
        QVERIFY(s.selected_names().isEmpty());
    }

    void the_box_checks_every_row_whether_the_list_is_open_or_not() {
        Scanned s;
        Harness& h = *s.h;
        CategoryCard& card = h.card("browser_cache");
        QVERIFY(card.files_frame->isHidden());
        // The list is still closed here, so the marks must be set in the model without the rows
        // ever having been shown.
        Harness::press(card.checkbox);
        QVERIFY(card.checkbox->isChecked());
        QCOMPARE(h.marks("browser_cache"), (QStringList{u"☑"_s, u"☑"_s}));
        QCOMPARE(s.selected_names(), (QStringList{u"x"_s, u"y"_s}));
        Harness::press(card.toggle_btn);
        Harness::press(card.checkbox);
        QCOMPARE(h.marks("browser_cache"), (QStringList{u"☐"_s, u"☐"_s}));
        QCOMPARE(card.model->index(0, 1).data(Qt::BackgroundRole).value<QBrush>().color(), QColor("#ffffff"));
        QVERIFY(s.selected_names().isEmpty());
    }

    void setting_the_box_from_code_selects_nothing() {
        Scanned s;
        Harness& h = *s.h;
        // setChecked() does not emit clicked(), so the rows stay as they are. That allows the box
        // to follow the rows without marking them a second time.
        h.card("recycle_bin").checkbox->setChecked(true);
        QVERIFY(s.selected_names().isEmpty());
        QCOMPARE(h.marks("recycle_bin"), QStringList{u"☐"_s});
    }

    void select_all_and_deselect_cover_every_category() {
        Scanned s;
        Harness& h = *s.h;
        Harness::press(h.app->btn_select_all);
        QCOMPARE(s.selected_names(),
                 (QStringList{u"a.tmp"_s, u"b.log"_s, u"c.old"_s, u"x"_s, u"y"_s, u"z"_s}));
        // A failed QVERIFY returns from the callback alone, so the remaining cards are still
        // visited.
        h.app->category_cards.for_each([](const std::string&, CategoryCard& card) {
            QVERIFY(card.checkbox->isChecked());  // empty categories too
        });
        Harness::press(h.app->btn_deselect_all);
        QVERIFY(s.selected_names().isEmpty());
        h.app->category_cards.for_each(
            [](const std::string&, CategoryCard& card) { QVERIFY(!card.checkbox->isChecked()); });
    }

    // The running total follows every way of changing a mark: a row, the
    // category box, select-all, the highlighted rows, deselect; and says how
    // much of it may be the user's own files.
    void the_running_total_follows_every_mark() {
        FixtureTree tree;
        tree.add("windows_temp", 0, "a.tmp", 1);
        tree.add("windows_temp", 1, "b.log", 2);
        tree.add("other_software", 0, "film.mkv", 1024);  // downloads: the user's own
        // A subcategory of the same card that holds only programs' files.
        std::size_t tool = 0;
        while (tree.category("other_software").subcategories[tool].user_files) ++tool;
        // tool is the first subcategory without user_files, so pkg.whl raises the total but not
        // the personal part in brackets.
        tree.add("other_software", tool, "pkg.whl", 4096);
        tree.add("recycle_bin", 0, "z", 100);
        Harness h(tree, true);
        QVERIFY(h.app->label_selection->isHidden());
        Harness::press(h.app->btn_scan);
        h.workers.run_next();
        QVERIFY(h.wait_idle());
        QLabel* total = h.app->label_selection;
        QVERIFY(total->isVisible());
        QCOMPARE(total->text(), QStringLiteral("已选择 0 个文件, 0 B"));
        h.click_row("windows_temp", 1);
        QCOMPARE(total->text(), QStringLiteral("已选择 1 个文件, 2 B"));
        h.click_row("other_software", 0);
        // 2 + 1024 = 1026 bytes, shown as 1.00 KB, of which film.mkv is the personal part. The box
        // then adds pkg.whl: 1026 + 4096 = 5122 bytes, or 5.00 KB.
        QCOMPARE(total->text(), QStringLiteral("已选择 2 个文件, 1.00 KB (其中个人文件 1 个, 1.00 KB)"));
        Harness::press(h.card("other_software").checkbox);
        QCOMPARE(total->text(), QStringLiteral("已选择 3 个文件, 5.00 KB (其中个人文件 1 个, 1.00 KB)"));
        Harness::press(h.app->btn_select_all);
        // All five files come to 5223 bytes, 5.10 KB. The recycle bin counts as personal, so that
        // part becomes 1024 + 100 = 1124 bytes, 1.10 KB; unmarking z takes it out of both figures.
        QCOMPARE(total->text(), QStringLiteral("已选择 5 个文件, 5.10 KB (其中个人文件 2 个, 1.10 KB)"));
        h.click_row("recycle_bin", 0);
        QCOMPARE(total->text(), QStringLiteral("已选择 4 个文件, 5.00 KB (其中个人文件 1 个, 1.00 KB)"));
        // Unchecking the highlighted rows from the menu's own handler.
        CategoryCard& other = h.card("other_software");
        // Row 0 is film.mkv, the file from the first subcategory. Unmarking it leaves 1 + 2 + 4096
        // = 4099 bytes, and the brackets disappear because no personal file is left.
        other.tree->selectionModel()->select(other.model->index(0, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
        h.app->check_highlighted("other_software", false);
        QCOMPARE(total->text(), QStringLiteral("已选择 3 个文件, 4.00 KB"));
        Harness::press(h.app->btn_deselect_all);
        QCOMPARE(total->text(), QStringLiteral("已选择 0 个文件, 0 B"));
        // A clean takes its deleted files out of the total.
        h.click_row("windows_temp", 0);
        h.click_row("windows_temp", 1);
        // The answer has to be queued before the press, because the clean asks for confirmation
        // through the dialogs object.
        h.dialogs->answers = {true};
        Harness::press(h.app->btn_clean);
        h.workers.run_next();
        QVERIFY(h.wait_idle());
        QCOMPARE(total->text(), QStringLiteral("已选择 0 个文件, 0 B"));
        Harness::press(h.app->btn_refresh);
        QVERIFY(total->isHidden());
    }

    // The subcategories that may hold the user's own files say so, on every
    // card, and only they.
    void user_file_subcategories_are_marked_on_their_card() {
        FixtureTree tree;
        tree.add("other_software", 0, "film.mkv", 1024);
        Harness h(tree);
        QVERIFY(h.scan());
        int marked = 0;
        for (const kestrune::Category& category : tree.catalogue()) {
            const QString text = h.card(category.key).stats_label->text();
            for (const kestrune::Subcategory& sub : category.subcategories) {
                const QString name = QString::fromStdString(sub.name);
                const QString piece =
                    name + (sub.user_files ? QStringLiteral(" (个人文件): ") : QStringLiteral(": "));
                // An empty subcategory must be listed as well, so the loop can ask for the name of
                // each one. The piece includes the colon, so a marked subcategory does not match
                // the unmarked form or the other way round.
                QVERIFY2(text.contains(piece), qPrintable(text + QStringLiteral(" lacks ") + piece));
                marked += sub.user_files;
            }
        }
        // Keeps the loop from passing when the catalogue marks nothing; user_files adds 1 for a
        // marked subcategory and 0 otherwise.
        QVERIFY(marked >= 2);  // downloads and the recycle bin at least
        QVERIFY(
            h.card("other_software").stats_label->text().contains(QStringLiteral(" (个人文件): 1.00 KB")));
        QVERIFY(!h.card("windows_temp").stats_label->text().contains(QStringLiteral("个人文件")));
    }

    // A whole category changes in one notification; a long open list then
    // repaints the rows in view, with their new marks and tint.
    void checking_a_long_open_list_repaints_the_rows_in_view() {
        FixtureTree tree;
        // Far more rows than the view can show, so row 250 has to be scrolled to and lies well
        // away from both ends. The numbers are padded to three digits, as in f007.
        for (int i = 0; i < 500; ++i)
            tree.add("social_apps", 0, QStringLiteral("f%1").arg(i, 3, 10, QChar(u'0')), 1);
        Harness h(tree);
        QVERIFY(h.scan());
        CategoryCard& card = h.card("social_apps");
        Harness::press(card.toggle_btn);
        card.tree->scrollTo(card.model->index(250, 0));
        // The list's middle in the window, however the card area and the
        // page (which scrolls where the window is shorter than its content)
        // are laid out by then.
        const auto middle_in_window = [&] {
            QApplication::processEvents();
            h.app->canvas->ensureWidgetVisible(card.tree);
            QWidget* viewport = card.tree->viewport();
            // ensureVisible() takes coordinates of the scrolled content, so the centre is mapped
            // to the page's inner widget and not to the window.
            const QPoint centre = viewport->mapTo(h.app->page->widget(), viewport->rect().center());
            h.app->page->ensureVisible(centre.x(), centre.y());
            return h.root->rect().contains(viewport->mapTo(h.root.get(), viewport->rect().center()));
        };
        QTRY_VERIFY(middle_in_window());
        // What the window shows (its backing store), not a fresh rendering:
        // a blank spot of the size column (its text keeps to the right).
        const auto tint_at_middle = [&] {
            // Scrolls again before each reading, since a layout change between two tries may have
            // moved the list.
            middle_in_window();
            QWidget* viewport = card.tree->viewport();
            const QPoint spot(card.tree->header()->sectionViewportPosition(3) + 4,
                              viewport->rect().center().y());
            const QPoint at = viewport->mapTo(h.root.get(), spot);
            // Reads one pixel of what is on screen. Rendering the widget afresh would paint the
            // current marks and so hide a missing repaint.
            const QImage shot = h.root->screen()->grabWindow(h.root->winId(), at.x(), at.y(), 1, 1).toImage();
            return QColor(shot.pixel(0, 0));
        };
        QTRY_COMPARE(tint_at_middle(), QColor("#ffffff"));
        Harness::press(h.app->btn_select_all);
        QTRY_COMPARE(tint_at_middle(), QColor("#e8f5e9"));
        Harness::press(h.app->btn_deselect_all);
        QTRY_COMPARE(tint_at_middle(), QColor("#ffffff"));
        const QModelIndex middle = card.tree->indexAt(card.tree->viewport()->rect().center());
        QCOMPARE(middle.siblingAtColumn(0).data().toString(), QStringLiteral("☐"));
    }

    void selected_files_come_in_catalogue_then_row_order() {
        Scanned s;
        Harness& h = *s.h;
        // The clicks run against the expected order, so a list kept in click order would fail. The
        // result goes by category, then by row: index 2 is y from browser_cache and index 3 is z
        // with its 100 bytes.
        h.click_row("recycle_bin", 0);
        h.click_row("browser_cache", 1);
        h.click_row("windows_temp", 2);
        h.click_row("windows_temp", 0);
        QCOMPARE(s.selected_names(), (QStringList{u"a.tmp"_s, u"c.old"_s, u"y"_s, u"z"_s}));
        const kestrune::FileList files = h.app->get_selected_files();
        QCOMPARE(QString::fromStdString(files.path(2)), s.tree.path("browser_cache", 3, QStringLiteral("y")));
        QCOMPARE(files.file_size(3), std::uint64_t(100));
    }

    void a_trashed_item_and_its_record_are_checked_together() {
        FixtureTree tree;
        // A trashed file ("a") and a trashed folder ("proj", holding y and
        // sub/x), each with its record, as each system lays them out.
#ifdef Q_OS_WIN
        tree.set_folders("recycle_bin", 0, {u"Bin"_s});
        const QString a = QStringLiteral("$RAB12CD.txt"), a_record = QStringLiteral("$IAB12CD.txt"),
                      proj_record = QStringLiteral("$IXY34ZW");
        const char* const relatives[] = {"Bin/S-1-5-21-1/$RAB12CD.txt", "Bin/S-1-5-21-1/$RXY34ZW/y",
                                         "Bin/S-1-5-21-1/$RXY34ZW/sub/x", "Bin/S-1-5-21-1/$IAB12CD.txt",
                                         "Bin/S-1-5-21-1/$IXY34ZW"};
#else
        // In the freedesktop layout the content lies in files and the record in info, under the
        // item's name plus .trashinfo.
        tree.set_folders("recycle_bin", 0, {u"Trash/files"_s, u"Trash/info"_s});
        const QString a = QStringLiteral("a.txt"), a_record = QStringLiteral("a.txt.trashinfo"),
                      proj_record = QStringLiteral("proj.trashinfo");
        const char* const relatives[] = {"Trash/files/a.txt", "Trash/files/proj/y", "Trash/files/proj/sub/x",
                                         "Trash/info/a.txt.trashinfo", "Trash/info/proj.trashinfo"};
#endif
        for (const char* relative : relatives) {
            const QString path = tree.root() + QLatin1Char('/') + QLatin1String(relative);
            // Opening a file for writing creates the file but not its folders, so the path has to
            // be made first. The files stay empty.
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        Harness h(tree);
        QVERIFY(h.scan());
        FileListModel& model = *h.card("recycle_bin").model;
        // What a clean would delete: the records too, which are no rows.
        const auto checked_names = [&] {
            QStringList names;
            const kestrune::FileList files = h.app->get_selected_files();
            for (std::size_t i = 0; i < files.size(); ++i)
                names << QString::fromStdString(std::string(files.name(i)));
            names.sort();
            return names;
        };
        // Finds the row by name because the sort further down changes row numbers.
        const auto click = [&](const QString& name) {
            for (int row = 0; row < model.rowCount(); ++row)
                if (model.index(row, FileListModel::name_column).data().toString() == name)
                    h.click_row("recycle_bin", row);
        };
        const auto sorted = [](QStringList names) {
            names.sort();
            return names;
        };
        // The records go with their items, and are not rows of their own.
        QCOMPARE(model.rowCount(), 3);
        for (int row = 0; row < model.rowCount(); ++row) {
            const QString name = model.index(row, FileListModel::name_column).data().toString();
            QVERIFY(name != a_record && name != proj_record);
        }
        // The trashed folder counts as one item: marking x also marks y, which lies at another
        // depth, and the record of proj.
        click(QStringLiteral("x"));  // a file deep in a trashed folder
        QCOMPARE(checked_names(), sorted({proj_record, u"x"_s, u"y"_s}));
        click(a);  // a trashed file
        QCOMPARE(checked_names(), sorted({a, a_record, proj_record, u"x"_s, u"y"_s}));
        // The three rows are all marked, which turns the box on. Clicking y afterwards unmarks the
        // whole folder and leaves a with its record.
        QVERIFY(h.card("recycle_bin").checkbox->isChecked());
        click(QStringLiteral("y"));
        QCOMPARE(checked_names(), sorted({a, a_record}));

        // Sorted, rows shown and files listed differ: the partners are still
        // those of the clicked file.
        model.sort_rows(kestrune::SortKey::name, true);
        click(QStringLiteral("y"));
        QCOMPARE(checked_names(), sorted({a, a_record, proj_record, u"x"_s, u"y"_s}));

        // Checking highlighted rows from the menu takes their partners along.
        QItemSelectionModel* highlight = h.card("recycle_bin").tree->selectionModel();
        const auto highlight_named = [&](const QString& name) {
            highlight->clearSelection();
            for (int row = 0; row < model.rowCount(); ++row)
                if (model.index(row, FileListModel::name_column).data().toString() == name)
                    highlight->select(model.index(row, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
        };
        // One highlighted row is enough: unmarking a takes its record along, and unmarking x then
        // takes y and the folder's record, so nothing stays selected.
        highlight_named(a);
        h.app->check_highlighted("recycle_bin", false);
        QCOMPARE(checked_names(), sorted({proj_record, u"x"_s, u"y"_s}));
        highlight_named(QStringLiteral("x"));
        h.app->check_highlighted("recycle_bin", false);
        QCOMPARE(checked_names(), QStringList{});
    }

    // A list shares its rows and marks with the application's maps: it still
    // shows and changes them after the maps have let them go.
    void a_list_keeps_its_rows_when_the_maps_let_them_go() {
        Scanned s;
        Harness& h = *s.h;
        h.click_row("windows_temp", 1);
        // Dropping the map entries must not free the data behind the list, because the model holds
        // its own share. The click afterwards shows that the marks can still be changed, not just
        // read.
        h.app->scan_results.clear();
        h.app->file_selected.clear();
        FileListModel& model = *h.card("windows_temp").model;
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.index(2, FileListModel::name_column).data().toString(), QStringLiteral("c.old"));
        QCOMPARE(h.marks("windows_temp"), (QStringList{u"☐"_s, u"☑"_s, u"☐"_s}));
        h.click_row("windows_temp", 2);
        QCOMPARE(h.marks("windows_temp"), (QStringList{u"☐"_s, u"☑"_s, u"☑"_s}));
    }

    void the_model_passes_the_item_model_tester() {
        Scanned s;
        Harness& h = *s.h;
        FileListModel& model = *h.card("windows_temp").model;
        // The tester listens to the model's signals from here on and reports a broken rule as a
        // test failure, so the clicks, set_all() calls and sorts below are checked as they happen.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        h.click_row("windows_temp", 1);
        model.set_all(true);
        model.set_all(false);
        // A sort is a layout change: a persistent index keeps its file,
        // through every order and back to the scan's.
        const QPersistentModelIndex held(model.index(0, FileListModel::name_column));
        const QString name = held.data().toString();
        // Three clicks on the name heading go through its orders and back to the scan's; the other
        // columns follow. The row of held may change each time, but its file name and column must
        // not.
        for (const int column :
             {FileListModel::name_column, FileListModel::name_column, FileListModel::name_column,
              FileListModel::size_column, FileListModel::path_column, FileListModel::modified_column}) {
            model.click_heading(column);
            QVERIFY(held.isValid());
            QCOMPARE(held.data().toString(), name);
            QCOMPARE(held.column(), int(FileListModel::name_column));
        }
        // Refilling the card resets the model.
        h.app->update_category_card("windows_temp", 3, 6, {});
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.columnCount(), 5);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("☑"));
        QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("大小"));
        QCOMPARE(model.headerData(4, Qt::Horizontal).toString(), QStringLiteral("修改时间"));
    }
};

// The Q_OBJECT class is defined in a .cpp file, so the moc output has to be included below it for
// its meta-object to be compiled.
QTEST_MAIN(SelectionTest)
#include "selection_test.moc"
