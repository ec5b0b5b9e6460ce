#include "mainwindow/DialogScope.h"

#include "mainwindow/tdMain.h"

#include <QMenu>
#include <QSystemTrayIcon>
#include <QtGlobal>

DialogScope::DialogScope(tdMain &window, TrayMenu tray) : fWindow(window)
{
    IntervalTimer *timers[] = {&fWindow.Clock, &fWindow.Test, &fWindow.Beeper, &fWindow.TSleep};
    for (std::size_t i = 0; i < fTimers.size(); ++i) {
        fTimers[i] = timers[i]->Enabled();
        timers[i]->SetEnabled(false);
    }
    fWindow.SavedTimerEnabled = fTimers;

    fDialogOpen = fWindow.DialogOpen;
    fWindow.DialogOpen = true;
    if (fWindow.TrayIcon) {
        fTrayMenu = fWindow.TrayIcon->contextMenu();
        fWindow.TrayIcon->setContextMenu(tray == TrayMenu::Reduced ? fWindow.TrayMenuAlt : nullptr);
    }

    if (fWindow.HideMainForm && !fWindow.Minimized) {
        fWindow.MinimizeApp();
        fMinimised = true;
    }
}

DialogScope::~DialogScope()
{
    // Each step on its own: a window that cannot be restored must still get
    // its tray menu, its dialog flag and its timers back, and giving the
    // window back must never end the program.
    for (void (DialogScope::*step)() : {&DialogScope::RestoreWindow, &DialogScope::RestoreTray,
                                         &DialogScope::ResumeTimers}) {
        try {
            (this->*step)();
        } catch (...) {
            qWarning("The window's state after a dialog could not be restored");
        }
    }
}

void DialogScope::RestoreWindow()
{
    if (fClosed >= 1)
        return;
    fClosed = 1;
    // After the tray's "Exit" ended the program from inside the dialog, the
    // closed window stays closed.
    if (fMinimised && !fWindow.CloseFinished())
        fWindow.RestoreApp();
}

void DialogScope::RestoreTray()
{
    RestoreWindow();
    if (fClosed >= 2)
        return;
    fClosed = 2;
    fWindow.DialogOpen = fDialogOpen;
    if (fWindow.TrayIcon)
        fWindow.TrayIcon->setContextMenu(fTrayMenu);
}

void DialogScope::ResumeTimers()
{
    RestoreTray();
    if (fClosed >= 3)
        return;
    fClosed = 3;
    IntervalTimer *timers[] = {&fWindow.Clock, &fWindow.Test, &fWindow.Beeper, &fWindow.TSleep};
    for (std::size_t i = 0; i < fTimers.size(); ++i)
        timers[i]->SetEnabled(fTimers[i]);
}
