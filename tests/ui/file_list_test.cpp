#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QDateTime>
#include <QTest>

#include "explorer_select.h"
#include "file_list_model.h"
#include "ui_harness.h"

using namespace Qt::StringLiterals;

namespace {

// A card of five files in two folders, scanned and opened.
struct Listed {
    FixtureTree tree;
    std::unique_ptr<Harness> h;
    Listed() {
        // Scan order: b/ first (the walk's order within a folder is the
        // system's), so the tests below look rows up by name.
        tree.add("recycle_bin", 0, "Zeta.txt", 300);
        tree.add("recycle_bin", 0, "alpha.txt", 20);
        tree.add("recycle_bin", 0, "sub/Beta.txt", 4000);
        tree.add("recycle_bin", 0, "sub/gamma.txt", 20);
        tree.add("recycle_bin", 0, "sub/中文.txt", 1);
        h = std::make_unique<Harness>(tree);
        if (!h->scan()) qFatal("scan did not complete");
        Harness::press(card().toggle_btn);
    }
    CategoryCard& card() { return h->card("recycle_bin"); }
    QStringList column(int c) {
        QStringList all;
        for (int row = 0; row < card().model->rowCount(); ++row)
            all << card().model->index(row, c).data().toString();
        return all;
    }
    QStringList names() { return column(FileListModel::name_column); }
    int row_of(const QString& name) { return static_cast<int>(names().indexOf(name)); }
    void click_heading(int column) {
        QHeaderView* heading = card().tree->header();
        const int x = heading->sectionViewportPosition(column) + heading->sectionSize(column) / 2;
        QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, QPoint(x, heading->height() / 2));
        QApplication::processEvents();
    }
    void highlight(const QList<int>& rows) {
        QItemSelectionModel* selection = card().tree->selectionModel();
        selection->clearSelection();
        for (int row : rows)
            selection->select(card().model->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QMenu* menu_for(int row) {
        menu = h->app->file_menu("recycle_bin", row);
        return menu.get();
    }
    QStringList menu_texts() {
        QStringList texts;
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) texts << action->text();
        return texts;
    }
    void trigger(const QString& text) {
        for (QAction* action : menu->actions())
            if (action->text() == text) return action->trigger();
        QFAIL(qPrintable(QStringLiteral("no menu item ") + text));
    }
    std::unique_ptr<QMenu> menu;
};

}  // namespace

class FileListTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each heading sorts up, then down, then back to the scan's order; the
    // heading shows which.
    void headings_sort_and_return_to_scan_order() {
        Listed l;
        const QStringList scan_order = l.names();
        QHeaderView* heading = l.card().tree->header();
        QVERIFY(!heading->isSortIndicatorShown());

        l.click_heading(FileListModel::name_column);
        QCOMPARE(l.names(),
                 (QStringList{u"alpha.txt"_s, u"Beta.txt"_s, u"gamma.txt"_s, u"Zeta.txt"_s, u"中文.txt"_s}));
        QVERIFY(heading->isSortIndicatorShown());
        QCOMPARE(heading->sortIndicatorSection(), int(FileListModel::name_column));
        QCOMPARE(heading->sortIndicatorOrder(), Qt::AscendingOrder);
        l.click_heading(FileListModel::name_column);
        QCOMPARE(l.names(),
                 (QStringList{u"中文.txt"_s, u"Zeta.txt"_s, u"gamma.txt"_s, u"Beta.txt"_s, u"alpha.txt"_s}));
        QCOMPARE(heading->sortIndicatorOrder(), Qt::DescendingOrder);
        l.click_heading(FileListModel::name_column);
        QCOMPARE(l.names(), scan_order);
        QVERIFY(!heading->isSortIndicatorShown());

        // Equal sizes keep their scan order, both ways.
        const int alpha = static_cast<int>(scan_order.indexOf(u"alpha.txt"_s));
        const int gamma = static_cast<int>(scan_order.indexOf(u"gamma.txt"_s));
        const QStringList equal = alpha < gamma ? QStringList{u"alpha.txt"_s, u"gamma.txt"_s}
                                                : QStringList{u"gamma.txt"_s, u"alpha.txt"_s};
        // Sizes: the largest first.
        l.click_heading(FileListModel::size_column);
        QCOMPARE(l.names(), (QStringList{u"Beta.txt"_s, u"Zeta.txt"_s} + equal + QStringList{u"中文.txt"_s}));
        QCOMPARE(heading->sortIndicatorSection(), int(FileListModel::size_column));
        QCOMPARE(heading->sortIndicatorOrder(), Qt::DescendingOrder);
        l.click_heading(FileListModel::size_column);
        QCOMPARE(l.names(), (QStringList{u"中文.txt"_s} + equal + QStringList{u"Zeta.txt"_s, u"Beta.txt"_s}));
        QCOMPARE(heading->sortIndicatorOrder(), Qt::AscendingOrder);

        // Another heading starts over, ascending; paths go by folder.
        l.click_heading(FileListModel::path_column);
        QCOMPARE(l.names(),
                 (QStringList{u"alpha.txt"_s, u"Zeta.txt"_s, u"Beta.txt"_s, u"gamma.txt"_s, u"中文.txt"_s}));
        QCOMPARE(heading->sortIndicatorOrder(), Qt::AscendingOrder);
        // The mark column does not sort.
        l.click_heading(FileListModel::select_column);
        QCOMPARE(l.names(),
                 (QStringList{u"alpha.txt"_s, u"Zeta.txt"_s, u"Beta.txt"_s, u"gamma.txt"_s, u"中文.txt"_s}));
        // A new scan shows its rows in scan order again.
        QVERIFY(l.h->scan());
        QVERIFY(!l.h->card("recycle_bin").tree->header()->isSortIndicatorShown());
        QCOMPARE(l.names(), scan_order);
    }

    // Sorting moves rows on screen only: marks, highlighted rows and the
    // clean's order stay with the files.
    void sorting_keeps_marks_highlights_and_the_clean_order() {
        Listed l;
        const QStringList scan_order = l.names();
        l.h->click_row("recycle_bin", l.row_of(u"Zeta.txt"_s));
        l.h->click_row("recycle_bin", l.row_of(u"中文.txt"_s));
        const kestrune::FileList before = l.h->app->get_selected_files();
        l.highlight({l.row_of(u"Beta.txt"_s)});
        QItemSelectionModel* selection = l.card().tree->selectionModel();
        selection->setCurrentIndex(
            l.card().model->index(l.row_of(u"gamma.txt"_s), FileListModel::name_column),
            QItemSelectionModel::NoUpdate);
        l.click_heading(FileListModel::size_column);
        // The current row stays on its file too.
        QCOMPARE(selection->currentIndex().row(), l.row_of(u"gamma.txt"_s));
        QCOMPARE(selection->currentIndex().column(), int(FileListModel::name_column));
        QCOMPARE(l.column(FileListModel::select_column),
                 (QStringList{u"☐"_s, u"☑"_s, u"☐"_s, u"☐"_s, u"☑"_s}));  // Zeta second, 中文 last
        const QModelIndexList highlighted = l.card().tree->selectionModel()->selectedRows();
        QCOMPARE(highlighted.size(), 1);
        QCOMPARE(highlighted[0].row(), l.row_of(u"Beta.txt"_s));
        QCOMPARE(l.h->app->get_selected_files().entries(), before.entries());

        // A click on a sorted row checks that row's file.
        l.h->click_row("recycle_bin", l.row_of(u"alpha.txt"_s));
        QCOMPARE(l.card().model->index(l.row_of(u"alpha.txt"_s), 0).data().toString(), QStringLiteral("☑"));
        const kestrune::FileList selected = l.h->app->get_selected_files();
        QStringList selected_names;
        for (std::size_t i = 0; i < selected.size(); ++i)
            selected_names << QString::fromStdString(std::string(selected.name(i)));
        QStringList in_scan_order;
        for (const QString& name : scan_order)
            if (name == u"Zeta.txt"_s || name == u"中文.txt"_s || name == u"alpha.txt"_s)
                in_scan_order << name;
        QCOMPARE(selected_names, in_scan_order);
    }

    // A model given its orders made ahead shows them, and finds the rows of
    // files in them.
    void a_model_shows_the_orders_made_ahead() {
        kestrune::FileList files;
        const auto a = files.add_root("/r/a");
        const char* names[] = {"a", "b", "c", "d", "e", "f"};
        const std::uint64_t sizes[] = {5, 5, 9, 1, 9, 5};
        for (std::size_t i = 0; i < std::size(sizes); ++i) files.add_file(a, names[i], sizes[i]);
        FileListModel model;
        model.set_rows(std::make_shared<const kestrune::FileList>(files), std::make_shared<RowMarks>(),
                       PreparedRows{nullptr, std::make_shared<const kestrune::SortOrders>(files)});
        model.click_heading(FileListModel::size_column);
        model.click_heading(FileListModel::size_column);
        using Rows = std::vector<std::uint32_t>;
        Rows rows;
        for (int row = 0; row < model.rowCount(); ++row) rows.push_back(std::uint32_t(model.file_index(row)));
        QCOMPARE(rows, (Rows{3, 0, 1, 5, 2, 4}));  // ascending, equal sizes in scan order
        QCOMPARE(model.rows_of({3, 2}), (std::vector<int>{0, 4}));
        // Many files at once: each file's row all the same.
        std::vector<std::size_t> all;
        for (std::size_t file = 0; file < files.size(); ++file) all.insert(all.end(), {file, file});
        std::vector<int> expected;
        for (const std::size_t file : all)
            expected.push_back(int(std::find(rows.begin(), rows.end(), file) - rows.begin()));
        QCOMPARE(model.rows_of(all), expected);
    }

    // 修改时间 shows each file's time and sorts by it, the newest first; a
    // sort shows the list from its top.
    void the_modified_column_shows_and_sorts_by_time() {
        FixtureTree tree;
        const QDateTime base(QDate(2024, 3, 5), QTime(14, 30), Qt::LocalTime);
        const int days[] = {3, 1, 2};  // days before `base`, in scan order of the names
        const QStringList names = {u"old3.tmp"_s, u"new1.tmp"_s, u"mid2.tmp"_s};
        for (int i = 0; i < 3; ++i) {
            QFile file(tree.add("windows_temp", 0, names[i], 10));
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(base.addDays(-days[i]), QFileDevice::FileModificationTime));
        }
        for (int i = 0; i < 40; ++i) tree.add("windows_temp", 1, QStringLiteral("f%1.tmp").arg(i), 1);
        Harness h(tree);
        QVERIFY(h.scan());
        CategoryCard& card = h.card("windows_temp");
        Harness::press(card.toggle_btn);
        FileListModel& model = *card.model;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QString name = model.index(row, FileListModel::name_column).data().toString();
            const int at = static_cast<int>(names.indexOf(name));
            if (at < 0) continue;
            QCOMPARE(model.index(row, FileListModel::modified_column).data().toString(),
                     base.addDays(-days[at]).toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        }
        card.tree->scrollToBottom();
        QVERIFY(card.tree->verticalScrollBar()->value() > 0);
        QHeaderView* heading = card.tree->header();
        const int x = heading->sectionViewportPosition(FileListModel::modified_column) +
                      heading->sectionSize(FileListModel::modified_column) / 2;
        QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, QPoint(x, heading->height() / 2));
        QCOMPARE(card.tree->verticalScrollBar()->value(), 0);
        QCOMPARE(heading->sortIndicatorOrder(), Qt::DescendingOrder);
        // The 40 files made now come first; the three dated ones last, newest first.
        QStringList last;
        for (int row = model.rowCount() - 3; row < model.rowCount(); ++row)
            last << model.index(row, FileListModel::name_column).data().toString();
        QCOMPARE(last, (QStringList{u"new1.tmp"_s, u"mid2.tmp"_s, u"old3.tmp"_s}));
        QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, QPoint(x, heading->height() / 2));
        QCOMPARE(model.index(0, FileListModel::name_column).data().toString(), QStringLiteral("old3.tmp"));
    }

    // A trashed file shows the name and folder it had, from its record; the
    // record itself is no row of its own, and a file without a record keeps
    // its name in the recycle bin.
    void a_trashed_file_shows_where_it_came_from() {
        FixtureTree tree;
#ifdef Q_OS_WIN
        tree.set_folders("recycle_bin", 0, {u"Bin"_s});
        const QString original = QStringLiteral("C:\\Users\\李\\文档\\报告 2024.docx");
        QByteArray record;
        const auto put = [&](quint64 value, int width) {
            for (int i = 0; i < width; ++i) record += char((value >> (8 * i)) & 0xFF);
        };
        put(2, 8);
        put(10, 8);
        put(0, 8);
        put(quint64(original.size() + 1), 4);
        for (const QChar unit : original) put(unit.unicode(), 2);
        put(0, 2);
        const QStringList names = {u"Bin/S-1-5-21-1/$RAB12CD.docx"_s, u"Bin/S-1-5-21-1/$IAB12CD.docx"_s,
                                   u"Bin/S-1-5-21-1/$RZZ99.bin"_s};
#else
        tree.set_folders("recycle_bin", 0, {u"Trash/files"_s, u"Trash/info"_s});
        const QString original = QStringLiteral("/home/u/文档/报告 2024.docx");
        const QByteArray record =
            "[Trash Info]\nPath=/home/u/%E6%96%87%E6%A1%A3/%E6%8A%A5%E5%91%8A%202024.docx\n"
            "DeletionDate=2024-01-02T03:04:05\n";
        const QStringList names = {u"Trash/files/报告 2024.docx"_s, u"Trash/info/报告 2024.docx.trashinfo"_s,
                                   u"Trash/files/ZZ99.bin"_s};
#endif
        for (const QString& relative : names) {
            const QString path = tree.root() + QLatin1Char('/') + relative;
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (relative.contains(QStringLiteral("$I")) || relative.endsWith(QStringLiteral(".trashinfo")))
                file.write(record);
        }
        Harness h(tree);
        QVERIFY(h.scan());
        CategoryCard& card = h.card("recycle_bin");
        Harness::press(card.toggle_btn);
        FileListModel& model = *card.model;
        QCOMPARE(model.rowCount(), 2);  // the record is no row
        QStringList shown;
        QString kept_path;  // the file without a record, where it lies
        for (int row = 0; row < model.rowCount(); ++row) {
            shown << model.index(row, FileListModel::name_column).data().toString() + u'|' +
                         model.index(row, FileListModel::path_column).data().toString();
            if (QString::fromStdString(model.path(row)).endsWith(QFileInfo(names[2]).fileName()))
                kept_path = QString::fromStdString(model.path(row));
        }
        shown.sort();
        QCOMPARE(shown, (QStringList{QFileInfo(names[2]).fileName() + u'|' + kept_path,
                                     QStringLiteral("报告 2024.docx|") + original}));
    }

    void the_menu_opens_copies_and_checks() {
        Listed l;
        const int beta = l.row_of(u"Beta.txt"_s);
        const QString beta_path = l.card().model->index(beta, FileListModel::path_column).data().toString();
        l.highlight({beta});
        l.menu_for(beta);
        QCOMPARE(l.menu_texts(), (QStringList{u"打开所在文件夹"_s, u"复制路径"_s}));
        l.trigger(QStringLiteral("打开所在文件夹"));
        QCOMPARE(l.h->shown_in_folder, QStringList{beta_path});
        l.trigger(QStringLiteral("复制路径"));
        QCOMPARE(QApplication::clipboard()->text(), beta_path);
        QVERIFY(!l.h->app->file_menu("recycle_bin", -1));
        QVERIFY(!l.h->app->file_menu("recycle_bin", 5));

        // Several rows highlighted: check or uncheck them all; the copy
        // takes every highlighted path.
        const int alpha = l.row_of(u"alpha.txt"_s), zeta = l.row_of(u"Zeta.txt"_s);
        l.highlight({alpha, zeta});
        l.menu_for(zeta);
        QCOMPARE(l.menu_texts(),
                 (QStringList{u"打开所在文件夹"_s, u"复制路径"_s, u"勾选选中项"_s, u"取消勾选选中项"_s}));
        l.trigger(QStringLiteral("复制路径"));
        QCOMPARE(QApplication::clipboard()->text().split(QLatin1Char('\n')).size(), 2);
        l.trigger(QStringLiteral("勾选选中项"));
        QCOMPARE(l.card().model->checked_count(), std::size_t(2));
        QCOMPARE(l.card().model->index(alpha, 0).data().toString(), QStringLiteral("☑"));
        QVERIFY(!l.card().checkbox->isChecked());
        l.highlight({0, 1, 2, 3, 4});
        l.menu_for(0);
        l.trigger(QStringLiteral("勾选选中项"));
        QVERIFY(l.card().checkbox->isChecked());  // every row: the box goes on
        l.trigger(QStringLiteral("取消勾选选中项"));
        QCOMPARE(l.card().model->checked_count(), std::size_t(0));
        QVERIFY(!l.card().checkbox->isChecked());
        QVERIFY(l.h->app->get_selected_files().empty());
    }

    // The full path and the exact size, on the cells whose text is cut off.
    // Explorer is handed the path in quotes after "/select,", as one
    // argument: a comma in a name does not cut it.
    void explorer_gets_the_path_whole() {
        const struct {
            QString path;
            QString argument;
        } cases[] = {
            {QStringLiteral(R"(C:\Temp\a.tmp)"), QStringLiteral(R"(/select,"C:\Temp\a.tmp")")},
            {QStringLiteral(R"(C:\a,b\c, d.tmp)"), QStringLiteral(R"(/select,"C:\a,b\c, d.tmp")")},
            {QStringLiteral("C:/用户/x y/报告,1.log"), QStringLiteral(R"(/select,"C:\用户\x y\报告,1.log")")},
        };
        for (const auto& c : cases) QCOMPARE(explorer_select_argument(c.path), c.argument);
    }

    void cut_off_cells_show_the_full_path_and_size() {
        FixtureTree tree;
        const QString deep =
            QStringLiteral("a-rather-long-folder-name/another-long-folder-name/and-one-more-level");
        const QString long_name = QStringLiteral(
            "a-file-name-long-enough-to-be-cut-off-in-a-column-of-normal-width-even-on-a-wide-screen-with-"
            "small-letters.tmp");
        tree.add("windows_temp", 0, deep + QLatin1Char('/') + long_name, 1234567);
        tree.add("windows_temp", 0, QStringLiteral("s.tmp"), 5);
        Harness h(tree);
        h.root->resize(1350, 950);  // the columns at their usual widths
        QVERIFY(h.scan());
        CategoryCard& card = h.card("windows_temp");
        Harness::press(card.toggle_btn);
        QApplication::processEvents();
        const int long_row = card.model->index(0, 1).data().toString() == long_name ? 0 : 1;
        const QModelIndex name = card.model->index(long_row, FileListModel::name_column);
        const QString path = QDir::toNativeSeparators(tree.folder("windows_temp", 0) + QLatin1Char('/') +
                                                      deep + QLatin1Char('/') + long_name);
        QCOMPARE(name.data(Qt::ToolTipRole).toString(), path + QStringLiteral("\n大小: 1,234,567 字节"));
        QVERIFY(card.tree->text_cut_off(name));
        QVERIFY(card.tree->text_cut_off(card.model->index(long_row, FileListModel::path_column)));
        QVERIFY(!card.tree->text_cut_off(card.model->index(1 - long_row, FileListModel::name_column)));
        QVERIFY(!card.tree->text_cut_off(card.model->index(long_row, FileListModel::size_column)));
        QVERIFY(!card.model->index(0, FileListModel::select_column).data(Qt::ToolTipRole).isValid());
    }
};

QTEST_MAIN(FileListTest)
#include "file_list_test.moc"
