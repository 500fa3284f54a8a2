#include "disk_cleaner_app.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "age_choice.h"
#include "category_card.h"
#include "dialogs.h"
#include "emoji_text_style.h"
#include "file_list_view.h"
#include "flat_button.h"
#include "focus_ring.h"
#include "size_text.h"
#include "space_window.h"
#include "theme.h"
#include "version.h"
#include "window_fit.h"

namespace {

QString drive_title() {
#ifdef _WIN32
    return QCoreApplication::translate("DiskCleanerApp", "💾  C盘空间信息");
#else
    return QCoreApplication::translate("DiskCleanerApp", "💾  主目录磁盘空间信息");
#endif
}

}  // namespace

DiskCleanerApp::DiskCleanerApp(QWidget* root_window, AppServices services)
    : QObject(root_window), root(root_window), services_(std::move(services)) {
    dialogs_ = services_.dialogs ? services_.dialogs : std::make_shared<MessageBoxDialogs>();
    tasks_ = services_.task_queue ? services_.task_queue : std::make_shared<TaskQueue>();
    if (!services_.open_url)
        services_.open_url = [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); };
    root->setWindowTitle(QStringLiteral("Kestrune ") + QLatin1String(kestrune_version::text));
    center_window();
    categories = services_.catalogue();
    setup_style();
    build_ui();
    load_disk_info();
    // The keyboard's focus on a card is brought into view: first within the
    // card area, then the card area within the page, which scrolls when the
    // window is short. Each area alone would leave the other as it was.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && cards_container->isAncestorOf(now)) bring_into_view(now);
    });
}

void DiskCleanerApp::bring_into_view(QWidget* widget) {
    // Of a list, taller than a small view, its heading, first rows and mark
    // column; of anything else, all of it.
    QRect part(QPoint(0, 0), widget->size());
    if (qobject_cast<FileListView*>(widget))
        part.setSize(QSize(std::min(widget->width(), 120), std::min(widget->height(), 90)));
    const auto show = [&](QScrollArea* area) {
        const QRect in_area(widget->mapTo(area->widget(), part.topLeft()), part.size());
        area->ensureVisible(in_area.center().x(), in_area.center().y(), in_area.width() / 2 + 4,
                            in_area.height() / 2 + 4);
    };
    show(canvas);
    show(page);
}

DiskCleanerApp::~DiskCleanerApp() { tasks_->close(); }

void DiskCleanerApp::center_window() {
    // Centred by the frame's corner; on a screen too small for it, shrunk to
    // the area the task bars leave.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const WindowPlace place =
        fit_window(screen->geometry(), screen->availableGeometry(), QSize(1350, 950), window_frame(root));
    root->resize(place.size);
    root->move(place.corner);
}

void DiskCleanerApp::setup_style() {
    theme::register_font_substitutes();
    // Before the style sheet, which draws on top of the application style.
    EmojiTextStyle::install();
    qApp->setStyleSheet(theme::application_style_sheet());
}

void DiskCleanerApp::build_ui() {
    root->setPalette(theme::light_palette());
    auto* window_layout = new QVBoxLayout(root);
    window_layout->setContentsMargins(0, 0, 0, 0);
    // The whole content scrolls when the window is too short for the fixed
    // panels and one open card (a small or scaled screen); otherwise it
    // fills the window and shows no scroll bar.
    page = new QScrollArea(root);
    page->setFrameShape(QFrame::NoFrame);
    page->setFocusPolicy(Qt::NoFocus);
    page->setWidgetResizable(true);
    page->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    page->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    window_layout->addWidget(page);
    main_bg = theme::panel(theme::window_bg);
    page->setWidget(main_bg);
    auto* column = new QVBoxLayout(main_bg);
    column->setContentsMargins(20, 0, 20, 0);
    column->setSpacing(0);
    build_header(column);
    build_disk_info(column);
    build_action_buttons(column);
    build_progress_bar(column);
    build_cards_area(column);
}

void DiskCleanerApp::build_header(QVBoxLayout* column) {
    QWidget* header = theme::panel(theme::panel_bg, main_bg);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* broom =
        theme::label(QStringLiteral("🧹"), theme::emoji(36), theme::title_text, theme::panel_bg, header);
    row->addWidget(broom, 0, Qt::AlignVCenter);
    row->addSpacing(15);
    row->addWidget(theme::label(QStringLiteral("Kestrune"), theme::font(26, true), theme::title_text,
                                theme::panel_bg, header),
                   0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(theme::label(tr("✨ 本软件完全免费、无广告 ✨"), theme::font(10, true), theme::accent_red,
                                theme::panel_bg, header),
                   0, Qt::AlignVCenter);
    row->addSpacing(10);
    auto* badge = theme::label(QLatin1String(kestrune_version::text), theme::font(10, true), theme::white,
                               theme::accent_blue, header);
    badge->setContentsMargins(8, 2, 8, 2);
    row->addWidget(badge, 0, Qt::AlignVCenter);
    row->addSpacing(10);
    column->addSpacing(20);
    column->addWidget(header);
    column->addSpacing(8);

    QWidget* divider = theme::panel(theme::frame_color, main_bg);
    divider->setFixedHeight(3);
    column->addWidget(divider);
    column->addSpacing(10);

    QWidget* subtitle_row = theme::panel(theme::panel_bg, main_bg);
    auto* subtitle_layout = new QHBoxLayout(subtitle_row);
    subtitle_layout->setContentsMargins(0, 0, 0, 0);
    subtitle_layout->addWidget(
        theme::label(tr("💡 智能清理临时文件、垃圾文件及常用软件的缓存文件"), theme::font(11),
                     theme::muted_text, theme::panel_bg, subtitle_row),
        0, Qt::AlignHCenter);
    column->addWidget(subtitle_row);
    column->addSpacing(10);
}

void DiskCleanerApp::build_disk_info(QVBoxLayout* column) {
    const auto [frame, inner] = theme::framed_panel(theme::frame_color, main_bg);
    auto* rows = new QVBoxLayout(inner);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    auto* title = theme::label(drive_title(), theme::font(13, true), theme::title_text, theme::white, inner);
    title->setContentsMargins(25, 15, 25, 10);
    rows->addWidget(title, 0, Qt::AlignLeft);

    auto* line = new QHBoxLayout();
    line->setContentsMargins(20, 0, 20, 12);
    line->setSpacing(0);
    label_disk_before =
        theme::label(tr("清理前: 加载中..."), theme::font(11), theme::drive_before_text, theme::white, inner);
    label_disk_after =
        theme::label(tr("清理后: 未清理"), theme::font(11), theme::drive_after_text, theme::white, inner);
    label_space_freed =
        theme::label(tr("释放空间: 0 MB"), theme::font(11, true), theme::accent_red, theme::white, inner);
    line->addWidget(label_disk_before);
    line->addSpacing(35);
    line->addWidget(label_disk_after);
    line->addSpacing(35);
    line->addWidget(label_space_freed);
    line->addStretch(1);
    rows->addLayout(line);
    column->addWidget(frame);
    column->addSpacing(15);
}

void DiskCleanerApp::build_action_buttons(QVBoxLayout* column) {
    QWidget* bar = theme::panel(theme::panel_bg, main_bg);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const theme::Color grey = theme::grey_button;
    const theme::Color grey_pressed = theme::grey_button_pressed;
    btn_scan = theme::flat_button(tr("🔍 开始扫描"), theme::font(12, true), theme::accent_blue,
                                  theme::accent_blue_pressed, 32, 12, bar);
    btn_clean = theme::flat_button(tr("🧹 清理选中"), theme::font(12, true), theme::clean_green,
                                   theme::clean_green_pressed, 32, 12, bar);
    btn_select_all = theme::flat_button(tr("☑ 全选"), theme::font(11), grey, grey_pressed, 22, 12, bar);
    btn_deselect_all = theme::flat_button(tr("☐ 取消"), theme::font(11), grey, grey_pressed, 20, 10, bar);
    btn_refresh = theme::flat_button(tr("🔄 刷新"), theme::font(10), grey, grey_pressed, 20, 10, bar);
    btn_about = theme::flat_button(tr("ℹ️ 关于"), theme::font(11), theme::dark_button,
                                   theme::dark_button_pressed, 22, 12, bar);
    btn_space = theme::flat_button(tr("📊 空间分析"), theme::font(11), QLatin1String(theme::dark_button),
                                   QLatin1String(theme::dark_button_pressed), 22, 12, bar);
    const std::pair<QPushButton*, int> buttons[] = {
        {btn_scan, 10},   {btn_clean, 10}, {btn_select_all, 8}, {btn_deselect_all, 5},
        {btn_refresh, 8}, {btn_about, 8},  {btn_space, 0}};
    for (const auto& [button, gap] : buttons) {
        row->addWidget(button, 0, Qt::AlignVCenter);
        row->addSpacing(gap);
    }
    row->addStretch(1);
    // After the stretch: the buttons keep their places.
    auto* age_label =
        theme::label(tr("未修改时长:"), theme::font(10), theme::muted_text, theme::panel_bg, bar);
    age_choice = new QComboBox(bar);
    age_choice->setFont(theme::font(10));
    for (const AgeOption& option : age_options)
        age_choice->addItem(QCoreApplication::translate("AgeChoice", option.text));
    age_choice->setAccessibleName(tr("只清理多久未修改的文件"));
    // Qt on Linux names a combo box by its current text; the description
    // says what it chooses there too.
    age_choice->setAccessibleDescription(tr("只清理多久未修改的文件"));
    age_choice->setToolTip(QCoreApplication::translate(
        "DiskCleanerApp", "只清理这么久没有修改过的文件, 较新的文件保留 (回收站整体清理)"));
    age_label->setBuddy(age_choice);
    focus_ring::add(age_choice, focus_ring::Place::outside);
    row->addWidget(age_label, 0, Qt::AlignVCenter);
    row->addSpacing(6);
    row->addWidget(age_choice, 0, Qt::AlignVCenter);
    btn_clean->setEnabled(false);
    btn_select_all->setEnabled(false);
    btn_deselect_all->setEnabled(false);
    connect(btn_scan, &QPushButton::clicked, this, &DiskCleanerApp::start_scan);
    connect(btn_clean, &QPushButton::clicked, this, &DiskCleanerApp::start_clean);
    connect(btn_select_all, &QPushButton::clicked, this, &DiskCleanerApp::select_all);
    connect(btn_deselect_all, &QPushButton::clicked, this, &DiskCleanerApp::deselect_all);
    connect(btn_refresh, &QPushButton::clicked, this, &DiskCleanerApp::refresh);
    connect(btn_about, &QPushButton::clicked, this, &DiskCleanerApp::show_about);
    connect(btn_space, &QPushButton::clicked, this, [this] { SpaceWindow::show_for(root); });
    column->addWidget(bar);
    column->addSpacing(12);
}

void DiskCleanerApp::build_progress_bar(QVBoxLayout* column) {
    const auto [frame, inner] = theme::framed_panel(theme::panel_bg, main_bg);
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(12, 10, 0, 10);
    row->setSpacing(0);
    progress_bar = theme::determinate_bar(inner);
    row->addWidget(progress_bar, 1);
    row->addSpacing(12);
    progress_label = theme::label(tr("就绪"), theme::font(10, true), theme::muted_text, theme::white, inner);
    progress_bar->setAccessibleName(progress_label->text());
    row->addWidget(progress_label);
    label_selection =
        theme::label(QString(), theme::font(10, true), theme::drive_after_text, theme::white, inner);
    label_selection->setContentsMargins(12, 0, 0, 0);
    label_selection->hide();
    row->addWidget(label_selection);
    btn_stop = build_stop_button(inner);
    // The stop button, while it shows, comes right after the last button of
    // the row (空间分析); the age choice after both.
    QWidget::setTabOrder(btn_about, btn_space);
    QWidget::setTabOrder(btn_space, btn_stop);
    QWidget::setTabOrder(btn_stop, age_choice);
    row->addWidget(btn_stop);
    row->addSpacing(12);
    column->addWidget(frame);
    column->addSpacing(15);
}

void DiskCleanerApp::build_cards_area(QVBoxLayout* column) {
    canvas = new QScrollArea(main_bg);
    canvas->setFrameShape(QFrame::NoFrame);
    canvas->setFocusPolicy(Qt::NoFocus);
    canvas->setStyleSheet(
        QStringLiteral("QScrollArea { background-color: %1; }").arg(QLatin1String(theme::panel_bg)));
    // Cards narrower than their least width (a small or scaled screen) scroll
    // sideways, so that a card's box and a list's mark column can be reached.
    canvas->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    canvas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The content panel always takes the visible width, so cards span the area.
    canvas->setWidgetResizable(true);
    cards_container = theme::panel(theme::panel_bg);
    cards_layout_ = new QVBoxLayout(cards_container);
    // Cards keep 5 px to the sides and 10 px above and below each: 20 between two.
    cards_layout_->setContentsMargins(5, 10, 5, 10);
    cards_layout_->setSpacing(20);
    cards_layout_->addStretch(1);
    canvas->setWidget(cards_container);
    canvas->setMinimumHeight(open_card_height());
    column->addWidget(canvas, 1);
    column->addSpacing(20);
}

int DiskCleanerApp::open_card_height() const {
    if (categories.empty()) return 0;
    // A card built aside, never shown: its top row and its files panel.
    const CategoryCard card = build_category_card(categories.front(), nullptr);
    const int height = card.frame->sizeHint().height() + card.files_frame->sizeHint().height();
    delete card.frame;
    const QMargins margins = cards_layout_->contentsMargins();
    return height + margins.top() + margins.bottom();
}

void DiskCleanerApp::update_progress(int value, const std::string& text) {
    progress_bar->setValue(value);
    show_progress_text(QString::fromStdString(text) + QStringLiteral(" (%1%)").arg(value));
}

void DiskCleanerApp::set_progress_row(int value, const QString& text) {
    pending_clean_progress_.reset();
    progress_bar->setValue(value);
    show_progress_text(text);
}

void DiskCleanerApp::show_progress_text(const QString& text) {
    progress_label->setText(text);
    // The bar is named by what it measures.
    progress_bar->setAccessibleName(text);
}

void DiskCleanerApp::load_disk_info() {
    if (const std::optional<kestrune::DriveSpace> space = services_.drive()) {
        disk_before = space->free;
        label_disk_before->setText(tr("清理前: 已用 %1 | 可用 %2")
                                       .arg(QString::fromStdString(kestrune::format_size(space->used)),
                                            QString::fromStdString(kestrune::format_size(space->free))));
    } else {
        label_disk_before->setText(tr("清理前: 无法获取磁盘信息"));
    }
}
