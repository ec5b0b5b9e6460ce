#include "mainwindow/tdMain.h"

#include "mainwindow/SettingsFile.h"
#include "radio/TRadioCard.h"
#include "ui_tdMain.h"

#include <QCloseEvent>
#include <QtGlobal>

// The end of the program: the exit command, the exit policy that runs when
// the main window is asked to close, and the end of the desktop session.

void tdMain::BindCloseCommands()
{
    Bind(ui->OnOff, &tdMain::File_Exit);
    Bind(ui->msExit, &tdMain::File_Exit);
    Bind(ui->tmExit, &tdMain::File_Exit);
    Bind(ui->amExit, &tdMain::amExitClick);
}

void tdMain::File_Exit()
{
    StopRequest = true; // a running seek stops
    close();
}

void tdMain::amExitClick()
{
    close();
}

void tdMain::SessionEnding()
{
    EndingSession = true;
    if (!fStarted) {
        // Still starting (the first-run setup or the tip of the day is up):
        // the receiver is switched off and nothing is saved.
        if (RadioCard->Opened())
            RadioCard->Close();
        Services.Exit(0);
        return;
    }
    close();
}

/// The exit policy by ShutDown; true when it switched the card off. The exit
/// question (ShutDown 2) is asked by the dialog protocol; until then 2
/// switches the card off as 0 does.
bool tdMain::RunExitPolicy()
{
    switch (ShutDown) {
    case 0:
    case 2:
        RadioCard->Close();
        return true;
    default: // 1, and any value above 2: the card is left as it is
        return false;
    }
}

void tdMain::ReopenAfterFailedSave()
{
    // The close does not go ahead: the radio plays on where it was.
    RadioCard->Open();
    RadioCard->Tune(StereoWanted, RadioCard->Band(), RadioCard->Frequency());
    if (!Muted)
        RadioCard->Unmute();
}

void tdMain::closeEvent(QCloseEvent *event)
{
    if (!fStarted || !fCloseQueryAttached || fCloseFinished) {
        event->accept();
        return;
    }
    event->ignore();
    Guarded([&] {
        // A running seek would go on tuning a card that is being switched off.
        AbortSeek();
        const bool switchedOff = EndingSession ? false : RunExitPolicy();
        if (EndingSession && RadioCard->Opened())
            RadioCard->Close();
        try {
            SaveSettings();
        } catch (const eSettingsWrite &error) {
            if (EndingSession) {
                // A session end must end: no box waits for a user who is
                // logging out, and the card stays off.
                qWarning("%s", error.what());
            } else {
                if (switchedOff)
                    ReopenAfterFailedSave();
                Services.ShowError(QString::fromStdString(error.what()));
                return;
            }
        }
        fCloseFinished = true;
        event->accept();
        Services.Exit(0);
    });
}
