// The card of Windows' own cleanups in the real window, on handler rows made
// by the test (no COM here): what its rows show, which of them a clean runs,
// and what the question and the result box say.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "category_card.h"
#include "file_list_model.h"
#include "ui_harness.h"
#include "volume_caches.h"

using namespace kestrune;

namespace {

// The registry path is the shared parent key, a backslash and the handler's own key. The fourth
// value is the name with "说明 " in front, which is the text the tooltip check expects.
CleanupHandler handler(const std::string& key, const std::string& name) {
    return {std::string(volume_caches_key) + "\\" + key, key, name, "说明 " + name, "{clsid}"};
}

// One scripted estimate. The size counts only if the state makes the row checkable, and
// needs_admin shows up as a suffix on the displayed name.
struct Row {
    CleanupHandler handler;
    EstimateState state;
    std::uint64_t size;
    bool needs_admin;
};

// The result a scan of the card delivers for these rows.
CategoryResult result_of(const std::vector<Row>& rows, std::vector<SubcategoryStat>& stats) {
    // Files, subcategory_files, handlers and stats each grow by one entry per row, in row order,
    // so one index means the same handler in all of them. Skipping a row in one list would shift
    // the others.
    CategoryResult result;
    for (const Row& row : rows) {
        const FileList::FolderId root = result.files.add_root(volume_caches_key);
        HandlerRow handler_row{row.handler, row.state, row.size};
        handler_row.needs_admin = row.needs_admin;
        // A row that can't be checked counts as 0 bytes whatever size it carries, so the total
        // holds only real estimates: 100 + 0 + 7 + 0 + 0 = 107 for the rows below.
        const std::uint64_t size = handler_row.checkable() ? row.size : 0;
        result.files.add_file(root, row.handler.key, size);
        result.subcategory_files.push_back(1);
        ++result.count;
        result.total_size += size;
        result.handlers.push_back(handler_row);
        stats.push_back({row.handler.name, size});
    }
    return result;
}

}  // namespace

class CleanupCardTest : public QObject {
    Q_OBJECT
private:
    // The tests address these rows by position, so a new or moved row means changing the expected
    // lists too. Between them they cover a sized handler, one that needs admin rights, one with
    // nothing to delete, and the two ways of having no estimate.
    const std::vector<Row> rows_ = {
        {handler("Update Cleanup", "Windows 更新清理"), EstimateState::sized, 100, false},
        {handler("Broken", "坏的"), EstimateState::failed, 0, false},
        {handler("Previous Installations", "以前的 Windows 安装"), EstimateState::sized, 7, true},
        {handler("Slow", "很慢"), EstimateState::timed_out, 0, false},
        {handler("Nothing", "没有内容"), EstimateState::nothing, 0, false},
    };

    // The clean worker holds a pointer to this object, so a Window must stay where it was built.
    // The app is declared after root and is therefore destroyed before the widget it was given.
    struct Window {
        std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
        std::vector<CleanupHandler> ran;  // what the clean worker was given
        // Starts at a value no clean here produces, so a later 0 proves that the worker ran and
        // got an empty file list.
        std::size_t files = 99;
        std::unique_ptr<QWidget> root;
        std::unique_ptr<DiskCleanerApp> app;

        explicit Window(const std::vector<Row>& rows) {
            std::vector<CleanupHandler> handlers;
            for (const Row& row : rows) handlers.push_back(row.handler);
            AppServices services;
            // The handlers are captured by value because the local vector is gone once the
            // constructor returns, while the catalogue function lives on in the services.
            services.catalogue = [handlers] {
                return std::vector<Category>{windows_cleanup_category(handlers)};
            };
            services.drive = [] { return std::optional<DriveSpace>(DriveSpace{100, 1000}); };
            services.dialogs = dialogs;
            // Plays a whole scan at once: one progress message, the result of the only category,
            // then completion. It reads rows[0], so the rows must not be empty.
            services.scan_worker = [rows](std::vector<Category> categories, ScanEvents events) {
                std::vector<SubcategoryStat> stats;
                CategoryResult result = result_of(rows, stats);
                events.progress(0, "正在估算: " + rows[0].handler.name + "...");
                events.deliver(categories[0].key, std::move(result), std::move(stats));
                events.complete(false);
            };
            // Records what it was given before it reports completion, so both fields are set by
            // the time the result box appears.
            services.clean_worker = [this](FileList list, CleanEvents events) {
                files = list.size();
                ran = events.cleanup_handlers;
                CleanOutcome outcome;
                for (const CleanupHandler& h : ran) outcome.handlers.push_back({h, PurgeState::purged, 5});
                // The last handler is turned into a failure so that one clean yields both
                // outcomes: three handlers give purged, purged, failed. The check is needed
                // because back() on an empty vector is undefined.
                if (!outcome.handlers.empty()) outcome.handlers.back().state = PurgeState::failed;
                events.complete(std::move(outcome));
            };
            root = std::make_unique<QWidget>();
            app = std::make_unique<DiskCleanerApp>(root.get(), services);
            root->show();
        }
        // The lookup result is dereferenced unchecked, so this relies on the catalogue having
        // supplied the category.
        CategoryCard& card() { return *app->category_cards.find(std::string(windows_cleanup_key)); }
        QString cell(int row, int column, int role = Qt::DisplayRole) {
            return card().model->index(row, column).data(role).toString();
        }
        // Takes the scan button being enabled again as the end of the scan, and returns false if
        // that takes longer than ten seconds.
        bool scan() {
            QTest::mouseClick(app->btn_scan, Qt::LeftButton);
            return QTest::qWaitFor([this] { return app->btn_scan->isEnabled(); }, 10000);
        }
    };

private Q_SLOTS:
    void rows_show_each_handler_and_its_estimate() {
        Window window(rows_);
        QVERIFY(window.scan());
        CategoryCard& card = window.card();
        QCOMPARE(card.model->rowCount(), 5);
        // A dash stands for a failed or timed-out estimate. A handler with nothing to delete still
        // gets a box, since 0 bytes is a known size.
        const QStringList marks = {QStringLiteral("☐"), QStringLiteral("—"), QStringLiteral("☐"),
                                   QStringLiteral("—"), QStringLiteral("☐")};
        const QStringList names = {QStringLiteral("Windows 更新清理"), QStringLiteral("坏的"),
                                   QStringLiteral("以前的 Windows 安装 (需要管理员权限)"),
                                   QStringLiteral("很慢"), QStringLiteral("没有内容")};
        const QStringList sizes = {QStringLiteral("100 B"), QStringLiteral("无法估算"), QStringLiteral("7 B"),
                                   QStringLiteral("无法估算"), QStringLiteral("0 B")};
        for (int row = 0; row < 5; ++row) {
            QCOMPARE(window.cell(row, FileListModel::select_column), marks[row]);
            QCOMPARE(window.cell(row, FileListModel::name_column), names[row]);
            QCOMPARE(window.cell(row, FileListModel::size_column), sizes[row]);
            // For a handler the path column holds its registry key instead of a folder.
            QCOMPARE(window.cell(row, FileListModel::path_column),
                     QString::fromStdString(rows_[static_cast<std::size_t>(row)].handler.registry_key));
            QCOMPARE(window.cell(row, FileListModel::name_column, Qt::ToolTipRole),
                     QStringLiteral("说明 ") +
                         QString::fromStdString(rows_[static_cast<std::size_t>(row)].handler.name));
            // Rows with a dash must also be disabled and have a text colour of their own; the
            // others keep the default colour, so their foreground role is empty.
            const bool usable = marks[row] != QStringLiteral("—");
            QCOMPARE(card.model->flags(card.model->index(row, 1)).testFlag(Qt::ItemIsEnabled), usable);
            QCOMPARE(card.model->index(row, 1).data(Qt::ForegroundRole).isValid(), !usable);
        }
        // 107 B is 100 + 7, and the two without an estimate are the failed and the timed-out row,
        // which still count among the 5.
        QCOMPARE(card.stats_label->text(),
                 QStringLiteral("共 5 项清理 | 估算 107 B | 2 项无法估算\n由 Windows 自己的清理程序删除; "
                                "勾选后随清理一起运行"));
        // A scan leaves all handlers unchecked; running one takes a deliberate choice.
        QVERIFY(!card.checkbox->isChecked());
        QCOMPARE(card.model->checked_count(), std::size_t{0});
        // No file was found, yet the sized handlers can be run.
        QVERIFY(window.app->btn_clean->isEnabled());
        QVERIFY(window.app->progress_label->text().contains(QStringLiteral("未发现可清理的文件")));
    }

    void a_clean_runs_the_checked_handlers_that_told_their_sizes() {
        Window window(rows_);
        QVERIFY(window.scan());
        // Every row checked, the ones without an estimate too: those never run.
        QTest::mouseClick(window.card().checkbox, Qt::LeftButton);
        // The answer has to be in place before the click that raises the question.
        window.dialogs->answers = {true};
        QTest::mouseClick(window.app->btn_clean, Qt::LeftButton);
        // The second box is the result, so once it is there the worker has finished and its
        // records can be read.
        QVERIFY(QTest::qWaitFor([&] { return window.dialogs->shown.size() == 2; }, 10000));
        const ScriptedDialogs::Shown& question = window.dialogs->shown[0];
        QCOMPARE(question.title, QStringLiteral("确认清理"));
        const QStringList lines = {
            QStringLiteral("确定要运行选中的 3 项Windows自带清理吗?"),
            QString(),
            QStringLiteral("将运行 3 项Windows自带清理: Windows 更新清理、以前的 Windows 安装、没有内容"),
            QStringLiteral("⚠️ 删除旧版 Windows 后将无法回退到以前的版本"),
            QStringLiteral("⚠️ 有些清理项需要运行很多分钟, 其间可按 ⏹ 停止"),
        };
        QCOMPARE(question.text, lines.join(QLatin1Char('\n')));
        // With a previous installation among the handlers the default button is no, because that
        // removal can't be undone.
        QCOMPARE(question.default_answer, Dialogs::Default::no);
        // The scan result holds a file entry per handler, yet none of them may reach the worker as
        // a file to delete.
        QCOMPARE(window.files, std::size_t{0});
        QCOMPARE(window.ran.size(), std::size_t{3});
        QCOMPARE(window.ran[0].key, std::string("Update Cleanup"));
        QCOMPARE(window.ran[1].key, std::string("Previous Installations"));
        QCOMPARE(window.ran[2].key, std::string("Nothing"));
        const QString& result = window.dialogs->shown[1].text;
        // Only the end of the text is compared, the part about handlers. "没有内容" fails here because
        // it is the last one run.
        QVERIFY2(
            result.endsWith(QStringLiteral("\n\nWindows自带清理:\nWindows 更新清理: 已完成\n以前的 Windows "
                                           "安装: 已完成\n没有内容: 失败")),
            qPrintable(result));
    }

    void one_row_checked_alone_is_the_only_one_run_without_the_warning_of_a_previous_installation() {
        Window window(rows_);
        QVERIFY(window.scan());
        CategoryCard& card = window.card();
        QTest::mouseClick(card.toggle_btn, Qt::LeftButton);
        // The row's rectangle is only usable once the card is unfolded and the tree is laid out.
        QVERIFY(QTest::qWaitFor([&] { return card.tree->isVisible(); }, 5000));
        const QRect rect = card.tree->visualRect(card.model->index(0, 2));
        // An item view gets its mouse events through the viewport, and visualRect gives viewport
        // coordinates, so the click must go there and not to the tree itself.
        QTest::mouseClick(card.tree->viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(window.cell(0, FileListModel::select_column), QStringLiteral("☑"));
        window.dialogs->answers = {true};
        QTest::mouseClick(window.app->btn_clean, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return window.dialogs->shown.size() == 2; }, 10000));
        QVERIFY(!window.dialogs->shown[0].text.contains(QStringLiteral("无法回退")));
        QCOMPARE(window.dialogs->shown[0].default_answer, Dialogs::Default::yes);
        QCOMPARE(window.ran.size(), std::size_t{1});
        QCOMPARE(window.ran[0].key, std::string("Update Cleanup"));
    }

    void nothing_checked_warns_as_for_files() {
        Window window(rows_);
        QVERIFY(window.scan());
        QTest::mouseClick(window.app->btn_clean, Qt::LeftButton);
        // Checked without waiting, so the warning has to appear during the click itself.
        QCOMPARE(window.dialogs->shown.size(), std::size_t{1});
        QCOMPARE(window.dialogs->shown[0].text, QStringLiteral("请先选择要清理的文件!"));
        QVERIFY(window.ran.empty());
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the generated moc code has to be included
// after it.
QTEST_MAIN(CleanupCardTest)
#include "cleanup_card_test.moc"
