#pragma once

#include <QSize>

#include <functional>

/// Keeps a relayout of the main window from starting another. Setting the window's size
/// inside a relayout raises resize events, at once or later when the window system answers;
/// the window's resize handler asks this guard first, and a relayout runs through it.
class RelayoutReentryGuard
{
public:
    /// Whether a resize of the client area to clientSize should relayout: not while a
    /// relayout runs, and not when the size is the one the last relayout set.
    bool ShouldRelayout(QSize clientSize) const
    {
        return !m_running && clientSize != m_target;
    }

    /// Runs relayout, which returns the client size it set, with the guard held.
    void Run(const std::function<QSize()> &relayout);

    bool Running() const { return m_running; }

private:
    bool m_running = false;
    QSize m_target;
};
