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

// ---- Small dialogs and help (to tdMain_dialogs.cpp) -----------------------------

void tdMain::Help_About() {}
void tdMain::Help_Topics() {}
void tdMain::Options_Settings() {}
void tdMain::Actions_Jump() {}
void tdMain::Volume_Mixer() {}
void tdMain::Options_SetSignalStrenght() {}
void tdMain::ShowTipOfTheDay() {}
tHelpHook tdMain::HelpHook() { return {}; }

// ---- Clock, alarm, sleep, script (to tdMain_timers.cpp) ---------------------------

void tdMain::ClockTimer()
{
    ui->HHMMSS->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

void tdMain::TSleepTimer() {}
void tdMain::BeeperTimer() {}
void tdMain::Actions_Alarm() {}
void tdMain::Actions_Sleep() {}
void tdMain::Actions_Prog() {}

// ---- Loading (to tdMain_loading.cpp) ----------------------------------------------

void tdMain::File_LoadPresets() {}
void tdMain::File_LoadScript() {}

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
