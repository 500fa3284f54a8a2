#include <QCheckBox>
#include <QHeaderView>
#include <QLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "file_list_model.h"
#include "ui_harness.h"

using namespace Qt::StringLiterals;

class CardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cards_come_in_catalogue_order_with_their_first_state() {
        FixtureTree tree;
        Harness h(tree);
        Harness::press(h.app->btn_refresh);
        std::vector<std::string> keys;
        // The key is recorded before the checks because a failing QCOMPARE returns from the
        // lambda, not from the test; the order can still be compared afterwards.
        h.app->category_cards.for_each([&](const std::string& key, CategoryCard& card) {
            keys.push_back(key);
            QCOMPARE(card.stats_label->text(), QStringLiteral("未扫描"));
            QCOMPARE(card.toggle_btn->text(), QStringLiteral("📂 查看详情"));
            QCOMPARE(card.checkbox->text(), QStringLiteral("选择此分类"));
            QVERIFY(!card.checkbox->isChecked());
            QVERIFY(card.files_frame->isHidden());
        });
        std::vector<std::string> catalogue_keys;
        for (const auto& category : h.app->categories) catalogue_keys.push_back(category.key);
        QCOMPARE(keys, catalogue_keys);
        // Laid out top to bottom in the same order, 20 px apart.
        const QWidget* first = h.card(catalogue_keys[0]).frame;
        const QWidget* second = h.card(catalogue_keys[1]).frame;
        // The gap runs from the bottom edge of the first card to the top of the second. It is
        // polled because fresh cards get their places only when the layout runs.
        QTRY_COMPARE(second->y() - (first->y() + first->height()), 20);
        QCOMPARE(first->x(), 5);
    }

    void toggle_expand_opens_and_closes_keeping_marks() {
        FixtureTree tree;
        tree.add("media_apps", 0, "a.cache", 5);
        tree.add("media_apps", 1, "b.tmp", 5);
        Harness h(tree);
        QVERIFY(h.scan());
        CategoryCard& card = h.card("media_apps");
        Harness::press(card.toggle_btn);
        QVERIFY(card.files_frame->isVisible());
        QCOMPARE(card.toggle_btn->text(), QStringLiteral("📁 收起详情"));
        QVERIFY(*h.app->category_expanded.find("media_apps"));
        h.click_row("media_apps", 1);
        Harness::press(card.toggle_btn);
        QVERIFY(card.files_frame->isHidden());
        QCOMPARE(card.toggle_btn->text(), QStringLiteral("📂 查看详情"));
        QVERIFY(!*h.app->category_expanded.find("media_apps"));
        Harness::press(card.toggle_btn);
        QCOMPARE(h.marks("media_apps"), (QStringList{u"☐"_s, u"☑"_s}));
    }

    // The name label of a card.
    static QLabel* name_label(const CategoryCard& card, const std::string& name) {
        // Looks the label up by its exact text among all labels in the frame, at any depth. The
        // first match wins, and null means the name is not shown.
        for (QLabel* label : card.frame->findChildren<QLabel*>())
            if (label->text() == QString::fromStdString(name)) return label;
        return nullptr;
    }

    // A closed card ends 15 px below its top row, which is as tall as the
    // 70-px icon box or the name and statistics; an open one adds the files
    // panel and the panel's 15-px margin below it.
    void a_card_is_as_tall_as_its_open_or_closed_content() {
        FixtureTree tree;
        tree.add("windows_temp", 0, "a.tmp", 5);
        Harness h(tree);
        Harness::press(h.app->btn_refresh);
        const std::string name = h.app->categories.front().name;
        QTRY_COMPARE(h.card("windows_temp").frame->height(), 2 + 15 + 70 + 15 + 2);
        QVERIFY(h.scan());
        CategoryCard& card = h.card("windows_temp");
        const QWidget* icon = card.frame->findChild<QWidget*>(QStringLiteral("icon_box"));
        QVERIFY(icon);
        QLabel* name_text = name_label(card, name);
        QVERIFY(name_text);
        const auto top_row = [&] {
            return std::max(icon->height(), name_text->height() + 5 + card.stats_label->height());
        };
        // As tall as its text needs at its width: no line cut off.
        QTRY_COMPARE(card.stats_label->height(), card.stats_label->heightForWidth(card.stats_label->width()));
        QTRY_COMPARE(card.frame->height(), 2 + 15 + top_row() + 15 + 2);
        const int closed = card.frame->height();
        Harness::press(card.toggle_btn);
        const QWidget* strip = card.files_frame->layout()->itemAt(0)->widget();
        QTRY_COMPARE(card.frame->height(), closed + strip->height() + card.tree->height() + 15);
        Harness::press(card.toggle_btn);
        QTRY_COMPARE(card.frame->height(), closed);
    }

    // The name and the statistics are one block, centred in the top row, the
    // name's 5-px margin between them, on a fresh card and on a filled one.
    void name_and_statistics_stay_together_and_centred() {
        FixtureTree tree;
        tree.add("windows_temp", 0, "a.tmp", 5);
        Harness h(tree);
        Harness::press(h.app->btn_refresh);
        for (bool filled : {false, true}) {
            if (filled) QVERIFY(h.scan());
            CategoryCard& card = h.card("windows_temp");
            QLabel* name = name_label(card, h.app->categories.front().name);
            QVERIFY(name);
            QLabel* stats = card.stats_label;
            const QWidget* icon = card.frame->findChild<QWidget*>(QStringLiteral("icon_box"));
            QTRY_COMPARE(stats->height(), stats->heightForWidth(stats->width()));
            QTRY_VERIFY(card.frame->height() >= 2 + 15 + 70 + 15 + 2);
            QCOMPARE(stats->y() - (name->y() + name->height()), 5);
            // Whichever of the block and the icon box is shorter is centred
            // beside the other.
            const int above = name->y() - icon->y();
            const int below = icon->y() + icon->height() - (stats->y() + stats->height());
            QVERIFY2(std::abs(above - below) <= 1,
                     qPrintable(QStringLiteral("%1 above, %2 below").arg(above).arg(below)));
        }
    }

    void the_list_shows_six_rows_of_25_px_in_four_shared_columns() {
        FixtureTree tree;
        for (int i = 0; i < 10; ++i) tree.add("social_apps", 0, QStringLiteral("f%1").arg(i), i);
        Harness h(tree);
        QVERIFY(h.scan());
        CategoryCard& card = h.card("social_apps");
        Harness::press(card.toggle_btn);
        FileListView* list = card.tree;
        QCOMPARE(list->visualRect(card.model->index(0, 0)).height(), 25);
        QCOMPARE(list->viewport()->height(), 6 * 25);
        QHeaderView* heading = list->header();
        // The four columns of old and 修改时间 after them.
        QCOMPARE(heading->count(), 5);
        QCOMPARE(card.model->headerData(4, Qt::Horizontal).toString(), QStringLiteral("修改时间"));
        const int extra = list->viewport()->width() - 1080;
        QVERIFY(extra > 0);
        // Each column got an equal share of the width beyond its start.
        const int starts[] = {50, 350, 450, 100, 130};
        int total = 0;
        for (int column = 0; column < 5; ++column) {
            QVERIFY(std::abs(heading->sectionSize(column) - (starts[column] + extra / 5)) <= 1);
            total += heading->sectionSize(column);
        }
        QCOMPARE(total, list->viewport()->width());
        // Wider window: the difference is shared again. The window's own
        // width depends on the fonts the system offers, so the growth is
        // read from the list rather than assumed.
        const int before = heading->sectionSize(1);
        const int viewport_before = list->viewport()->width();
        h.root->resize(h.root->width() + 200, h.root->height());
        QTRY_VERIFY(list->viewport()->width() > viewport_before);
        const int grown = list->viewport()->width() - viewport_before;
        QTRY_VERIFY2(std::abs(heading->sectionSize(1) - (before + grown / 5)) <= 1,
                     qPrintable(QStringLiteral("column %1 -> %2, list %3 -> %4")
                                    .arg(before)
                                    .arg(heading->sectionSize(1))
                                    .arg(viewport_before)
                                    .arg(list->viewport()->width())));
        QCOMPARE(heading->length(), list->viewport()->width());
        QCOMPARE(card.model->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignCenter);
        QCOMPARE(card.model->index(0, 3).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                     Qt::AlignHorizontal_Mask,
                 Qt::AlignRight);
        QCOMPARE(card.model->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                     Qt::AlignHorizontal_Mask,
                 Qt::AlignHCenter);
    }

    void the_card_area_scrolls_with_the_wheel() {
        FixtureTree tree;
        Harness h(tree);
        Harness::press(h.app->btn_refresh);
        QScrollBar* bar = h.app->canvas->verticalScrollBar();
        // Without cards reaching beyond the window the bar would have no range, and the wheel
        // could not move it.
        QTRY_VERIFY(bar->maximum() > 0);
        // An angle delta of -120 is one notch towards the user, which scrolls down. The event goes
        // to the viewport, where a scroll area receives its wheel input, with the same point given
        // in local and global coordinates.
        QWheelEvent wheel(QPointF(200, 200), h.app->canvas->viewport()->mapToGlobal(QPointF(200, 200)), {},
                          QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(h.app->canvas->viewport(), &wheel);
        QVERIFY(bar->value() > 0);
    }
};

QTEST_MAIN(CardTest)
#include "card_test.moc"
