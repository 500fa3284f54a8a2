// The window under a dark desktop palette, and emoji beside digits.
#include <QCheckBox>
#include <QFontInfo>
#include <QGlyphRun>
#include <QHeaderView>
#include <QRawFont>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextLayout>

#include "contrast.h"
#include "emoji_text_style.h"
#include "file_list_model.h"
#include "theme.h"
#include "ui_harness.h"

namespace {

// A dark desktop palette, as a dark system theme gives it: light text on
// dark backgrounds in every role.
QPalette dark_palette() {
    QPalette dark;
    const QColor window(0x2b, 0x2b, 0x2b), base(0x1e, 0x1e, 0x1e), text(0xee, 0xee, 0xee);
    for (const auto& [role, color] : std::initializer_list<std::pair<QPalette::ColorRole, QColor>>{
             {QPalette::Window, window},
             {QPalette::WindowText, text},
             {QPalette::Base, base},
             {QPalette::AlternateBase, window},
             {QPalette::Text, text},
             {QPalette::Button, window},
             {QPalette::ButtonText, text},
             {QPalette::Light, QColor(0x50, 0x50, 0x50)},
             {QPalette::Midlight, QColor(0x40, 0x40, 0x40)},
             {QPalette::Mid, QColor(0x30, 0x30, 0x30)},
             {QPalette::Dark, QColor(0x10, 0x10, 0x10)},
             {QPalette::Shadow, Qt::black},
             {QPalette::ToolTipBase, window},
             {QPalette::ToolTipText, text},
             {QPalette::PlaceholderText, Qt::gray},
             {QPalette::BrightText, Qt::white}})
        dark.setColor(role, color);
    return dark;
}

QImage picture(QWidget* widget, const QRect& part) {
    return widget->grab(part).toImage().convertToFormat(QImage::Format_RGB32);
}

// The fonts a text is laid out in, per character.
QStringList fonts_of(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    for (int i = 0; i < text.size(); ++i) {
        const QList<QGlyphRun> runs = layout.glyphRuns(i, 1);
        families << (runs.isEmpty() ? QString() : runs.front().rawFont().familyName());
    }
    return families;
}

}  // namespace

class AppearanceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { theme::register_font_substitutes(); }

    // Under a dark palette the check box labels, the list rows (untouched and
    // checked) and the headings stay readable: at least 4.5:1, measured on
    // the pixels drawn.
    void text_stays_readable_under_a_dark_palette() {
        const QPalette before = QApplication::palette();
        QApplication::setPalette(dark_palette());
        {
            FixtureTree tree;
            tree.add("windows_temp", 0, "abcdef.tmp", 1);
            tree.add("windows_temp", 0, "ghijkl.tmp", 2);
            Harness h(tree);
            QVERIFY(h.scan());
            CategoryCard& card = h.card("windows_temp");
            h.click_row("windows_temp", 1);
            QTest::qWait(50);

            QStyleOptionButton option;
            option.initFrom(card.checkbox);
            option.text = card.checkbox->text();
            const QRect label =
                card.checkbox->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, card.checkbox);
            const double box = text_contrast(picture(card.checkbox, label));
            QVERIFY2(box >= 4.5, qPrintable(QStringLiteral("check box label %1").arg(box)));

            // Not highlighted: the list's own highlight has its own colours.
            card.tree->selectionModel()->clearSelection();
            card.tree->setCurrentIndex({});
            for (int row = 0; row < 2; ++row)
                for (int column : {int(FileListModel::select_column), int(FileListModel::name_column)}) {
                    const QRect cell = card.tree->visualRect(card.model->index(row, column));
                    const double c = text_contrast(picture(card.tree->viewport(), cell));
                    QVERIFY2(c >= 4.5,
                             qPrintable(QStringLiteral("row %1 column %2: %3").arg(row).arg(column).arg(c)));
                }
            QHeaderView* heading = card.tree->header();
            const QRect section(heading->sectionViewportPosition(FileListModel::name_column), 0,
                                heading->sectionSize(FileListModel::name_column), heading->height());
            const double c = text_contrast(picture(heading->viewport(), section));
            QVERIFY2(c >= 4.5, qPrintable(QStringLiteral("heading %1").arg(c)));
        }
        QApplication::setPalette(before);
    }

    // Digits, '#' and '*' beside an emoji are text, not emoji: laid out in a
    // text font and never drawn as enlarged emoji; a keycap is an emoji.
    void digits_beside_an_emoji_stay_text() {
        const QFont emoji_font = theme::emoji(12);
        const QString emoji_family = QFontInfo(emoji_font).family();
        if (!QFont::substitutes(theme::emoji_font).contains(emoji_family, Qt::CaseInsensitive))
            QSKIP("no colour emoji font here");
        const QString text =
            QStringLiteral("成功清理: 71 个文件 #2 *3\n⚠️ 2 个文件无法删除 1️⃣");
        // A message box's font: the system's, which writes no Chinese.
        const QFont box = theme::with_emoji(QApplication::font("QMessageBox"), text);
        const QStringList fonts = fonts_of(box, text);
        for (int i = 0; i < text.size(); ++i)
            if (text[i].isDigit() || text[i] == u'#' || text[i] == u'*' || text[i] == u' ')
                if (!(i + 1 < text.size() && text[i + 1] == QChar(0xfe0f)))
                    QVERIFY2(fonts[i].compare(emoji_family, Qt::CaseInsensitive) != 0,
                             qPrintable(
                                 QStringLiteral("character %1 (%2) in the emoji font").arg(i).arg(text[i])));

        // The style enlarges the emoji only, even in a font that lays digits
        // out in the emoji font.
        QFont emoji_second = QApplication::font("QMessageBox");
        emoji_second.setFamilies(emoji_second.families() << theme::emoji_font);
        const auto ranges = EmojiTextStyle::emoji_ranges(emoji_second, text);
        QStringList enlarged;
        for (const auto& [start, length] : ranges) enlarged << text.mid(start, length);
        QCOMPARE(enlarged, (QStringList{QStringLiteral("⚠️"), QStringLiteral("1️⃣")}));
    }
};

QTEST_MAIN(AppearanceTest)
#include "appearance_test.moc"
