/*
 * Tells single tray presses from double ones: a first press waits up to the interval for a second
 * press, which makes a double click; otherwise the timeout reports a click. The clock is injected,
 * and by default a QElapsedTimer and a single-shot QTimer back it.
 */
#include "mainwindow/TrayClickFilter.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {

class QtClock final : public TrayClickFilter::Clock
{
public:
    QtClock()
    {
        m_elapsed.start();
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            if (m_onTimeout)
                m_onTimeout();
        });
    }

    qint64 NowMs() const override { return m_elapsed.elapsed(); }

    void Start(int ms, std::function<void()> onTimeout) override
    {
        m_onTimeout = std::move(onTimeout);
        m_timer.start(ms);
    }

    void Stop() override { m_timer.stop(); }

private:
    QElapsedTimer m_elapsed;
    QTimer m_timer;
    std::function<void()> m_onTimeout;
};

} // namespace

TrayClickFilter::TrayClickFilter(QObject *parent)
    : TrayClickFilter(std::make_unique<QtClock>(), parent)
{
}

TrayClickFilter::TrayClickFilter(std::unique_ptr<Clock> clock, QObject *parent)
    : QObject(parent), m_clock(std::move(clock))
{
}

TrayClickFilter::~TrayClickFilter() = default;

void TrayClickFilter::SetInterval(int ms)
{
    m_interval = ms;
}

void TrayClickFilter::Press()
{
    if (Ignored())
        return;
    const qint64 now = m_clock->NowMs();
    if (m_pending) {
        m_clock->Stop();
        m_pending = false;
        // Presses 300 ms apart with a 400 ms interval make a double click, and the second press
        // then starts no new wait.
        if (now - m_pressedAt <= m_interval) {
            emit doubleClicked();
            return;
        }
        // The timer was late (a busy event loop): the first press was a click of its own.
        emit clicked();
    }
    // An interval of zero or below reports each press at once as a click.
    if (m_interval <= 0) {
        emit clicked();
        return;
    }
    m_pending = true;
    m_pressedAt = now;
    m_clock->Start(m_interval, [this] { Expired(); });
}

void TrayClickFilter::Expired()
{
    // A timeout that comes after Press has already settled the pending press reports nothing.
    if (!m_pending)
        return;
    m_pending = false;
    if (!Ignored())
        emit clicked();
}
