// Drives the real main window through a scan, a selection, a clean of files
// of the fixture home, the About dialog and a refresh, and saves the screen at
// each step. Run by scripts/screenshot.sh inside Xvfb,
// with HOME pointing at a fixture home.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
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
#include "file_list_view.h"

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
// with their default button (yes).
class ScreenshotDialogs : public Dialogs {
public:
    void warn(QWidget* parent, const QString& title, const QString& text) override {
        answer_later(QStringLiteral("warning.png"));
        boxes_.warn(parent, title, text);
    }
    bool ask_yes_no(QWidget* parent, const QString& title, const QString& text, Default default_answer) override {
        answer_later(QStringLiteral("04-confirm.png"));
        return boxes_.ask_yes_no(parent, title, text, default_answer);
    }
    void inform(QWidget* parent, const QString& title, const QString& text, const QString& details) override {
        answer_later(QStringLiteral("05-result.png"));
        boxes_.inform(parent, title, text, details);
    }

private:
    static void answer_later(const QString& name) {
        QTimer::singleShot(600, [name] {
            save(name);
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->defaultButton()->click();
        });
    }
    MessageBoxDialogs boxes_;
};

void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

void click_row(FileListView* tree, int row) {
    const QRect rect = tree->visualRect(tree->model()->index(row, 1));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
}

bool wait_until(const std::function<bool()>& done, int timeout_ms = 20000) {
    for (int waited = 0; waited < timeout_ms; waited += 50) {
        if (done()) return true;
        QTest::qWait(50);
    }
    return done();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    out_dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    auto dialogs = std::make_shared<ScreenshotDialogs>();
    QWidget root;
    AppServices services;
    services.dialogs = dialogs;
    DiskCleanerApp app(&root, services);
    root.show();
    settle(800);
    save(QStringLiteral("01-startup.png"));

    click(app.btn_scan);
    if (!wait_until([&] { return app.btn_scan->isEnabled(); })) return 1;
    CategoryCard* browser = app.category_cards.find("browser_cache");
    click(browser->toggle_btn);
    settle();
    for (int row : {0, 2, 3}) click_row(browser->tree, row);
    click(app.category_cards.find("other_software")->checkbox);
    app.canvas->ensureWidgetVisible(browser->frame, 0, 0);
    save(QStringLiteral("02-scanned.png"));

    app.canvas->verticalScrollBar()->setValue(app.canvas->verticalScrollBar()->maximum());
    save(QStringLiteral("03-scanned-bottom.png"));

    // Only files of the fixture home are checked: three browser cache rows
    // and the downloads category.
    // The question opens inside the click; the result box when the clean completes.
    QTimer::singleShot(0, &app, [&] { click(app.btn_clean); });
    settle(1500);
    if (!wait_until([&] { return app.btn_clean->isEnabled(); })) return 1;
    settle(1500);
    app.show_about();
    save(QStringLiteral("06-about.png"));
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget != &root && widget->isVisible()) widget->close();
    settle();

    click(app.btn_refresh);
    save(QStringLiteral("07-refreshed.png"));
    return 0;
}
