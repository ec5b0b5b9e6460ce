#include "platform/IopermPortIo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

// The real program, started as a user starts it (simulated hardware unless a
// row says otherwise, offscreen), and ended by a signal.
class tst_processstart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void signalAsSoonAsMainRuns_data();
    void signalAsSoonAsMainRuns();
    void signalDuringAStartupWarning();
    void noCapabilityNoLeftoversAndASaveAfterStartUp();
    void sessionEndOnAFullDisk();

private:
    /// Starts the program on a configured settings file; false when it did not start. Its
    /// runtime folder is fRuntime unless another is given.
    bool start(QProcess &process, const QByteArray &hardware = "simulated", const QString &runtime = {});
    /// A line of /proc/<pid>/status.
    QByteArray status(const QProcess &process, const QByteArray &field) const;
    /// Waits (at most a minute: start-up under the sanitizers is slow) for done().
    static bool waitFor(const std::function<bool()> &done);
    QByteArray ini() const;

    QString fProgram;
    QTemporaryDir fHome;
    QTemporaryDir fRuntime;
};

void tst_processstart::initTestCase()
{
    fProgram = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../../src/korvalo"));
    if (!QFileInfo(fProgram).isExecutable())
        QSKIP("the program is not built beside the tests");
    QVERIFY(QFile::setPermissions(fRuntime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

bool tst_processstart::start(QProcess &process, const QByteArray &hardware, const QString &runtime)
{
    QFile settings(fHome.filePath(QStringLiteral("Korvalo.ini")));
    if (!settings.open(QIODevice::WriteOnly))
        return false;
    settings.write("[Configuration]\r\nHardware=1\r\nPort=1\r\nTipOfTheDay=0\r\n");
    settings.close();
    QFile::remove(fHome.filePath(QStringLiteral("trace")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KORVALO_HOME"), fHome.path());
    env.insert(QStringLiteral("KORVALO_HARDWARE"), QString::fromLatin1(hardware));
    env.insert(QStringLiteral("KORVALO_HARDWARE_TRACE"), fHome.filePath(QStringLiteral("trace")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.isEmpty() ? fRuntime.path() : runtime);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    // The program's messages go to the test's output, unless the test reads them.
    if (process.processChannelMode() == QProcess::SeparateChannels)
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(fProgram, {});
    return process.waitForStarted();
}

QByteArray tst_processstart::status(const QProcess &process, const QByteArray &field) const
{
    QFile file(QStringLiteral("/proc/%1/status").arg(process.processId()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed();
    }
    return {};
}

bool tst_processstart::waitFor(const std::function<bool()> &done)
{
    for (int i = 0; i < 6000; ++i) {
        if (done())
            return true;
        QTest::qWait(10);
    }
    return false;
}

QByteArray tst_processstart::ini() const
{
    QFile file(fHome.filePath(QStringLiteral("Korvalo.ini")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void tst_processstart::signalAsSoonAsMainRuns_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void tst_processstart::signalAsSoonAsMainRuns()
{
    // The moment the program's own code runs, the signals are caught: one
    // sent then ends it with 0, whatever start-up was doing.
    QFETCH(int, signal);
    QProcess process;
    QVERIFY(start(process));
    const qulonglong bit = 1ull << (signal - 1);
    QVERIFY(waitFor([&] { return (status(process, "SigCgt").toULongLong(nullptr, 16) & bit) != 0; }));
    ::kill(static_cast<pid_t>(process.processId()), signal);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
}

void tst_processstart::signalDuringAStartupWarning()
{
    // An I/O-port card without port permission: the driver warning waits for
    // the user, and a SIGTERM then ends the program with 0.
    if (korvalo::IopermPortIo::probe(0x30C, 8))
        QSKIP("this process may grant ports: there is no warning to show");
    QProcess process;
    QVERIFY(start(process, "real"));
    QFile wchan(QStringLiteral("/proc/%1/wchan").arg(process.processId()));
    QVERIFY(waitFor([&] {
        QFile f(wchan.fileName());
        return f.open(QIODevice::ReadOnly) && f.readAll().contains("poll");
    }));
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
}

void tst_processstart::noCapabilityNoLeftoversAndASaveAfterStartUp()
{
    // Left from an earlier run: what a kill between the saver's link and
    // rename leaves, and names of the kind that are no such leftover.
    const QDateTime earlier = QDateTime::currentDateTime().addSecs(-600);
    auto place = [&](const QString &name) {
        QFile file(fHome.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(QByteArray(4096, 'x')) == 4096
               && file.setFileTime(earlier, QFileDevice::FileModificationTime);
    };
    const QStringList leftovers{QStringLiteral("Korvalo.db.XbRtQe"), QStringLiteral("Korvalo.ini.hGfDsA")};
    const QStringList others{QStringLiteral("Korvalo.db.Xb1tQe"), QStringLiteral("Korvalo.kvp.XbRtQe"),
                             QStringLiteral("Korvalo.db.XbRtQeW"), QStringLiteral("Korvalo.db")};
    for (const QString &name : leftovers + others)
        QVERIFY(place(name));

    // Once the window has tuned the card, the process holds no capability
    // (this test may run with many) and the leftovers are gone.
    QProcess process;
    QVERIFY(start(process));
    QFile trace(fHome.filePath(QStringLiteral("trace")));
    QVERIFY(waitFor([&] {
        QFile f(trace.fileName());
        return f.open(QIODevice::ReadOnly) && f.readAll().contains("out ");
    }));
    // Held open: the second start below removes the file, and this one goes on writing to it.
    QVERIFY(trace.open(QIODevice::ReadOnly));
    for (const QByteArray field : {"CapInh", "CapPrm", "CapEff", "CapAmb"})
        QCOMPARE(status(process, field), QByteArray("0000000000000000"));
    for (const QString &name : leftovers)
        QVERIFY2(!QFileInfo::exists(fHome.filePath(name)), qPrintable(name));
    for (const QString &name : others)
        QVERIFY2(QFileInfo::exists(fHome.filePath(name)), qPrintable(name));

    // A second start while this one runs ends at once and touches nothing:
    // without the lock, a leftover may be a save in progress.
    // So does one in a session of its own (another runtime folder) on the same user folder.
    QVERIFY(place(leftovers.first()));
    QTemporaryDir otherSession;
    QVERIFY(QFile::setPermissions(otherSession.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    for (const QString &runtime : {QString(), otherSession.path()}) {
        QProcess second;
        QVERIFY(start(second, "simulated", runtime));
        QVERIFY(second.waitForFinished(60000));
        QCOMPARE(second.exitCode(), 0);
        QVERIFY2(QFileInfo::exists(fHome.filePath(leftovers.first())), qPrintable(runtime));
        QCOMPARE(process.state(), QProcess::Running);
    }

    // SIGTERM ends the session with the save.
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(ini().contains("[Presets]\r\n"));
    // The trace holds the card's close, the last thing the program did (the RadioTrack mutes
    // on the way out), although the program ended well inside the trace's flush interval.
    QVERIFY(trace.seek(0));
    const QList<QByteArray> lines = trace.readAll().split('\n');
    QVERIFY(lines.size() >= 3);
    QCOMPARE(lines.last(), QByteArray());
    QCOMPARE(lines[lines.size() - 3].left(4) + lines[lines.size() - 3].right(3), QByteArray("out  00"));
    QCOMPARE(lines[lines.size() - 2], lines[lines.size() - 3].chopped(2) + "D0");
    for (const QString &name : leftovers + others)
        QFile::remove(fHome.filePath(name));
}

void tst_processstart::sessionEndOnAFullDisk()
{
    // A disk with room for the first bytes of the new settings file only (the program's files
    // may not grow past 256 bytes): SIGTERM still ends the program with 0 after its attempt to
    // save, and the old Korvalo.ini is there as it was, with nothing beside it.
    QProcess process;
    process.setChildProcessModifier([] {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit size{};
        ::getrlimit(RLIMIT_FSIZE, &size);
        size.rlim_cur = 256;
        ::setrlimit(RLIMIT_FSIZE, &size);
    });
    process.setProcessChannelMode(QProcess::MergedChannels);
    QVERIFY(start(process));
    const QByteArray old = ini();
    QVERIFY(waitFor([&] {
        QFile f(fHome.filePath(QStringLiteral("trace")));
        return f.open(QIODevice::ReadOnly) && f.readAll().contains("out ");
    }));
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    const QString said = QString::fromLocal8Bit(process.readAllStandardOutput());
    const QString failure = QStringLiteral("Unable to write to ") + fHome.filePath(QStringLiteral("Korvalo.ini"))
                            + QLatin1Char('\n') + qt_error_string(EFBIG);
    QVERIFY2(said.contains(failure), qPrintable(said));
    QCOMPARE(ini(), old);
    QCOMPARE(QDir(fHome.path()).entryList({QStringLiteral("Korvalo.ini*")}, QDir::AllEntries | QDir::Hidden),
             QStringList{QStringLiteral("Korvalo.ini")});
}

QTEST_GUILESS_MAIN(tst_processstart)
#include "tst_processstart.moc"
