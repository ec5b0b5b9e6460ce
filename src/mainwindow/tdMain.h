#pragma once

#include "mainwindow/IntervalTimer.h"
#include "radio/RadioTypes.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

class QAction;
class QCloseEvent;
class QDialog;
class QMenu;
class QSystemTrayIcon;

namespace Ui {
class tdMain;
}

/// The program's one main window: it owns the radio card, the mixer, the
/// presets bank, the running script, the four timers, the tray icon and every
/// setting, and every dialog reaches that state through it.
///
/// Its methods are spread over files by concern: tdMain.cpp (construction and
/// start), tdMain_settings.cpp (the settings file), tdMain_close.cpp (closing
/// and session end); tuning, seek, volume, presets, layouts, colours, timers,
/// keys and the dialog protocol each get a tdMain_<concern>.cpp of their own.
class tdMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit tdMain(QWidget *parent = nullptr);
    ~tdMain() override;

    // ---- Components ---------------------------------------------------------
    IntervalTimer Clock;   ///< 1 s: clock label, alarm, script stepping
    IntervalTimer TSleep;  ///< one interval of the sleep minutes
    IntervalTimer Beeper;  ///< 1 s: the script's beeps
    IntervalTimer Test;    ///< tuned/stereo poll

    // ---- Fields (defaults: SetDefaults) -------------------------------------
    bool MemArmed = false;
    bool ClrArmed = false;
    bool StereoWanted = false;
    std::uint8_t VisibleRow = 1;
    QString LastScriptMinute;
    std::uint8_t BeepCounter = 0;
    std::uint8_t BeepCount = 0;
    std::int32_t BeepFrequency = 0;
    std::int32_t BeepDuration = 0;
    bool EndingSession = false;
    bool Scanning = false;
    std::int32_t DesignWidth = 0;
    std::int32_t DesignHeight = 0;
    std::int32_t DesignClientHeight = 0;
    std::array<bool, 4> SavedTimerEnabled{}; ///< Clock, Test, Beeper, TSleep
    bool AlarmArmed = false;
    bool SleepArmed = false;
    bool Muted = false;
    bool Programming = false;
    double TuneStep = 0.025;
    double LastFrequency = 0.0;
    tBand LastBand = bFM;
    std::uint8_t CurrentPreset = 0;
    std::uint8_t Background = 2;
    std::uint8_t Foreground = 10;
    std::uint8_t Style = 2;
    std::uint8_t ColorGenericButton = 4;
    std::uint8_t ColorFavAssButtonFM = 2;
    std::uint8_t ColorFavAssButtonAM = 0;
    std::uint8_t ColorFavNotAssButton = 4;
    std::uint8_t ColorPanel = 0;
    std::uint8_t ColorText = 7;
    std::uint8_t ColorFlag = 5;
    bool DialogOpen = false;
    bool Minimized = false;
    bool StopRequest = false;
    std::uint8_t SleepMinutes = 20;
    std::uint8_t AlarmHour = 6;
    std::uint8_t AlarmMinute = 30;
    std::uint8_t AlarmStation = 0;
    bool AlwaysOnTop = false;
    std::int32_t DisplayType = 0;
    tModel Model = mRadioTrack;
    std::uint8_t Port = 1;
    tVolumeLine VolumeLine = vlNative;
    bool LastStation = true;
    bool StartMinimized = false;
    bool TipOfTheDay = false;
    bool LaunchAlarm = false;
    bool StartMuted = false;
    bool ForceStereoOff = false;
    std::uint8_t ShutDown = 2;
    bool CheckIfTuned = false;
    bool JapaneseFM = false;
    std::int32_t CheckIfTunedST = 3;
    std::int32_t CheckIfTunedSec = 2;
    bool HideMainForm = true;
    std::int32_t DoubleClick = 400;
    QString KeyboardCommands;
    QString PresetsFile;
    QString ScriptFile;

    // ---- Closing (tdMain_close.cpp) -----------------------------------------
    /// OFF button, Exit items, key: stops a seek and closes the window.
    void File_Exit();
    /// The tray's one-item menu while a dialog is open.
    void amExitClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    Ui::tdMain *ui;
};
