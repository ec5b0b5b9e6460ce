#pragma once

#include <QObject>

#include <functional>
#include <memory>

/// Tells the tray icon's clicks from its double clicks with the program's own interval (the
/// DoubleClick setting, ms), leaving the application's double-click interval alone: a press
/// waits out the interval and then counts as a click, unless a second press comes within it,
/// which makes the pair one double click. The main window feeds it every press of the icon
/// (the platform's click and double-click reports alike) and mutes on clicked(), minimises
/// or restores on doubleClicked(). While a dialog is open both are dropped.
class TrayClickFilter : public QObject
{
    Q_OBJECT

public:
    /// Time and a single-shot timer; the default is the monotonic clock and a QTimer, tests
    /// give a fake one.
    class Clock
    {
    public:
        virtual ~Clock() = default;
        virtual qint64 NowMs() const = 0;
        /// Calls onTimeout once after ms, replacing any timeout still pending.
        virtual void Start(int ms, std::function<void()> onTimeout) = 0;
        virtual void Stop() = 0;
    };

    explicit TrayClickFilter(QObject *parent = nullptr);
    TrayClickFilter(std::unique_ptr<Clock> clock, QObject *parent = nullptr);
    ~TrayClickFilter() override;

    /// SetTrayDoubleClick: the double-click interval in ms. 0 or less makes every press a
    /// click at once. 400 until set.
    void SetInterval(int ms);
    int Interval() const { return m_interval; }

    /// Presses are dropped, and a click still waiting is dropped when its time comes, while
    /// this answers true (the main window's DialogOpen).
    void SetIgnored(std::function<bool()> ignored) { m_ignored = std::move(ignored); }

    /// One press of the tray icon.
    void Press();

signals:
    void clicked();
    void doubleClicked();

private:
    void Expired();
    bool Ignored() const { return m_ignored && m_ignored(); }

    std::unique_ptr<Clock> m_clock;
    std::function<bool()> m_ignored;
    int m_interval = 400;
    bool m_pending = false;
    qint64 m_pressedAt = 0;
};
