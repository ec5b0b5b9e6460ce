#pragma once

#include "mainwindow/IntervalTimer.h"
#include "mainwindow/tdMain.h"
#include "radio/TRadioCard.h"

class QMenu;
class QSystemTrayIcon;

/// The tests' one way into the main window's own state: the fields and
/// components a test arranges before it drives the window and checks after.
/// Everything else a test does goes through the window's commands, its
/// controls and its services, as the program's own code does.
class tdMainProbe
{
public:
    static tdMainFields &Fields(tdMain &w) { return w; }
    static const tdMainFields &Fields(const tdMain &w) { return w; }
    static TRadioCard &Card(const tdMain &w) { return *w.RadioCard; }
    static IntervalTimer &Clock(tdMain &w) { return w.Clock; }
    static IntervalTimer &TSleep(tdMain &w) { return w.TSleep; }
    static IntervalTimer &Beeper(tdMain &w) { return w.Beeper; }
    static IntervalTimer &Test(tdMain &w) { return w.Test; }
    static const IntervalTimer &Clock(const tdMain &w) { return w.Clock; }
    static const IntervalTimer &TSleep(const tdMain &w) { return w.TSleep; }
    static const IntervalTimer &Beeper(const tdMain &w) { return w.Beeper; }
    static const IntervalTimer &Test(const tdMain &w) { return w.Test; }
    static QSystemTrayIcon *TrayIcon(const tdMain &w) { return w.TrayIcon; }
    static QMenu *TrayMenu(const tdMain &w) { return w.TrayMenu; }
    static QMenu *TrayMenuAlt(const tdMain &w) { return w.TrayMenuAlt; }
    static TrayClickFilter *TrayClicks(const tdMain &w) { return w.TrayClicks; }
};

/// The window's fields, as a test reads and sets them.
inline tdMainFields &Fields(tdMain &w) { return tdMainProbe::Fields(w); }
inline const tdMainFields &Fields(const tdMain &w) { return tdMainProbe::Fields(w); }
/// The window's radio card.
inline TRadioCard &Card(const tdMain &w) { return tdMainProbe::Card(w); }
