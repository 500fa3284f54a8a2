// The window's language: its own Chinese texts in every case but an English
// interface language, where the English translation replaces all of them.
// Each run installs the translations once, as the program does at start,
// for the locale named on the command line or, without one, the system's.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "failure_groups.h"
#include "ui_harness.h"
#include "ui_language.h"

using namespace Qt::StringLiterals;

namespace {

QString expected_language;  // "chinese" or "english"
QString locale_name;        // empty: the system's

bool english() { return expected_language == u"english"_s; }

// The texts one message box with details shows on its buttons, before and
// after the details are opened.
QStringList message_box_buttons() {
    QStringList seen;
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        for (QAbstractButton* button : box->buttons())
            if (box->buttonRole(button) == QMessageBox::ActionRole) {
                seen << button->text();
                button->click();
                seen << button->text();
            }
        seen << box->button(QMessageBox::Ok)->text();
        box->button(QMessageBox::Ok)->click();
    });
    QWidget parent;
    MessageBoxDialogs().inform(&parent, u"t"_s, u"x"_s, u"details"_s);
    return seen;
}

}  // namespace

class LanguageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        const kestrune::TextLanguage chosen = locale_name.isEmpty()
                                                  ? ui_language::install(ui_language::wanted_locale())
                                                  : ui_language::install(QLocale(locale_name));
        QCOMPARE(chosen == kestrune::TextLanguage::english, english());
        QCOMPARE(ui_language::current(), chosen);
    }

    // Which interface languages count as English: the first one alone.
    void chooses_english_by_the_first_interface_language() {
        const std::pair<QLocale, bool> cases[] = {
            {QLocale(QLocale::English, QLocale::UnitedStates), true},
            {QLocale(QLocale::English, QLocale::UnitedKingdom), true},
            {QLocale(QLocale::Chinese, QLocale::China), false},
            {QLocale(QLocale::Chinese, QLocale::Taiwan), false},
            {QLocale(QLocale::German, QLocale::Germany), false},
            {QLocale(QLocale::French, QLocale::France), false},
            {QLocale::c(), false},
        };
        for (const auto& [locale, wanted] : cases) QCOMPARE(ui_language::wants_english(locale), wanted);
    }

    // The main window's own texts, Qt's message-box buttons and the
    // engine's failure texts, all in the one language chosen.
    void the_window_speaks_the_language_chosen() {
        FixtureTree tree;
        Harness h(tree);
        QCOMPARE(h.app->btn_scan->text(), english() ? u"🔍 Scan"_s : u"🔍 开始扫描"_s);
        QCOMPARE(h.app->btn_clean->text(), english() ? u"🧹 Clean selected"_s : u"🧹 清理选中"_s);
        QCOMPARE(h.app->age_choice->itemText(0), english() ? u"All"_s : u"全部"_s);
        QCOMPARE(h.app->age_choice->itemText(6), english() ? u"1 year"_s : u"1年"_s);
        QCOMPARE(h.app->label_disk_after->text(),
                 english() ? u"After: not cleaned yet"_s : u"清理后: 未清理"_s);
        QVERIFY(h.scan());  // the cards come with the first scan
        QCOMPARE(h.card("browser_cache").checkbox->accessibleName(),
                 english() ? u"Select this category: Browser caches"_s : u"选择此分类：浏览器缓存"_s);
        const kestrune::FailureCause in_use{kestrune::FailureReason::in_use, 0};
        QCOMPARE(QString::fromStdString(kestrune::failure_hint(in_use, ui_language::current())),
                 english() ? u"close the program that holds the file and clean again"_s
                           : u"关闭占用文件的程序后再清理一次"_s);
    }

    void message_boxes_speak_it_too() {
        QCOMPARE(message_box_buttons(),
                 english() ? (QStringList{u"Show Details..."_s, u"Hide Details..."_s, u"OK"_s})
                           : (QStringList{u"显示详细信息..."_s, u"隐藏详细信息..."_s, u"确定"_s}));
    }
};

int main(int argc, char* argv[]) {
    // language_test [chinese|english [locale]]: the language expected, and
    // the locale to install for instead of the system's.
    // Without arguments: Chinese, for a Chinese locale.
    expected_language = argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"chinese"_s;
    locale_name = argc > 1 ? (argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString()) : u"zh_CN"_s;
    int qt_argc = 1;
    QApplication application(qt_argc, argv);
    LanguageTest test;
    return QTest::qExec(&test, 1, argv);
}

#include "language_test.moc"
