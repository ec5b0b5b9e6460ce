#include "mainwindow/tdMain.h"

#include "controls/ModalFocusKeeper.h"
#include "controls/NativeWindowState.h"
#include "resources/Glyphs.h"
#include "ui_tdMain.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QWindow>

// The tray icon's click and double click, and minimising to the tray and
// restoring. Without a notification area the window is iconified instead of
// hidden, so that it can always be brought back; with one, the tray icon stands
// for the shown window too, in place of its taskbar button. The window under a
// dialog cannot be acted on: a minimise from its title bar is undone, and the
// focus it takes goes back to the dialog.

const QIcon &tdMain::AppIconFor(bool Muted)
{
    QIcon &icon = fAppIcons[Muted ? 1 : 0];
    if (icon.isNull())
        icon = AppIcon(Muted);
    return icon;
}

void tdMain::SetupTray()
{
    ui->imgMuteOn->setPixmap(AppIconFor(false).pixmap(AppIconSize));
    ui->imgMuteOff->setPixmap(AppIconFor(true).pixmap(AppIconSize));
    TrayIcon->setIcon(AppIconFor(false));
    setWindowIcon(AppIconFor(false));

    TrayClicks = Services.MakeTrayClock ? new TrayClickFilter(Services.MakeTrayClock(), this)
                                        : new TrayClickFilter(this);
    TrayClicks->SetIgnored([this] { return DialogOpen; });
    new ModalFocusKeeper(this);
    // The platform's own double click uses the application's interval: both
    // reports are presses here, told apart with DoubleClick.
    connect(TrayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            TrayClicks->Press();
    });
    connect(TrayClicks, &TrayClickFilter::clicked, this, [this] { Guarded([this] { PGTrayIcon951Click(); }); });
    connect(TrayClicks, &TrayClickFilter::doubleClicked, this,
            [this] { Guarded([this] { PGTrayIcon951DblClick(); }); });
    Bind(ui->tmShow, &tdMain::Do_Show);
    Bind(ui->tmHide, &tdMain::Do_Hide);
}

void tdMain::SetTrayDoubleClick()
{
    TrayClicks->SetInterval(DoubleClick);
}

void tdMain::PGTrayIcon951Click()
{
    if (DialogOpen)
        return;
    Volume_Mute();
}

void tdMain::PGTrayIcon951DblClick()
{
    if (DialogOpen)
        return;
    if (Minimized)
        RestoreApp();
    else
        MinimizeApp();
}

void tdMain::Do_Show() { RestoreApp(); }
void tdMain::Do_Hide() { MinimizeApp(); }

bool tdMain::TrayAvailable() const
{
    return Services.TrayAvailable ? Services.TrayAvailable() : QSystemTrayIcon::isSystemTrayAvailable();
}

void tdMain::MinimizeApp()
{
    if (!Minimized)
        AppMinimize();
}

void tdMain::RestoreApp()
{
    if (Minimized)
        AppRestore();
    else if (!isVisible())
        show(); // the first show at start: no restore event
}

void tdMain::AppMinimize()
{
    Minimized = true;
    ui->tmHide->setEnabled(false);
    ui->tmShow->setEnabled(true);
    if (TrayAvailable()) {
        hide();
        return;
    }
    // The tray may have gone since the show: the iconified window keeps its taskbar button,
    // or nothing would bring it back.
    if (QWindow *window = windowHandle())
        NativeWindowState::SetSkipTaskbar(*window, false);
    showMinimized();
}

void tdMain::AppRestore()
{
    Minimized = false;
    ui->tmHide->setEnabled(true);
    ui->tmShow->setEnabled(false);
    showNormal();
    raise();
    activateWindow();
}

void tdMain::setVisible(bool visible)
{
    // WinPos is the frame's place: Qt puts the frame where move() said only when the first show
    // makes the native window. A dialog over the window not yet shown (the first-run setup, the
    // tip while the window sits in the tray) made it as its transient parent, and that window
    // would be placed by its client area, the title bar above the screen's edge: it is made
    // anew by the show.
    if (visible && !fShownOnce && testAttribute(Qt::WA_WState_Created) && !isVisible())
        destroy();
    if (visible)
        fShownOnce = true;
    QMainWindow::setVisible(visible);
}

void tdMain::showEvent(QShowEvent *event)
{
    // Sent before the window is mapped: the window manager learns it with the map. A window
    // manager forgets a window's states when it is hidden, so it is asked at every show.
    if (QWindow *window = windowHandle())
        NativeWindowState::SetSkipTaskbar(*window, TrayAvailable());
    QMainWindow::showEvent(event);
}

void tdMain::UndoMinimise()
{
    // The window manager iconified the dialogs over the window with it: all of them come back,
    // the dialog on top with the focus.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    if (QWidget *modal = ModalFocusKeeper::BlockingModal(windowHandle())) {
        for (QWidget *dialog = modal; dialog && dialog != this; dialog = dialog->parentWidget()) {
            dialog = dialog->window();
            if (dialog->isMinimized())
                dialog->setWindowState(dialog->windowState() & ~Qt::WindowMinimized);
        }
        modal->raise();
        modal->activateWindow();
    }
}

void tdMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    if (isMinimized() && !Minimized) {
        // Minimised from the title bar or the task bar: to the tray, once the
        // window system has finished the change; under a dialog not at all.
        QMetaObject::invokeMethod(
            this,
            [this] {
                Guarded([this] {
                    if (!isMinimized() || Minimized)
                        return;
                    if (DialogOpen || ModalFocusKeeper::BlockingModal(windowHandle()))
                        UndoMinimise();
                    else
                        AppMinimize();
                });
            },
            Qt::QueuedConnection);
    } else if (!isMinimized() && Minimized && isVisible()) {
        // Iconified without a tray and brought back from the task bar.
        Guarded([this] { AppRestore(); });
    }
}
