#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

// Where the main window goes: the corner of its frame and its size inside
// the frame.
struct WindowPlace {
    QPoint corner;
    QSize size;
    bool operator==(const WindowPlace&) const = default;
};

// The window at `size`, centred on `screen` by the frame's corner, wherever
// the screen's available area (without task bars) holds it with its frame.
// On a smaller area it is shrunk to fit that area and placed inside it, so
// that its title bar and edges can always be reached.
//
// A dialog given `centred_as` has its corner where a window of that size
// centred on `screen` would have it, moved only as far as it takes for the
// dialog (shrunk to the area if larger) to be inside the available area.
WindowPlace fit_window(const QRect& screen, const QRect& available, const QSize& size, const QMargins& frame,
                       std::optional<QSize> centred_as = std::nullopt);

// The frame the window manager draws around `window`: known once the window
// is shown; before, a common title bar and border stand in for it.
QMargins window_frame(const QWidget* window);
