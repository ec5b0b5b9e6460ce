#pragma once

#include "data/tMainSettings.h"
#include "data/tScript.h"

#include <QString>

#include <array>
#include <cstdint>

/// The main window's own fields: its settings (tMainSettings, declared with
/// their defaults there) and its run-time state, each with the value
/// SetDefaults gives it before the settings are read. They are the window's
/// own (tdMain derives from this record privately): its concerns and the
/// dialog scope use them, and tests reach them through tdMainProbe.
struct tdMainFields : tMainSettings {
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
    tScript Script;                 ///< the script run in programming mode
    bool DialogOpen = false;        ///< a dialog launched by the main window is open
    bool Minimized = false;         ///< the program is minimised to the tray
    bool StopRequest = false;       ///< stop request for the seek scan
    std::uint8_t SleepMinutes = 20;
    QString PresetsFile;
    QString ScriptFile;
};
