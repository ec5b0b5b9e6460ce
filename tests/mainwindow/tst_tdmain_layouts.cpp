/*
 * Tests the main window's layouts, frame and placement on a real started window. Each test builds
 * a WindowRig from an ini, made by LayoutIni or RadiotrackIni, calls Start, then reads the
 * window's state: sizes and positions, which named groups and buttons are visible (Shown), and
 * which layout menu items are checked (Checked). Menu-driven tests trigger the named main or tray
 * menu items and check the state again. The placement test chains its own arguments into the rig's
 * Configure and answers the setup dialog through OnDialog before checking the frame and the saved
 * ini.
 */
#include "tst_window_support.h"

#include "dialogs/tdSetup.h"

#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QWindow>

/// The six layouts on the real main window: taken from the settings at start,
/// switched from the menus, kept through resizes from outside; the frame; and
/// the always-on-top option.
class tst_tdmain_layouts : public QObject
{
    Q_OBJECT

private slots:
    void layoutFromTheSettings_data();
    void layoutFromTheSettings();
    void fromVolumeButtonsToWithPresetsByTheMenu();
    void aResizeFromOutsideComesBackToTheLayout_data();
    void aResizeFromOutsideComesBackToTheLayout();
    void frameHasSystemMenuMinimiseAndCloseOnly();
    void relayoutKeepsSleepAndAlarmLockedWhileProgramming();
    void alwaysOnTopKeepsTheWindowShown();
    void winPosIsTheFramesPlaceOnEveryStart_data();
    void winPosIsTheFramesPlaceOnEveryStart();
};

namespace {

// Order matters: Shown keeps this order, and results are compared as whole QStringLists.
const QStringList Groups{"gpTuner", "gpPresets", "gpVolume"};
const QStringList Buttons{"btMute", "btAlarm", "btSleep", "btProg", "btClr", "btMem", "btStr", "OnOff"};

// Uses isVisibleTo the window rather than isVisible, so the answer holds before the window itself
// is shown and while it is hidden.
QStringList Shown(const WindowRig &rig, const QStringList &names)
{
    QStringList shown;
    for (const QString &name : names)
        if (rig.Find(qPrintable(name))->isVisibleTo(rig.Window.get()))
            shown << name;
    return shown;
}

// Lists the main menu (ms) items before the tray menu (tsm) items, so each expected list names its
// ms item first.
QStringList Checked(const WindowRig &rig)
{
    QStringList checked;
    for (const char *name : {"msComplete", "msMinimal", "msMinTuner", "msMinPresets", "msMinVolBtn", "msMinVolBtnPre",
                             "tsmComplete", "tsmMinimal", "tsmMinTuner", "tsmMinPresets", "tsmMinVolBtn",
                             "tsmMinVolBtnPre"})
        if (rig.Item(name)->isChecked())
            checked << QString::fromLatin1(name);
    return checked;
}

// For type 4 the extra section is "[DisplayMode]\nDisplayType=4\n".
QByteArray LayoutIni(int type)
{
    return RadiotrackIni({}, "[DisplayMode]\nDisplayType=" + QByteArray::number(type) + "\n");
}

/// The saved WinPos keys, as "X,Y".
QString SavedWinPos(const QByteArray &ini)
{
    // The saved ini uses CRLF line ends and may hold negative coordinates;
    // "[WinPos]\r\nX=100\r\nY=100" gives "100,100", and a missing section gives "none" so that the
    // comparison fails visibly.
    const QRegularExpressionMatch x = QRegularExpression(QStringLiteral("\\[WinPos\\]\r\nX=(-?\\d+)\r\nY=(-?\\d+)"))
                                          .match(QString::fromLatin1(ini));
    return x.hasMatch() ? x.captured(1) + QLatin1Char(',') + x.captured(2) : QStringLiteral("none");
}

} // namespace

void tst_tdmain_layouts::winPosIsTheFramesPlaceOnEveryStart_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("winPos");
    // An empty ini makes a first run, which shows the setup dialog.
    QTest::newRow("first run: the whole frame on the screen") << QByteArray() << QStringList() << "0,0";
    // The \CONFIGURE argument shows the setup dialog even though settings exist.
    QTest::newRow("configure switch") << RadiotrackIni("ShutDown=0\n", "[WinPos]\nX=100\nY=100\n")
                                      << QStringList{QStringLiteral("\\CONFIGURE")} << "100,100";
    QTest::newRow("normal start") << RadiotrackIni("ShutDown=0\n", "[WinPos]\nX=100\nY=100\n") << QStringList() << "100,100";
}

void tst_tdmain_layouts::winPosIsTheFramesPlaceOnEveryStart()
{
    // The setup dialog, shown for real, makes the main window's native window as its transient
    // parent before the main window is shown.
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, arguments);
    QFETCH(QString, winPos);
    WindowRig rig(ini);
    // The previous Configure is copied first, because the new lambda calls it; calling
    // rig.Configure itself from inside the replacement would recurse.
    const auto configure = rig.Configure;
    rig.Configure = [&](tdMainServices &services) {
        configure(services);
        services.Arguments = arguments;
    };
    // Any dialog other than the setup dialog is rejected at once; the setup dialog is shown
    // modally for real.
    rig.OnDialog = [](QDialog &dialog) {
        auto *setup = qobject_cast<tdSetup *>(&dialog);
        if (!setup)
            return int(QDialog::Rejected);
        // With ShutDown at 0, closing the window later asks no exit question, so Exits can be
        // checked directly.
        setup->workingSettings().ShutDown = 0; // no exit question
        // The zero-delay timer fires inside ExecModal's event loop, after the dialog is shown; it
        // accepts only once the dialog is exposed, so a native window exists before the main
        // window is shown.
        QTimer::singleShot(0, &dialog, [&dialog] {
            QTest::qWaitForWindowExposed(&dialog);
            dialog.accept();
        });
        return tdMain::ExecModal(dialog);
    };
    QVERIFY(rig.Start());
    tdMain &w = rig.W();
    // One setup dialog on a first run or with the switch, none on a normal start.
    QCOMPARE(rig.Dialogs.size(), ini.isEmpty() || !arguments.isEmpty() ? 1 : 0);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QStringList place = winPos.split(QLatin1Char(','));
    const QPoint frame(place[0].toInt(), place[1].toInt());
    QCOMPARE(w.frameGeometry().topLeft(), frame);
    // The whole frame, not just its top-left corner, must lie within the screen's available area.
    QVERIFY(w.screen()->availableGeometry().contains(w.frameGeometry()));
    w.close();
    // Closing exits exactly once, with code 0, and writes the frame's place back to the ini.
    QCOMPARE(rig.Exits, QList<int>{0});
    QCOMPARE(SavedWinPos(rig.Ini()), winPos);
}

void tst_tdmain_layouts::layoutFromTheSettings_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<bool>("buttons");
    QTest::addColumn<QStringList>("marked");
    QTest::addColumn<QPoint>("volumeAt");

    // Complete layout: 615 by 121 client, with the volume group beside the panel at x 301.
    QTest::newRow("complete") << 0 << QSize(615, 121) << Groups << true
                              << QStringList{"msComplete", "tsmComplete"} << QPoint(301, 73);
    // A null QPoint means the row skips the volume position check.
    QTest::newRow("display") << 1 << QSize(301, 74) << QStringList() << false
                             << QStringList{"msMinimal", "tsmMinimal"} << QPoint();
    QTest::newRow("tuner") << 2 << QSize(615, 73) << QStringList{"gpTuner"} << false
                           << QStringList{"msMinTuner", "tsmMinTuner"} << QPoint();
    QTest::newRow("presets") << 3 << QSize(300, 121) << QStringList{"gpPresets"} << false
                             << QStringList{"msMinPresets", "tsmMinPresets"} << QPoint();
    // The Panel (0,4,300,69) ends at y 73, so the volume group sits directly under it.
    QTest::newRow("volume+buttons") << 4 << QSize(301, 121) << QStringList{"gpVolume"} << true
                                    << QStringList{"msMinVolBtn", "tsmMinVolBtn"} << QPoint(0, 73);
    // The presets group occupies the 48 pixels from 73 to 121, pushing the volume group down to y
    // 121.
    QTest::newRow("volume+buttons+presets") << 5 << QSize(301, 169) << QStringList{"gpPresets", "gpVolume"} << true
                                            << QStringList{"msMinVolBtnPre", "tsmMinVolBtnPre"} << QPoint(0, 121);
}

void tst_tdmain_layouts::layoutFromTheSettings()
{
    QFETCH(int, type);
    QFETCH(QSize, client);
    QFETCH(QStringList, groups);
    QFETCH(bool, buttons);
    QFETCH(QStringList, marked);
    QFETCH(QPoint, volumeAt);

    WindowRig rig(LayoutIni(type));
    QVERIFY(rig.Start());
    tdMain &w = rig.W();
    QCOMPARE(Fields(w).DisplayType, type);
    QCOMPARE(w.centralWidget()->size(), client);
    // The window fits the client area under the menu bar, and the user cannot resize it.
    QCOMPARE(w.size(), QSize(client.width(), client.height() + w.menuBar()->height()));
    // Equal minimum and maximum sizes are what make the window impossible to resize.
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QCOMPARE(Shown(rig, Groups), groups);
    QCOMPARE(Shown(rig, Buttons), buttons ? Buttons : QStringList());
    // The panel keeps the same geometry in every layout.
    QCOMPARE(rig.Find("Panel")->geometry(), QRect(0, 4, 300, 69));
    QVERIFY(rig.Find("Panel")->isVisibleTo(&w));
    if (!volumeAt.isNull())
        QCOMPARE(rig.Find("gpVolume")->pos(), volumeAt);
    QCOMPARE(Checked(rig), marked);
    // The buttons shown lie inside the client area.
    for (const QString &name : buttons ? Buttons : QStringList())
        QVERIFY2(QRect(QPoint(), client).contains(rig.Find(qPrintable(name))->geometry()), qPrintable(name));
}

void tst_tdmain_layouts::fromVolumeButtonsToWithPresetsByTheMenu()
{
    WindowRig rig(LayoutIni(4));
    QVERIFY(rig.Start());
    QWidget *volume = rig.Find("gpVolume");
    QCOMPARE(volume->y(), 73);
    // The buttons' tops are recorded so the next switch can be checked as a shift of exactly 48
    // pixels.
    QList<int> tops;
    for (const QString &name : Buttons)
        tops << rig.Find(qPrintable(name))->y();

    // Switching from layout 4 to 5 inserts the presets group above the volume group, moving the
    // volume group from 73 to 121 and every button down by the same 48.
    rig.Item("msMinVolBtnPre")->trigger();
    QCOMPARE(Fields(rig.W()).DisplayType, 5);
    QCOMPARE(volume->y(), 121);
    for (int i = 0; i < Buttons.size(); ++i)
        QCOMPARE(rig.Find(qPrintable(Buttons[i]))->y(), tops[i] + 48);
    QCOMPARE(rig.Find("gpPresets")->pos(), QPoint(0, 73));
    QVERIFY(rig.Find("gpPresets")->isVisibleTo(rig.Window.get()));
    QCOMPARE(Checked(rig), (QStringList{"msMinVolBtnPre", "tsmMinVolBtnPre"}));

    // The tray menu's items switch too, and "Complete" brings everything back.
    rig.Item("tsmComplete")->trigger();
    QCOMPARE(Fields(rig.W()).DisplayType, 0);
    QCOMPARE(rig.W().centralWidget()->size(), QSize(615, 121));
    QCOMPARE(volume->geometry(), QRect(301, 73, 133, 47));
    QCOMPARE(rig.Find("OnOff")->pos(), QPoint(571, 99));
    QCOMPARE(Shown(rig, Buttons), Buttons);
    QCOMPARE(Checked(rig), (QStringList{"msComplete", "tsmComplete"}));
}

void tst_tdmain_layouts::aResizeFromOutsideComesBackToTheLayout_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("how");
    QTest::addColumn<QStringList>("groups");
    // Row 0 resizes within the set limits, row 1 lifts the limits first, and row 2 resizes the
    // native QWindow as the window system would.
    const char *const hows[] = {"resize()", "resize() past lifted limits", "window manager"};
    for (int how = 0; how < 3; ++how) {
        QTest::newRow(QByteArray("layout 3, ") + hows[how]) << 3 << how << QStringList{"gpPresets"};
        QTest::newRow(QByteArray("layout 4, ") + hows[how]) << 4 << how << QStringList{"gpVolume"};
        QTest::newRow(QByteArray("layout 0, ") + hows[how]) << 0 << how << Groups;
    }
}

// Whatever resizes the window, it comes back to its layout's size, every time: a resize that
// the window system reports (the window manager's, or xdotool's) arrives as a QResizeEvent with
// the size already taken, past the window's limits.
void tst_tdmain_layouts::aResizeFromOutsideComesBackToTheLayout()
{
    QFETCH(int, type);
    QFETCH(int, how);
    QFETCH(QStringList, groups);
    WindowRig rig(LayoutIni(type));
    QVERIFY(rig.Start());
    tdMain &w = rig.W();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QSize layout = w.size();
    const QSize client = w.centralWidget()->size();
    int resizes = 0;
    // Adds one for each Resize event, so the count shows whether the outside size reached the
    // widget at all.
    struct Counter : QObject {
        int &Count;
        explicit Counter(int &count) : Count(count) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            Count += e->type() == QEvent::Resize;
            return false;
        }
    } counter(resizes);
    w.installEventFilter(&counter);
    // Two rounds check that the window comes back on every resize, not only the first.
    for (int round = 0; round < 2; ++round) {
        if (how == 0) {
            w.resize(800, 300);
        } else if (how == 1) {
            w.setMinimumSize(0, 0);
            w.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            w.resize(800, 300);
        } else {
            w.windowHandle()->resize(800, 300);
        }
        // Lets the queued resize handling run before the sizes are read.
        QCoreApplication::processEvents();
        QCOMPARE(w.size(), layout);
        QCOMPARE(w.windowHandle()->size(), layout);
        // After row 1 lifted the limits, both limits must be back at the layout's size.
        QCOMPARE(w.minimumSize(), layout);
        QCOMPARE(w.maximumSize(), layout);
        QCOMPARE(w.centralWidget()->size(), client);
        QCOMPARE(Shown(rig, Groups), groups);
    }
    // The window manager's size did reach the window before it was undone.
    if (how == 2)
        QVERIFY(resizes >= 4);
}

// The frame offers a title with the system menu, a minimise box and a close box, no maximise
// box, and no resize border (a fixed size in every layout).
void tst_tdmain_layouts::frameHasSystemMenuMinimiseAndCloseOnly()
{
    WindowRig rig(LayoutIni(0));
    QVERIFY(rig.Start());
    tdMain &w = rig.W();
    // The second round runs with always-on-top toggled, so the flags must hold in both states.
    for (int round = 0; round < 2; ++round) {
        const Qt::WindowFlags flags = w.windowFlags();
        // The type bits must be a plain Qt::Window, not a dialog or tool window.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
        for (Qt::WindowType on : {Qt::CustomizeWindowHint, Qt::WindowTitleHint, Qt::WindowSystemMenuHint,
                                  Qt::WindowMinimizeButtonHint, Qt::WindowCloseButtonHint,
                                  Qt::MSWindowsFixedSizeDialogHint})
            QVERIFY2(flags.testFlag(on), qPrintable(QString::number(on, 16)));
        for (Qt::WindowType off : {Qt::WindowMaximizeButtonHint, Qt::WindowFullscreenButtonHint,
                                   Qt::WindowContextHelpButtonHint, Qt::FramelessWindowHint})
            QVERIFY2(!flags.testFlag(off), qPrintable(QString::number(off, 16)));
        QCOMPARE(w.minimumSize(), w.maximumSize());
        // Always on top changes nothing else of the frame.
        rig.Item("msAlwaysOnTop")->trigger();
        // Only WindowStaysOnTopHint may differ from the flags read before the toggle.
        QCOMPARE(w.windowFlags() & ~Qt::WindowFlags(Qt::WindowStaysOnTopHint),
                 flags & ~Qt::WindowFlags(Qt::WindowStaysOnTopHint));
    }
}

void tst_tdmain_layouts::relayoutKeepsSleepAndAlarmLockedWhileProgramming()
{
    WindowRig rig(LayoutIni(0));
    QVERIFY(rig.Start());
    tdMain &w = rig.W();
    // As their commands will be bound.
    for (const char *name : {"btSleep", "btAlarm"})
        rig.Find(name)->setProperty("korvaloBound", true);
    // Programming is set and the indicator updated before the relayout, so the switch to layout 4
    // must keep Sleep and Alarm disabled.
    Fields(w).Programming = true;
    w.UpdateProgIndicator();
    rig.Item("msMinVolBtn")->trigger();
    QVERIFY(!rig.Find("btSleep")->isEnabled());
    QVERIFY(!rig.Find("btAlarm")->isEnabled());
    // Mute and OnOff stay enabled, so only Sleep and Alarm are locked.
    QVERIFY(rig.Find("btMute")->isEnabled());
    QVERIFY(rig.Find("OnOff")->isEnabled());
    Fields(w).Programming = false;
    w.UpdateProgIndicator();
    // Clearing Programming and updating the indicator enables both buttons again.
    QVERIFY(rig.Find("btSleep")->isEnabled());
    QVERIFY(rig.Find("btAlarm")->isEnabled());
}

void tst_tdmain_layouts::alwaysOnTopKeepsTheWindowShown()
{
    WindowRig rig(RadiotrackIni({}, "[DisplayMode]\nAlwaysOnTop=1\n"));
    QVERIFY(rig.Start());
    tdMain &w = rig.W();
    QVERIFY(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(rig.Item("msAlwaysOnTop")->isChecked());
    QVERIFY(rig.Item("tsmAlwaysOnTop")->isChecked());
    QVERIFY(w.isVisible());

    // The tray item turns the option off, and the main menu item follows it; the window stays
    // visible.
    rig.Item("tsmAlwaysOnTop")->trigger();
    QVERIFY(!Fields(w).AlwaysOnTop);
    QVERIFY(!w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!rig.Item("msAlwaysOnTop")->isChecked());
    QVERIFY(!rig.Item("tsmAlwaysOnTop")->isChecked());
    QVERIFY(w.isVisible());

    // In the tray it stays hidden.
    w.MinimizeApp();
    rig.Item("msAlwaysOnTop")->trigger();
    QVERIFY(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!w.isVisible());
}

QTEST_MAIN(tst_tdmain_layouts)
#include "tst_tdmain_layouts.moc"
