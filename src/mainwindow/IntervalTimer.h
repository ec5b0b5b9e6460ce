#pragma once

#include <QObject>
#include <QTimer>

/// A timer with the semantics the main window's clock, sleep, beeper and
/// tuned-check timers were designed around: an Enabled flag that is the
/// timer's state (what the dialog protocol saves and restores), enabling a
/// running timer does not restart it, enabling a stopped one starts a full
/// interval, changing the interval of an enabled timer restarts it, and an
/// interval of 0 or less never fires (while Enabled stays what it was set to).
class IntervalTimer : public QObject
{
    Q_OBJECT

public:
    explicit IntervalTimer(QObject *parent = nullptr);

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    int Interval() const { return m_interval; }
    /// Milliseconds; a change on an enabled timer starts a new full interval.
    void SetInterval(int ms);

    /// The underlying timer is counting (enabled with a positive interval).
    bool isRunning() const { return m_timer.isActive(); }

signals:
    /// The timer's OnTimer event.
    void Timer();

private:
    void apply(bool restart);

    QTimer m_timer;
    bool m_enabled = false;
    int m_interval = 1000;
};
