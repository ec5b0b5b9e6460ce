/*
 * Works out a window's top-left so that a stored position stays reachable. The position is kept
 * when a strip along the window's top lies on some screen. Otherwise the window is clamped into
 * the screen nearest its top-left corner. The overload without a list collects each screen's
 * available area and calls the one with a list.
 */
#include "mainwindow/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <limits>

namespace {

/// The squared distance from p to the nearest point of r.
double distance(QPoint p, const QRect &r)
{
    const qint64 x = p.x();
    const qint64 y = p.y();
    // The gap is 0 on each axis where the point lies within the rectangle's span, so a point
    // inside gives distance 0.
    const qint64 dx = x < r.left() ? r.left() - x : (x > r.right() ? x - r.right() : 0);
    const qint64 dy = y < r.top() ? r.top() - y : (y > r.bottom() ? y - r.bottom() : 0);
    return double(dx) * double(dx) + double(dy) * double(dy);
}

} // namespace

QPoint WindowPlacement::OntoNearestScreen(QPoint topLeft, QSize size, const QList<QRect> &screens)
{
    if (screens.isEmpty())
        return topLeft;
    // The strip the user drags the window by must be on a screen; counted in
    // 64 bits, as a stored position may lie anywhere.
    constexpr qint64 grip = 24;
    const qint64 left = topLeft.x();
    const qint64 top = topLeft.y();
    // A width of 0 or less is treated as 1.
    const qint64 width = std::max(size.width(), 1);
    const QRect *nearest = nullptr;
    double best = std::numeric_limits<double>::infinity();
    for (const QRect &screen : screens) {
        // QRect::right() is inclusive, hence the +1. Overlap counts only the part of the window's
        // width that lies on this screen.
        const qint64 shownWidth = std::min<qint64>(left + width, qint64(screen.right()) + 1) - std::max<qint64>(left, screen.left());
        const qint64 shownHeight = std::min<qint64>(top + grip, qint64(screen.bottom()) + 1) - std::max<qint64>(top, screen.top());
        // A 400-px-wide window needs 48 px across and 24 px down on one screen. A window narrower
        // than 48 px needs its full width, and a screen shorter than 24 px needs its full height.
        if (shownWidth >= std::min(width, 2 * grip) && shownHeight >= std::min<qint64>(grip, screen.height()))
            return topLeft;
        const double d = distance(topLeft, screen);
        if (d < best) {
            best = d;
            nearest = &screen;
        }
    }
    // When the window is wider than the screen, the max pins x to the screen's left edge: a
    // 2000-px window on a 0..1919 screen gets x = 0.
    const int x = std::clamp(topLeft.x(), nearest->left(), std::max(nearest->left(), nearest->right() + 1 - size.width()));
    const int y = std::clamp(topLeft.y(), nearest->top(), std::max(nearest->top(), nearest->bottom() + 1 - size.height()));
    return {x, y};
}

QPoint WindowPlacement::OntoNearestScreen(QPoint topLeft, QSize size)
{
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return OntoNearestScreen(topLeft, size, areas);
}
