#include "mainwindow/tdMain.h"

#include "data/SettingsFile.h"
#include "dialogs/tdExit.h"
#include "mainwindow/DialogScope.h"
#include "radio/TRadioCard.h"
#include "ui_tdMain.h"

#include <QCloseEvent>
#include <QtGlobal>

#include <exception>
#include <optional>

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
    if (fClosing) {
        // A close runs and waits on its question or a message box, and Qt
        // refuses a close inside a close: that window ends as if cancelled,
        // and the running close then takes the session's path.
        EndModalWindows();
        return;
    }
    if (!fStarted) {
        // Still starting. The tip of the day ends and the start finishes
        // the session's way (card off, settings kept); during the first-run
        // setup the receiver is switched off and nothing is saved.
        EndModalWindows();
        if (fTipShowing)
            return;
        if (RadioCard->Opened())
            RadioCard->Close();
        Services.Exit(0);
        return;
    }
    // A dialog open now ends as if cancelled when the close goes ahead.
    close();
}

bool tdMain::RunExitPolicy(bool &SwitchedOff, std::optional<DialogScope> &Question)
{
    SwitchedOff = false;
    switch (ShutDown) {
    case 0:
        RadioCard->Close();
        SwitchedOff = true;
        return true;
    case 2: {
        int answer = 0;
        {
            // No tray menu at all while the question is up. The scope is the
            // caller's: it gives everything back when the program goes on,
            // and nothing is brought back for a program that ends.
            Question.emplace(*this, DialogScope::TrayMenu::None);
            tdExit question(RadioCard->ForceMuteOnExit(), this);
            answer = Services.RunDialog(question);
        }
        if (EndingSession)
            return true; // the session's path decides
        switch (answer) {
        case tdExit::mrNo:
            RadioCard->Close();
            SwitchedOff = true;
            return true;
        case tdExit::mrAbort:
            return false;
        default: // Yes, and the close box: the card is left playing
            return true;
        }
    }
    default: // 1, and any value above 2: the card is left as it is
        return true;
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

void tdMain::FinishClose(QCloseEvent *event)
{
    fCloseFinished = true;
    event->accept();
    // A dialog still open (the tray's "Exit" was used) ends as if cancelled;
    // its launcher finishes before the program ends.
    EndModalWindows();
    Services.Exit(0);
}

void tdMain::closeEvent(QCloseEvent *event)
{
    if (!fStarted || !fCloseQueryAttached || fCloseFinished) {
        event->accept();
        return;
    }
    event->ignore();
    if (fClosing)
        return;
    fClosing = true;
    const bool resizeAttached = fFormResizeAttached;
    fFormResizeAttached = false;
    struct Done {
        tdMain &w;
        bool resizeAttached;
        ~Done()
        {
            w.fClosing = false;
            if (!w.fCloseFinished)
                w.fFormResizeAttached = resizeAttached; // the close was cancelled
        }
    } done{*this, resizeAttached};

    auto endForSession = [&] {
        EndForSession();
        FinishClose(event);
    };
    if (EndingSession) {
        endForSession();
        return;
    }
    Guarded([&] {
        AbortSeek();
        bool switchedOff = false;
        // The exit question's dialog state, given back when this block ends.
        // After a close that went ahead the scope no longer brings the window
        // back, so a window hidden for the question stays hidden to the end
        // instead of flashing up just before it.
        std::optional<DialogScope> question;
        const bool goAhead = RunExitPolicy(switchedOff, question);
        if (EndingSession) {
            endForSession(); // the session ended while the question was up
            return;
        }
        if (!goAhead)
            return;
        try {
            SaveSettings();
        } catch (const eSettingsWrite &error) {
            question.reset(); // the program goes on: its window and timers first
            if (switchedOff)
                ReopenAfterFailedSave();
            ShowError(QString::fromStdString(error.what()));
            if (EndingSession)
                endForSession(); // the session ended while the box was up
            return;
        }
        FinishClose(event);
    });
    if (EndingSession && !fCloseFinished) {
        // The session ended while an error of the policy was being handled.
        endForSession();
    }
}
