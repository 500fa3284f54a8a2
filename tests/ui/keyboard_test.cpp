// The whole window by keyboard: the order Tab goes in, Space and Return on
// buttons and rows, and the focus ring.
#include <QComboBox>
#include <QAbstractButton>
#include <QTimer>
#include <QMessageBox>
#include <QScrollBar>
#include <QWheelEvent>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "about_dialog.h"
#include "focus_ring.h"
#include "contrast.h"
#include "ui_language.h"
#include "dialogs.h"
#include "file_list_model.h"
#include "ui_harness.h"

using namespace Qt::StringLiterals;

namespace {

// Every control the keyboard can reach, by a name for the test's messages.
QHash<QWidget*, QString> control_names(Harness& h) {
    QHash<QWidget*, QString> names{{h.app->btn_scan, u"scan"_s},       {h.app->btn_clean, u"clean"_s},
                                   {h.app->btn_select_all, u"all"_s},  {h.app->btn_deselect_all, u"none"_s},
                                   {h.app->btn_refresh, u"refresh"_s}, {h.app->btn_about, u"about"_s},
                                   {h.app->btn_space, u"space"_s},     {h.app->btn_stop, u"stop"_s}};
    names.insert(h.app->age_choice, u"age"_s);
    h.app->category_cards.for_each([&](const std::string& key, CategoryCard& card) {
        const QString k = QString::fromStdString(key);
        names.insert(card.checkbox, k + u" box"_s);
        names.insert(card.toggle_btn, k + u" details"_s);
        names.insert(card.tree, k + u" list"_s);
    });
    return names;
}

// Where the focus goes on each of `presses` presses of Tab (or Shift+Tab).
QStringList tab_walk(Harness& h, int presses, bool backwards = false) {
    const QHash<QWidget*, QString> names = control_names(h);
    QStringList visited;
    for (int i = 0; i < presses; ++i) {
        QTest::keyClick(QApplication::focusWidget(), backwards ? Qt::Key_Backtab : Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        visited << names.value(
            focused, focused ? QString::fromLatin1(focused->metaObject()->className()) : u"nothing"_s);
    }
    return visited;
}

bool activate(Harness& h) {
    QApplication::setActiveWindow(h.root.get());
    return QTest::qWaitForWindowActive(h.root.get());
}

// A key that moves nothing, as the first key of a keyboard user.
void touch_keyboard(QWidget* widget) { QTest::keyClick(widget, Qt::Key_Shift); }

// The ring's two bands, 2 px each, against what the widget shows there
// without the ring: the better of the two stands out by at least 3:1, on
// each of the four sides.
void check_ring(const QImage& plain, const QImage& ringed, const QString& what) {
    QCOMPARE(plain.size(), ringed.size());
    const int w = plain.width(), h = plain.height();
    const QPoint sides[][2] = {{{w / 2, 0}, {w / 2, 2}},
                               {{w / 2, h - 1}, {w / 2, h - 3}},
                               {{0, h / 2}, {2, h / 2}},
                               {{w - 1, h / 2}, {w - 3, h / 2}}};
    for (const auto& [outer, inner] : sides) {
        const double best = std::max(contrast(ringed.pixelColor(outer), plain.pixelColor(outer)),
                                     contrast(ringed.pixelColor(inner), plain.pixelColor(inner)));
        QVERIFY2(best >= 3.0, qPrintable(QStringLiteral("%1: ring contrast %2").arg(what).arg(best)));
    }
}

QImage picture(QWidget* widget, const QRect& area = QRect(QPoint(0, 0), QSize(-1, -1))) {
    return widget->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// The ring's width: two bands of 2 px.
constexpr int ring_width = 4;

// Where a widget's ring goes: the widget itself for a ring on its edge; for
// a ring outside it, the widget with a ring's width around it, as its
// parent shows it.
QImage ring_area(QWidget* widget, focus_ring::Place place) {
    if (place == focus_ring::Place::inside) return picture(widget);
    return picture(widget->parentWidget(),
                   widget->geometry().adjusted(-ring_width, -ring_width, ring_width, ring_width));
}

// The ring shows only once the keyboard is used, and goes at the next mouse
// press or when the focus moves on (to `elsewhere`); a ring outside the
// widget leaves the widget itself exactly as it is drawn.
void check_focus_ring(QWidget* control, focus_ring::Place place, QWidget* neutral, QWidget* elsewhere,
                      const QString& what) {
    QTest::mouseClick(neutral, Qt::LeftButton);
    const QImage plain = ring_area(control, place);
    control->setFocus(Qt::MouseFocusReason);
    QVERIFY2(ring_area(control, place) == plain, qPrintable(what));  // the mouse was used last
    touch_keyboard(control);
    const QImage ringed = ring_area(control, place);
    check_ring(plain, ringed, what);
    if (place == focus_ring::Place::outside) {
        const QRect own(ring_width, ring_width, control->width(), control->height());
        QVERIFY2(ringed.copy(own) == plain.copy(own),
                 qPrintable(what + QStringLiteral(": ring over the widget")));
    }
    QTest::mouseClick(neutral, Qt::LeftButton);
    QVERIFY2(ring_area(control, place) == plain, qPrintable(what));
    touch_keyboard(control);
    elsewhere->setFocus(Qt::TabFocusReason);
    if (control != elsewhere) QVERIFY2(ring_area(control, place) == plain, qPrintable(what));
}

// Three temporary files and one trashed item (its file and its record).
struct Scanned {
    FixtureTree tree;
    std::unique_ptr<Harness> h;
    QString trashed, record;
    Scanned() {
        tree.add("windows_temp", 0, "a.tmp", 1);
        tree.add("windows_temp", 0, "b.tmp", 2);
        tree.add("windows_temp", 0, "c.tmp", 3);
#ifdef Q_OS_WIN
        tree.set_folders("recycle_bin", 0, {u"Bin"_s});
        trashed = QStringLiteral("$RAB12CD.txt");
        record = QStringLiteral("$IAB12CD.txt");
        const QString folder = QStringLiteral("Bin/S-1-5-21-1/");
#else
        tree.set_folders("recycle_bin", 0, {u"Trash/files"_s, u"Trash/info"_s});
        trashed = QStringLiteral("a.txt");
        record = QStringLiteral("a.txt.trashinfo");
        const QString folder = QStringLiteral("Trash/files/");
        const QString info = QStringLiteral("Trash/info/");
#endif
        for (const QString& relative : {folder + trashed,
#ifdef Q_OS_WIN
                                        folder + record
#else
                                        info + record
#endif
             }) {
            const QString path = tree.root() + QLatin1Char('/') + relative;
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
        }
        h = std::make_unique<Harness>(tree);
        if (!h->scan()) qFatal("scan did not complete");
    }
    // Opens a card's list by keyboard and gives it the focus.
    FileListView* focus_list(const std::string& key) {
        CategoryCard& card = h->card(key);
        card.toggle_btn->setFocus(Qt::TabFocusReason);
        QTest::keyClick(card.toggle_btn, Qt::Key_Space);
        QTest::keyClick(card.toggle_btn, Qt::Key_Tab);
        return card.tree;
    }
    QStringList marks(const std::string& key) { return h->marks(key); }
};

}  // namespace

class KeyboardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The message boxes' buttons read Qt's texts: in Chinese, as the program
    // installs them for a Chinese system.
    void initTestCase() { ui_language::install(QLocale(QLocale::Chinese, QLocale::China)); }

    void tab_reaches_the_enabled_buttons_before_a_scan() {
        FixtureTree tree;
        Harness h(tree);
        QVERIFY(activate(h));
        h.app->btn_scan->setFocus(Qt::TabFocusReason);
        QCOMPARE(tab_walk(h, 5), (QStringList{u"refresh"_s, u"about"_s, u"space"_s, u"age"_s, u"scan"_s}));
        QCOMPARE(tab_walk(h, 4, true), (QStringList{u"age"_s, u"space"_s, u"about"_s, u"refresh"_s}));
    }

    void tab_goes_through_the_buttons_then_each_card() {
        FixtureTree tree;
        tree.add("windows_temp", 0, "a.tmp", 1);
        Harness h(tree);
        QVERIFY(activate(h));
        QVERIFY(h.scan());
        Harness::press(h.card("windows_temp").toggle_btn);
        h.app->btn_scan->setFocus(Qt::TabFocusReason);
        QStringList expected{u"clean"_s, u"all"_s, u"none"_s, u"refresh"_s, u"about"_s, u"space"_s, u"age"_s};
        for (const kestrune::Category& category : h.app->categories) {
            const QString key = QString::fromStdString(category.key);
            expected << key + u" box"_s << key + u" details"_s;
            if (category.key == "windows_temp") expected << key + u" list"_s;
        }
        expected << u"scan"_s;
        QCOMPARE(tab_walk(h, int(expected.size())), expected);
        // A card far down is scrolled into view when the focus reaches it.
        CategoryCard& last = h.card(h.app->categories.back().key);
        last.checkbox->setFocus(Qt::TabFocusReason);
        QTest::keyClick(last.checkbox, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), last.toggle_btn);
        const QPoint at = last.toggle_btn->mapTo(h.app->canvas->viewport(), QPoint(0, 0));
        QVERIFY(h.app->canvas->viewport()->rect().contains(QRect(at, last.toggle_btn->size())));
    }

    // On a small or scaled screen (1366 × 768 at 200 %: 683 × 364 for the
    // window) every card's box, as the keyboard reaches it, and a list's
    // mark column come into view, down and sideways.
    void tab_brings_each_card_into_view_on_a_small_window() {
        FixtureTree tree;
        for (const char* key : {"windows_temp", "browser_cache", "recycle_bin"}) tree.add(key, 0, "a.tmp", 1);
        Harness h(tree);
        QVERIFY(activate(h));
        h.root->resize(683, 364);
        QVERIFY(h.scan());
        for (const char* key : {"windows_temp", "recycle_bin"}) Harness::press(h.card(key).toggle_btn);
        h.app->btn_about->setFocus(Qt::TabFocusReason);
        const auto visible_part = [&] {
            QRect page(h.app->page->viewport()->mapTo(h.root.get(), QPoint(0, 0)),
                       h.app->page->viewport()->size());
            QRect cards(h.app->canvas->viewport()->mapTo(h.root.get(), QPoint(0, 0)),
                        h.app->canvas->viewport()->size());
            return page & cards;
        };
        int checked = 0;
        for (int press = 0; press < 40; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
            QWidget* focused = QApplication::focusWidget();
            if (!focused || !h.app->cards_container->isAncestorOf(focused)) continue;
            QRect wanted(focused->mapTo(h.root.get(), QPoint(0, 0)), focused->size());
            if (auto* list = qobject_cast<FileListView*>(focused))  // its mark column and first rows
                wanted = QRect(list->viewport()->mapTo(h.root.get(), QPoint(0, 0)), QSize(50, 50));
            QVERIFY2(visible_part().contains(wanted),
                     qPrintable(QStringLiteral("%1 at %2,%3 %4×%5 outside the view")
                                    .arg(QString::fromLatin1(focused->metaObject()->className()))
                                    .arg(wanted.x())
                                    .arg(wanted.y())
                                    .arg(wanted.width())
                                    .arg(wanted.height())));
            ++checked;
        }
        QVERIFY(checked >= 10);
    }

    // The question's 是 and 否 show the keyboard's focus with the same ring
    // as the window's buttons (the style's own mark was too faint).
    void the_questions_buttons_show_the_focus_ring() {
        MessageBoxDialogs boxes;
        QWidget parent;
        parent.show();
        bool looked = false;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            QAbstractButton* no = box->button(QMessageBox::No);
            QWidget* neutral = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(neutral);
            QApplication::setActiveWindow(box);
            QVERIFY(QTest::qWaitForWindowActive(box));
            // Against the button without the focus: the style marks the
            // default button its own way, so each is compared with itself.
            for (QAbstractButton* button : {yes, no}) {
                QAbstractButton* other = button == yes ? no : yes;
                other->setFocus(Qt::TabFocusReason);
                const QImage plain = ring_area(button, focus_ring::Place::inside);
                button->setFocus(Qt::TabFocusReason);
                touch_keyboard(button);
                check_ring(plain, ring_area(button, focus_ring::Place::inside), button->text());
            }
            looked = true;
            no->click();
        });
        QVERIFY(!boxes.ask_yes_no(&parent, QStringLiteral("确认清理"), QStringLiteral("确定?"),
                                  Dialogs::Default::no));
        QVERIFY(looked);
    }

    // While a scan runs, the stop button comes right after About.
    void tab_reaches_the_stop_button_during_a_run() {
        FixtureTree tree;
        tree.add("windows_temp", 0, "a.tmp", 1);
        Harness h(tree, true);
        QVERIFY(activate(h));
        Harness::press(h.app->btn_scan);
        QVERIFY(h.app->btn_stop->isVisible());
        h.app->btn_space->setFocus(Qt::TabFocusReason);
        QCOMPARE(tab_walk(h, 1), QStringList{u"stop"_s});
        QTest::keyClick(h.app->btn_stop, Qt::Key_Space);
        QVERIFY(!h.app->btn_stop->isEnabled());  // asked to stop
        h.workers.run_next();
        QVERIFY(h.wait_idle());
    }

    // Space and Return press a focused button, as a click does.
    void space_and_return_press_buttons_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("space") << int(Qt::Key_Space);
        QTest::newRow("return") << int(Qt::Key_Return);
        QTest::newRow("enter") << int(Qt::Key_Enter);
    }
    void space_and_return_press_buttons() {
        QFETCH(int, key);
        FixtureTree tree;
        tree.add("windows_temp", 0, "a.tmp", 1);
        Harness h(tree);
        QVERIFY(activate(h));
        const auto press = [key](QWidget* button) {
            button->setFocus(Qt::TabFocusReason);
            QTest::keyClick(button, Qt::Key(key));
        };
        press(h.app->btn_scan);
        QVERIFY(h.wait_idle());
        QVERIFY(
            h.card("windows_temp").stats_label->text().startsWith(QStringLiteral("共 1 个文件 | 总计 1 B")));
        press(h.app->btn_select_all);
        QVERIFY(h.card("windows_temp").checkbox->isChecked());
        press(h.app->btn_deselect_all);
        QVERIFY(!h.card("windows_temp").checkbox->isChecked());
        press(h.card("windows_temp").toggle_btn);
        QVERIFY(h.card("windows_temp").files_frame->isVisible());
        h.dialogs->answers.push_back(false);
        press(h.card("windows_temp").checkbox);  // Space only: Return leaves a box alone
        const bool checked = h.card("windows_temp").checkbox->isChecked();
        QCOMPARE(checked, key == Qt::Key_Space);
        press(h.app->btn_clean);
        QCOMPARE(h.dialogs->shown.back().kind, checked ? QStringLiteral("ask") : QStringLiteral("warn"));
        press(h.app->btn_about);
        AboutDialog* about = h.root->findChild<AboutDialog*>();
        QVERIFY(about && about->isVisible());
        press(about->website_label);
        QCOMPARE(h.opened_urls.size(), 1);
        press(about->close_button);
        QTRY_VERIFY(!h.root->findChild<AboutDialog*>());
        press(h.app->btn_refresh);
        QCOMPARE(h.card("windows_temp").stats_label->text(), QStringLiteral("未扫描"));
    }

    // In a list Space toggles the current row exactly as a click does: the
    // box follows at all or none.
    void space_toggles_the_current_row_like_a_click() {
        Scanned s;
        FileListView* list = s.focus_list("windows_temp");
        QCOMPARE(QApplication::focusWidget(), list);
        QTest::keyClick(list, Qt::Key_Down);  // the first row is current once the list has the focus
        QCOMPARE(list->currentIndex().row(), 1);
        QTest::keyClick(list, Qt::Key_Space);
        QCOMPARE(s.marks("windows_temp"), (QStringList{u"☐"_s, u"☑"_s, u"☐"_s}));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(s.marks("windows_temp"), (QStringList{u"☐"_s, u"☐"_s, u"☐"_s}));
        for (int row = 0; row < 3; ++row) {
            list->setCurrentIndex(list->model()->index(row, 0));
            QTest::keyClick(list, Qt::Key_Space);
        }
        QVERIFY(s.h->card("windows_temp").checkbox->isChecked());
        list->setCurrentIndex(list->model()->index(1, 0));
        QTest::keyClick(list, Qt::Key_Space);
        QVERIFY(s.h->card("windows_temp").checkbox->isChecked());  // some rows: the box stays
        // Ctrl+Space is the list's own: it highlights and marks nothing.
        QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(s.marks("windows_temp"), (QStringList{u"☑"_s, u"☐"_s, u"☑"_s}));
    }

    // Several highlighted rows take one mark: checked unless all are.
    void space_marks_the_highlighted_rows_together() {
        Scanned s;
        FileListView* list = s.focus_list("windows_temp");
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Space);  // row 1 checked
        QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);  // rows 0 and 1 highlighted
        QCOMPARE(list->selectionModel()->selectedRows().size(), 2);
        QTest::keyClick(list, Qt::Key_Space);
        QCOMPARE(s.marks("windows_temp"), (QStringList{u"☑"_s, u"☑"_s, u"☐"_s}));
        QTest::keyClick(list, Qt::Key_Space);
        QCOMPARE(s.marks("windows_temp"), (QStringList{u"☐"_s, u"☐"_s, u"☐"_s}));
        QVERIFY(!s.h->card("windows_temp").checkbox->isChecked());
    }

    // A long list is travelled by keyboard: Home, End, Page Up and Page
    // Down, and typing a name's first letters; the wheel over a list moves
    // the list only, also at its ends.
    void a_long_list_is_travelled_by_keyboard_and_wheel() {
        FixtureTree tree;
        for (int i = 0; i < 60; ++i)
            tree.add("windows_temp", 0, QStringLiteral("f%1.tmp").arg(i, 2, 10, QLatin1Char('0')), 1);
        tree.add("windows_temp", 0, "zeta.log", 1);
        tree.add("windows_temp", 0, "zoo.log", 1);
        for (int i = 0; i < 8; ++i) tree.add("browser_cache", 0, QStringLiteral("c%1").arg(i), 1);
        Harness h(tree);
        QVERIFY(activate(h));
        QVERIFY(h.scan());
        Harness::press(h.card("browser_cache").toggle_btn);
        CategoryCard& card = h.card("windows_temp");
        card.toggle_btn->setFocus(Qt::TabFocusReason);
        QTest::keyClick(card.toggle_btn, Qt::Key_Space);
        QTest::keyClick(card.toggle_btn, Qt::Key_Tab);
        FileListView* list = card.tree;
        QCOMPARE(QApplication::focusWidget(), list);
        // Sorted by name, so that the rows' order is known.
        card.model->click_heading(FileListModel::name_column);
        list->setCurrentIndex(card.model->index(0, FileListModel::select_column));
        const int last = card.model->rowCount() - 1;
        QTest::keyClick(list, Qt::Key_End);
        QCOMPARE(list->currentIndex().row(), last);
        QTest::keyClick(list, Qt::Key_Home);
        QCOMPARE(list->currentIndex().row(), 0);
        QTest::keyClick(list, Qt::Key_PageDown);
        const int page = list->currentIndex().row();
        QVERIFY2(page >= 4, qPrintable(QString::number(page)));  // six rows in view
        QTest::keyClick(list, Qt::Key_PageUp);
        QCOMPARE(list->currentIndex().row(), 0);
        // From the mark column: typing goes by the names.
        QTest::keyClicks(list, QStringLiteral("zo"));
        QCOMPARE(list->currentIndex().siblingAtColumn(FileListModel::name_column).data().toString(),
                 QStringLiteral("zoo.log"));
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        QTest::keyClicks(list, QStringLiteral("f1"));
        QCOMPARE(list->currentIndex().siblingAtColumn(FileListModel::name_column).data().toString(),
                 QStringLiteral("f10.tmp"));
        // The wheel at the list's bottom leaves the card area where it is.
        list->scrollToBottom();
        QScrollBar* page_bar = h.app->canvas->verticalScrollBar();
        const int page_at = page_bar->value();
        QWheelEvent down(QPointF(20, 20), list->viewport()->mapToGlobal(QPointF(20, 20)), QPoint(),
                         QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list->viewport(), &down);
        QCOMPARE(page_bar->value(), page_at);
        QVERIFY(down.isAccepted());
        const int list_at = list->verticalScrollBar()->value();
        QWheelEvent up(QPointF(20, 20), list->viewport()->mapToGlobal(QPointF(20, 20)), QPoint(),
                       QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list->viewport(), &up);
        QVERIFY(list->verticalScrollBar()->value() < list_at);
        QCOMPARE(page_bar->value(), page_at);
    }

    // A trashed item's file and record go together, by keyboard as by mouse.
    void space_keeps_a_trashed_item_together() {
        Scanned s;
        FileListView* list = s.focus_list("recycle_bin");
        FileListModel& model = *s.h->card("recycle_bin").model;
        // The record is no row of its own: one row, whose mark takes both.
        QCOMPARE(model.rowCount(), 1);
        QTest::keyClick(list, Qt::Key_Space);
        QCOMPARE(s.marks("recycle_bin"), QStringList{u"☑"_s});
        QCOMPARE(s.h->app->get_selected_files().size(), std::size_t(2));
        QVERIFY(s.h->card("recycle_bin").checkbox->isChecked());
        QTest::keyClick(list, Qt::Key_Space);
        QCOMPARE(s.marks("recycle_bin"), QStringList{u"☐"_s});
        QCOMPARE(s.h->app->get_selected_files().size(), std::size_t(0));
    }

    // The ring shows on every control while the keyboard is used, and the
    // control looks exactly as before once the focus leaves it or the mouse
    // is used.
    void the_focus_ring_shows_only_for_the_keyboard() {
        Scanned s;
        Harness& h = *s.h;
        QVERIFY(activate(h));
        Harness::press(h.card("windows_temp").toggle_btn);
        QWidget* neutral = h.app->progress_label;  // takes no focus
        using focus_ring::Place;
        // A button's text has room around it; a box's mark reaches its edge.
        const QList<std::pair<QWidget*, Place>> controls{{h.app->btn_scan, Place::inside},
                                                         {h.app->btn_clean, Place::inside},
                                                         {h.app->btn_select_all, Place::inside},
                                                         {h.app->btn_deselect_all, Place::inside},
                                                         {h.app->btn_refresh, Place::inside},
                                                         {h.app->btn_about, Place::inside},
                                                         {h.card("windows_temp").checkbox, Place::outside},
                                                         {h.card("windows_temp").toggle_btn, Place::inside},
                                                         {h.card("browser_cache").checkbox, Place::outside},
                                                         {h.app->age_choice, Place::outside}};
        for (const auto& [control, place] : controls)
            check_focus_ring(control, place, neutral, h.app->btn_scan, control_names(h).value(control));
        // A list: round its visible part and round its current row.
        FileListView* list = h.card("windows_temp").tree;
        const QImage plain = picture(list->viewport());
        list->setFocus(Qt::TabFocusReason);
        touch_keyboard(list);
        QVERIFY(list->currentIndex().isValid());
        const QImage ringed = picture(list->viewport());
        check_ring(plain, ringed, QStringLiteral("list"));
        const QRect row = list->visualRect(list->currentIndex());
        check_ring(plain.copy(0, row.y(), plain.width(), row.height()),
                   ringed.copy(0, row.y(), ringed.width(), row.height()), QStringLiteral("current row"));
    }

    // The stop button's text and About's web address have no room around
    // them: their rings go around them; About's close button has its own.
    void the_focus_ring_leaves_text_without_room_uncovered() {
        FixtureTree tree;
        tree.add("windows_temp", 0, "a.tmp", 1);
        Harness h(tree, true);
        QVERIFY(activate(h));
        QWidget* neutral = h.app->progress_label;
        Harness::press(h.app->btn_scan);
        QVERIFY(h.app->btn_stop->isVisible());
        check_focus_ring(h.app->btn_stop, focus_ring::Place::outside, neutral, h.app->btn_about,
                         QStringLiteral("stop"));
        h.workers.run_next();
        QVERIFY(h.wait_idle());

        Harness::press(h.app->btn_about);
        AboutDialog* about = h.root->findChild<AboutDialog*>();
        QVERIFY(about && about->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QWidget* quiet = about->findChild<QLabel*>();  // the icon: takes no focus
        QVERIFY(quiet && quiet->focusPolicy() == Qt::NoFocus);
        check_focus_ring(about->website_label, focus_ring::Place::outside, quiet, about->close_button,
                         QStringLiteral("web address"));
        check_focus_ring(about->close_button, focus_ring::Place::inside, quiet, about->website_label,
                         QStringLiteral("close"));
        about->close();
    }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
