#include "mainwindow/tdMain.h"

#include "resources/Glyphs.h"
#include "ui_tdMain.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QSystemTrayIcon>

// The tray icon's click and double click, and minimising to the tray and
// restoring. Without a notification area the window is iconified instead of
// hidden, so that it can always be brought back.

void tdMain::SetupTray()
{
    ui->imgMuteOn->setPixmap(QPixmap::fromImage(AppIconImage(false)));
    ui->imgMuteOff->setPixmap(QPixmap::fromImage(AppIconImage(true)));
    const QIcon icon = AppIcon(false);   // drawn once for both
    TrayIcon->setIcon(icon);
    setWindowIcon(icon);

    TrayClicks = Services.MakeTrayClock ? new TrayClickFilter(Services.MakeTrayClock(), this)
                                        : new TrayClickFilter(this);
    TrayClicks->SetIgnored([this] { return DialogOpen; });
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
    if (TrayAvailable())
        hide();
    else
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

void tdMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    if (isMinimized() && !Minimized) {
        // Minimised from the title bar or the task bar: to the tray, once the
        // window system has finished the change.
        QMetaObject::invokeMethod(
            this,
            [this] {
                Guarded([this] {
                    if (isMinimized() && !Minimized)
                        AppMinimize();
                });
            },
            Qt::QueuedConnection);
    } else if (!isMinimized() && Minimized && isVisible()) {
        // Iconified without a tray and brought back from the task bar.
        Guarded([this] { AppRestore(); });
    }
}
