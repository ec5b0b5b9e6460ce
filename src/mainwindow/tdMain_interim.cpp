#include "mainwindow/tdMain.h"

#include "data/ColorTable.h"
#include "mainwindow/BandScale.h"
#include "mainwindow/Readout.h"
#include "mainwindow/StationText.h"
#include "radio/TRadioCard.h"
#include "ui_tdMain.h"

#include <QAbstractButton>
#include <QMenu>
#include <QSignalBlocker>
#include <QSlider>
#include <QSystemTrayIcon>
#include <QTime>

#include <cmath>

// Interim definitions of the methods start-up calls whose concerns are built
// in files of their own: each does the least that lets the window start,
// tune and show the station, and is deleted here when its concern's file
// defines it. None of them is reachable from a command.

// ---- Layouts, tray, minimising ----------------------------------------------

void tdMain::ApplyAlwaysOnTop() {}
void tdMain::ApplyDisplayType() {}

void tdMain::MinimizeApp()
{
    if (Minimized)
        return;
    Minimized = true;
    // Iconified rather than hidden: the tray's Show is not there yet.
    showMinimized();
}

void tdMain::RestoreApp()
{
    Minimized = false;
    showNormal();
    raise();
}

void tdMain::SetTrayDoubleClick() {}

// ---- Colours, glyphs, indicators --------------------------------------------

void tdMain::ApplyColours()
{
    const QColor off = QColor::fromRgba(ColorOfIndex(Background));
    const QColor on = QColor::fromRgba(ColorOfIndex(Foreground));
    const QColor panel = QColor::fromRgba(ColorOfIndex(ColorPanel));
    for (TDisplay *d : {ui->Dig1, ui->Dig2, ui->Dig3, ui->Dig4, ui->Dig5, ui->Dig6}) {
        d->setOffColor(off);
        d->setOnColor(on);
        d->setBackColor(panel);
        d->setPenOffColor(panel);
        d->setPenOnColor(panel);
        switch (Style) {
        case 0:
            d->setDigitStyle(TDigitStyle::ds16Seg);
            d->setSegWidth(3);
            break;
        case 1:
            d->setDigitStyle(TDigitStyle::ds5x7Bulb);
            d->setSegWidth(7);
            break;
        case 2:
            d->setDigitStyle(TDigitStyle::ds5x7Dot);
            d->setSegWidth(6);
            break;
        case 3:
            d->setDigitStyle(TDigitStyle::ds7Seg);
            d->setSegWidth(4);
            break;
        default:
            break;
        }
    }
    QPalette p = ui->Panel->palette();
    p.setColor(QPalette::Window, panel);
    p.setColor(QPalette::WindowText, QColor::fromRgba(ColorOfIndex(DisplayColorIndex(ColorText))));
    ui->Panel->setPalette(p);
    QPalette point = ui->Point->palette();
    point.setColor(QPalette::Window, on);
    ui->Point->setPalette(point);
}

void tdMain::UpdateAllGlyphs(bool) {}
void tdMain::UpdateMuteIndicator() {}
void tdMain::UpdateAlarmIndicator() {}
void tdMain::UpdateSleepIndicator() {}
void tdMain::UpdateProgIndicator() {}
void tdMain::UpdateMemGlyph() {}
void tdMain::UpdateClrGlyph() {}

// ---- Clock, alarm, sleep, script ----------------------------------------------

void tdMain::ClockTimer()
{
    ui->HHMMSS->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

void tdMain::TSleepTimer() {}
void tdMain::BeeperTimer() {}

// ---- Tip of the day ------------------------------------------------------------

void tdMain::ShowTipOfTheDay() {}

// ---- Commands not built yet ----------------------------------------------------

void tdMain::DisableUnbuiltCommands()
{
    // A command that does nothing yet must not look as if it worked.
    for (QAction *action : findChildren<QAction *>()) {
        if (!action->menu() && !action->isSeparator() && !action->property("korvaloBound").toBool())
            action->setEnabled(false);
    }
    for (QAbstractButton *button : findChildren<QAbstractButton *>()) {
        if (!button->property("korvaloBound").toBool())
            button->setEnabled(false);
    }
    for (QSlider *slider : findChildren<QSlider *>()) {
        if (!slider->property("korvaloBound").toBool())
            slider->setEnabled(false);
    }
}
