#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

/// Where a window with a stored position goes: a position that no screen
/// shows (a second monitor gone, a smaller screen) is brought onto the
/// nearest screen, whole when it fits.
class WindowPlacement
{
public:
    /// topLeft unchanged when the window's title area lies on one of the
    /// screens; else the nearest position that puts the window on the screen
    /// nearest to it. No screens: topLeft as it is.
    static QPoint OntoNearestScreen(QPoint topLeft, QSize size, const QList<QRect> &screens);
    /// The same against the desktop's screens (their available areas).
    static QPoint OntoNearestScreen(QPoint topLeft, QSize size);
};
