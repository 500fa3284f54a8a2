#include "emoji_text_style.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QRegion>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include "theme.h"

namespace {

// Only a text with a character of the symbol blocks, a variation selector or
// one beyond the basic plane can hold an emoji; any other takes the ordinary
// way at once.
bool may_hold_emoji(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const char16_t code = c.unicode();
        return c.isSurrogate() || (code >= 0x2100 && code < 0x2c00) || code == 0xfe0f;
    });
}

// The family that the emoji font resolves to, or nothing when it resolves to
// an ordinary font because no emoji font is installed.
const QString& emoji_family() {
    static const QString family = [] {
        const QString resolved = QFontInfo(theme::emoji(12)).family();
        const QStringList emoji_fonts =
            QStringList{theme::emoji_font} + QFont::substitutes(theme::emoji_font);
        // Qt keeps the substitutes in lower case.
        return emoji_fonts.contains(resolved, Qt::CaseInsensitive) ? resolved : QString();
    }();
    return family;
}

// Digits, '#' and '*' are in the emoji fonts too, for their keycaps: they are
// emoji only with a variation selector or a keycap sign after them ("1️⃣").
// Any other character the emoji font draws, spaces aside, is one.
bool may_be_emoji(QStringView grapheme) {
    if (grapheme.isEmpty()) return false;
    const char16_t first = grapheme.front().unicode();
    if (first >= 0x80) return true;
    return grapheme.contains(QChar(0xfe0f)) || grapheme.contains(QChar(0x20e3));
}

struct EmojiCell {
    int start = 0, length = 0;  // in the text
    QRectF place;               // the room the text's own layout gives it
    QPointF origin;             // where the layout's point (0, 0) is drawn
    QList<QGlyphRun> glyphs;    // its glyphs in the emoji font, in layout coordinates
};

// Lays the text out as QPainter::drawText() does with these flags, and finds
// the emoji that the emoji font draws.
QList<EmojiCell> emoji_cells(const QFont& font, QPaintDevice* device, const QRect& rect, int flags,
                             const QString& text) {
    QString laid = text;
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laid, font, device);
    QTextOption option;
    const bool wrap = (flags & Qt::TextWordWrap) != 0;
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);
    const qreal leading = QFontMetricsF(font, device).leading();
    qreal height = -leading;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(wrap ? qMax<qreal>(0, rect.width()) : 0x01000000);
        height += leading;
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    qreal top = rect.y();
    if (flags & Qt::AlignBottom) top += rect.height() - height;
    else if (flags & Qt::AlignVCenter) top += (rect.height() - height) / 2;

    QList<EmojiCell> cells;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, laid);
    int start = 0;
    for (qsizetype next = graphemes.toNextBoundary(); next > 0; next = graphemes.toNextBoundary()) {
        const int end = static_cast<int>(next);
        if (!may_be_emoji(QStringView(laid).mid(start, end - start))) {
            start = end;
            continue;
        }
        QList<QGlyphRun> glyphs = layout.glyphRuns(start, end - start);
        // A variation selector may come as a run of its own, in the text font.
        // Qt names a font reached through a substitute in lower case.
        glyphs.removeIf([](const QGlyphRun& run) {
            return run.rawFont().familyName().compare(emoji_family(), Qt::CaseInsensitive) != 0;
        });
        if (!glyphs.isEmpty()) {
            const QTextLine line = layout.lineForTextPosition(start);
            qreal left = rect.x();
            if (flags & Qt::AlignRight) left += rect.width() - line.naturalTextWidth();
            else if (flags & Qt::AlignHCenter) left += (rect.width() - line.naturalTextWidth()) / 2;
            const qreal from = line.cursorToX(start), to = line.cursorToX(end);
            cells.append({start, end - start, QRectF(left + from, top + line.y(), to - from, line.height()),
                          QPointF(left, top), std::move(glyphs)});
        }
        start = end;
    }
    return cells;
}

}  // namespace

EmojiTextStyle::EmojiTextStyle() = default;

void EmojiTextStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                                  bool enabled, const QString& text, QPalette::ColorRole role) const {
    const QFont font = painter->font();
    if (emoji_family().isEmpty() || !may_hold_emoji(text) ||
        QFontInfo(font).family().compare(emoji_family(), Qt::CaseInsensitive) == 0) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
        return;
    }
    const QList<EmojiCell> cells = emoji_cells(font, painter->device(), rect, flags, text);
    if (cells.isEmpty()) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
        return;
    }

    // The text as Qt draws it, but for its emoji...
    QRegion rest(rect.adjusted(-rect.width(), -rect.height(), rect.width(), rect.height()));
    for (const EmojiCell& cell : cells) rest -= cell.place.toAlignedRect();
    painter->save();
    painter->setClipRegion(rest, Qt::IntersectClip);
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
    painter->restore();

    // ...which are drawn larger, each grown about the middle of its picture.
    for (const EmojiCell& cell : cells) {
        painter->save();
        // A disabled button's colours are washed out: so are its emoji.
        if (!enabled) painter->setOpacity(painter->opacity() * 0.45);
        for (QGlyphRun run : cell.glyphs) {
            const QPointF middle = cell.origin + run.boundingRect().center();
            QRawFont large = run.rawFont();
            large.setPixelSize(large.pixelSize() * emoji_scale);
            QList<QPointF> positions = run.positions();
            for (QPointF& position : positions)
                position = middle + (cell.origin + position - middle) * emoji_scale;
            run.setRawFont(large);
            run.setPositions(positions);
            painter->drawGlyphRun(QPointF(0, 0), run);
        }
        painter->restore();
    }
}

QList<std::pair<int, int>> EmojiTextStyle::emoji_ranges(const QFont& font, const QString& text) {
    QList<std::pair<int, int>> ranges;
    if (emoji_family().isEmpty()) return ranges;
    for (const EmojiCell& cell : emoji_cells(font, nullptr, QRect(0, 0, 1000, 100), Qt::AlignLeft, text))
        ranges.append({cell.start, cell.length});
    return ranges;
}

void EmojiTextStyle::install() {
#ifndef _WIN32
    if (qobject_cast<EmojiTextStyle*>(QApplication::style())) return;
    QApplication::setStyle(new EmojiTextStyle);
#endif
}
