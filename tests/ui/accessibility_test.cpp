// What assistive technology is told: names, descriptions, states and
// actions, read through Qt's accessibility interfaces as a screen reader
// reads them.
#include <QAccessible>
#include <QComboBox>
#include <QTreeWidget>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "file_list_model.h"
#include "failure_details.h"
#include "ui_harness.h"

using namespace Qt::StringLiterals;

namespace {

QAccessibleInterface* accessible(QObject* object) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
    if (!interface) qFatal("no accessible interface");
    return interface;
}

QString name_of(QObject* object) { return accessible(object)->text(QAccessible::Name); }

// The table cell of a list row's mark, as the list exposes it.
QAccessibleInterface* mark_cell(FileListView* list, int row) {
    QAccessibleTableInterface* table = accessible(list)->tableInterface();
    if (!table) qFatal("the list is no table");
    return table->cellAt(row, FileListModel::select_column);
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void buttons_are_named_without_emoji() {
        FixtureTree tree;
        Harness h(tree);
        const std::pair<QPushButton*, const char16_t*> buttons[] = {
            {h.app->btn_scan, u"开始扫描"},   {h.app->btn_clean, u"清理选中"},
            {h.app->btn_select_all, u"全选"}, {h.app->btn_deselect_all, u"取消"},
            {h.app->btn_refresh, u"刷新"},    {h.app->btn_about, u"关于"},
            {h.app->btn_stop, u"停止"}};
        for (const auto& [button, name] : buttons) {
            QCOMPARE(name_of(button), QString::fromUtf16(name));
            QCOMPARE(accessible(button)->role(), QAccessible::Button);
        }
    }

    // Each card's controls say which category they belong to; the box tells
    // the card's figures, the details button whether the list is open.
    void card_controls_name_their_category() {
        FixtureTree tree;
        tree.add("browser_cache", 0, "a", 2048);
        Harness h(tree);
        Harness::press(h.app->btn_refresh);  // the first cards
        QCOMPARE(name_of(h.card("browser_cache").checkbox), QStringLiteral("选择此分类：浏览器缓存"));
        QCOMPARE(accessible(h.card("browser_cache").checkbox)->text(QAccessible::Description),
                 QStringLiteral("未扫描"));
        QCOMPARE(name_of(h.card("browser_cache").toggle_btn), QStringLiteral("查看详情：浏览器缓存"));
        QVERIFY(accessible(h.card("browser_cache").toggle_btn)->state().disabled);
        QVERIFY(h.scan());
        CategoryCard& card = h.card("browser_cache");  // the scan made the cards afresh
        QCOMPARE(accessible(card.checkbox)->text(QAccessible::Description), card.stats_label->text());
        QVERIFY(accessible(card.checkbox)
                    ->text(QAccessible::Description)
                    .startsWith(u"共 1 个文件 | 总计 2.00 KB"_s));

        QAccessibleInterface* details = accessible(card.toggle_btn);
        QCOMPARE(details->role(), QAccessible::Button);
        QVERIFY(details->state().expandable);
        QVERIFY(details->state().collapsed && !details->state().expanded);
        // Pressed through assistive technology, as by a click.
        QVERIFY(details->actionInterface());
        QVERIFY(
            details->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        details->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(card.files_frame->isVisible());
        QVERIFY(details->state().expanded && !details->state().collapsed);
        QCOMPARE(details->text(QAccessible::Name), QStringLiteral("查看详情：浏览器缓存"));
        Harness::press(card.toggle_btn);
        QVERIFY(details->state().collapsed);

        QCOMPARE(name_of(card.tree), QStringLiteral("浏览器缓存"));
    }

    void the_progress_bar_is_named_by_its_status() {
        FixtureTree tree;
        tree.add("windows_temp", 0, "a.tmp", 1);
        Harness h(tree);
        QCOMPARE(name_of(h.app->progress_bar), QStringLiteral("就绪"));
        QVERIFY(h.scan());
        QCOMPARE(name_of(h.app->progress_bar), h.app->progress_label->text());
        QCOMPARE(name_of(h.app->progress_bar), QStringLiteral("扫描完成! 发现 1 个文件, 总计 1 B (100%)"));
        Harness::press(h.app->btn_refresh);
        QCOMPARE(name_of(h.app->progress_bar), QStringLiteral("就绪"));
    }

    // The new controls have names a screen reader can say: the age choice,
    // the running total, the failure window's list.
    void the_age_choice_and_the_running_total_are_named() {
        FixtureTree tree;
        tree.add("windows_temp", 0, "a.tmp", 1);
        Harness h(tree);
        QVERIFY(h.scan());
        QAccessibleInterface* age = accessible(h.app->age_choice);
        QCOMPARE(age->role(), QAccessible::ComboBox);
        // Qt 6.4 names a combo box by its current text on Linux, by its
        // accessible name elsewhere; the description says what it chooses.
        QVERIFY2(age->text(QAccessible::Name) == QStringLiteral("只清理多久未修改的文件") ||
                     age->text(QAccessible::Name) == QStringLiteral("全部"),
                 qPrintable(age->text(QAccessible::Name)));
        QCOMPARE(age->text(QAccessible::Description), QStringLiteral("只清理多久未修改的文件"));
        h.click_row("windows_temp", 0);
        QCOMPARE(accessible(h.app->label_selection)->text(QAccessible::Name),
                 QStringLiteral("已选择 1 个文件, 1 B"));
        kestrune::FailureList failures;
        FailureWindow window(std::make_shared<const kestrune::FailureList>(failures));
        QCOMPARE(accessible(window.tree())->text(QAccessible::Name), QStringLiteral("无法删除的文件"));
    }

    // The category box's Toggle, as a screen reader gives it, checks the
    // rows as a click does; setting the box from code still selects nothing.
    void the_category_boxs_toggle_checks_its_rows() {
        FixtureTree tree;
        tree.add("windows_temp", 0, "a.tmp", 1);
        tree.add("windows_temp", 0, "b.tmp", 2);
        Harness h(tree);
        QVERIFY(h.scan());
        CategoryCard& card = h.card("windows_temp");
        QAccessibleActionInterface* actions = accessible(card.checkbox)->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        actions->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(card.checkbox->isChecked());
        QCOMPARE(h.marks("windows_temp"), (QStringList{u"☑"_s, u"☑"_s}));
        actions->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(h.marks("windows_temp"), (QStringList{u"☐"_s, u"☐"_s}));
        h.click_row("windows_temp", 0);
        h.click_row("windows_temp", 1);
        QVERIFY(card.checkbox->isChecked());  // every row: the box follows, and selects nothing more
        h.click_row("windows_temp", 0);
        QVERIFY(card.checkbox->isChecked());
        QCOMPARE(h.marks("windows_temp"), (QStringList{u"☐"_s, u"☑"_s}));
    }

    // A row's mark is a checked state, whatever changes it; the marks are
    // still drawn as their text.
    void a_rows_mark_is_a_checked_state() {
        FixtureTree tree;
        tree.add("windows_temp", 0, "a.tmp", 1);
        tree.add("windows_temp", 0, "b.tmp", 2);
        Harness h(tree);
        QVERIFY(h.scan());
        CategoryCard& card = h.card("windows_temp");
        Harness::press(card.toggle_btn);
        QAccessibleInterface* first = mark_cell(card.tree, 0);
        QVERIFY(first);
        QVERIFY(first->state().checkable);
        QVERIFY(!first->state().checked);
        h.click_row("windows_temp", 0);
        QVERIFY(mark_cell(card.tree, 0)->state().checked);
        QVERIFY(!mark_cell(card.tree, 1)->state().checked);
        Harness::press(h.app->btn_select_all);
        QVERIFY(mark_cell(card.tree, 1)->state().checked);
        QCOMPARE(h.marks("windows_temp"), (QStringList{u"☑"_s, u"☑"_s}));
        // Qt 6.4's Toggle of a cell selects or deselects the cell (the list's
        // highlighting) and never reaches the model's check state: a row's
        // mark is checked by Space or a click, which assistive technology
        // reads as the state above. Toggle leaves the marks as they are.
        QAccessibleInterface* second = mark_cell(card.tree, 1);
        if (QAccessibleActionInterface* actions = second->actionInterface()) {
            actions->doAction(QAccessibleActionInterface::toggleAction());
            QCOMPARE(h.marks("windows_temp"), (QStringList{u"☑"_s, u"☑"_s}));
            QVERIFY(mark_cell(card.tree, 1)->state().checked);
        }
        // Only the mark column is checkable.
        QVERIFY(!accessible(card.tree)
                     ->tableInterface()
                     ->cellAt(0, FileListModel::name_column)
                     ->state()
                     .checkable);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
