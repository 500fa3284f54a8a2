#include "window_fit.h"

#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// The corner of a window at `size` centred on `screen`, by integer division.
QPoint centred(const QRect& screen, const QSize& size) {
    return {screen.width() / 2 - size.width() / 2, screen.height() / 2 - size.height() / 2};
}

}  // namespace

WindowPlace fit_window(const QRect& screen, const QRect& available, const QSize& size, const QMargins& frame,
                       std::optional<QSize> centred_as) {
    const int frame_width = frame.left() + frame.right();
    const int frame_height = frame.top() + frame.bottom();
    const QSize fitted(std::min(size.width(), available.width() - frame_width),
                       std::min(size.height(), available.height() - frame_height));
    if (centred_as) {
        const QPoint corner = centred(screen, *centred_as);
        const int right = available.right() + 1 - fitted.width() - frame_width;
        const int bottom = available.bottom() + 1 - fitted.height() - frame_height;
        return {QPoint(std::clamp(corner.x(), available.left(), std::max(available.left(), right)),
                       std::clamp(corner.y(), available.top(), std::max(available.top(), bottom))),
                fitted};
    }
    if (fitted == size) return {centred(screen, size), size};
    const int left = available.x() + (available.width() - fitted.width() - frame_width) / 2;
    const int top = available.y() + (available.height() - fitted.height() - frame_height) / 2;
    return {QPoint(left, top), fitted};
}

QMargins window_frame(const QWidget* window) {
    if (window->windowHandle() && window->isVisible()) return window->windowHandle()->frameMargins();
    return {8, 31, 8, 8};
}
