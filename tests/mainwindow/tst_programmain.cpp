#include "mainwindow/ProgramMain.h"
#include "platform/PortIo.h"
#include "radio/RadioErrors.h"

#include <QtTest>

/// Start-up: every end it can reach, with the platform and the main window
/// replaced by answers of the test.
class tst_programmain : public QObject
{
    Q_OBJECT

private slots:
    void ends_data();
    void ends();
};

enum class Construction { Runs, PortDenied, SerialBusy };

void tst_programmain::ends_data()
{
    QTest::addColumn<bool>("otherInstance");
    QTest::addColumn<bool>("nt");
    QTest::addColumn<bool>("win95");
    QTest::addColumn<int>("hardware");
    QTest::addColumn<bool>("portAccess");
    QTest::addColumn<int>("construction");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("windowFlags"); // "" when no window was created

    const int runs = int(Construction::Runs);
    QTest::newRow("second instance") << true << true << false << 2 << false << runs << "" << 0 << "";
    QTest::newRow("second instance, unsupported system") << true << false << false << 0 << true << runs << "" << 0 << "";
    QTest::newRow("unsupported system") << false << false << false << 0 << true << runs << "CannotStart" << 0 << "";
    QTest::newRow("RA300 without port access") << false << true << false << 2 << false << runs << "GiveIO" << 0 << "";
    QTest::newRow("Aztech without port access") << false << true << false << 8 << false << runs << "GiveIO" << 0 << "";
    QTest::newRow("serial receiver without port access") << false << true << false << 3 << false << runs << "" << 0 << "nt";
    QTest::newRow("no settings without port access") << false << true << false << 0 << false << runs << "" << 0 << "nt";
    QTest::newRow("unknown card number") << false << true << false << 9 << false << runs << "" << 0 << "nt";
    QTest::newRow("port card with access") << false << true << false << 1 << true << runs << "" << 0 << "nt giveio";
    QTest::newRow("Windows 95 never checks the driver") << false << false << true << 1 << true << runs << "" << 0 << "95";
    QTest::newRow("port access refused while opening") << false << true << false << 7 << true << int(Construction::PortDenied)
                                                       << "GiveIO" << 0 << "nt giveio";
    QTest::newRow("serial port busy") << false << true << false << 4 << false << int(Construction::SerialBusy)
                                      << "Application Error: Exception ePortAlreayOpen in module korvalo at 00000000.\n" << 1
                                      << "nt";
}

void tst_programmain::ends()
{
    QFETCH(bool, otherInstance);
    QFETCH(bool, nt);
    QFETCH(bool, win95);
    QFETCH(int, hardware);
    QFETCH(bool, portAccess);
    QFETCH(int, construction);
    QFETCH(QString, shown);
    QFETCH(int, exitCode);
    QFETCH(QString, windowFlags);

    QStringList events;
    QString actualShown;
    QString actualFlags;
    tStartupHooks hooks;
    hooks.OtherInstanceRuns = [&] { events << "lock"; return otherInstance; };
    hooks.StartApplication = [&] { events << "application"; };
    hooks.IsWinNT4 = [&] { events << "version"; return nt; };
    hooks.IsWin95 = [&] { return win95; };
    hooks.ReadHardware = [&] { events << "settings"; return hardware; };
    hooks.PortAccessGranted = [&](int) { return portAccess; };
    hooks.ShowWarning = [&](tStartupWarning w) { actualShown = w == tStartupWarning::GiveIO ? "GiveIO" : "CannotStart"; };
    hooks.ShowApplicationError = [&](const QString &text) { actualShown = "Application Error: " + text; };
    hooks.RunMainWindow = [&](const tStartupFlags &flags) {
        events << "window";
        QStringList f;
        if (flags.WinNTFlag)
            f << "nt";
        if (flags.Win95Flag)
            f << "95";
        if (flags.GiveIOLoaded)
            f << "giveio";
        actualFlags = f.join(' ');
        if (construction == int(Construction::PortDenied))
            throw korvalo::PortAccessDenied();
        if (construction == int(Construction::SerialBusy))
            throw ePortAlreayOpen();
        return 0;
    };

    ProgramMain program(std::move(hooks));
    QCOMPARE(program.Run(), exitCode);
    QCOMPARE(actualShown, shown);
    QCOMPARE(actualFlags, windowFlags);
    QCOMPARE(events.first(), QStringLiteral("lock"));
    if (otherInstance)
        QCOMPARE(events, QStringList{"lock"}); // nothing else, not even the application object
    else
        QCOMPARE(events.mid(0, 3), (QStringList{"lock", "version", "application"}));
    QCOMPARE(events.contains("window"), !windowFlags.isEmpty());
}

QTEST_GUILESS_MAIN(tst_programmain)
#include "tst_programmain.moc"
