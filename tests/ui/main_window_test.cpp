#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "theme.h"
#include "ui_harness.h"
#include "window_fit.h"

class MainWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { theme::register_font_substitutes(); }

    // Run on a 1600 × 1000 screen and again on a 1366 × 768 one (see the
    // test list): the first holds the window, the second does not.
    void starts_with_its_title_size_and_position() {
        FixtureTree tree;
        Harness h(tree);
        QCOMPARE(h.root->windowTitle(), QStringLiteral("Kestrune v4.6"));
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect available = screen->availableGeometry();
        if (available.width() >= 1366 && available.height() >= 989) {
            // Centred by integer division, as always on a screen this size.
            QCOMPARE(h.root->size(), QSize(1350, 950));
            const QRect whole = screen->geometry();
            QCOMPARE(h.root->pos(), QPoint(whole.width() / 2 - 675, whole.height() / 2 - 475));
        } else {
            // Shrunk into the screen, title bar and all.
            QVERIFY(h.root->width() <= 1350 && h.root->height() < 950);
            QVERIFY(available.contains(QRect(h.root->pos(), h.root->size() + QSize(16, 39))));
            QCOMPARE(h.root->size(),
                     fit_window(screen->geometry(), available, QSize(1350, 950), QMargins(8, 31, 8, 8)).size);
        }
        QVERIFY(h.root->maximumSize().width() > 1350);  // resizable both ways
    }

    // On a screen that holds the window with its frame, the window keeps its
    // size and its place by integer division, even where a task bar covers
    // its lower edge; on a smaller one it is shrunk into the area the task
    // bars leave, title bar included.
    void fits_the_window_to_small_screens() {
        const QMargins frame(8, 31, 8, 8);
        const QSize window(1350, 950);
        struct Case {
            const char* name;
            QRect screen, available;
            WindowPlace expected;
        };
        const Case cases[] = {
            {"1920x1080, task bar", {0, 0, 1920, 1080}, {0, 0, 1920, 1040}, {{285, 65}, window}},
            {"1600x1000, no task bar", {0, 0, 1600, 1000}, {0, 0, 1600, 1000}, {{125, 25}, window}},
            {"odd sizes", {0, 0, 1601, 1001}, {0, 0, 1601, 1001}, {{125, 25}, window}},
            {"1366x768 laptop", {0, 0, 1366, 768}, {0, 0, 1366, 728}, {{0, 0}, {1350, 689}}},
            {"1920x1080 at 150%", {0, 0, 1280, 720}, {0, 0, 1280, 680}, {{0, 0}, {1264, 641}}},
            {"task bar on top", {0, 0, 1366, 768}, {0, 40, 1366, 728}, {{0, 40}, {1350, 689}}},
            {"tall and narrow", {0, 0, 1200, 1920}, {0, 0, 1200, 1880}, {{0, 445}, {1184, 950}}},
            {"second screen", {1920, 0, 1366, 768}, {1920, 0, 1366, 728}, {{1920, 0}, {1350, 689}}},
            {"just too small", {0, 0, 1366, 988}, {0, 0, 1366, 988}, {{0, 0}, {1350, 949}}},
            {"just large enough", {0, 0, 1366, 989}, {0, 0, 1366, 989}, {{8, 19}, window}},
        };
        for (const Case& c : cases) {
            const WindowPlace place = fit_window(c.screen, c.available, window, frame);
            QVERIFY2(place == c.expected, qPrintable(QStringLiteral("%1: (%2, %3) %4x%5")
                                                         .arg(QLatin1String(c.name))
                                                         .arg(place.corner.x())
                                                         .arg(place.corner.y())
                                                         .arg(place.size.width())
                                                         .arg(place.size.height())));
        }
    }

    // A dialog keeps its place by the screen's centre, as a window of the
    // size it is centred as would have it, and moves only as far as it takes
    // to be inside the free area; shrunk only when the area is smaller.
    void fits_a_dialog_by_its_centred_place() {
        const QMargins frame(8, 31, 8, 8);
        const QSize dialog(520, 584), square(520, 520);
        struct Case {
            const char* name;
            QRect screen, available;
            WindowPlace expected;
        };
        const Case cases[] = {
            {"1600x1000", {0, 0, 1600, 1000}, {0, 0, 1600, 1000}, {{540, 240}, dialog}},
            {"short: moved up", {0, 0, 1366, 640}, {0, 0, 1366, 640}, {{423, 17}, dialog}},
            {"1366x768 at 150%", {0, 0, 911, 512}, {0, 0, 911, 512}, {{195, 0}, {520, 473}}},
            {"task bar on top", {0, 0, 1366, 768}, {0, 200, 1366, 568}, {{423, 200}, {520, 529}}},
            {"narrow", {0, 0, 500, 900}, {0, 0, 500, 900}, {{0, 190}, {484, 584}}},
        };
        for (const Case& c : cases) {
            const WindowPlace place = fit_window(c.screen, c.available, dialog, frame, square);
            QVERIFY2(place == c.expected, qPrintable(QStringLiteral("%1: (%2, %3) %4x%5")
                                                         .arg(QLatin1String(c.name))
                                                         .arg(place.corner.x())
                                                         .arg(place.corner.y())
                                                         .arg(place.size.width())
                                                         .arg(place.size.height())));
        }
    }

    void starts_with_buttons_panels_and_drive_figures() {
        FixtureTree tree;
        Harness h(tree);
        DiskCleanerApp& app = *h.app;
        QVERIFY(app.btn_scan->isEnabled());
        QVERIFY(!app.btn_clean->isEnabled());
        QVERIFY(!app.btn_select_all->isEnabled());
        QVERIFY(!app.btn_deselect_all->isEnabled());
        QVERIFY(app.btn_refresh->isEnabled());
        QVERIFY(app.btn_about->isEnabled());
        QCOMPARE(app.btn_scan->text(), QStringLiteral("🔍 开始扫描"));
        QCOMPARE(app.btn_clean->text(), QStringLiteral("🧹 清理选中"));
        QCOMPARE(app.btn_select_all->text(), QStringLiteral("☑ 全选"));
        QCOMPARE(app.btn_deselect_all->text(), QStringLiteral("☐ 取消"));
        QCOMPARE(app.btn_refresh->text(), QStringLiteral("🔄 刷新"));
        QCOMPARE(app.btn_about->text(), QStringLiteral("ℹ️ 关于"));
        QCOMPARE(app.progress_bar->value(), 0);
        QCOMPARE(app.progress_label->text(), QStringLiteral("就绪"));
        QCOMPARE(app.label_disk_before->text(), QStringLiteral("清理前: 已用 1.00 GB | 可用 2.00 GB"));
        QCOMPARE(app.label_disk_after->text(), QStringLiteral("清理后: 未清理"));
        QCOMPARE(app.label_space_freed->text(), QStringLiteral("释放空间: 0 MB"));
        QCOMPARE(app.disk_before, std::optional<std::uint64_t>(2147483648));
        QVERIFY(!app.disk_after);
        QVERIFY(app.category_cards.empty());
        QVERIFY(app.scan_results.empty());
        QCOMPARE(app.categories.size(), std::size_t(8));
        // The drive panel names the file system it measures.
        const QList<QLabel*> labels = app.main_bg->findChildren<QLabel*>();
        const bool titled = std::any_of(labels.begin(), labels.end(), [](QLabel* label) {
#ifdef _WIN32
            return label->text() == QStringLiteral("💾  C盘空间信息");
#else
            return label->text() == QStringLiteral("💾  主目录磁盘空间信息");
#endif
        });
        QVERIFY(titled);
    }

    // A disabled button is drawn washed out with grey text; enabled and
    // pressed, it keeps its own colours.
    void disabled_buttons_look_disabled() {
        FixtureTree tree;
        Harness h(tree);
        QPushButton* clean = h.app->btn_clean;
        const auto background = [](QPushButton* button) {
            return button->grab().toImage().pixelColor(2, 2).name();
        };
        const QString disabled = background(clean);
        QCOMPARE(disabled, theme::washed(theme::Color("#27ae60")).name());
        // Clearly lighter than the enabled green, and grey rather than green.
        const QColor washed(disabled);
        QVERIFY(washed.lightness() > QColor(QStringLiteral("#27ae60")).lightness() + 60);
        QVERIFY(washed.hsvSaturation() < 100);
        clean->setEnabled(true);
        QCOMPARE(background(clean), QStringLiteral("#27ae60"));
        clean->setDown(true);
        QCOMPARE(background(clean), QStringLiteral("#229954"));
        clean->setDown(false);
        // The grey buttons too, although their own colour is grey already.
        QCOMPARE(background(h.app->btn_select_all), theme::washed(theme::Color("#95a5a6")).name());
        QCOMPARE(background(h.app->btn_refresh), QStringLiteral("#95a5a6"));
    }

    void shows_a_fixed_text_when_the_drive_cannot_be_read() {
        FixtureTree tree;
        Harness h(tree, false, std::nullopt);
        QCOMPARE(h.app->label_disk_before->text(), QStringLiteral("清理前: 无法获取磁盘信息"));
        QVERIFY(!h.app->disk_before);
        // A later failure keeps the figure taken before.
        *h.drive = kestrune::DriveSpace{10, 20};
        h.app->load_disk_info();
        *h.drive = std::nullopt;
        h.app->load_disk_info();
        QCOMPARE(h.app->disk_before, std::optional<std::uint64_t>(20));
        QCOMPARE(h.app->label_disk_before->text(), QStringLiteral("清理前: 无法获取磁盘信息"));
    }

    void update_progress_adds_the_percentage() {
        FixtureTree tree;
        Harness h(tree);
        h.app->update_progress(25, "正在扫描: 浏览器缓存...");
        QCOMPARE(h.app->progress_bar->value(), 25);
        QCOMPARE(h.app->progress_label->text(), QStringLiteral("正在扫描: 浏览器缓存... (25%)"));
    }

    void card_area_takes_the_extra_height() {
        FixtureTree tree;
        Harness h(tree);
        // Taller first: on a small screen the window may start a little
        // shorter than its content, which then scrolls, and the first pixels
        // gained go to showing it whole.
        const int start = h.app->canvas->height();
        h.root->resize(h.root->width(), h.root->height() + 200);
        QTRY_VERIFY(h.app->canvas->height() > start);
        const int before = h.app->canvas->height();
        h.root->resize(h.root->width(), h.root->height() + 200);
        QTRY_COMPARE(h.app->canvas->height(), before + 200);
    }

    // Shorter than the fixed panels and one open card, the window scrolls its
    // whole content; tall enough, it shows everything with no scroll bar.
    void a_short_window_scrolls_its_whole_content() {
        FixtureTree tree;
        tree.add("windows_temp", 0, "a.tmp", 1);
        Harness h(tree);
        QVERIFY(h.scan());
        Harness::press(h.card("windows_temp").toggle_btn);
        QScrollArea* page = h.app->page;
        h.root->resize(1200, 500);
        QTRY_VERIFY(page->verticalScrollBar()->isVisible());
        QVERIFY(h.app->main_bg->height() > page->viewport()->height());
        // The card area keeps room for the open card.
        QVERIFY(h.app->canvas->height() >= h.card("windows_temp").frame->height());
        page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
        QTRY_VERIFY(h.app->canvas->visibleRegion().boundingRect().height() == h.app->canvas->height());

        h.root->resize(1350, 950);
        QTRY_VERIFY(!page->verticalScrollBar()->isVisible());
        QCOMPARE(h.app->main_bg->height(), page->viewport()->height());
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
