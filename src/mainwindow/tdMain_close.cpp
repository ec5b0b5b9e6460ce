#include "mainwindow/tdMain.h"

#include "mainwindow/SettingsFile.h"
#include "radio/TRadioCard.h"
#include "ui_tdMain.h"

#include <QCloseEvent>
#include <QtGlobal>

#include <exception>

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

/// The end of the session: nobody is there to answer a box, and the
/// program must end whatever fails, so each step's failure is only logged
/// and the next step runs.
void tdMain::EndForSession()
{
    auto step = [](const auto &action) {
        try {
            action();
        } catch (const std::exception &error) {
            qWarning("%s", error.what());
        } catch (...) {
            qWarning("Unknown error at the end of the session");
        }
    };
    // A running seek would go on tuning a card that is being switched off.
    step([this] { AbortSeek(); });
    step([this] {
        if (RadioCard->Opened())
            RadioCard->Close();
    });
    step([this] { SaveSettings(); });
}

void tdMain::closeEvent(QCloseEvent *event)
{
    if (!fStarted || !fCloseQueryAttached || fCloseFinished) {
        event->accept();
        return;
    }
    event->ignore();
    if (EndingSession) {
        EndForSession();
        fCloseFinished = true;
        event->accept();
        Services.Exit(0);
        return;
    }
    Guarded([&] {
        AbortSeek();
        const bool switchedOff = RunExitPolicy();
        try {
            SaveSettings();
        } catch (const eSettingsWrite &error) {
            if (switchedOff)
                ReopenAfterFailedSave();
            Services.ShowError(QString::fromStdString(error.what()));
            return;
        }
        fCloseFinished = true;
        event->accept();
        Services.Exit(0);
    });
}
