#include "platform/EarlySignalExit.h"
#include "platform/IopermPortIo.h"
#include "platform/ProcessPrivileges.h"

#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

using namespace korvalo;

/// The start of the process: ports first, then no capability; signals end it
/// with 0 from the start.
class tst_ProcessPrivileges : public QObject
{
    Q_OBJECT

private slots:
    void portsTakenBeforeTheDropStayGranted();
    void secureProcessLosesPluginAndLibraryPaths();
    void earlySignalsEndWithZero_data();
    void earlySignalsEndWithZero();
};

namespace {

/// Runs body in a child process (the drop cannot be undone) and answers its
/// exit code; -1 when it did not end normally.
int inChild(const std::function<int()> &body)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace

void tst_ProcessPrivileges::portsTakenBeforeTheDropStayGranted()
{
    // Whether the system grants the ports here (a capability) or refuses them
    // (EPERM), afterwards the process holds no capability, the ports taken
    // before stay as granted as they were, and no other port can be had.
    const int code = inChild([] {
        const int granted = ProcessPrivileges::takePorts({{0x30C, 8}, {0x350, 8}});
        if (!ProcessPrivileges::dropCapabilities() || !ProcessPrivileges::holdsNoCapability())
            return 10;
        if (IopermPortIo::probe(0x30C, 8) != (granted == 2) || IopermPortIo::probe(0x350, 8) != (granted == 2))
            return 11;
        if (IopermPortIo::probe(0x3F8, 8))
            return 12; // a new grant after the drop
        try {
            IopermPortIo io;
            io.grant(0x30C, 2);
            return granted == 2 ? 0 : 13;
        } catch (const PortAccessDenied &) {
            return granted == 2 ? 14 : 0;
        }
    });
    QCOMPARE(code, 0);
}

void tst_ProcessPrivileges::secureProcessLosesPluginAndLibraryPaths()
{
    // Folders of the test's own stand for another user's plugins and libraries.
    QTemporaryDir Folder;
    const QByteArray Plugins = QFile::encodeName(Folder.filePath("plugins"));
    qputenv("QT_PLUGIN_PATH", Plugins);
    qputenv("LD_LIBRARY_PATH", QFile::encodeName(Folder.filePath("lib")));
    ProcessPrivileges::sanitizeEnvironment(false);
    QCOMPARE(qgetenv("QT_PLUGIN_PATH"), Plugins);
    ProcessPrivileges::sanitizeEnvironment(true);
    QVERIFY(!qEnvironmentVariableIsSet("QT_PLUGIN_PATH"));
    QVERIFY(!qEnvironmentVariableIsSet("LD_LIBRARY_PATH"));
    QVERIFY(!ProcessPrivileges::isSecure()); // the tests run without raised privileges
}

void tst_ProcessPrivileges::earlySignalsEndWithZero_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void tst_ProcessPrivileges::earlySignalsEndWithZero()
{
    QFETCH(int, signal);
    QCOMPARE(inChild([signal] {
        EarlySignalExit::install();
        if (!EarlySignalExit::installedFor(signal))
            return 20;
        ::raise(signal);
        return 21;
    }),
             0);
}

QTEST_GUILESS_MAIN(tst_ProcessPrivileges)
#include "tst_processprivileges.moc"
