#include "tst_window_support.h"

#include "controls/NativeWindowState.h"
#include "resources/Glyphs.h"

#include <QGuiApplication>
#include <QMenu>
#include <QStyleHints>
#include <QWindow>

/// The tray icon's clicks on the real main window, on a clock the test moves,
/// and minimising to the tray and back, with and without a notification area.
class tst_tdmain_tray : public QObject
{
    Q_OBJECT

private slots:
    void clickMutesAfterTheIntervalAndDoubleClickOnlyMinimises();
    void intervalComesFromTheSettings();
    void clicksIgnoredWhileADialogIsOpen();
    void showAndHideItemsFollowTheMinimise();
    void titleBarMinimiseGoesToTheTray();
    void withoutATrayMinimisingIconifies();
    void minimiseUnderADialogIsUndone_data();
    void minimiseUnderADialogIsUndone();
    void blockedWindowHandsTheFocusToItsDialog();
    void taskbarButtonOnlyWithoutATray_data();
    void taskbarButtonOnlyWithoutATray();
    void trayGoneWhileShownKeepsTheTaskbarButton();
    void startMinimized_data();
    void startMinimized();
    void aFailingMuteBeepsOnceAndTheProgramGoesOn();
};

namespace {

QImage TrayImage(const tdMain &w)
{
    return tdMainProbe::TrayIcon(w)->icon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

/// The radio playing at half volume, so that the mute command works.
QByteArray PlayingIni(const QByteArray &configuration = {})
{
    return RadiotrackIni(configuration, "[Audio]\nVolume=128\n");
}

QImage AppImage(bool muted)
{
    return AppIcon(muted).pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

void tst_tdmain_tray::clickMutesAfterTheIntervalAndDoubleClickOnlyMinimises()
{
    WindowRig rig(PlayingIni());
    QVERIFY(rig.Start());
    tdMain &w = rig.W();
    QVERIFY(!Fields(w).Muted);
    QCOMPARE(TrayImage(w), AppImage(false));
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();

    rig.PressTray();
    rig.Advance(399);
    QVERIFY(!Fields(w).Muted); // it may still become a double click
    rig.Advance(1);
    QVERIFY(Fields(w).Muted);
    QVERIFY(rig.Card().Muted());
    QVERIFY(rig.Item("msMute")->isChecked());
    QCOMPARE(TrayImage(w), AppImage(true));

    rig.PressTray();
    rig.Advance(400);
    QVERIFY(!Fields(w).Muted);
    QVERIFY(!rig.Card().Muted());
    QCOMPARE(TrayImage(w), AppImage(false));

    // Two presses within the interval: one double click and no mute; the
    // second press may come as the platform's own double click.
    rig.PressTray();
    rig.Advance(150);
    tdMainProbe::TrayIcon(w)->activated(QSystemTrayIcon::DoubleClick);
    rig.Advance(1000);
    QVERIFY(!Fields(w).Muted);
    QVERIFY(Fields(w).Minimized);
    QVERIFY(!w.isVisible());

    rig.PressTray();
    rig.Advance(100);
    rig.PressTray();
    rig.Advance(1000);
    QVERIFY(!Fields(w).Minimized);
    QVERIFY(w.isVisible());
    QVERIFY(!Fields(w).Muted);
    QCOMPARE(QGuiApplication::styleHints()->mouseDoubleClickInterval(), interval);
}

void tst_tdmain_tray::intervalComesFromTheSettings()
{
    WindowRig rig(PlayingIni("DoubleClick=200\n"));
    QVERIFY(rig.Start());
    tdMain &w = rig.W();
    QCOMPARE(tdMainProbe::TrayClicks(w)->Interval(), 200);
    // 300 ms apart: two clicks, not a double click.
    QSignalSpy mutes(rig.Item("msMute"), &QAction::toggled);
    rig.PressTray();
    rig.Advance(300);
    rig.PressTray();
    rig.Advance(300);
    QCOMPARE(mutes.size(), 2);
    QVERIFY(!Fields(w).Muted);
    QVERIFY(!Fields(w).Minimized);
    // The setup dialog's OK hands a new interval over the same way.
    Fields(w).DoubleClick = 500;
    w.SetTrayDoubleClick();
    rig.PressTray();
    rig.Advance(300);
    rig.PressTray();
    QVERIFY(Fields(w).Minimized);
}

void tst_tdmain_tray::clicksIgnoredWhileADialogIsOpen()
{
    WindowRig rig(PlayingIni());
    QVERIFY(rig.Start());
    tdMain &w = rig.W();
    Fields(w).DialogOpen = true;
    rig.PressTray();
    rig.Advance(500);
    rig.PressTray();
    rig.Advance(100);
    rig.PressTray();
    rig.Advance(500);
    QVERIFY(!Fields(w).Muted);
    QVERIFY(!Fields(w).Minimized);
    // A click waiting for its interval when a dialog opens is dropped too.
    Fields(w).DialogOpen = false;
    rig.PressTray();
    Fields(w).DialogOpen = true;
    rig.Advance(500);
    QVERIFY(!Fields(w).Muted);
    // And the handlers themselves refuse.
    w.PGTrayIcon951Click();
    w.PGTrayIcon951DblClick();
    QVERIFY(!Fields(w).Muted);
    QVERIFY(!Fields(w).Minimized);
}

void tst_tdmain_tray::showAndHideItemsFollowTheMinimise()
{
    WindowRig rig(PlayingIni());
    QVERIFY(rig.Start());
    tdMain &w = rig.W();
    QAction *show = rig.Item("tmShow");
    QAction *hide = rig.Item("tmHide");
    // The full menu on the icon; the one-item form holds "Exit" alone.
    QCOMPARE(tdMainProbe::TrayIcon(w)->contextMenu(), tdMainProbe::TrayMenu(w));
    QVERIFY(tdMainProbe::TrayMenu(w)->actions().contains(show));
    QCOMPARE(tdMainProbe::TrayMenuAlt(w)->actions().size(), 1);
    QCOMPARE(tdMainProbe::TrayMenuAlt(w)->actions().first()->text(), QStringLiteral("Exit"));
    QVERIFY(show->isEnabled());
    QVERIFY(hide->isEnabled());

    hide->trigger();
    QVERIFY(Fields(w).Minimized);
    QVERIFY(!w.isVisible());
    QVERIFY(show->isEnabled());
    QVERIFY(!hide->isEnabled());
    w.MinimizeApp(); // nothing: minimised already
    QVERIFY(Fields(w).Minimized);

    show->trigger();
    QVERIFY(!Fields(w).Minimized);
    QVERIFY(w.isVisible());
    QVERIFY(!show->isEnabled());
    QVERIFY(hide->isEnabled());
    w.RestoreApp(); // nothing: not minimised
    QVERIFY(!show->isEnabled());
}

void tst_tdmain_tray::titleBarMinimiseGoesToTheTray()
{
    WindowRig rig(PlayingIni());
    QVERIFY(rig.Start());
    tdMain &w = rig.W();
    w.setWindowState(Qt::WindowMinimized);
    QTRY_VERIFY(Fields(w).Minimized);
    QVERIFY(!w.isVisible());
    QVERIFY(!rig.Item("tmHide")->isEnabled());
    rig.Item("tmShow")->trigger();
    QVERIFY(w.isVisible());
    QVERIFY(!w.isMinimized());
    QVERIFY(!Fields(w).Minimized);
}

void tst_tdmain_tray::withoutATrayMinimisingIconifies()
{
    WindowRig rig(PlayingIni());
    rig.HasTray = false;
    QVERIFY(rig.Start());
    tdMain &w = rig.W();
    w.MinimizeApp();
    QVERIFY(Fields(w).Minimized);
    QVERIFY(w.isVisible()); // on the task bar, never lost
    QVERIFY(w.isMinimized());

    // Brought back from the task bar.
    w.setWindowState(Qt::WindowNoState);
    QVERIFY(!Fields(w).Minimized);
    QVERIFY(w.isVisible());
    QVERIFY(rig.Item("tmHide")->isEnabled());

    w.MinimizeApp();
    w.RestoreApp();
    QVERIFY(!Fields(w).Minimized);
    QVERIFY(!w.isMinimized());
    QVERIFY(w.isVisible());
}

void tst_tdmain_tray::minimiseUnderADialogIsUndone_data()
{
    QTest::addColumn<bool>("tray");
    QTest::newRow("to the tray") << true;
    QTest::newRow("no tray: iconified") << false;
}

void tst_tdmain_tray::minimiseUnderADialogIsUndone()
{
    // The title bar's minimise while "Jump to" is up: the window manager would iconify the
    // dialog with the window, and nothing could bring it back while it is open.
    QFETCH(bool, tray);
    WindowRig rig(PlayingIni("HideMainForm=0\n"));
    rig.HasTray = tray;
    QVERIFY(rig.Start());
    tdMain &w = rig.W();
    bool open = false, minimisedMeanwhile = false, shownMeanwhile = false, dialogShown = false;
    rig.OnDialog = [&](QDialog &dialog) {
        tdMain::ExecModal(dialog); // ended by the timer below
        return int(QDialog::Rejected);
    };
    QTimer::singleShot(0, &w, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        open = dialog && Fields(w).DialogOpen;
        w.setWindowState(Qt::WindowMinimized);
        QTest::qWait(50);
        // On a desktop the window manager answers the iconify later, and that answer is undone too.
        QTest::qWaitFor([&] { return !Fields(w).Minimized && !w.isMinimized(); }, 2000);
        minimisedMeanwhile = Fields(w).Minimized || w.isMinimized();
        shownMeanwhile = w.isVisible();
        dialogShown = dialog && dialog->isVisible() && !dialog->isMinimized();
        if (dialog)
            dialog->reject();
    });
    QTimer::singleShot(10000, &w, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    rig.Command(QStringLiteral("btJump"));
    QVERIFY(open);
    QVERIFY(!minimisedMeanwhile);
    QVERIFY(shownMeanwhile);
    QVERIFY(dialogShown);
    QVERIFY(!Fields(w).Minimized);
    QVERIFY(w.isVisible());
    // Without a dialog the title bar's minimise goes on as ever.
    w.setWindowState(Qt::WindowMinimized);
    QTRY_VERIFY(Fields(w).Minimized);
    QCOMPARE(w.isVisible(), !tray);
}

void tst_tdmain_tray::blockedWindowHandsTheFocusToItsDialog()
{
    WindowRig rig(PlayingIni());
    QVERIFY(rig.Start());
    tdMain &w = rig.W();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QWindow *transientParent = nullptr;
    bool mainTookTheFocus = false, dialogGotItBack = false;
    rig.OnDialog = [&](QDialog &dialog) {
        QTimer::singleShot(0, &dialog, [&] {
            transientParent = dialog.windowHandle() ? dialog.windowHandle()->transientParent() : nullptr;
            QTest::qWaitForWindowActive(&dialog);
            // What a window manager does on a click into the blocked window.
            w.windowHandle()->requestActivate();
            mainTookTheFocus = QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == w.windowHandle(); }, 1000);
            dialogGotItBack = QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == dialog.windowHandle(); }, 2000);
            dialog.reject();
        });
        return tdMain::ExecModal(dialog);
    };
    rig.Command(QStringLiteral("btJump"));
    QCOMPARE(rig.Dialogs, QStringList{QStringLiteral("tdJumpTo")});
    QCOMPARE(transientParent, w.windowHandle());
    QVERIFY(mainTookTheFocus);
    QVERIFY(dialogGotItBack);
}

void tst_tdmain_tray::taskbarButtonOnlyWithoutATray_data()
{
    QTest::addColumn<bool>("tray");
    QTest::newRow("tray: the icon stands for the window") << true;
    QTest::newRow("no tray: the taskbar button stays") << false;
}

void tst_tdmain_tray::taskbarButtonOnlyWithoutATray()
{
    QFETCH(bool, tray);
    WindowRig rig(PlayingIni());
    rig.HasTray = tray;
    QVERIFY(rig.Start());
    tdMain &w = rig.W();
    QVERIFY(w.isVisible());
    QCOMPARE(NativeWindowState::SkipTaskbarAsked(*w.windowHandle()), tray);
    // Asked again at each show: a window manager forgets it when the window is hidden.
    w.MinimizeApp();
    NativeWindowState::SetSkipTaskbar(*w.windowHandle(), !tray);
    w.RestoreApp();
    QCOMPARE(NativeWindowState::SkipTaskbarAsked(*w.windowHandle()), tray);
}

void tst_tdmain_tray::trayGoneWhileShownKeepsTheTaskbarButton()
{
    // The tray's host quits while the window stands: a minimise iconifies the window, and its
    // taskbar button comes back, or nothing would be left to restore it from.
    WindowRig rig(PlayingIni());
    rig.HasTray = true;
    QVERIFY(rig.Start());
    tdMain &w = rig.W();
    QVERIFY(NativeWindowState::SkipTaskbarAsked(*w.windowHandle()));
    rig.HasTray = false;
    w.MinimizeApp();
    QVERIFY(w.isVisible());
    QVERIFY(!NativeWindowState::SkipTaskbarAsked(*w.windowHandle()));
}

void tst_tdmain_tray::startMinimized_data()
{
    QTest::addColumn<bool>("tray");
    QTest::newRow("to the tray") << true;
    QTest::newRow("no tray: iconified") << false;
}

void tst_tdmain_tray::startMinimized()
{
    QFETCH(bool, tray);
    WindowRig rig(RadiotrackIni("StartMinimized=1\n"));
    rig.HasTray = tray;
    QVERIFY(rig.Start());
    tdMain &w = rig.W();
    QVERIFY(Fields(w).Minimized);
    QCOMPARE(w.isVisible(), !tray);
    QVERIFY(!rig.Item("tmHide")->isEnabled());
    w.RestoreApp();
    QVERIFY(w.isVisible());
    QVERIFY(!w.isMinimized());
    // The layout holds once the window is shown.
    QCOMPARE(w.centralWidget()->size(), QSize(615, 121));
}

void tst_tdmain_tray::aFailingMuteBeepsOnceAndTheProgramGoesOn()
{
    // The radio's sound comes through the sound card's line in, whose mute
    // the mixer then refuses.
    WindowRig rig(RadiotrackIni("VolumeLine=2\n", "[Audio]\nVolume=128\n"));
    QVERIFY(rig.Start());
    tdMain &w = rig.W();
    QCOMPARE(rig.Card().VolumeLine(), vlLineIn);
    korvalo::SimulatedMixer::instance().setFailure(korvalo::SimulatedMixer::Operation::SetValues, 11);
    rig.PressTray();
    rig.Advance(400);
    QCOMPARE(rig.Beeps, 1);
    QVERIFY(rig.Errors.isEmpty());

    korvalo::SimulatedMixer::instance().setFailure(korvalo::SimulatedMixer::Operation::SetValues, 0);
    const bool before = Fields(w).Muted;
    rig.PressTray();
    rig.Advance(400);
    QCOMPARE(rig.Beeps, 1);
    QCOMPARE(Fields(w).Muted, !before);
    QCOMPARE(rig.Card().Muted(), Fields(w).Muted);
    rig.PressTray();
    rig.Advance(100);
    rig.PressTray();
    QVERIFY(Fields(w).Minimized);
}

QTEST_MAIN(tst_tdmain_tray)
#include "tst_tdmain_tray.moc"
