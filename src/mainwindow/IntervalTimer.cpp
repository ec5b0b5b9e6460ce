/*
 * Keeps a QTimer counting exactly while m_enabled is set and m_interval is positive; each setter
 * ignores an unchanged value and otherwise restarts through apply.
 */
#include "mainwindow/IntervalTimer.h"

IntervalTimer::IntervalTimer(QObject *parent) : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &IntervalTimer::Timer);
}

void IntervalTimer::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    apply(true);
}

void IntervalTimer::SetInterval(int ms)
{
    if (ms == m_interval)
        return;
    m_interval = ms;
    apply(true);
}

void IntervalTimer::apply(bool restart)
{
    // A zero interval stops counting but leaves m_enabled as set.
    if (!m_enabled || m_interval <= 0) {
        m_timer.stop();
        return;
    }
    if (restart || !m_timer.isActive())
        m_timer.start(m_interval);
}
