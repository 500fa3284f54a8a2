#include "window_fit.h"

#include <algorithm>

WindowPlace fit_window(const QRect& screen, const QRect& available, const QSize& size,
                       const QMargins& frame) {
    const int frame_width = frame.left() + frame.right();
    const int frame_height = frame.top() + frame.bottom();
    if (available.width() >= size.width() + frame_width && available.height() >= size.height() + frame_height)
        return {QPoint(screen.width() / 2 - size.width() / 2, screen.height() / 2 - size.height() / 2), size};
    const QSize fitted(std::min(size.width(), available.width() - frame_width),
                       std::min(size.height(), available.height() - frame_height));
    const int left = available.x() + (available.width() - fitted.width() - frame_width) / 2;
    const int top = available.y() + (available.height() - fitted.height() - frame_height) / 2;
    return {QPoint(left, top), fitted};
}
