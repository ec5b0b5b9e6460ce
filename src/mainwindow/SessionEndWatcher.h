#pragma once

#include <QObject>

class QSocketNotifier;

/// Turns the ways a desktop session ends into one signal on the event loop:
/// the session manager's commit-data request, and SIGTERM, SIGHUP and SIGINT
/// (caught through a self-pipe, so that the handler itself only writes one
/// byte). One watcher exists at a time; the main window owns it.
class SessionEndWatcher : public QObject
{
    Q_OBJECT

public:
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
