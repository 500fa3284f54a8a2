#pragma once

#include <QProxyStyle>

// Draws the emoji inside a line of text as large as the text around them.
//
// On Linux the emoji beside the Chinese text come from Noto Color Emoji,
// whose pictures fill less of their square than the Chinese characters do of
// theirs: at the same size they look a size smaller. Every plain text of a
// label or button goes through drawItemText(); there, each emoji that the
// emoji font draws is painted a fifth larger, centred on the place the text
// layout gave it. The layout itself, and so every widget's size, stays as it
// is. Texts in the emoji font alone (the large icons) are left as they are.
// Digits, '#' and '*', which the emoji font also holds, count as emoji only
// with U+FE0F or a keycap sign (U+20E3) after them.
//
// Only on Linux does install() make this the application's style: the
// enlargement is for Noto Color Emoji. On Windows it installs nothing and the
// system's own style stays.
class EmojiTextStyle : public QProxyStyle {
    Q_OBJECT
public:
    EmojiTextStyle();

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole role = QPalette::NoRole) const override;

    // How much larger an emoji is drawn than the layout's own.
    static constexpr double emoji_scale = 1.2;

    // Makes this the application's style, once, on Linux; later calls, and
    // any call on Windows, do nothing.
    static void install();

    // The ranges of `text` (start, length) that are drawn as enlarged emoji
    // in `font`.
    static QList<std::pair<int, int>> emoji_ranges(const QFont& font, const QString& text);
};
