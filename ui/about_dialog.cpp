#include "about_dialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "about_settings.h"
#include "disk_cleaner_app.h"
#include "theme.h"
#include "version.h"

namespace {

// A label that signals a press of the first mouse button.
class PressableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) emit pressed();
        QLabel::mousePressEvent(event);
    }
};

QWidget* divider(QWidget* parent) {
    QWidget* line = theme::panel(theme::window_bg, parent);
    line->setFixedHeight(2);
    return line;
}

}  // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("关于 Kestrune"));
    setModal(true);
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(QStringLiteral("QDialog { background-color: %1; }").arg(QLatin1String(theme::window_bg)));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 20, 20, 20);
    const auto [frame, inner] = theme::framed_panel(theme::frame_color, this);
    outer->addWidget(frame);
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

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
    column->addWidget(theme::label(QStringLiteral("版本 ") + QLatin1String(kestrune_version::text),
                                   theme::font(10), theme::muted_text, theme::white, inner),
                      0, Qt::AlignHCenter);
    column->addSpacing(20);

    auto* divider_row = new QHBoxLayout();
    divider_row->setContentsMargins(40, 0, 40, 0);
    divider_row->addWidget(divider(inner));
    column->addLayout(divider_row);

    auto* info = new QVBoxLayout();
    info->setContentsMargins(40, 20, 40, 20);
    info->setSpacing(0);
    const QString website = QString::fromUtf8(about_settings::website);
    struct Group {
        QString heading;
        QLabel* value;
        int space_after;
    };
    auto* company =
        theme::label(QStringLiteral("Halvoran"), theme::font(11), theme::body_text, theme::white, inner);
    auto* website_link = new PressableLabel(website, inner);
    connect(website_link, &PressableLabel::pressed, this, [this, website] { emit website_pressed(website); });
    website_label = website_link;
    website_label->setFont(theme::font(10));
    website_label->setStyleSheet(QStringLiteral("color: %1; background-color: %2;")
                                     .arg(QLatin1String(theme::accent_blue), QLatin1String(theme::white)));
    website_label->setCursor(Qt::PointingHandCursor);
    email_label = theme::label(QString::fromUtf8(about_settings::contact_email), theme::font(11),
                               theme::body_text, theme::white, inner);
    const Group groups[] = {{QStringLiteral("🏢 公司名称"), company, 15},
                            {QStringLiteral("🌐 官方网站"), website_label, 15},
                            {QStringLiteral("📧 联系方式"), email_label, 0}};
    for (const Group& group : groups) {
        info->addWidget(
            theme::label(group.heading, theme::font(10, true), theme::title_text, theme::white, inner), 0,
            Qt::AlignLeft);
        info->addSpacing(5);
        info->addWidget(group.value, 0, Qt::AlignLeft);
        info->addSpacing(group.space_after);
    }
    column->addLayout(info);

    auto* second_divider_row = new QHBoxLayout();
    second_divider_row->setContentsMargins(40, 0, 40, 0);
    second_divider_row->addWidget(divider(inner));
    column->addLayout(second_divider_row);

    footer_label = theme::label(QString::fromUtf8(about_settings::footer_notice), theme::font(9),
                                theme::grey_text, theme::white, inner);
    column->addSpacing(15);
    column->addWidget(footer_label, 0, Qt::AlignHCenter);
    column->addSpacing(15);

    QPushButton* close_button =
        theme::flat_button(QStringLiteral("关闭"), theme::font(10, true), theme::accent_blue,
                           theme::accent_blue_pressed, 30, 8, inner);
    connect(close_button, &QPushButton::clicked, this, &QDialog::close);
    column->addWidget(close_button, 0, Qt::AlignHCenter);
    column->addSpacing(25);

    // 520 wide, as tall as the content needs, not resizable.
    setFixedWidth(520);
    setFixedHeight(std::max(520, sizeHint().height()));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    move(screen.width() / 2 - 260, screen.height() / 2 - 260);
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
