#include "about_dialog.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "about_settings.h"
#include "disk_cleaner_app.h"
#include "flat_button.h"
#include "focus_ring.h"
#include "theme.h"
#include "version.h"
#include "window_fit.h"

namespace {

// A label that signals a press of the first mouse button, or of Space or
// Return while it has the keyboard's focus.
class PressableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

Q_SIGNALS:
    void pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) Q_EMIT pressed();
        QLabel::mousePressEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) &&
            !event->isAutoRepeat()) {
            event->accept();
            Q_EMIT pressed();
            return;
        }
        QLabel::keyPressEvent(event);
    }
};

// The web address as assistive technology sees it: a link, whose press
// action opens it as a click does.
class LinkAccessible : public QAccessibleWidget {
public:
    explicit LinkAccessible(PressableLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        return state;
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        if (name != pressAction()) QAccessibleWidget::doAction(name);
        else if (widget()->isEnabled()) Q_EMIT static_cast<PressableLabel*>(widget())->pressed();
    }
};

QAccessibleInterface* make_link_accessible(const QString& class_name, QObject* object) {
    if (class_name != QLatin1String("PressableLabel")) return nullptr;
    return new LinkAccessible(static_cast<PressableLabel*>(object));
}

QWidget* divider(QWidget* parent) {
    QWidget* line = theme::panel(theme::window_bg, parent);
    line->setFixedHeight(2);
    return line;
}

// A divider across the card, 40 px in from either side.
void add_divider(QVBoxLayout* column) {
    auto* divider_row = new QHBoxLayout();
    divider_row->setContentsMargins(40, 0, 40, 0);
    divider_row->addWidget(divider(column->parentWidget()));
    column->addLayout(divider_row);
}

// The icon, the name and the version, centred.
void add_heading(QVBoxLayout* column) {
    QWidget* inner = column->parentWidget();
    auto* icon = new QLabel(QStringLiteral("🧹"), inner);
    icon->setObjectName(QStringLiteral("about_icon"));
    icon->setFixedSize(100, 100);
    icon->setAlignment(Qt::AlignCenter);
    icon->setFont(theme::emoji(50));
    icon->setStyleSheet(QStringLiteral("#about_icon { background-color: %1; border: 3px solid %2; }")
                            .arg(QLatin1String(theme::window_bg), QLatin1String(theme::accent_blue)));
    column->addSpacing(25);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addSpacing(15);
    column->addWidget(theme::label(QStringLiteral("Kestrune"), theme::font(20, true), theme::title_text,
                                   theme::white, inner),
                      0, Qt::AlignHCenter);
    column->addSpacing(5);
    column->addWidget(theme::label(QCoreApplication::translate("AboutDialog", "版本 ") +
                                       QLatin1String(kestrune_version::text),
                                   theme::font(10), theme::muted_text, theme::white, inner),
                      0, Qt::AlignHCenter);
    column->addSpacing(20);
}

}  // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("关于 Kestrune"));
    setModal(true);
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setPalette(theme::light_palette());
    setStyleSheet(QStringLiteral("QDialog { background-color: %1; }").arg(QLatin1String(theme::window_bg)));

    QWidget* background = build_background();
    QVBoxLayout* column = build_card(background);
    add_heading(column);
    add_divider(column);
    build_details(column);
    add_divider(column);
    build_footer(column);
    fit_to_screen(background);
}

// On a screen too short for the dialog its content scrolls, so that the
// close button can always be reached.
QWidget* AboutDialog::build_background() {
    auto* dialog_layout = new QVBoxLayout(this);
    dialog_layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dialog_layout->addWidget(scroll);
    QWidget* background = theme::panel(theme::window_bg);
    scroll->setWidget(background);
    return background;
}

// The framed white card on the background, 20 px in; its column of content.
QVBoxLayout* AboutDialog::build_card(QWidget* background) {
    auto* outer = new QVBoxLayout(background);
    outer->setContentsMargins(20, 20, 20, 20);
    const auto [frame, inner] = theme::framed_panel(theme::frame_color, background);
    outer->addWidget(frame);
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

// The company, the web address (pressable) and the contact address, each
// under its heading.
void AboutDialog::build_details(QVBoxLayout* column) {
    QWidget* inner = column->parentWidget();
    auto* info = new QVBoxLayout();
    info->setContentsMargins(40, 20, 40, 20);
    info->setSpacing(0);
    struct Group {
        QString heading;
        QLabel* value;
        int space_after;
    };
    auto* company =
        theme::label(QStringLiteral("Halvoran"), theme::font(11), theme::body_text, theme::white, inner);
    build_website(inner);
    email_label = theme::label(QString::fromUtf8(about_settings::contact_email), theme::font(11),
                               theme::body_text, theme::white, inner);
    const Group groups[] = {{tr("🏢 公司名称"), company, 15},
                            {tr("🌐 官方网站"), website_label, 15},
                            {tr("📧 联系方式"), email_label, 0}};
    for (const Group& group : groups) {
        info->addWidget(
            theme::label(group.heading, theme::font(10, true), theme::title_text, theme::white, inner), 0,
            Qt::AlignLeft);
        info->addSpacing(5);
        info->addWidget(group.value, 0, Qt::AlignLeft);
        info->addSpacing(group.space_after);
    }
    column->addLayout(info);
}

void AboutDialog::build_website(QWidget* inner) {
    const QString website = QString::fromUtf8(about_settings::website);
    static const bool factory_installed = [] {
        QAccessible::installFactory(&make_link_accessible);
        return true;
    }();
    (void)factory_installed;
    // The text after the widget is made: setting it may make its interface
    // for assistive technology, which has to be the link's.
    auto* website_link = new PressableLabel(inner);
    website_link->setText(website);
    connect(website_link, &PressableLabel::pressed, this,
            [this, website] { Q_EMIT website_pressed(website); });
    website_label = website_link;
    website_label->setFont(theme::font(10));
    website_label->setStyleSheet(QStringLiteral("color: %1; background-color: %2;")
                                     .arg(QLatin1String(theme::accent_blue), QLatin1String(theme::white)));
    website_label->setCursor(Qt::PointingHandCursor);
    website_label->setFocusPolicy(Qt::StrongFocus);
    website_label->setAccessibleName(website);
    website_label->setAccessibleDescription(tr("官方网站"));
    focus_ring::add(website_label, focus_ring::Place::outside);
}

// The notice and the close button, centred.
void AboutDialog::build_footer(QVBoxLayout* column) {
    QWidget* inner = column->parentWidget();
    footer_label = theme::label(QString::fromUtf8(about_settings::footer_notice), theme::font(9),
                                theme::grey_text, theme::white, inner);
    column->addSpacing(15);
    column->addWidget(footer_label, 0, Qt::AlignHCenter);
    column->addSpacing(15);

    close_button = theme::flat_button(tr("关闭"), theme::font(10, true), theme::accent_blue,
                                      theme::accent_blue_pressed, 30, 8, inner);
    connect(close_button, &QPushButton::clicked, this, &QDialog::close);
    column->addWidget(close_button, 0, Qt::AlignHCenter);
    column->addSpacing(25);
}

// 520 wide, as tall as the content needs, not resizable; placed as a
// 520 × 520 window centred on the screen, never larger than the screen's free
// area, and inside it.
void AboutDialog::fit_to_screen(const QWidget* content) {
    const QWidget* owner = parentWidget();
    const QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    const QSize size(520, std::max(520, content->sizeHint().height()));
    const WindowPlace place = fit_window(screen->geometry(), screen->availableGeometry(), size,
                                         window_frame(this), QSize(520, 520));
    setFixedSize(place.size);
    move(place.corner);
}

void DiskCleanerApp::show_about() {
    auto* dialog = new AboutDialog(root);
    connect(dialog, &AboutDialog::website_pressed, this, &DiskCleanerApp::open_url);
    dialog->show();
}

void DiskCleanerApp::open_url(const QString& url) {
    if (services_.open_url) services_.open_url(url);
}

#include "about_dialog.moc"
