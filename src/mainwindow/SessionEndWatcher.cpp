#include "mainwindow/SessionEndWatcher.h"

#include "platform/EarlySignalExit.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> WatchedSignals{SIGTERM, SIGHUP, SIGINT};

// [0] is written by the signal handler, [1] read on the event loop.
int signalPipe[2] = {-1, -1};
// What the signals did before the watcher took them (start-up's own end),
// and do again once it is gone.
struct sigaction previous[WatchedSignals.size()] = {};
struct sigaction previousAlarm = {};
// Set once the event loop has taken a signal: from then on the session-end
// path runs to its end, however long its save takes on a busy machine.
volatile std::sig_atomic_t served = 0;

void onSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
    // The event loop may be held up (a card's pause, a blocked call): if it
    // has not taken the signal by then, the process ends with 0 all the same.
    if (!served)
        ::alarm(SessionEndWatcher::ServeDeadlineSeconds);
    errno = saved;
}

} // namespace

SessionEndWatcher::SessionEndWatcher(QObject *parent) : QObject(parent)
{
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &) { emit sessionEnding(); },
                Qt::DirectConnection);
    }
    if (signalPipe[0] >= 0)
        return; // another watcher holds the signals
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0) {
        qWarning("SessionEndWatcher: no socket pair (%d); signals end the program the default way", errno);
        signalPipe[0] = signalPipe[1] = -1;
        return;
    }
    served = 0;
    m_notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SessionEndWatcher::readSignal);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < WatchedSignals.size(); ++i)
        ::sigaction(WatchedSignals[i], &action, &previous[i]);
    struct sigaction deadline = {};
    deadline.sa_handler = korvalo::EarlySignalExit::endAtOnce; // the trace's last lines kept, as on every way out
    sigemptyset(&deadline.sa_mask);
    ::sigaction(SIGALRM, &deadline, &previousAlarm);
}

SessionEndWatcher::~SessionEndWatcher()
{
    if (!m_notifier)
        return;
    for (std::size_t i = 0; i < WatchedSignals.size(); ++i)
        ::sigaction(WatchedSignals[i], &previous[i], nullptr);
    ::alarm(0);
    ::sigaction(SIGALRM, &previousAlarm, nullptr);
    delete m_notifier;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void SessionEndWatcher::readSignal()
{
    char buffer[16];
    // The loop answers: the deadline is over before the session-end path
    // starts, and a further signal arms none (the flag first, so that one
    // arriving in between finds it set or has its alarm cleared here).
    served = 1;
    ::alarm(0);
    while (::read(signalPipe[1], buffer, sizeof buffer) > 0) {
    }
    emit sessionEnding();
}
