#include "theme.h"

#include <cmath>

#include "flat_button.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

namespace theme {

QFont font(int points, bool bold) {
    QFont f(text_font, points);
    f.setBold(bold);
    return f;
}

QFont emoji(int points) { return QFont(emoji_font, points); }

QFont with_emoji(const QFont& font, const QString& text) {
    if (!text.contains(QChar(0xfe0f)) || font.families().contains(emoji_font)) return font;
    QFont result = font;
    // On Linux the text font goes before the emoji font: for the Chinese of
    // a text whose own font has none (a message box's), Qt takes the first
    // font of the list that writes Chinese, the emoji font counting as one,
    // and the digits and spaces among the Chinese would then come from the
    // emoji font. The price: a symbol that the text font also has in a plain
    // form (the "⚠" of the result box) is drawn in that form there. Seen
    // with the Linux fonts only; on Windows the list stays as it was.
    QStringList families = font.families();
#ifndef Q_OS_WIN
    if (!families.contains(text_font)) families << text_font;
#endif
    result.setFamilies(families << emoji_font);
    return result;
}

void register_font_substitutes() {
#ifndef Q_OS_WIN
    static const bool registered = [] {
        QFont::insertSubstitutions(text_font,
                                   {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans SC"),
                                    QStringLiteral("WenQuanYi Micro Hei")});
        QFont::insertSubstitutions(emoji_font, {QStringLiteral("Noto Color Emoji")});
        return true;
    }();
    (void)registered;
#else
    // Windows has both fonts under the names asked for; the text font's
    // English name serves where its Chinese one is not registered. The Linux
    // fonts are never named here: Qt's GDI font engine would open the Linux
    // emoji font wherever it can be seen (under Wine it can, and start-up
    // crashes in it).
    QFont::insertSubstitution(text_font, QStringLiteral("Microsoft YaHei"));
#endif
}

QWidget* panel(Color color, QWidget* parent) {
    auto* widget = new QWidget(parent);
    widget->setAttribute(Qt::WA_StyledBackground, true);
    // Only the panel itself: children keep their own look.
    widget->setStyleSheet(QStringLiteral(".QWidget { background-color: %1; }").arg(QLatin1String(color)));
    return widget;
}

FramedPanel framed_panel(Color border_color, QWidget* parent) {
    QWidget* frame = panel(border_color, parent);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(2, 2, 2, 2);
    QWidget* inner = panel(white, frame);
    layout->addWidget(inner);
    return {frame, inner};
}

QProgressBar* determinate_bar(QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->setFixedHeight(progress_thickness);
    return bar;
}

QLabel* label(const QString& text, const QFont& font, Color color, Color background, QWidget* parent) {
    auto* widget = new QLabel(text, parent);
    widget->setFont(with_emoji(font, text));
    widget->setStyleSheet(QStringLiteral("color: %1; background-color: %2;")
                              .arg(QLatin1String(color), QLatin1String(background)));
    return widget;
}

QColor washed(Color color) {
    const QColor base(color);
    const auto mix = [](int channel) {
        return static_cast<int>(std::lround(channel + (255 - channel) * disabled_wash));
    };
    return QColor(mix(base.red()), mix(base.green()), mix(base.blue()));
}

FlatButton* flat_button(const QString& text, const QFont& font, Color background, Color pressed, int pad_x,
                        int pad_y, QWidget* parent) {
    auto* button = new FlatButton(text, parent);
    button->setFont(with_emoji(font, text));
    button->setCursor(Qt::PointingHandCursor);
    // No focus mark of the style's own: the focus ring shows the focus.
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: #ffffff; border: none;"
                                         " padding: %3px %4px; }"
                                         "QPushButton:pressed { background-color: %2; color: #ffffff; }"
                                         "QPushButton:disabled { background-color: %5; color: %6; }")
                              .arg(background, pressed)
                              .arg(pad_y)
                              .arg(pad_x)
                              .arg(washed(background).name(), QLatin1String(disabled_text)));
    return button;
}

QString application_style_sheet() {
    return QStringLiteral(
               "QProgressBar { background-color: %1; border: none; }"
               "QProgressBar::chunk { background-color: %2; }"
               "QTreeView { background-color: #ffffff; color: #000000; border: 1px solid #d5e8f0;"
               " selection-background-color: #3498db; selection-color: #ffffff; }"
               "QTreeView::item:selected { background-color: #3498db; color: #ffffff; }"
               "QHeaderView::section { background-color: #f0f0f0; color: #000000; border: none;"
               " border-right: 1px solid #d9d9d9; border-bottom: 1px solid #d9d9d9; padding: 2px; }"
               "QScrollBar:vertical { background: #f0f0f0; width: 14px; margin: 0; }"
               "QScrollBar::handle:vertical { background: #c1c1c1; min-height: 24px; border-radius: 3px;"
               " margin: 2px; }"
               "QScrollBar::handle:vertical:hover { background: #a8a8a8; }"
               "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
               "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
        .arg(QLatin1String(progress_trough), QLatin1String(progress_bar));
}

QPalette light_palette() {
    const QPalette standard = QApplication::style()->standardPalette();
    // Every role set, so that nothing of the desktop's palette shows through.
    QPalette palette;
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            if (r == QPalette::NoRole) continue;
            palette.setBrush(g, r, standard.brush(g, r));
        }
    return palette;
}

}  // namespace theme
