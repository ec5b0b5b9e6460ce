#pragma once

#include <array>

class QMenu;
class tdMain;

/// What surrounds every dialog the main window opens from a command: while
/// one lives, the four timers are stopped (their Enabled states remembered),
/// a dialog counts as open (tray clicks are ignored), the tray icon offers
/// the reduced menu ("Exit" alone) or none, and the window is minimised when
/// HideMainForm asks for it. Ending the scope gives back exactly what it
/// changed, in order: the window restored, the tray menu and the dialog flag,
/// then the timers, each restarting a full interval.
///
/// Declare the scope before the dialog, so the dialog is freed first. The
/// closing steps can be run one by one where a launcher has steps of its own
/// between them (the editors restore alarm and sleep between the window and
/// the tray); whatever has not run when the scope ends runs then, also when
/// the dialog or the code after it throws. Scopes nest: the exit question
/// asked while another dialog is open gives back that dialog's state.
class DialogScope
{
public:
    enum class TrayMenu {
        Reduced, ///< TrayMenuAlt, "Exit" alone
        None,    ///< no tray menu at all (the exit question)
    };

    /// Opening steps: timers, dialog flag and tray menu, minimise. The
    /// decision to minimise is taken on HideMainForm as it is now.
    explicit DialogScope(tdMain &window, TrayMenu tray = TrayMenu::Reduced);
    /// Runs the closing steps that have not run yet; never throws.
    ~DialogScope();
    DialogScope(const DialogScope &) = delete;
    DialogScope &operator=(const DialogScope &) = delete;

    /// Closing step: the window comes back when the opening minimised it.
    void RestoreWindow();
    /// Closing step: the tray menu and the dialog flag as they were (after
    /// RestoreWindow, which runs first when it has not).
    void RestoreTray();
    /// Closing step: each timer as it was (after the two steps above).
    void ResumeTimers();

    /// Whether the opening minimised the application.
    bool MinimisedForDialog() const { return fMinimised; }

private:
    tdMain &fWindow;
    std::array<bool, 4> fTimers{}; ///< Clock, Test, Beeper, TSleep
    QMenu *fTrayMenu = nullptr;
    bool fDialogOpen = false;
    bool fMinimised = false;
    int fClosed = 0; ///< closing steps done: 0 none, 1 window, 2 tray, 3 timers
};
