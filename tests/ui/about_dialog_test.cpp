#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <QAccessible>
#include <QAccessibleActionInterface>

#include "about_dialog.h"
#include "about_settings.h"
#include "ui_harness.h"

namespace {

AboutDialog* open_about(Harness& h) {
    Harness::press(h.app->btn_about);
    AboutDialog* found = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<AboutDialog*>(widget); dialog && dialog->isVisible()) found = dialog;
    return found;
}

int visible_about_dialogs() {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<AboutDialog*>(widget) && widget->isVisible()) ++count;
    return count;
}

}  // namespace

class AboutDialogTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shows_the_program_and_the_maker() {
        FixtureTree tree;
        Harness h(tree);
        AboutDialog* dialog = open_about(h);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("关于 Kestrune"));
        QStringList texts;
        for (QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text();
        for (const QString& expected :
             {QStringLiteral("🧹"), QStringLiteral("Kestrune"), QStringLiteral("版本 v4.6"),
              QStringLiteral("🏢 公司名称"), QStringLiteral("Halvoran"), QStringLiteral("🌐 官方网站"),
              QString::fromUtf8(about_settings::website), QStringLiteral("📧 联系方式"),
              QString::fromUtf8(about_settings::contact_email),
              QString::fromUtf8(about_settings::footer_notice)})
            QVERIFY2(texts.contains(expected), qPrintable(expected));
        const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons[0]->text(), QStringLiteral("关闭"));
        dialog->close();
    }

    void is_modal_over_the_main_window_and_placed_by_the_formula() {
        FixtureTree tree;
        Harness h(tree);
        AboutDialog* dialog = open_about(h);
        QVERIFY(dialog);
        QVERIFY(dialog->isModal());
        QCOMPARE(dialog->parentWidget(), h.root.get());
        QCOMPARE(dialog->width(), 520);
        QVERIFY(dialog->height() >= 520);
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());  // not resizable
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(dialog->pos(), QPoint(screen.width() / 2 - 260, screen.height() / 2 - 260));
        // Tall enough for everything: the notice and the close button show.
        QPushButton* close = dialog->findChild<QPushButton*>();
        QTRY_VERIFY(close->isVisible());
        const QRect close_rect(close->mapTo(dialog, QPoint(0, 0)), close->size());
        QVERIFY(dialog->rect().contains(close_rect));
        const QRect footer_rect(dialog->footer_label->mapTo(dialog, QPoint(0, 0)),
                                dialog->footer_label->size());
        QVERIFY(dialog->rect().contains(footer_rect));
        // While it is open the main window takes no input (the end-to-end
        // run presses the About button through it in a real X server).
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        QVERIFY(QApplication::activeModalWidget() == dialog);
        QTest::mouseClick(close, Qt::LeftButton);
        QTRY_COMPARE(visible_about_dialogs(), 0);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Never larger than the screen's free area and inside it; on a screen
    // too short for it (run scaled 150 % on a laptop's screen, see the test
    // list) its content scrolls and the close button can still be pressed.
    void stays_within_the_free_screen_area() {
        FixtureTree tree;
        Harness h(tree);
        AboutDialog* dialog = open_about(h);
        QVERIFY(dialog);
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(available.contains(dialog->frameGeometry()),
                 qPrintable(QStringLiteral("%1x%2 at %3,%4 in %5x%6")
                                .arg(dialog->width())
                                .arg(dialog->height())
                                .arg(dialog->x())
                                .arg(dialog->y())
                                .arg(available.width())
                                .arg(available.height())));
        QCOMPARE(dialog->width(), std::min(520, available.width() - 16));
        Harness::press(dialog->close_button);
        QTRY_COMPARE(visible_about_dialogs(), 0);
    }

    void opens_only_the_web_address() {
        FixtureTree tree;
        Harness h(tree);
        AboutDialog* dialog = open_about(h);
        QTest::mouseClick(dialog->email_label, Qt::LeftButton);
        QVERIFY(h.opened_urls.isEmpty());
        QTest::mouseClick(dialog->website_label, Qt::LeftButton);
        QCOMPARE(h.opened_urls, QStringList{QString::fromUtf8(about_settings::website)});
        QCOMPARE(dialog->website_label->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(!dialog->website_label->font().underline());
        // To assistive technology the address is a link, with a press action
        // that opens it; the e-mail address is plain text.
        QAccessibleInterface* link = QAccessible::queryAccessibleInterface(dialog->website_label);
        QCOMPARE(link->role(), QAccessible::Link);
        QCOMPARE(link->text(QAccessible::Name), QString::fromUtf8(about_settings::website));
        QVERIFY(link->actionInterface());
        QVERIFY(link->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(h.opened_urls.size(), 2);
        QCOMPARE(QAccessible::queryAccessibleInterface(dialog->email_label)->role(), QAccessible::StaticText);
        dialog->close();
    }

    void a_scan_goes_on_behind_it() {
        FixtureTree tree;
        tree.add("windows_temp", 0, "a.tmp", 1);
        Harness h(tree, true);
        Harness::press(h.app->btn_scan);
        AboutDialog* dialog = open_about(h);
        QVERIFY(dialog);
        h.workers.run_next();
        QTRY_COMPARE(h.app->progress_label->text(),
                     QStringLiteral("扫描完成! 发现 1 个文件, 总计 1 B (100%)"));
        dialog->close();
    }
};

QTEST_MAIN(AboutDialogTest)
#include "about_dialog_test.moc"
