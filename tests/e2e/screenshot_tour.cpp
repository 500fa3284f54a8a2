// Drives the real main window through a scan, a selection, a sort by size, a
// clean of files of the fixture home (with Chrome taken to be running, and a
// folder replaced by a link so that two files are refused), the About dialog
// and a refresh, and saves the screen at each step. Run by scripts/screenshot.sh inside Xvfb,
// with HOME pointing at a fixture home.
//
//   kestrune_screenshot_tour DIR --looks NAME [--dark]
//
// deletes nothing: it scans, then shows the window as the keyboard leaves
// it (the focus ring on a button, on a card's box and in a list with a row
// checked by Space) and the About dialog, saved as NAME-*.png; with --dark
// under a dark desktop palette. Run at any screen size and scale.
#include <QApplication>
#include <QCheckBox>
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QGuiApplication>
#include <QDialog>
#include <QMessageBox>
#include <QScrollBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "dialogs.h"
#include "disk_cleaner_app.h"
#include "file_list_model.h"
#include "file_list_view.h"
#include "flat_button.h"
#include "running_programs.h"
#include "ui_language.h"

namespace {

QString out_dir;

void settle(int ms = 300) {
    QTest::qWait(ms);
    QApplication::processEvents();
}

void save(const QString& name) {
    settle();
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
    shot.save(out_dir + QLatin1Char('/') + name);
}

// The program's own message boxes, saved while they are open, then answered
// yes or OK; a result with details is saved again with its details shown.
class ScreenshotDialogs : public Dialogs {
public:
    void warn(QWidget* parent, const QString& title, const QString& text) override {
        answer_later(QStringLiteral("warning.png"), QMessageBox::Ok);
        boxes_.warn(parent, title, text);
    }
    bool ask_yes_no(QWidget* parent, const QString& title, const QString& text,
                    Default default_answer) override {
        // The title in the language the tour runs in.
        const bool programs = title == QCoreApplication::translate("DiskCleanerApp", "程序正在运行");
        answer_later(programs ? QStringLiteral("04a-running-programs.png") : QStringLiteral("04-confirm.png"),
                     QMessageBox::Yes);
        return boxes_.ask_yes_no(parent, title, text, default_answer);
    }
    void inform(QWidget* parent, const QString& title, const QString& text, const QString& details) override {
        answer_later(QStringLiteral("05-result.png"), QMessageBox::Ok,
                     details.isEmpty() ? QString() : QStringLiteral("05b-result-details.png"));
        boxes_.inform(parent, title, text, details);
    }
    // A result with failures: saved, then its failure window, then closed.
    void inform_failures(QWidget* parent, const QString& title, const QString& text,
                         const kestrune::FailureList& failures) override {
        QTimer::singleShot(600, [] {
            save(QStringLiteral("05-result.png"));
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            for (QAbstractButton* button : box->buttons())
                if (box->buttonRole(button) == QMessageBox::ActionRole) {
                    QTimer::singleShot(600, [] {
                        save(QStringLiteral("05b-failure-window.png"));
                        if (auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                            window->accept();
                    });
                    button->click();
                    return;
                }
            box->button(QMessageBox::Ok)->click();
        });
        boxes_.inform_failures(parent, title, text, failures);
    }

private:
    static void answer_later(const QString& name, QMessageBox::StandardButton answer,
                             const QString& details_name = {}) {
        QTimer::singleShot(600, [=] {
            save(name);
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            if (!details_name.isEmpty()) {
                for (QAbstractButton* button : box->buttons())
                    if (box->buttonRole(button) == QMessageBox::ActionRole) button->click();
                save(details_name);
            }
            box->button(answer)->click();
        });
    }
    MessageBoxDialogs boxes_;
};

void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

void click_row(FileListView* tree, int row) {
    const QRect rect = tree->visualRect(tree->model()->index(row, 1));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
}

void click_heading(FileListView* tree, int column) {
    QHeaderView* heading = tree->header();
    const QPoint at(heading->sectionViewportPosition(column) + heading->sectionSize(column) / 2,
                    heading->height() / 2);
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, at);
}

bool wait_until(const std::function<bool()>& done, int timeout_ms = 20000) {
    for (int waited = 0; waited < timeout_ms; waited += 50) {
        if (done()) return true;
        QTest::qWait(50);
    }
    return done();
}

// A dark desktop palette, as a dark system theme gives it.
QPalette dark_palette() {
    QPalette dark;
    const QColor window(0x2b, 0x2b, 0x2b), base(0x1e, 0x1e, 0x1e), text(0xee, 0xee, 0xee);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::ToolTipBase, window);
    dark.setColor(QPalette::ToolTipText, text);
    return dark;
}

void key(Qt::Key pressed, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(QApplication::focusWidget(), pressed, modifiers);
    settle(100);
}

// The window as the keyboard leaves it, and About; nothing is deleted.
int looks(const QString& name, bool dark) {
    if (dark) QApplication::setPalette(dark_palette());
    QWidget root;
    DiskCleanerApp app(&root, {});
    root.show();
    settle(800);
    QApplication::setActiveWindow(&root);
    save(name + QStringLiteral("-1-startup.png"));
    click(app.btn_scan);
    if (!wait_until([&] { return app.btn_scan->isEnabled(); })) return 1;
    // From the scan button by Tab: the ring on "全选".
    app.btn_scan->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    save(name + QStringLiteral("-2-focus-button.png"));
    CategoryCard* browser = app.category_cards.find("browser_cache");
    browser->checkbox->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Tab);
    key(Qt::Key_Space);  // opens the list
    key(Qt::Key_Tab);
    key(Qt::Key_Down);
    key(Qt::Key_Space);  // checks the second row
    app.canvas->ensureWidgetVisible(browser->frame, 0, 0);
    app.page->ensureWidgetVisible(browser->tree);
    save(name + QStringLiteral("-3-focus-list.png"));
    key(Qt::Key_Tab, Qt::ShiftModifier);
    key(Qt::Key_Tab, Qt::ShiftModifier);
    save(name + QStringLiteral("-4-focus-box.png"));
    app.show_about();
    settle();
    key(Qt::Key_Tab);
    save(name + QStringLiteral("-5-about.png"));
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget != &root && widget->isVisible()) widget->close();
    settle();
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // The program's texts in the system's language, as the program does.
    ui_language::install(ui_language::wanted_locale());
    out_dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    if (argc > 3 && QByteArray(argv[2]) == "--looks")
        return looks(QString::fromLocal8Bit(argv[3]), argc > 4 && QByteArray(argv[4]) == "--dark");
    auto dialogs = std::make_shared<ScreenshotDialogs>();
    QWidget root;
    AppServices services;
    services.dialogs = dialogs;
    // The browser whose cache rows are checked below is running.
    services.running_processes = [] {
        std::vector<std::string> running = kestrune::running_executables();
        running.push_back("chrome");
        running.push_back("chrome.exe");
        return running;
    };
    DiskCleanerApp app(&root, services);
    root.show();
    settle(800);
    save(QStringLiteral("01-startup.png"));
    // How a card looks while its category is walked, with the worker's count
    // so far (the scan below is over before a picture could be taken).
    click(app.btn_refresh);
    app.show_scanning("windows_temp", 52341);
    settle();
    save(QStringLiteral("01b-scanning.png"));

    click(app.btn_scan);
    if (!wait_until([&] { return app.btn_scan->isEnabled(); })) return 1;
    CategoryCard* browser = app.category_cards.find("browser_cache");
    click(browser->toggle_btn);
    settle();
    for (int row : {0, 2, 3}) click_row(browser->tree, row);
    click(app.category_cards.find("other_software")->checkbox);
    app.canvas->ensureWidgetVisible(browser->frame, 0, 0);
    save(QStringLiteral("02-scanned.png"));

    // Largest first: the size heading clicked once.
    click_heading(browser->tree, FileListModel::size_column);
    settle();
    browser->tree->scrollToTop();
    save(QStringLiteral("02b-sorted-by-size.png"));

    app.canvas->verticalScrollBar()->setValue(app.canvas->verticalScrollBar()->maximum());
    save(QStringLiteral("03-scanned-bottom.png"));

    // A folder of the downloads turns into a link after the scan: its files
    // are refused, and the result lists them with the reason.
    const QString home = QDir::homePath();
    if (QDir().rename(home + QStringLiteral("/Downloads/photos"), home + QStringLiteral("/photos-moved")))
        QFile::link(home + QStringLiteral("/photos-moved"), home + QStringLiteral("/Downloads/photos"));

    // Only files of the fixture home are checked: three browser cache rows
    // and the downloads category.
    // The question opens inside the click; the result box when the clean completes.
    QTimer::singleShot(0, &app, [&] { click(app.btn_clean); });
    settle(1500);
    if (!wait_until([&] { return app.btn_clean->isEnabled(); })) return 1;
    settle(3000);
    // The deleted rows, greyed and struck through, and what remains: the
    // smallest first, where two of them are.
    click_heading(browser->tree, FileListModel::size_column);
    app.canvas->ensureWidgetVisible(browser->frame, 0, 0);
    settle();
    save(QStringLiteral("05c-after-clean.png"));
    app.show_about();
    save(QStringLiteral("06-about.png"));
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget != &root && widget->isVisible()) widget->close();
    settle();

    click(app.btn_refresh);
    save(QStringLiteral("07-refreshed.png"));
    return 0;
}
