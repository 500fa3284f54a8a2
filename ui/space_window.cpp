/*
 * Counts a drive's usage on a background thread and shows the result in three tabs, with a stop
 * button, a row menu and a CSV export. show_for() opens or reuses the window; start() launches the
 * thread, whose reports go through the task queue to on_progress() and at last to on_complete(),
 * which builds the models. stop_ marks a walk under way: start() sets it, stop() only signals it
 * and on_complete() clears it. Until the first on_complete() there is no tree and no model, so the
 * menu and the export give nothing.
 */
#include "space_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>
#include <thread>

#include "flat_button.h"
#include "progress.h"
#include "size_text.h"
#include "space_models.h"
#include "task_queue.h"
#include "theme.h"

namespace {

QString size_qtext(std::uint64_t bytes) { return QString::fromStdString(kestrune::format_size(bytes)); }

// The folder that holds `path` in the system's file manager, with it
// selected where that can be asked for (Explorer); elsewhere the folder.
void open_holding_folder(const QString& path) {
#ifdef _WIN32
    // Two separate arguments, so Qt's quoting of a path with spaces doesn't take in the switch.
    // Explorer wants backslashes.
    QProcess::startDetached(QStringLiteral("explorer.exe"),
                            {QStringLiteral("/select,"), QDir::toNativeSeparators(path)});
#else
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).path()));
#endif
}

// A CSV field, quoted when it holds a separator, a quote or a line break. A
// name that a spreadsheet would take for a formula ("=...", "+...", "-...",
// "@...") gets a leading apostrophe, which it shows as text instead.
QString csv_field(QString text) {
    // The apostrophe goes in before the check for quoting, so it lands inside the quotes: =a,b
    // becomes "'=a,b". A leading tab or carriage return is treated like the formula signs.
    static const QString formula_starts = QStringLiteral("=+-@\t\r");
    if (!text.isEmpty() && formula_starts.contains(text.front())) text.prepend(QLatin1Char('\''));
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    // Quotes inside are doubled, as CSV readers expect: a"b becomes "a""b".
    text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QStringLiteral("\"") + text + QStringLiteral("\"");
}

void add_csv_line(QString& out, const QStringList& fields) {
    QStringList quoted;
    for (const QString& field : fields) quoted << csv_field(field);
    out += quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

// The rows of `view` as shown: in order, those below a closed folder left out.
void shown_rows(const QTreeView* view, const QModelIndex& parent, std::vector<QModelIndex>& out) {
    // Walks depth first, so each open folder is followed by its rows. Only column 0 is collected;
    // the caller gets the other cells from row and parent.
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        out.push_back(index);
        if (view->isExpanded(index)) shown_rows(view, index, out);
    }
}

}  // namespace

SpaceWindow::SpaceWindow(Setup setup, QWidget* parent)
    : QWidget(parent, Qt::Window), setup_(std::move(setup)), tasks_(std::make_shared<TaskQueue>()) {
    const QString title = tr("空间分析 - ") + setup_.drive_name;
    setWindowTitle(title);
    setObjectName(QStringLiteral("space_window"));
    // Closing destroys the window, which through the destructor also ends a running walk;
    // show_for() then makes a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setPalette(theme::light_palette());
    setAutoFillBackground(true);
    setStyleSheet(
        QStringLiteral("SpaceWindow { background-color: %1; }").arg(QLatin1String(theme::window_bg)));
    resize(1000, 700);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(10);
    label_title = theme::label(QStringLiteral("📊 ") + title, theme::with_emoji(theme::font(16, true), title),
                               theme::title_text, theme::transparent, this);
    label_title->setAccessibleName(title);
    column->addWidget(label_title);

    const auto [frame, inner] = theme::framed_panel(theme::panel_bg, this);
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(12);
    progress_bar = theme::determinate_bar(inner);
    row->addWidget(progress_bar, 1);
    progress_label = theme::label(tr("就绪"), theme::font(10, true), theme::muted_text, theme::white, inner);
    progress_bar->setAccessibleName(progress_label->text());
    row->addWidget(progress_label);
    btn_stop = theme::flat_button(tr("⏹ 停止"), theme::font(10, true), QLatin1String(theme::accent_red),
                                  QLatin1String(theme::dark_button_pressed), 14, 6, inner);
    btn_stop->hide();
    connect(btn_stop, &QPushButton::clicked, this, &SpaceWindow::stop);
    row->addWidget(btn_stop);
    column->addWidget(frame);

    tabs = new QTabWidget(this);
    tabs->setFont(theme::font(10));
    tabs->setAccessibleName(tr("空间分析视图"));
    folder_view = make_view(tabs, tr("文件夹"));
    file_view = make_view(tabs, tr("最大的文件"));
    type_view = make_view(tabs, tr("文件类型"));
    folder_view->setRootIsDecorated(true);
    // The view doesn't take ownership of a delegate, so each gets its view as parent to be deleted
    // with it.
    folder_view->setItemDelegateForColumn(SpaceFolderModel::share_column, new ShareBarDelegate(folder_view));
    type_view->setItemDelegateForColumn(SpaceTypeModel::share_column, new ShareBarDelegate(type_view));
    tabs->addTab(folder_view, tr("文件夹"));
    tabs->addTab(file_view, tr("最大的文件"));
    tabs->addTab(type_view, tr("文件类型"));
    column->addWidget(tabs, 1);
    folder_view->setFocus(Qt::OtherFocusReason);  // where the keyboard starts when the window opens

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(10);
    auto* note =
        theme::label(QCoreApplication::translate(
                         "SpaceWindow", "只统计, 不删除任何文件。右键点击一行可打开所在文件夹或复制路径。"),
                     theme::font(9), theme::muted_text, theme::transparent, this);
    buttons->addWidget(note, 1);
    btn_export = theme::flat_button(tr("📄 导出 CSV"), theme::font(10), QLatin1String(theme::dark_button),
                                    QLatin1String(theme::dark_button_pressed), 18, 8, this);
    btn_export->setEnabled(false);
    connect(btn_export, &QPushButton::clicked, this, &SpaceWindow::export_shown);
    buttons->addWidget(btn_export);
    column->addLayout(buttons);
}

SpaceWindow::~SpaceWindow() {
    // The walk stops before its next folder; whatever it still posts is dropped.
    if (stop_) stop_->request_stop();
    tasks_->close();
}

QTreeView* SpaceWindow::make_view(QWidget* parent, const QString& name) {
    auto* view = new QTreeView(parent);
    view->setAccessibleName(name);
    view->setUniformRowHeights(true);
    view->setRootIsDecorated(false);
    view->setAlternatingRowColors(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setFont(theme::font(10));
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) {
        QModelIndex index = view->indexAt(at);
        if (!index.isValid()) index = view->currentIndex();  // the menu key
        if (!index.isValid()) return;
        const std::unique_ptr<QMenu> menu = row_menu(view, index);
        if (!menu) return;
        // When the position held no row, the menu opens over the middle of the current row. Both
        // points are in viewport coordinates, hence the viewport's mapToGlobal().
        const QPoint where = view->indexAt(at).isValid() ? at : view->visualRect(index).center();
        menu->exec(view->viewport()->mapToGlobal(where));
    });
    return view;
}

SpaceWindow* SpaceWindow::show_for(QWidget* main) {
    // Looks among the direct children, so a second call finds the window of the first. An open one
    // is brought forward with its results as they are, not counted again.
    auto* window = main->findChild<SpaceWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window) {
        const std::string root = kestrune::usage_drive_root();
        Setup setup{root, QString::fromStdString(kestrune::usage_drive_name(root)),
                    [root] { return kestrune::query_drive_space(root); }};
        window = new SpaceWindow(std::move(setup), main);
        window->show();
        window->start();
    } else {
        window->show();
    }
    window->raise();
    window->activateWindow();
    return window;
}

void SpaceWindow::start() {
    // A set stop_ means a walk is still running, even one already told to stop, so two walks never
    // report to one window.
    if (stop_) return;
    drive_ = setup_.drive ? setup_.drive() : std::nullopt;
    stop_.emplace();
    btn_stop->setEnabled(true);
    btn_stop->show();
    btn_export->setEnabled(false);
    progress_bar->setValue(0);
    if (!drive_ || drive_->used == 0) progress_bar->setRange(0, 0);  // no whole to measure against
    progress_label->setText(tr("正在分析..."));
    progress_bar->setAccessibleName(progress_label->text());
    // The thread has its own share of the queue, which keeps post() usable after the window is
    // gone. The window pointer is only passed on to posted tasks, not used on this thread, because
    // the detached thread may outlive the window.
    std::thread([tasks = tasks_, token = stop_->get_token(), root = setup_.root, this] {
        kestrune::UsageOptions options;
        options.progress = [&](const kestrune::UsageProgress& progress) {
            tasks->post([this, progress] { on_progress(progress); });
        };
        auto counted =
            std::make_shared<const kestrune::UsageTree>(kestrune::count_usage(root, options, token));
        // Posted after a stop too, with what was counted so far. The lambda is mutable so that the
        // pointer can be moved out of its capture.
        tasks->post([this, counted = std::move(counted)]() mutable { on_complete(std::move(counted)); });
    }).detach();
}

void SpaceWindow::stop() {
    if (!stop_) return;
    // Only asks: stop_ stays set until the thread's last task reaches on_complete(), which then
    // shows the partial count.
    stop_->request_stop();
    btn_stop->setEnabled(false);
    progress_label->setText(tr("正在停止..."));
}

void SpaceWindow::on_progress(const kestrune::UsageProgress& progress) {
    // Reports still queued after a stop must not write over the stopping message.
    if (!stop_ || stop_->stop_requested()) return;
    QString text = tr("正在分析: %1 个文件 · %2").arg(progress.files).arg(size_qtext(progress.bytes));
    if (drive_ && drive_->used > 0) {
        // The counted bytes can differ from the drive's own figure and run past it, so the value
        // is held at 100.
        const int value = std::min(
            100, kestrune::percent(static_cast<double>(progress.bytes), static_cast<double>(drive_->used)));
        progress_bar->setValue(value);
        text += QStringLiteral(" (%1%)").arg(value);
    }
    progress_label->setText(text);
    progress_bar->setAccessibleName(text);
}

void SpaceWindow::on_complete(std::shared_ptr<const kestrune::UsageTree> counted) {
    stop_.reset();
    btn_stop->hide();
    tree = std::move(counted);
    const std::uint64_t total = tree->folders.empty() ? 0 : tree->folders[0].size;
    // Shares are measured against the larger figure, so none passes 100%: with 100 used and 80
    // counted the top folder shows 80.0%, with 100 used and 110 counted the whole is 110 and it
    // shows 100.0%. Without a drive figure the counted total is the whole.
    const std::uint64_t whole = drive_ && drive_->used >= total ? drive_->used : total;
    // The new models first, then the old ones go with their views' last use.
    auto* folders = new SpaceFolderModel(tree, whole, this);
    auto* files = new SpaceFileModel(tree, this);
    auto* types = new SpaceTypeModel(tree, whole, this);
    folder_view->setModel(folders);
    file_view->setModel(files);
    type_view->setModel(types);
    // setModel() doesn't take ownership, so the old models have to be deleted here; the window,
    // their parent, would otherwise keep each one until it closes.
    delete folder_model;
    delete file_model;
    delete type_model;
    folder_model = folders;
    file_model = files;
    type_model = types;
    folder_view->expand(folder_model->index(0, 0));
    for (QTreeView* view : {folder_view, file_view, type_view}) {
        // Has to follow setModel(), as the header has no sections to size before it.
        view->header()->setStretchLastSection(false);
        view->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int c = 1; c < view->model()->columnCount(); ++c)
            view->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
    // Sizing to contents would fit the percentage text and leave no room for the bar, so this
    // column gets a fixed width of 24 digits in the view's font.
    folder_view->header()->setSectionResizeMode(SpaceFolderModel::share_column, QHeaderView::Fixed);
    folder_view->header()->resizeSection(
        SpaceFolderModel::share_column,
        folder_view->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 24);
    type_view->header()->setSectionResizeMode(SpaceTypeModel::share_column, QHeaderView::Fixed);
    type_view->header()->resizeSection(SpaceTypeModel::share_column,
                                       type_view->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 24);
    folder_view->setCurrentIndex(folder_model->index(0, 0));
    file_view->setCurrentIndex(file_model->index(0, 0));
    type_view->setCurrentIndex(type_model->index(0, 0));
    btn_export->setEnabled(true);
    progress_bar->setRange(0, 100);
    progress_bar->setValue(100);

    const std::uint64_t file_count = tree->folders.empty() ? 0 : tree->folders[0].files;
    QString text = tree->stopped ? tr("已停止: 已统计 ") : tr("分析完成: 共 ");
    // The folder count includes the top folder itself, so a drive with no subfolders reports 1.
    text += size_qtext(total) + tr(", %1 个文件, %2 个文件夹").arg(file_count).arg(tree->folders.size());
    if (tree->unreadable_folders > 0) text += tr(", %1 个文件夹无法读取").arg(tree->unreadable_folders);
    progress_label->setText(text);
    progress_bar->setAccessibleName(text);
    // Comes last, so that receivers find the models, the texts and the buttons already updated.
    Q_EMIT walk_finished();
}

QTreeView* SpaceWindow::current_view() const { return static_cast<QTreeView*>(tabs->currentWidget()); }

// Builds the menu without running it; the caller owns it, and null means the row has no menu. The
// view passed in decides which model may read the index.
std::unique_ptr<QMenu> SpaceWindow::row_menu(QTreeView* view, const QModelIndex& index) {
    if (!index.isValid() || !tree) return nullptr;
    QString path;
    if (view == folder_view) path = folder_model->path_of(index);
    else if (view == file_view) path = file_model->path_of(index);
    else return nullptr;  // a type is no place
    auto menu = std::make_unique<QMenu>();
    menu->setFont(view->font());
    // The path is captured as a copy, so the actions don't depend on an index that a new model
    // would make invalid. show_in_folder, when set, takes the place of the system's file manager.
    menu->addAction(tr("打开所在文件夹"), this, [this, path] {
        if (show_in_folder) show_in_folder(path);
        else open_holding_folder(path);
    });
    menu->addAction(tr("复制路径"), this, [path] { QApplication::clipboard()->setText(path); });
    return menu;
}

// Writes the visible tab as shown; gives false without a model or when the file can't be opened or
// fully written.
bool SpaceWindow::export_csv(const QString& file_name) const {
    const QTreeView* view = current_view();
    const QAbstractItemModel* model = view->model();
    if (!model) return false;
    QString out;
    QStringList header;
    for (int c = 0; c < model->columnCount(); ++c) header << model->headerData(c, Qt::Horizontal).toString();
    // Flat lines lose the nesting that tells equal names apart, so the folder view's first column
    // carries the full path instead of the name.
    if (view == folder_view) header[0] = tr("路径");
    add_csv_line(out, header);
    std::vector<QModelIndex> rows;
    shown_rows(view, QModelIndex(), rows);
    for (const QModelIndex& first : rows) {
        QStringList fields;
        for (int c = 0; c < model->columnCount(); ++c)
            fields << model->index(first.row(), c, first.parent()).data().toString();
        if (view == folder_view) fields[0] = folder_model->path_of(first);
        add_csv_line(out, fields);
    }
    QFile file(file_name);
    // All text is ready before the file is cut to zero length. No text mode, so the line ends stay
    // CR LF on each platform.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // The byte order mark tells spreadsheets that the text is UTF-8; without it Chinese names may
    // come out garbled.
    const QByteArray bom("\xEF\xBB\xBF");
    const QByteArray text = out.toUtf8();
    // QFile buffers writes, so a full disk may come to light only in flush().
    return file.write(bom) == bom.size() && file.write(text) == text.size() && file.flush();
}

void SpaceWindow::export_shown() {
    QString file_name;
    if (ask_csv_file) file_name = ask_csv_file();
    else {
        const QString suggested =
            QDir::home().filePath(tabs->tabText(tabs->currentIndex()) + QStringLiteral(".csv"));
        file_name =
            QFileDialog::getSaveFileName(this, tr("导出 CSV"), suggested, QStringLiteral("CSV (*.csv)"));
    }
    // An empty name means the dialog was cancelled.
    if (file_name.isEmpty()) return;
    if (!export_csv(file_name)) progress_label->setText(tr("无法写入文件: ") + file_name);
}
