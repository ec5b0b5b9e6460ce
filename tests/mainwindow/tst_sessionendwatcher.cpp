#include "mainwindow/SessionEndWatcher.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <array>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The session-end signals on a process of their own: this test program started
// again to run one of the two child cases, ended by a signal sent from here.
class tst_sessionendwatcher : public QObject
{
    Q_OBJECT

private slots:
    void signalWhileTheThreadIsHeldUp();
    void signalTheEventLoopTakes();

    // The child cases: they run only in the child started by the tests above.
    void childHeldUp();
    void childServed();

private:
    /// Starts this program on one child case; its output is read as it comes.
    static bool startChild(QProcess &child, const QString &testCase, const QString &folder = {});
    /// Waits (at most 30 s) until the child's output holds Text.
    static bool waitForOutput(QProcess &child, QByteArray &output, const QByteArray &text);
    static bool isChild() { return qEnvironmentVariableIsSet("KORVALO_WATCHER_CHILD"); }
};

namespace {

void say(const char *text)
{
    std::fputs(text, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

bool tst_sessionendwatcher::startChild(QProcess &child, const QString &testCase, const QString &folder)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KORVALO_WATCHER_CHILD"), QStringLiteral("1"));
    env.insert(QStringLiteral("KORVALO_WATCHER_FOLDER"), folder);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(), {testCase});
    return child.waitForStarted();
}

bool tst_sessionendwatcher::waitForOutput(QProcess &child, QByteArray &output, const QByteArray &text)
{
    QElapsedTimer waited;
    waited.start();
    while (!output.contains(text) && waited.elapsed() < 30000) {
        if (!child.waitForReadyRead(100) && child.state() == QProcess::NotRunning)
            break;
        output += child.readAllStandardOutput();
    }
    return output.contains(text);
}

void tst_sessionendwatcher::signalWhileTheThreadIsHeldUp()
{
    // The thread waits on a pipe that nobody writes to, so the event loop never
    // takes the signal: the process ends with 0 all the same. One child for
    // each signal, side by side.
    if (isChild())
        QSKIP("the child runs its own case");
    const std::array<int, 3> sent{SIGTERM, SIGHUP, SIGINT};
    std::array<QProcess, 3> children;
    std::array<QByteArray, 3> output;
    // The children end by _exit, so the folders of their pipes are made and removed here.
    std::array<QTemporaryDir, 3> folders;
    for (std::size_t i = 0; i < children.size(); ++i) {
        QVERIFY(folders[i].isValid());
        QVERIFY(startChild(children[i], QStringLiteral("childHeldUp"), folders[i].path()));
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        QVERIFY(waitForOutput(children[i], output[i], "held up"));
        ::kill(static_cast<pid_t>(children[i].processId()), sent[i]);
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        QVERIFY(children[i].waitForFinished(30000));
        output[i] += children[i].readAllStandardOutput();
        QCOMPARE(children[i].exitStatus(), QProcess::NormalExit);
        QCOMPARE(children[i].exitCode(), 0);
        // Ended by the signal, not by the case.
        QVERIFY2(!output[i].contains("Totals:"), output[i].constData());
    }
}

void tst_sessionendwatcher::signalTheEventLoopTakes()
{
    // A free event loop takes the signal as a session end, and nothing ends
    // the process behind the session-end path's back: not while that path
    // takes longer than the deadline (a save on a busy machine), nor after a
    // second signal that arrives meanwhile.
    if (isChild())
        QSKIP("the child runs its own case");
    QProcess child;
    QVERIFY(startChild(child, QStringLiteral("childServed")));
    QByteArray output;
    QVERIFY(waitForOutput(child, output, "waiting"));
    ::kill(static_cast<pid_t>(child.processId()), SIGTERM);
    QVERIFY(waitForOutput(child, output, "session ending"));
    ::kill(static_cast<pid_t>(child.processId()), SIGTERM);
    QVERIFY(child.waitForFinished(30000));
    output += child.readAllStandardOutput();
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QVERIFY2(output.contains("saved"), output.constData());
    QVERIFY2(output.contains("Totals:"), output.constData());
}

void tst_sessionendwatcher::childHeldUp()
{
    if (!isChild())
        QSKIP("run by signalWhileTheThreadIsHeldUp");
    const QDir dir(qEnvironmentVariable("KORVALO_WATCHER_FOLDER"));
    QVERIFY(!dir.path().isEmpty() && dir.exists());
    const QByteArray pipe = QFile::encodeName(dir.filePath(QStringLiteral("pipe")));
    QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
    SessionEndWatcher watcher;
    connect(&watcher, &SessionEndWatcher::sessionEnding, [] { say("session ending"); });
    say("held up");
    // Blocks until a writer comes, which none does.
    const int fd = ::open(pipe.constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0)
        ::close(fd);
    QFAIL("the open returned");
}

void tst_sessionendwatcher::childServed()
{
    if (!isChild())
        QSKIP("run by signalTheEventLoopTakes");
    SessionEndWatcher watcher;
    QEventLoop loop;
    connect(&watcher, &SessionEndWatcher::sessionEnding, &loop, [&loop] {
        say("session ending");
        // The session-end path outlasts the deadline a signal not taken would have had.
        const unsigned past = SessionEndWatcher::ServeDeadlineSeconds + 1;
        for (unsigned left = past; left > 0;)
            left = ::sleep(left);
        say("saved");
        loop.quit();
    });
    QTimer::singleShot(0, [] { say("waiting"); });
    loop.exec();
}

QTEST_GUILESS_MAIN(tst_sessionendwatcher)
#include "tst_sessionendwatcher.moc"
