#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <string>

class QWidget;
class QLabel;
class QProgressBar;
class FlatButton;

// Colours, fonts and paddings of the whole window, in one place.
namespace theme {

inline const QString text_font = QStringLiteral("微软雅黑");
inline const QString emoji_font = QStringLiteral("Segoe UI Emoji");

// A colour as style sheets and QColor read it: "#rrggbb", or "transparent"
// for a background. The catalogue's colours are seen through one too
// (color_of), as long as their category lives.
using Color = QLatin1StringView;
inline Color color_of(const std::string& text) {
    return Color(text.data(), static_cast<qsizetype>(text.size()));
}

inline constexpr Color transparent{"transparent"};
inline constexpr Color window_bg{"#e8f4f8"};
inline constexpr Color panel_bg{"#f0f8ff"};
inline constexpr Color frame_color{"#d5e8f0"};
inline constexpr Color white{"#ffffff"};
inline constexpr Color title_text{"#1a5276"};
inline constexpr Color muted_text{"#5d6d7e"};
inline constexpr Color grey_text{"#95a5a6"};
inline constexpr Color accent_red{"#e74c3c"};
inline constexpr Color accent_blue{"#3498db"};
inline constexpr Color accent_blue_pressed{"#2980b9"};
inline constexpr Color checked_row{"#e8f5e9"};
inline constexpr Color list_header_bg{"#f8f9fa"};
inline constexpr Color progress_trough{"#e8f4f8"};
inline constexpr Color progress_bar{"#87ceeb"};
inline constexpr Color drive_before_text{"#2874a6"};
inline constexpr Color drive_after_text{"#1e8449"};
inline constexpr Color body_text{"#2c3e50"};
inline constexpr Color clean_green{"#27ae60"};
inline constexpr Color clean_green_pressed{"#229954"};
inline constexpr Color grey_button{"#95a5a6"};
inline constexpr Color grey_button_pressed{"#7f8c8d"};
inline constexpr Color dark_button{"#34495e"};
inline constexpr Color dark_button_pressed{"#2c3e50"};
// A disabled button: its own colour washed out towards white, grey text.
inline constexpr double disabled_wash = 0.6;
inline constexpr Color disabled_text{"#7f8c8d"};

inline constexpr int list_row_height = 25;
inline constexpr int list_visible_rows = 6;
inline constexpr int progress_thickness = 20;

// The text font at `points`, bold when asked.
QFont font(int points, bool bold = false);
// The emoji font at `points`.
QFont emoji(int points);

// `font` for `text`: when the text holds a character written with U+FE0F
// (shown as emoji) that also has a plain text form, such as "ℹ️", the emoji
// font comes right after the font's own (on Linux, and the text font), before
// any fallback the system chooses, so that it is drawn as the colour emoji.
QFont with_emoji(const QFont& font, const QString& text);

// The fonts the program asks for do not exist on Linux: map them to the Noto
// fonts that cover the same characters. On Windows only the text font's
// English name stands in for it. Safe to call more than once.
void register_font_substitutes();

// A panel filled with `color`.
QWidget* panel(Color color, QWidget* parent = nullptr);

// A panel of `border_color` holding a white panel inset 2 px on every side,
// which draws a 2-px border; the white one takes the content.
struct FramedPanel {
    QWidget* frame;
    QWidget* inner;
};
FramedPanel framed_panel(Color border_color, QWidget* parent = nullptr);
// A determinate bar from 0 to 100 at 0, as thick as the theme's, no text on it.
QProgressBar* determinate_bar(QWidget* parent);

// A label of the given font and text colour, on `background` (a colour, or
// "transparent").
QLabel* label(const QString& text, const QFont& font, Color color, Color background,
              QWidget* parent = nullptr);

// `color` mixed with white, `disabled_wash` of the way.
QColor washed(Color color);

// A flat button: white text, its own background and pressed background, a
// pointing hand, inner padding of `pad_x` × `pad_y` pixels. Disabled, it is
// washed out with grey text, so that nobody takes it for one to press.
FlatButton* flat_button(const QString& text, const QFont& font, Color background, Color pressed, int pad_x,
                        int pad_y, QWidget* parent = nullptr);

// The application-wide look of lists, progress bars and scroll bars. Every
// rule that paints a background also sets the text colour.
QString application_style_sheet();

// The window's palette: the style's own light one, complete. The program
// draws its own light colours, and a dark desktop palette beneath them would
// leave light text on white; the standard message boxes, windows of their
// own, keep the desktop's.
QPalette light_palette();

}  // namespace theme
