// The small dialogs opened from the main window: the dialog protocol around
// them, the launchers' guards, the setup's OK, the exit question, the end of
// the session while a modal window is up, the help and the tip of the day.

#include "../dialogs/tst_focus_support.h"
#include "tst_window_support.h"

#include "data/tSettings.h"
#include "dialogs/HelpWindow.h"
#include "dialogs/tSetupSettings.h"
#include "dialogs/tTipOfTheDayForm.h"
#include "dialogs/tdExit.h"
#include "dialogs/tdSetup.h"
#include "mainwindow/DialogScope.h"
#include "mainwindow/tdMain.h"
#include "platform/HardwareTrace.h"
#include "platform/RecordingPauser.h"
#include "platform/SimulatedMixer.h"
#include "platform/SimulatedSerialLine.h"
#include "radio/TRadioCard.h"
#include "resources/PanelColours.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// The anchor names the shipped help document must hold. helpDocumentHasEveryTopic opens each one
// with ShowTopic and looks for it among the loaded anchors; helpOpensAtTheTopic expects four of
// them as the topics its launchers open.
const QStringList TopicIds{
    QStringLiteral("Welcome"),          QStringLiteral("Tuning_the_configuration"), QStringLiteral("Tuning_radio_frequency"),
    QStringLiteral("Sleep_function"),   QStringLiteral("The_Alarm_function"),       QStringLiteral("Set_Signal_Strenght"),
    QStringLiteral("Volume_controls"),  QStringLiteral("The_organizer"),            QStringLiteral("The_scanner"),
    QStringLiteral("Edit_presets"),     QStringLiteral("Scripting")};

// Resolves a resource file against the source tree's src/resources through QFINDTESTDATA, so the
// help and tips are checked as they are in the tree, not as copied into a rig's directory.
QString SourceFile(const char *name)
{
    return QFINDTESTDATA(QStringLiteral("../../src/resources/") + QLatin1String(name));
}

/// The anchors the help window's document holds.
QStringList Anchors(const QTextDocument &document)
{
    // Walks every block and every fragment in it, appending each fragment's anchor names; one
    // fragment can carry several names, and a document with no anchors gives an empty list.
    QStringList names;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            names << it.fragment().charFormat().anchorNames();
    return names;
}

/// Shows a dialog for real (modal, with its own loop) and ends it from
/// inside the loop with Act; a stray dialog is cancelled after a while, so
/// that a failing check never leaves a modal window up.
int ExecAndAct(QDialog &dialog, const std::function<void()> &Act)
{
    // A zero delay fires on the first pass of the loop ExecModal starts, so Act runs while the
    // dialog is really modal; parenting the timer to the dialog ties its life to the dialog's.
    QTimer::singleShot(0, &dialog, Act);
    // The fallback rejects after ten seconds, so an Act that fails to end the dialog still lets
    // ExecModal return.
    QTimer::singleShot(10000, &dialog, [&dialog] { dialog.done(QDialog::Rejected); });
    return tdMain::ExecModal(dialog);
}

/// Shows a dialog for real, with Act run inside its loop once it has the keyboard focus, and given
/// the focused widget.
int ExecWhenFocused(QDialog &dialog, const std::function<void(QWidget *)> &Act)
{
    // WhenFocused only arranges for Act to run later; ExecModal must follow it so the focus, and
    // then Act, arrive inside the dialog's own loop.
    WhenFocused(dialog, Act);
    return tdMain::ExecModal(dialog);
}

// Builds a settings file with a [Configuration] section, then appends More as it is. Lines in More
// stay in that section unless More opens another one, as "[Frequency]\n..." does. Example:
// Configured(1, 1, "ShutDown=2\n") gives "[Configuration]\nHardware=1\nPort=1\nShutDown=2\n".
QByteArray Configured(int Hardware, int Port, const QByteArray &More = {})
{
    return QStringLiteral("[Configuration]\nHardware=%1\nPort=%2\n").arg(Hardware).arg(Port).toLatin1() + More;
}

} // namespace

// Each test builds a rig from a settings text and sets OnDialog, which is given every dialog the
// window opens; its return is taken as that dialog's result. Most handlers return at once, while
// ExecAndAct and ExecWhenFocused run the dialog for real.
class tst_tdmain_dialogs : public QObject
{
    Q_OBJECT

private slots:
    void protocol_data();
    void protocol();
    void nestedScopes();
    void notExitWhileADialogIsOpen();
    void trayExitWorksDuringARealModalDialog();
    void guards_data();
    void guards();
    void setupReopensTheCard_data();
    void setupReopensTheCard();
    void setupReopenFailureKeepsTheOldCard();
    void setupColoursRepaintAndCancelChangesNothing();
    void setupKeepsAMinimisedForDialogWindowRestored();
    void exitQuestion_data();
    void exitQuestion();
    void escapeDoesNotAnswerTheExitQuestion();
    void windowHiddenForTheQuestionStaysHiddenToTheEnd_data();
    void windowHiddenForTheQuestionStaysHiddenToTheEnd();
    void typedSleepMinutesAreTakenWhole();
    void sessionEndDuringAModalWindow_data();
    void sessionEndDuringAModalWindow();
    void helpOpensAtTheTopic_data();
    void helpOpensAtTheTopic();
    void helpDocumentHasEveryTopic();
    void missingHelpDocument();
    void tipAtStart_data();
    void tipAtStart();
    void sessionEndDuringTheTipAtStart();
};

// ---- The protocol -------------------------------------------------------------

void tst_tdmain_dialogs::protocol_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("throws");
    // Each launcher gets two rows, one that rejects and one that throws from inside the dialog.
    // Only a throwing row expects a beep, and only when the launcher is not Jump to: "msAbout
    // throws" expects 1, "btJump throws" expects 0.
    QTest::addColumn<int>("beeps"); // an escaping error beeps, except in Jump to
    const struct {
        const char *command, *dialog;
    } launchers[] = {{"msAbout", "tdAbout"}, {"tmSetup", "tdSetup"}, {"btJump", "tdJumpTo"}, {"tsmMixer", "tdMixer"}};
    for (const auto &l : launchers) {
        QTest::addRow("%s", l.command) << l.command << l.dialog << false << 0;
        QTest::addRow("%s throws", l.command) << l.command << l.dialog << true
                                              << (QByteArray(l.dialog) == "tdJumpTo" ? 0 : 1);
    }
}

void tst_tdmain_dialogs::protocol()
{
    QFETCH(QString, command);
    QFETCH(QString, dialog);
    QFETCH(bool, throws);
    QFETCH(int, beeps);
    tdMainRig rig(Configured(1, 1));
    QVERIFY(rig.Start());
    tdMain &w = rig.W();
    // Sleep counting down, the tuned check on, no beeps: the states come back as they were.
    tdMainProbe::Test(w).SetEnabled(true);
    tdMainProbe::Beeper(w).SetEnabled(false);
    tdMainProbe::TSleep(w).SetEnabled(true);
    const tdMainRig::Protocol before = rig.State();
    QCOMPARE(before.Timers, (std::array<bool, 4>{true, true, false, true}));
    QCOMPARE(before.TrayMenu, tdMainProbe::TrayMenu(w));
    QVERIFY(!before.Minimized);

    tdMainRig::Protocol during;
    // The state is taken inside the dialog, before the handler throws or rejects. Either way the
    // state after must equal the state before, so the window restores it on the error path as
    // well.
    rig.OnDialog = [&](QDialog &) -> int {
        during = rig.State();
        if (throws)
            throw std::runtime_error("the dialog failed");
        return QDialog::Rejected;
    };
    rig.Command(command);
    QCOMPARE(rig.Dialogs, QStringList{dialog});
    // During the dialog all four timers are stopped, DialogOpen is set and the tray shows its
    // reduced menu.
    QCOMPARE(during.Timers, (std::array<bool, 4>{false, false, false, false}));
    QVERIFY(during.DialogOpen);
    QCOMPARE(during.TrayMenu, tdMainProbe::TrayMenuAlt(w));
    QVERIFY(during.Minimized); // HideMainForm is on by default

    const tdMainRig::Protocol after = rig.State();
    QCOMPARE(after.Timers, before.Timers);
    QVERIFY(!after.DialogOpen);
    QCOMPARE(after.TrayMenu, tdMainProbe::TrayMenu(w));
    QVERIFY(!after.Minimized);
    // Only the throwing rows beep, and even then not for Jump to; the beeper was switched off
    // above, and Beeps still counts each beep that is asked for.
    QCOMPARE(rig.Beeps, beeps);
}

void tst_tdmain_dialogs::nestedScopes()
{
    // HideMainForm=0 keeps the scopes from minimising the window, so the checks below look at the
    // tray menu and the timers alone.
    tdMainRig rig(Configured(1, 1, "HideMainForm=0\n"));
    QVERIFY(rig.Start());
    tdMain &w = rig.W();
    {
        DialogScope outer(w);
        {
            // TrayMenu::None takes the tray's context menu away while the inner scope lasts.
            DialogScope inner(w, DialogScope::TrayMenu::None);
            QCOMPARE(tdMainProbe::TrayIcon(w)->contextMenu(), static_cast<QMenu *>(nullptr));
            QVERIFY(!Fields(w).Minimized);
        }
        // The inner scope gives back the outer one's state, not the window's.
        QCOMPARE(tdMainProbe::TrayIcon(w)->contextMenu(), tdMainProbe::TrayMenuAlt(w));
        QVERIFY(Fields(w).DialogOpen);
        QVERIFY(!tdMainProbe::Clock(w).Enabled());
    }
    // Only when the outer scope ends do the full tray menu, the cleared DialogOpen and the running
    // clock come back.
    QCOMPARE(tdMainProbe::TrayIcon(w)->contextMenu(), tdMainProbe::TrayMenu(w));
    QVERIFY(!Fields(w).DialogOpen);
    QVERIFY(tdMainProbe::Clock(w).Enabled());
}

void tst_tdmain_dialogs::notExitWhileADialogIsOpen()
{
    // With ShutDown=2 the tray's Exit asks the question, which is why tdExit follows the about box
    // in the dialog list.
    tdMainRig rig(Configured(1, 1, "ShutDown=2\n"));
    QVERIFY(rig.Start());
    tdMain &w = rig.W();
    tdMainRig::Protocol atQuestion, afterQuestion;
    // The handler runs twice. For the about box it triggers the tray's Exit, which re-enters it
    // with the tdExit question; it answers that with mrAbort, and the state is then read back
    // inside the still-open about box.
    rig.OnDialog = [&](QDialog &dialog) -> int {
        if (qobject_cast<tdExit *>(&dialog)) {
            atQuestion = rig.State();
            return tdExit::mrAbort;
        }
        rig.TrayExit()->trigger(); // the tray's "Exit" while the about box is up
        afterQuestion = rig.State();
        return QDialog::Rejected;
    };
    rig.Command(QStringLiteral("msAbout"));
    QCOMPARE(rig.Dialogs, (QStringList{QStringLiteral("tdAbout"), QStringLiteral("tdExit")}));
    // While the question is up, the tray has no context menu at all.
    QCOMPARE(atQuestion.TrayMenu, static_cast<QMenu *>(nullptr));
    // Not exit: the about box's own state is back, the tray menu reduced, the timers still stopped.
    QCOMPARE(afterQuestion.TrayMenu, tdMainProbe::TrayMenuAlt(w));
    QVERIFY(afterQuestion.DialogOpen);
    QVERIFY(!afterQuestion.Timers[0]);
    QVERIFY(rig.Exits.isEmpty());
    // After the about box ends, the window is fully back: the clock runs, the full menu is set, no
    // dialog is open and the card is still open.
    QVERIFY(tdMainProbe::Clock(w).Enabled());
    QCOMPARE(tdMainProbe::TrayIcon(w)->contextMenu(), tdMainProbe::TrayMenu(w));
    QVERIFY(!Fields(w).DialogOpen);
    QVERIFY(rig.Card().Opened());
}

void tst_tdmain_dialogs::trayExitWorksDuringARealModalDialog()
{
    // With ShutDown=0 the tray's Exit is expected to end the session without a question, since the
    // handler below only deals with the about box.
    tdMainRig rig(Configured(1, 1, "ShutDown=0\n"));
    QVERIFY(rig.Start());
    // Another top-level window, as the tray icon's own is: the dialog must
    // not block it.
    QPushButton elsewhere(QStringLiteral("tray"));
    int clicks = 0;
    connect(&elsewhere, &QPushButton::clicked, [&clicks] { ++clicks; });
    elsewhere.show();
    rig.OnDialog = [&](QDialog &dialog) {
        // ExecAndAct runs the about box as a real modal dialog, so the click and the Exit both
        // happen inside its loop.
        return ExecAndAct(dialog, [&] {
            // Through the window system's path, where a modal window blocks others.
            QTest::mouseClick(elsewhere.windowHandle(), Qt::LeftButton, {}, elsewhere.rect().center());
            // TrayExit can return null, and the trigger is only attempted when there is an action.
            if (QAction *exit = rig.TrayExit())
                exit->trigger();
        });
    };
    rig.Command(QStringLiteral("msAbout"));
    // One click proves the modal about box did not block the other top-level window.
    QCOMPARE(clicks, 1);
    QCOMPARE(rig.Exits, QList<int>{0});
    QVERIFY(!rig.W().isVisible()); // closed, and not brought back by the about box's end
    QVERIFY(!rig.Card().Opened());
    // The written settings holding a [Presets] section show that the exit saved them.
    QVERIFY(rig.Ini().contains("[Presets]"));
    // After the exit no modal widget is left up.
    QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget *>(nullptr));
}

// ---- Guards -------------------------------------------------------------------

void tst_tdmain_dialogs::guards_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("condition");
    // An empty condition means no special state. An empty dialog means the command must open
    // nothing.
    QTest::addColumn<QString>("dialog"); // empty: refused
    QTest::newRow("about during a seek") << "msAbout" << "seek" << "";
    QTest::newRow("settings during a seek") << "msSettings" << "seek" << "";
    QTest::newRow("jump during a seek") << "msQuickJump" << "seek" << "";
    QTest::newRow("mixer during a seek") << "btMixer" << "seek" << "tdMixer";
    QTest::newRow("mixer without a sound card") << "msMixer" << "no sound card" << "";
    // No model reports the signal strength.
    QTest::newRow("signal strength") << "msSetSignalStrenght" << "" << "";
    QTest::newRow("signal label double click") << "LScan" << "" << "";
}

void tst_tdmain_dialogs::guards()
{
    QFETCH(QString, command);
    QFETCH(QString, condition);
    QFETCH(QString, dialog);
    if (condition == QLatin1String("no sound card"))
        korvalo::SimulatedMixer::instance().setCardPresent(false);
    tdMainRig rig(Configured(1, 1));
    if (condition == QLatin1String("no sound card"))
        korvalo::SimulatedMixer::instance().setCardPresent(false); // the rig reset it
    QVERIFY(rig.Start());
    // Setting Scanning directly is how a running seek is shown to the window; only the "seek" rows
    // set it.
    Fields(rig.W()).Scanning = condition == QLatin1String("seek");
    if (command == QLatin1String("LScan")) {
        QTest::mouseDClick(rig.Find<QWidget>(command), Qt::LeftButton);
    } else {
        // The command is read through QObject's "enabled" property, so one lookup serves both an
        // action and a widget.
        const bool enabled = rig.W().findChild<QObject *>(command)->property("enabled").toBool();
        // A command refused for good does not look enabled either.
        QCOMPARE(enabled, !dialog.isEmpty() || condition == QLatin1String("seek"));
        // A disabled command is not run through the rig; its handler is called directly to show
        // that the handler refuses too. The last branch serves only the signal strength row.
        if (enabled)
            rig.Command(command);
        else if (command == QLatin1String("msMixer"))
            rig.W().Volume_Mixer(); // its key reaches the handler even so
        else
            rig.W().Options_SetSignalStrenght();
    }
    QCOMPARE(rig.Dialogs, dialog.isEmpty() ? QStringList{} : QStringList{dialog});
}

// ---- The setup's OK -----------------------------------------------------------

void tst_tdmain_dialogs::setupReopensTheCard_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("trace");
    // The trace column is a piece of text that some hardware trace line must contain once the card
    // is reopened with the chosen model and port.
    QTest::newRow("Aztech, first port") << int(mAztech) << 1 << "out 0350 ";
    QTest::newRow("serial receiver (slow start)") << int(mWizard) << 3 << "com 3 open";
}

void tst_tdmain_dialogs::setupReopensTheCard()
{
    QFETCH(int, model);
    QFETCH(int, port);
    QFETCH(QString, trace);
    // The starting frequency of 101.5 lets the test check that the reopened card is tuned back to
    // it.
    tdMainRig rig(Configured(1, 1, "[Frequency]\nFrequency=M 101.500\n"));
    QVERIFY(rig.Start());
    rig.OnDialog = [&](QDialog &dialog) {
        // The handler edits the dialog's working settings and accepts, as a user who changed them
        // and pressed OK would.
        tSetupSettings &s = static_cast<tdSetup &>(dialog).workingSettings();
        s.Model = tModel(model);
        s.Port = port;
        return int(QDialog::Accepted);
    };
    korvalo::HardwareTrace::startCapture();
    rig.Command(QStringLiteral("msSettings"));
    const QStringList lines = korvalo::HardwareTrace::captured();
    // On failure every captured trace line is printed, so the reason is shown.
    QVERIFY2(!lines.filter(trace).isEmpty(), qPrintable(lines.join(QLatin1Char('\n'))));
    QCOMPARE(int(rig.Card().Model()), model);
    QCOMPARE(int(Fields(rig.W()).Model), model);
    QCOMPARE(int(Fields(rig.W()).Port), port);
    QVERIFY(rig.Card().Opened());
    QCOMPARE(rig.Card().Frequency(), 101.5); // retuned where it was
    QVERIFY(rig.Errors.isEmpty());
}

void tst_tdmain_dialogs::setupReopenFailureKeepsTheOldCard()
{
    tdMainRig rig(Configured(1, 1, "[Frequency]\nFrequency=M 101.500\n"));
    QVERIFY(rig.Start());
    // Marking port 3 busy makes opening the serial receiver fail, so the window has to go back to
    // the card it had.
    korvalo::SimulatedSerialLine::setPortBusy(3, true);
    rig.OnDialog = [&](QDialog &dialog) {
        tSetupSettings &s = static_cast<tdSetup &>(dialog).workingSettings();
        s.Model = mWizard;
        s.Port = 3;
        s.ColorPanel = 4;
        return int(QDialog::Accepted);
    };
    rig.Command(QStringLiteral("msSettings"));
    // One error is expected, naming the previous card; the model and port stay the old ones while
    // ColorPanel is still taken from the dialog.
    QCOMPARE(rig.Errors.size(), 1);
    QVERIFY(rig.Errors.first().contains(QStringLiteral("previous card")));
    QCOMPARE(rig.Card().Model(), mRadioTrack);
    QCOMPARE(Fields(rig.W()).Model, mRadioTrack);
    QCOMPARE(int(Fields(rig.W()).Port), 1);
    QVERIFY(rig.Card().Opened());
    QCOMPARE(rig.Card().Frequency(), 101.5);
    QCOMPARE(int(Fields(rig.W()).ColorPanel), 4); // the rest of the settings are taken
    // The window is usable: the card tunes.
    rig.Command(QStringLiteral("btTuneNext"));
    QVERIFY(rig.Card().Frequency() > 101.5);
}

void tst_tdmain_dialogs::setupColoursRepaintAndCancelChangesNothing()
{
    tdMainRig rig(Configured(1, 1, "ColorPanel=0\n"));
    QVERIFY(rig.Start());
    QWidget *panel = rig.Find<QWidget>(QStringLiteral("Panel"));
    QCOMPARE(panel->palette().color(QPalette::Window), ColourOfIndex(0));
    // The same handler serves both runs: first it rejects, then, with accept set, it accepts the
    // same edits.
    bool accept = false;
    rig.OnDialog = [&](QDialog &dialog) {
        tSetupSettings &s = static_cast<tdSetup &>(dialog).workingSettings();
        s.ColorPanel = 9;
        s.Model = mAztech;
        s.KeyboardCommands.replace(0, 1, QLatin1Char('W'));
        return int(accept ? QDialog::Accepted : QDialog::Rejected);
    };
    // The settings are collected before the cancelled run, so the equality after it shows that
    // none of the three edits leaked out.
    const tSettings before = rig.W().CollectSettings();
    korvalo::HardwareTrace::startCapture();
    rig.Command(QStringLiteral("msSettings"));
    QVERIFY(rig.W().CollectSettings() == before);
    QCOMPARE(panel->palette().color(QPalette::Window), ColourOfIndex(0));
    // No "out " trace lines means the cancel did not touch the hardware, even though the working
    // copy's Model was changed.
    QVERIFY(korvalo::HardwareTrace::captured().filter(QStringLiteral("out ")).isEmpty());

    accept = true;
    rig.Command(QStringLiteral("msSettings"));
    // On accept the panel is repainted with colour 9 and the first keyboard command becomes 'W'.
    QCOMPARE(panel->palette().color(QPalette::Window), ColourOfIndex(9));
    QCOMPARE(Fields(rig.W()).KeyboardCommands.at(0), QLatin1Char('W'));
}

void tst_tdmain_dialogs::setupKeepsAMinimisedForDialogWindowRestored()
{
    // The option is cleared in the dialog: the window, minimised for it, still comes back.
    tdMainRig rig(Configured(1, 1, "HideMainForm=1\n"));
    QVERIFY(rig.Start());
    bool minimisedDuring = false;
    rig.OnDialog = [&](QDialog &dialog) {
        // The handler reads the minimised state while the dialog is up, before it clears
        // HideMainForm in the working settings.
        minimisedDuring = Fields(rig.W()).Minimized;
        static_cast<tdSetup &>(dialog).workingSettings().HideMainForm = false;
        return int(QDialog::Accepted);
    };
    rig.Command(QStringLiteral("tmSetup"));
    QVERIFY(minimisedDuring);
    QVERIFY(!Fields(rig.W()).HideMainForm);
    QVERIFY(!Fields(rig.W()).Minimized);
}

// ---- Exit ---------------------------------------------------------------------

void tst_tdmain_dialogs::exitQuestion_data()
{
    QTest::addColumn<int>("hardware");
    QTest::addColumn<int>("answer");
    // yesOffered is whether the Yes button is enabled, ends whether an exit with code 0 is
    // recorded, and playsOn whether the card stays open afterwards. The close box (mrCancel) is
    // expected to act like Yes, and hardware 3 is expected to offer no Yes at all.
    QTest::addColumn<bool>("yesOffered");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<bool>("playsOn");
    QTest::newRow("yes: plays on") << 1 << tdExit::mrYes << true << true << true;
    QTest::newRow("no: switched off") << 1 << tdExit::mrNo << true << true << false;
    QTest::newRow("not exit") << 1 << tdExit::mrAbort << true << false << true;
    QTest::newRow("close box: plays on") << 1 << tdExit::mrCancel << true << true << true;
    QTest::newRow("serial receiver: no yes") << 3 << tdExit::mrNo << false << true << false;
}

void tst_tdmain_dialogs::exitQuestion()
{
    QFETCH(int, hardware);
    QFETCH(int, answer);
    QFETCH(bool, yesOffered);
    QFETCH(bool, ends);
    QFETCH(bool, playsOn);
    tdMainRig rig(Configured(hardware, 2, "ShutDown=2\n"));
    QVERIFY(rig.Start());
    // The settings file is removed, so finding it again afterwards shows that settings were saved.
    // It is expected only when the session ends.
    QFile::remove(rig.IniPath());
    bool yes = false;
    QMenu *trayMenu = tdMainProbe::TrayMenu(rig.W());
    rig.OnDialog = [&](QDialog &dialog) {
        // The state of the Yes button and the tray's menu are read while the question is up.
        yes = dialog.findChild<QPushButton *>(QStringLiteral("btYes"))->isEnabled();
        trayMenu = tdMainProbe::TrayIcon(rig.W())->contextMenu();
        return answer;
    };
    rig.Command(QStringLiteral("OnOff"));
    QCOMPARE(rig.Dialogs, QStringList{QStringLiteral("tdExit")});
    QCOMPARE(yes, yesOffered);
    QCOMPARE(trayMenu, static_cast<QMenu *>(nullptr));
    QCOMPARE(rig.Card().Opened(), playsOn);
    QCOMPARE(rig.Exits, ends ? QList<int>{0} : QList<int>{});
    QCOMPARE(QFile::exists(rig.IniPath()), ends);
    QCOMPARE(tdMainProbe::TrayIcon(rig.W())->contextMenu(), tdMainProbe::TrayMenu(rig.W()));
    // The window is expected hidden when the session ends and visible when "not exit" was chosen.
    QCOMPARE(rig.W().isVisible(), !ends);
}

void tst_tdmain_dialogs::escapeDoesNotAnswerTheExitQuestion()
{
    // HideMainForm=0 keeps the window visible around the question, so its visibility at the end
    // can be checked.
    tdMainRig rig(Configured(1, 1, "ShutDown=2\nHideMainForm=0\n"));
    QVERIFY(rig.Start());
    bool openAfterEscape = false;
    rig.OnDialog = [&](QDialog &dialog) {
        // Escape goes to whichever widget has the focus in the real question. The dialog must
        // still be up after it, and only the click on btNoExit ends it.
        return ExecWhenFocused(dialog, [&](QWidget *focus) {
            QTest::keyClick(focus, Qt::Key_Escape);
            openAfterEscape = dialog.isVisible();
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btNoExit")), Qt::LeftButton);
        });
    };
    rig.Command(QStringLiteral("OnOff"));
    QCOMPARE(rig.Dialogs, QStringList{QStringLiteral("tdExit")});
    QVERIFY(openAfterEscape);
    QVERIFY(rig.Exits.isEmpty()); // Not exit, chosen after the Escape
    QVERIFY(rig.Card().Opened());
    QVERIFY(rig.W().isVisible());
}

void tst_tdmain_dialogs::windowHiddenForTheQuestionStaysHiddenToTheEnd_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveFails");
    // goesOn marks the rows where the window carries on: "not exit", and any answer whose save
    // fails.
    QTest::addColumn<bool>("goesOn");
    QTest::newRow("yes") << tdExit::mrYes << false << false;
    QTest::newRow("no") << tdExit::mrNo << false << false;
    QTest::newRow("close box") << tdExit::mrCancel << false << false;
    QTest::newRow("not exit") << tdExit::mrAbort << false << true;
    QTest::newRow("yes, but the settings cannot be written") << tdExit::mrYes << true << true;
    QTest::newRow("no, but the settings cannot be written") << tdExit::mrNo << true << true;
}

void tst_tdmain_dialogs::windowHiddenForTheQuestionStaysHiddenToTheEnd()
{
    QFETCH(int, answer);
    QFETCH(bool, saveFails);
    QFETCH(bool, goesOn);
    // "Hide the main form" with a tray: the question hides the window.
    WindowRig rig(Configured(1, 1, "ShutDown=2\nHideMainForm=1\n"));
    QVERIFY(rig.Start());
    tdMain &w = rig.W();
    QVERIFY(w.isVisible());
    // Counts Show events on the main window. Returning false lets each event through unchanged.
    struct ShowCounter : QObject {
        int Shows = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Show)
                ++Shows;
            return false;
        }
    } counter;
    bool hiddenForTheQuestion = false;
    rig.OnDialog = [&](QDialog &) {
        hiddenForTheQuestion = !w.isVisible();
        // The filter is installed from inside the question, so only the shows that happen after
        // the answer are counted.
        w.installEventFilter(&counter);
        return answer;
    };
    bool visibleAtTheError = false;
    // The window's visibility is recorded when the save error box comes up. It is expected to be
    // shown again by then, and only in the rows where the save fails.
    rig.OnMessage = [&](QWidget *, const UserMessage &) {
        visibleAtTheError = w.isVisible();
        return MessageAnswer::Ok;
    };
    // BlockIni makes the settings save fail in the "cannot be written" rows.
    rig.BlockIni(saveFails);
    rig.Command(QStringLiteral("OnOff"));
    w.removeEventFilter(&counter);
    QVERIFY(hiddenForTheQuestion);
    QCOMPARE(rig.Exits, goesOn ? QList<int>{} : QList<int>{0});
    QCOMPARE(counter.Shows > 0, goesOn); // no flash before the end
    QCOMPARE(w.isVisible(), goesOn);
    QCOMPARE(Fields(w).Minimized, !goesOn);
    QCOMPARE(rig.Errors.size(), saveFails ? 1 : 0);
    QCOMPARE(visibleAtTheError, saveFails);
    if (goesOn) {
        // A working window: the tray, the timers and the card are back.
        QCOMPARE(tdMainProbe::TrayIcon(w)->contextMenu(), tdMainProbe::TrayMenu(w));
        QVERIFY(!Fields(w).DialogOpen);
        QVERIFY(tdMainProbe::Clock(w).Enabled());
        QVERIFY(rig.Card().Opened());
    }
    // The settings file is left writable again once the checks are done.
    rig.BlockIni(false);
}

void tst_tdmain_dialogs::typedSleepMinutesAreTakenWhole()
{
    // 150 typed into the real sleep dialog's minutes arms the longest sleep, not 15 minutes.
    tdMainRig rig(Configured(1, 1));
    QVERIFY(rig.Start());
    QString typedInto;
    rig.OnDialog = [&](QDialog &dialog) {
        return ExecWhenFocused(dialog, [&](QWidget *focus) {
            typedInto = focus->objectName();
            QTest::keyClicks(focus, QStringLiteral("150"));
            QTest::keyClick(focus, Qt::Key_Return);
        });
    };
    rig.Command(QStringLiteral("btSleep"));
    QCOMPARE(rig.Dialogs, QStringList{QStringLiteral("tdSnooze")});
    // The dialog opens with the focus on sMinutes, so the typed digits land there.
    QCOMPARE(typedInto, QStringLiteral("sMinutes"));
    QVERIFY(Fields(rig.W()).SleepArmed);
    // The 150 typed into the minutes is capped at 120 rather than cut to 15, so the timer interval
    // is 120 × 60 × 1000 = 7,200,000 ms.
    QCOMPARE(int(Fields(rig.W()).SleepMinutes), 120);
    QCOMPARE(tdMainProbe::TSleep(rig.W()).Interval(), 120 * 60 * 1000);
}

void tst_tdmain_dialogs::sessionEndDuringAModalWindow_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("the box of a failed save") << "save box";
    QTest::newRow("the exit question") << "question";
    QTest::newRow("a launcher's dialog") << "dialog";
}

void tst_tdmain_dialogs::sessionEndDuringAModalWindow()
{
    QFETCH(QString, window);
    const bool saveBox = window == QLatin1String("save box");
    // The save-box row uses ShutDown=0, where OnOff goes on to the failing save. The other rows
    // use ShutDown=2, so OnOff asks the question.
    tdMainRig rig(Configured(1, 1, saveBox ? "ShutDown=0\n" : "ShutDown=2\n"));
    QVERIFY(rig.Start());
    // SIGTERM arrives while the window is up and waits in its own modal loop.
    rig.OnDialog = [](QDialog &dialog) { return ExecAndAct(dialog, [] { std::raise(SIGTERM); }); };
    rig.OnMessage = [&](QWidget *owner, const UserMessage &message) {
        // The save is unblocked before the box shows, so the save made while the session ends can
        // succeed; that is checked through the written [Presets] section.
        rig.BlockIni(false); // the disk has room again
        // The real box, with the signal arriving inside its own loop.
        QObject context;
        QTimer::singleShot(0, &context, [] { std::raise(SIGTERM); });
        QTimer::singleShot(10000, &context, [] {
            if (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                box->done(QDialog::Rejected);
        });
        // The real message box is shown, so the signal arrives inside that box's own loop.
        return MessageService::ShowBox(owner, message);
    };
    if (saveBox) {
        rig.BlockIni(true);
        rig.Command(QStringLiteral("OnOff"));
        QCOMPARE(rig.Errors.size(), 1);
    } else if (window == QLatin1String("question")) {
        rig.Command(QStringLiteral("OnOff"));
        QCOMPARE(rig.Dialogs, QStringList{QStringLiteral("tdExit")});
    } else {
        rig.Command(QStringLiteral("msAbout"));
        QCOMPARE(rig.Dialogs, QStringList{QStringLiteral("tdAbout")}); // no question asked
    }
    // Whichever window was up, the session ends the same way: the flag is set, no modal widget is
    // left, the card is closed, an exit with code 0 is recorded and the presets are saved.
    QVERIFY(Fields(rig.W()).EndingSession);
    QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget *>(nullptr));
    QVERIFY(!rig.Card().Opened());
    QCOMPARE(rig.Exits, QList<int>{0});
    QVERIFY(rig.Ini().contains("[Presets]"));
}

// ---- Help ---------------------------------------------------------------------

void tst_tdmain_dialogs::helpOpensAtTheTopic_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("topic");
    // Each launcher's dialog has a btHelp button, expected to open the help at that dialog's
    // topic.
    QTest::newRow("help topics") << "msHelpTopics" << "Welcome";
    QTest::newRow("settings") << "msSettings" << "Tuning_the_configuration";
    QTest::newRow("jump to") << "btJump" << "Tuning_radio_frequency";
    QTest::newRow("mixer") << "btMixer" << "Volume_controls";
}

void tst_tdmain_dialogs::helpOpensAtTheTopic()
{
    QFETCH(QString, command);
    QFETCH(QString, topic);
    tdMainRig rig(Configured(1, 1));
    // The help files are copied into the rig's directory before Start, which is where the window
    // looks for them.
    rig.CopyHelpFiles();
    QVERIFY(rig.Start());
    rig.OnDialog = [](QDialog &dialog) {
        // btHelp is clicked inside the dialog, and the dialog is then rejected; the help window
        // has to stay open after that.
        dialog.findChild<QPushButton *>(QStringLiteral("btHelp"))->click();
        return int(QDialog::Rejected);
    };
    rig.Command(command);
    HelpWindow *help = rig.W().Help();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QCOMPARE(help->Topic(), topic);
    // The browser's source fragment and the loaded document's anchors both have to match the
    // topic, not only the window's own Topic().
    QCOMPARE(help->Browser()->source().fragment(), topic);
    QVERIFY(Anchors(*help->Browser()->document()).contains(topic));
    QVERIFY(rig.Errors.isEmpty());
    help->close();
}

void tst_tdmain_dialogs::helpDocumentHasEveryTopic()
{
    const QString document = SourceFile("Korvalo.html");
    HelpWindow help;
    for (const QString &topic : TopicIds) {
        // ShowTopic must succeed for each topic; the topic's name is printed when it does not.
        QVERIFY2(help.ShowTopic(document, topic), qPrintable(topic));
        QVERIFY2(Anchors(*help.Browser()->document()).contains(topic), qPrintable(topic));
    }
    help.close();
    // The tips shipped with it: one a line, and enough of them.
    QFile tips(SourceFile("Korvalo.txt"));
    QVERIFY(tips.open(QIODevice::ReadOnly));
    // Trimming before the split keeps a trailing newline from giving an empty last line. At least
    // 20 tips are expected, and none of them blank.
    const QList<QByteArray> lines = tips.readAll().trimmed().split('\n');
    QVERIFY(lines.size() >= 20);
    for (const QByteArray &line : lines)
        QVERIFY(!line.trimmed().isEmpty());
}

void tst_tdmain_dialogs::missingHelpDocument()
{
    tdMainRig rig(Configured(1, 1));
    rig.CopyHelpFiles();
    // The help document is removed after the copy, so Start succeeds but opening the help must
    // fail.
    QFile::remove(rig.Dir.filePath(QStringLiteral("Korvalo.html")));
    QVERIFY(rig.Start());
    rig.Command(QStringLiteral("tsmHelpTopics"));
    // Exactly one error is expected, with the text MissingText gives for the full path.
    QCOMPARE(rig.Errors, QStringList{HelpWindow::MissingText(rig.Dir.filePath(QStringLiteral("Korvalo.html")))});
    // No help window may be visible, whether one was never made or it is hidden.
    QVERIFY(!rig.W().Help() || !rig.W().Help()->isVisible());
}

// ---- Tip of the day -------------------------------------------------------------

void tst_tdmain_dialogs::tipAtStart_data()
{
    QTest::addColumn<bool>("option");
    QTest::addColumn<bool>("untick");
    QTest::newRow("off: no tip") << false << false;
    QTest::newRow("on: a tip") << true << false;
    QTest::newRow("on, unticked") << true << true;
}

void tst_tdmain_dialogs::tipAtStart()
{
    QFETCH(bool, option);
    QFETCH(bool, untick);
    // The option comes from the settings text given to the rig, so the tip shows during Start.
    tdMainRig rig(Configured(1, 1, option ? "TipOfTheDay=1\n" : "TipOfTheDay=0\n"));
    rig.CopyHelpFiles();
    QString tip;
    bool timersRun = false;
    rig.OnDialog = [&](QDialog &dialog) {
        // The tip is read between show and hide, because the label is filled only as the window
        // shows.
        dialog.show(); // the tip is drawn as the window shows
        tip = dialog.findChild<QLabel *>(QStringLiteral("Tip"))->text();
        dialog.hide();
        // The clock still running inside the tip dialog shows that the tip is opened without the
        // dialog protocol.
        timersRun = tdMainProbe::Clock(rig.W()).Enabled();
        if (untick)
            dialog.findChild<QCheckBox *>(QStringLiteral("ShowOnStartup"))->setChecked(false);
        return int(QDialog::Accepted);
    };
    // OnDialog is set before Start, since the tip is opened during Start.
    QVERIFY(rig.Start());
    QCOMPARE(rig.Dialogs, option ? QStringList{QStringLiteral("tTipOfTheDayForm")} : QStringList{});
    if (option) {
        QVERIFY(timersRun); // no dialog protocol for the tip
        QFile tips(rig.Dir.filePath(QStringLiteral("Korvalo.txt")));
        QVERIFY(tips.open(QIODevice::ReadOnly));
        QVERIFY(!tip.isEmpty());
        // The shown tip must be non-empty and must come from the copied tips file.
        QVERIFY(QString::fromUtf8(tips.readAll()).contains(tip));
    }
    // The option stays on only if it was on and the box was left ticked.
    QCOMPARE(Fields(rig.W()).TipOfTheDay, option && !untick);
}

void tst_tdmain_dialogs::sessionEndDuringTheTipAtStart()
{
    tdMainRig rig(Configured(1, 1, "TipOfTheDay=1\n"));
    rig.CopyHelpFiles();
    rig.OnDialog = [](QDialog &dialog) { return ExecAndAct(dialog, [] { std::raise(SIGTERM); }); };
    // When the session ends during the tip at start, Start returns false. No modal widget is left,
    // the card is closed and the presets are still saved.
    QVERIFY(!rig.Start());
    QCOMPARE(rig.Dialogs, QStringList{QStringLiteral("tTipOfTheDayForm")});
    QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget *>(nullptr));
    QVERIFY(!rig.Card().Opened());
    QVERIFY(rig.Ini().contains("[Presets]"));
}

QTEST_MAIN(tst_tdmain_dialogs)
#include "tst_tdmain_dialogs.moc"
