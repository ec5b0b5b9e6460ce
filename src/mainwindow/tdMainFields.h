#pragma once

#include "data/KeyTable.h"
#include "data/tFavorite.h"
#include "data/tScript.h"
#include "radio/RadioTypes.h"

#include <QString>

#include <array>
#include <cstdint>

/// The main window's own fields, in their declaration order, each with the
/// value SetDefaults gives it before the settings are read. Dialogs and
/// editors read and write them on the main window (tdMain derives from this
/// record), so their names and types are a contract with the whole program.
struct tdMainFields {
    bool MemArmed = false;          ///< MEM armed: the next preset button stores
    bool ClrArmed = false;          ///< CLR armed: the next preset button clears
    bool StereoWanted = false;      ///< passed with every tune; the card's Stereo once open
    std::uint8_t VisibleRow = 1;    ///< presets row 1..10 on the ten buttons
    QString LastScriptMinute;       ///< minute key of the script action that ran last
    std::uint8_t BeepCounter = 0;
    std::uint8_t BeepCount = 0;
    std::int32_t BeepFrequency = 0; ///< Hz
    std::int32_t BeepDuration = 0;  ///< ms
    bool EndingSession = false;     ///< the session (desktop, system) is ending
    bool Scanning = false;          ///< a seek scan runs
    std::array<bool, 4> SavedTimerEnabled{}; ///< Clock, Test, Beeper, TSleep while a dialog is open
    bool AlarmArmed = false;
    bool SleepArmed = false;
    bool Muted = false;             ///< then StartMuted
    bool Programming = false;       ///< the script runs by the clock
    tFavorites Presets = ClearedFavorites(); ///< presets 1..100; entry 0 never used
    double TuneStep = 0.0;          ///< FM fine-tuning step, MHz; a multiple of the card's FM step
    double LastFrequency = 0.0;     ///< read from the settings file at start
    tBand LastBand = bFM;
    std::uint8_t CurrentPreset = 0; ///< 0 = none
    std::uint8_t Background = 2;    ///< colour numbers 0..15 ...
    std::uint8_t Foreground = 10;
    std::uint8_t Style = 2;         ///< digit style 0..3
    std::uint8_t ColorGenericButton = 4; ///< ... glyph sets 0..7
    std::uint8_t ColorFavAssButtonFM = 2;
    std::uint8_t ColorFavAssButtonAM = 0;
    std::uint8_t ColorFavNotAssButton = 4;
    std::uint8_t ColorPanel = 0;
    std::uint8_t ColorText = 7;
    std::uint8_t ColorFlag = 5;
    tScript Script;                 ///< the script run in programming mode
    bool DialogOpen = false;        ///< a dialog launched by the main window is open
    bool Minimized = false;         ///< the program is minimised to the tray
    bool StopRequest = false;       ///< stop request for the seek scan
    std::uint8_t SleepMinutes = 20;
    std::uint8_t AlarmHour = 6;
    std::uint8_t AlarmMinute = 30;
    std::uint8_t AlarmStation = 0;  ///< preset the alarm tunes, 0 = none
    bool AlwaysOnTop = false;
    std::int32_t DisplayType = 0;   ///< window layout 0..5
    tModel Model = mRadioTrack;     ///< configured card model
    std::uint8_t Port = 1;          ///< index into the model's port list
    tVolumeLine VolumeLine = vlNative;
    bool LastStation = true;
    bool StartMinimized = false;
    bool TipOfTheDay = false;
    bool LaunchAlarm = false;
    bool StartMuted = false;
    bool ForceStereoOff = false;
    std::uint8_t ShutDown = 2;      ///< 0 power off, 1 keep playing, 2 ask
    bool CheckIfTuned = false;
    bool JapaneseFM = false;
    std::int32_t CheckIfTunedST = 3;
    std::int32_t CheckIfTunedSec = 2;
    bool HideMainForm = true;
    std::int32_t DoubleClick = 400; ///< tray double-click interval, ms
    QString KeyboardCommands = QString::fromLatin1(DefaultKeyString);
    QString PresetsFile;
    QString ScriptFile;
};
