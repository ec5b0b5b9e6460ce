#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>

// The real program, started as a user starts it (simulated hardware,
// offscreen), with named pipes that nobody writes to where it reads files at
// start, and ended by SIGTERM.
class tst_processpipes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pipesInPlaceOfFiles_data();
    void pipesInPlaceOfFiles();

private:
    QString fProgram;
};

void tst_processpipes::initTestCase()
{
    fProgram = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../../src/korvalo"));
    if (!QFileInfo(fProgram).isExecutable())
        QSKIP("the program is not built beside the tests");
}

void tst_processpipes::pipesInPlaceOfFiles_data()
{
    QTest::addColumn<QStringList>("pipes"); // in the program folder; "stations" is the simulated table
    QTest::newRow("tips and the simulated stations") << QStringList{"Korvalo.txt", "stations"};
    QTest::newRow("settings") << QStringList{"Korvalo.ini"};
}

void tst_processpipes::pipesInPlaceOfFiles()
{
    // The program reads none of the pipes and comes to wait for the user (the
    // tip of the day, or the first-run setup on default settings); a SIGTERM
    // then ends it with 0 along the session's path. A settings file it could
    // not read stays as it is.
    QFETCH(QStringList, pipes);
    QTemporaryDir home;
    QTemporaryDir runtime;
    QVERIFY(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    for (const QString &name : pipes)
        QCOMPARE(::mkfifo(QFile::encodeName(home.filePath(name)).constData(), 0600), 0);
    for (const char *name : {"Korvalo.html", "Korvalo.txt"}) {
        if (!pipes.contains(QLatin1String(name)))
            QVERIFY(QFile::copy(QFINDTESTDATA(QStringLiteral("../../src/resources/") + QLatin1String(name)),
                                home.filePath(QLatin1String(name))));
    }
    if (!pipes.contains(QLatin1String("Korvalo.ini"))) {
        QFile ini(home.filePath(QStringLiteral("Korvalo.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Configuration]\r\nHardware=1\r\nPort=1\r\nTipOfTheDay=1\r\n");
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KORVALO_HOME"), home.path());
    env.insert(QStringLiteral("KORVALO_HARDWARE"), QStringLiteral("simulated"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (pipes.contains(QLatin1String("stations")))
        env.insert(QStringLiteral("KORVALO_SIM_STATIONS"), home.filePath(QStringLiteral("stations")));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(fProgram, {});
    QVERIFY(process.waitForStarted());

    // The thread comes to wait in a modal window's event loop, not on a pipe.
    QElapsedTimer waited;
    waited.start();
    bool polling = false;
    while (!polling && waited.elapsed() < 30000 && process.state() == QProcess::Running) {
        QFile wchan(QStringLiteral("/proc/%1/wchan").arg(process.processId()));
        polling = wchan.open(QIODevice::ReadOnly) && wchan.readAll().contains("poll");
        QTest::qWait(10);
    }
    QVERIFY2(polling, "the program never came to wait for the user");
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    for (const QString &name : pipes) {
        const QFileInfo pipe(home.filePath(name));
        QVERIFY2(pipe.exists() && !pipe.isFile(), qPrintable(name + QStringLiteral(" was replaced")));
    }
    if (!pipes.contains(QLatin1String("Korvalo.ini"))) {
        QFile ini(home.filePath(QStringLiteral("Korvalo.ini")));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(ini.readAll().contains("[Presets]\r\n")); // the session end saved the settings
    }
}

QTEST_GUILESS_MAIN(tst_processpipes)
#include "tst_processpipes.moc"
