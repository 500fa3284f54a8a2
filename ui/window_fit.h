#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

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
WindowPlace fit_window(const QRect& screen, const QRect& available, const QSize& size, const QMargins& frame);
