#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include "theme.h"
#include "ui_harness.h"

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { theme::register_font_substitutes(); }

    void starts_with_its_title_size_and_position() {
        FixtureTree tree;
        Harness h(tree);
        QCOMPARE(h.root->windowTitle(), QStringLiteral("Kestrune v4.6"));
        QCOMPARE(h.root->size(), QSize(1350, 950));
        // Centred by integer division and not clamped: on a screen smaller
        // than the window the corner lies off screen.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(h.root->pos(), QPoint(screen.width() / 2 - 675, screen.height() / 2 - 475));
        QVERIFY(h.root->pos().y() < 0 || screen.height() >= 950);
        QVERIFY(h.root->maximumSize().width() > 1350);  // resizable both ways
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
        QCOMPARE(disabled, theme::washed(QStringLiteral("#27ae60")).name());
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
        QCOMPARE(background(h.app->btn_select_all), theme::washed(QStringLiteral("#95a5a6")).name());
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
        const int before = h.app->canvas->height();
        h.root->resize(1350, 1150);
        QTRY_COMPARE(h.app->canvas->height(), before + 200);
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
