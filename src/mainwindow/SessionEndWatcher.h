#pragma once

#include <QObject>

class QSocketNotifier;

/// Turns the ways a desktop session ends into one signal on the event loop:
/// the session manager's commit-data request, and SIGTERM, SIGHUP and SIGINT
/// (caught through a self-pipe, so that the handler itself only writes one
/// byte). A signal the event loop has not taken within ServeDeadlineSeconds
/// (the thread is held up) ends the process at once with 0, without the
/// session-end path. Once the loop has taken one, the session-end path runs
/// to its end, however long it takes, and later signals set no deadline.
/// One watcher exists at a time; the main window owns it.
class SessionEndWatcher : public QObject
{
    Q_OBJECT

public:
    /// Long enough for the longest pause of a card routine and the session
    /// end that follows it; short beside what a desktop waits for.
    static constexpr unsigned ServeDeadlineSeconds = 5;

    explicit SessionEndWatcher(QObject *parent = nullptr);
    ~SessionEndWatcher() override;

    SessionEndWatcher(const SessionEndWatcher &) = delete;
    SessionEndWatcher &operator=(const SessionEndWatcher &) = delete;

signals:
    void sessionEnding();

private:
    void readSignal();

    QSocketNotifier *m_notifier = nullptr;
};
