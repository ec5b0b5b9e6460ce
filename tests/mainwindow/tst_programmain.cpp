/*
 * Drives ProgramMain's start-up down each path by handing it a tStartupHooks whose lambdas answer
 * with table values and log their calls into an event list. The ends rows set the system, the card
 * number from the settings, port access, and whether making the window returns or throws. Each row
 * then checks Run's exit code, the warning or error text, the flags the window received and the
 * order of the logged calls. The commandLine rows check what Run prints and returns for each
 * argument list, and whether start-up goes on to the lock and the window. usageText checks the
 * help text's content and width.
 */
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
    void commandLine_data();
    void commandLine();
    void usageText();
};

// What the RunMainWindow hook does after it records its flags: return 0, throw
// korvalo::PortAccessDenied or throw ePortAlreayOpen. It is stored in the table as an int.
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

    // Each row gives, in order: another instance runs, NT 4, Windows 95, card number, port access,
    // construction, text shown, exit code and window flags.
    const int runs = int(Construction::Runs);
    QTest::newRow("second instance") << true << true << false << 2 << false << runs << "" << 0 << "";
    // The lock is asked before the system version, so a second instance ends silently with 0 even
    // on an unsupported system.
    QTest::newRow("second instance, unsupported system") << true << false << false << 0 << true << runs << "" << 0 << "";
    // Neither NT 4 nor Windows 95: the CannotStart warning is shown, no window is made, and Run
    // still returns 0.
    QTest::newRow("unsupported system") << false << false << false << 0 << true << runs << "CannotStart" << 0 << "";
    // Cards 2 and 8 need port access: without it the GiveIO warning is shown instead of a window.
    QTest::newRow("RA300 without port access") << false << true << false << 2 << false << runs << "GiveIO" << 0 << "";
    QTest::newRow("Aztech without port access") << false << true << false << 8 << false << runs << "GiveIO" << 0 << "";
    // Cards 3, 0 and 9 start the window without port access, and the flags then lack giveio.
    QTest::newRow("serial receiver without port access") << false << true << false << 3 << false << runs << "" << 0 << "nt";
    QTest::newRow("no settings without port access") << false << true << false << 0 << false << runs << "" << 0 << "nt";
    QTest::newRow("unknown card number") << false << true << false << 9 << false << runs << "" << 0 << "nt";
    QTest::newRow("port card with access") << false << true << false << 1 << true << runs << "" << 0 << "nt giveio";
    // On Windows 95 the flags hold only 95, even though port access would be answered true.
    QTest::newRow("Windows 95 never checks the driver") << false << false << true << 1 << true << runs << "" << 0 << "95";
    // The window is made with giveio and then throws PortAccessDenied. The GiveIO warning is shown
    // after the fact, and Run still returns 0.
    QTest::newRow("port access refused while opening") << false << true << false << 7 << true << int(Construction::PortDenied)
                                                       << "GiveIO" << 0 << "nt giveio";
    // A thrown ePortAlreayOpen becomes an Application Error text naming the exception, the module
    // and address 00000000, and Run returns 1.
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
    // Each hook that logs adds a name, so the order of the calls can be checked. IsWin95,
    // PortAccessGranted and the display hooks log nothing.
    hooks.OtherInstanceRuns = [&] { events << "lock"; return otherInstance; };
    hooks.StartApplication = [&] { events << "application"; };
    hooks.IsWinNT4 = [&] { events << "version"; return nt; };
    hooks.IsWin95 = [&] { return win95; };
    hooks.ReadHardware = [&] { events << "settings"; return hardware; };
    hooks.PortAccessGranted = [&](int) { return portAccess; };
    hooks.ShowWarning = [&](tStartupWarning w) { actualShown = w == tStartupWarning::GiveIO ? "GiveIO" : "CannotStart"; };
    hooks.ShowApplicationError = [&](const QString &text) { actualShown = "Application Error: " + text; };
    // Turns the flags into words such as "nt giveio" for comparison, then returns or throws as the
    // row's construction says. The flags are recorded before any throw, so a failed construction
    // still shows which flags it received.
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
    // The lock comes first in every row.
    QCOMPARE(events.first(), QStringLiteral("lock"));
    // With another instance running, Run stops right after the lock. Otherwise the first three
    // calls are the lock, the version check and the application object, in that order; later calls
    // are not compared.
    if (otherInstance)
        QCOMPARE(events, QStringList{"lock"}); // nothing else, not even the application object
    else
        QCOMPARE(events.mid(0, 3), (QStringList{"lock", "version", "application"}));
    // A window was made exactly when the row gives flags, so an empty flags column also means
    // RunMainWindow was never called.
    QCOMPARE(events.contains("window"), !windowFlags.isEmpty());
}

void tst_programmain::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");   // what standard output must hold ("" nothing at all)
    QTest::addColumn<QString>("error"); // what standard error must begin with ("" nothing at all)
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("starts"); // the lock taken and the window made

    // Standard output only needs to begin with this usage header.
    const QString usage = QStringLiteral("Usage: korvalo");
    // KORVALO_VERSION is pasted next to string literals, so it must be defined as a string literal
    // when the tests are built. The version line ends with a newline, so it is compared whole.
    const QString version = QStringLiteral("korvalo " KORVALO_VERSION "\n");
    QTest::newRow("nothing") << QStringList{} << "" << "" << 0 << true;
    QTest::newRow("--help") << QStringList{"--help"} << usage << "" << 0 << false;
    QTest::newRow("-h") << QStringList{"-h"} << usage << "" << 0 << false;
    QTest::newRow("--version") << QStringList{"--version"} << version << "" << 0 << false;
    QTest::newRow("-v") << QStringList{"-v"} << version << "" << 0 << false;
    // --help after \CONFIGURE still prints the usage and never starts the window.
    QTest::newRow("help wins over the switch") << QStringList{"\\CONFIGURE", "--help"} << usage << "" << 0 << false;
    // -platform takes offscreen as its value, so the -v after it is still read as the version
    // option.
    QTest::newRow("version after a toolkit option") << QStringList{"-platform", "offscreen", "-v"} << version << ""
                                                    << 0 << false;
    QTest::newRow("unknown long option") << QStringList{"--bogus"} << ""
                                         << "korvalo: Unknown option 'bogus'.\n\nUsage: korvalo" << 2 << false;
    // An unknown option is reported with exit 2 even when --help follows it.
    QTest::newRow("unknown short option") << QStringList{"-x", "--help"} << ""
                                          << "korvalo: Unknown option 'x'.\n\nUsage: korvalo" << 2 << false;
    // -platform at the end has nothing to take as its value, which is an error with exit 2.
    QTest::newRow("toolkit option without its value") << QStringList{"-platform"} << ""
                                                      << "korvalo: Missing value after '-platform'." << 2 << false;
    // The switch is matched in any letter case, as the next rows show, and start-up goes on
    // normally.
    QTest::newRow("\\CONFIGURE") << QStringList{"\\CONFIGURE"} << "" << "" << 0 << true;
    QTest::newRow("\\configure") << QStringList{"\\configure"} << "" << "" << 0 << true;
    QTest::newRow("\\CoNfIgUrE after toolkit options")
        << QStringList{"-platform", "offscreen", "\\CoNfIgUrE", "-display", ":7", "-reverse", "--style=fusion"} << ""
        << "" << 0 << true;
    // Toolkit options that carry their value after = do not take the following argument.
    QTest::newRow("toolkit options with =") << QStringList{"-qmljsdebugger=port:1234", "-stylesheet=a.qss"} << "" << ""
                                            << 0 << true;
    // An argument that is not an option is passed over, and start-up goes on.
    QTest::newRow("a plain argument") << QStringList{"station.kvs"} << "" << "" << 0 << true;
}

void tst_programmain::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, out);
    QFETCH(QString, error);
    QFETCH(int, exitCode);
    QFETCH(bool, starts);

    QStringList events;
    QString printed;
    QString printedError;
    tStartupHooks hooks;
    hooks.Arguments = arguments;
    // Only non-empty lists get a program path in front, so the "nothing" row hands Run an empty
    // list with no program name.
    if (!arguments.isEmpty())
        hooks.Arguments.prepend(QStringLiteral("/usr/bin/korvalo"));
    hooks.PrintOut = [&](const QString &text) { printed += text; };
    hooks.PrintError = [&](const QString &text) { printedError += text; };
    // Only the lock, the application and the window log in the normal case, so a full start reads
    // exactly lock, application, window. The warning and error hooks also log, so any call to them
    // would break that match.
    hooks.OtherInstanceRuns = [&] { events << "lock"; return false; };
    hooks.StartApplication = [&] { events << "application"; };
    hooks.IsWinNT4 = [] { return true; };
    hooks.IsWin95 = [] { return false; };
    hooks.ReadHardware = [] { return 3; };
    hooks.PortAccessGranted = [](int) { return true; };
    hooks.ShowWarning = [&](tStartupWarning) { events << "warning"; };
    hooks.ShowApplicationError = [&](const QString &) { events << "error"; };
    hooks.RunMainWindow = [&](const tStartupFlags &) { events << "window"; return 0; };

    ProgramMain program(std::move(hooks));
    QCOMPARE(program.Run(), exitCode);
    // An empty expectation means nothing was printed at all. One ending in a newline must be the
    // whole output, and any other is a prefix, as for the usage.
    if (out.isEmpty())
        QCOMPARE(printed, QString());
    else if (out.endsWith('\n'))
        QCOMPARE(printed, out);
    else
        QVERIFY2(printed.startsWith(out), qPrintable(printed));
    if (error.isEmpty())
        QCOMPARE(printedError, QString());
    else
        QVERIFY2(printedError.startsWith(error), qPrintable(printedError));
    // Rows that print help, the version or an error end before the lock, so no logging hook is
    // called at all.
    QCOMPARE(events, starts ? (QStringList{"lock", "application", "window"}) : QStringList{});
}

void tst_programmain::usageText()
{
    // The usage names the window's switch, every variable of the environment and where the
    // settings live, and fits a terminal of 80 columns.
    const QString usage = tCommandLine::UsageText();
    for (const char *part : {"\\CONFIGURE", "KORVALO_HARDWARE=", "KORVALO_HARDWARE_TRACE=", "KORVALO_SIM_STATIONS=",
                             "KORVALO_COMn=", "KORVALO_MIXER=", "KORVALO_TONE=", "KORVALO_HOME=", "Korvalo.ini",
                             "Korvalo.db", "NoName.Kvs", "~/.config/korvalo", "--version"})
        QVERIFY2(usage.contains(QLatin1String(part)), part);
    // Every line must be at most 79 characters, so it fits an 80-column terminal.
    for (const QString &line : usage.split('\n'))
        QVERIFY2(line.size() < 80, qPrintable(line));
}

QTEST_GUILESS_MAIN(tst_programmain)
#include "tst_programmain.moc"
