#pragma once

#include "data/KeyTable.h"
#include "data/tFavorite.h"
#include "radio/RadioTypes.h"

#include <QString>

#include <cstdint>

// The program's settings, declared here once, each with the type the main
// window keeps it in and the default it starts from before the settings file
// is read. The main window keeps its fields in a tMainSettings of its own
// (privately: dialogs and editors get copies and hand back results); the settings file
// reads and writes a whole record (tSettings adds what the window and the
// card keep themselves); the setup dialog's working copy is the window's
// tSetupSettings part, taken and given back whole. A new setting is one entry
// here (in the part that edits it), its key in SettingsFile.cpp and its use.

/// The settings the setup dialog edits: the card, its volume line and tuned
/// check (the "Radio card" and "Volume control" pages), the options of the
/// "General" page, the colours and styles of the "Colors" and "Buttons"
/// pages, and the keys. The setup's working copy is one of these.
struct tSetupSettings {
    // "Radio card" and "Volume control"
    tModel Model = mRadioTrack;          ///< configured card model
    std::uint8_t Port = 1;               ///< index into the model's port list (1..2, or COM 1..8)
    tVolumeLine VolumeLine = vlNative;   ///< SetDefaults settles it from the default model
    bool CheckIfTuned = false;           ///< poll the signal state
    bool JapaneseFM = false;             ///< FM band 76..91 MHz where the model allows it
    std::int32_t CheckIfTunedST = 3;     ///< signal threshold 0..3
    std::int32_t CheckIfTunedSec = 2;    ///< poll period, s

    // "General"
    bool LastStation = true;
    bool StartMinimized = false;
    bool TipOfTheDay = false;
    bool LaunchAlarm = false;
    bool StartMuted = false;
    bool ForceStereoOff = false;
    std::uint8_t ShutDown = 2;           ///< 0 power off, 1 keep playing, 2 ask
    bool HideMainForm = true;            ///< minimise the application while a dialog is open
    std::int32_t DoubleClick = 400;      ///< tray double-click interval, ms

    // "Colors" and "Buttons"
    std::uint8_t Background = 2;         ///< colour numbers 0..15 ...
    std::uint8_t Foreground = 10;
    std::uint8_t Style = 2;              ///< digit style 0..3
    std::uint8_t ColorGenericButton = 4; ///< ... glyph sets 0..7
    std::uint8_t ColorFavAssButtonFM = 2;
    std::uint8_t ColorFavAssButtonAM = 0;
    std::uint8_t ColorFavNotAssButton = 4;
    std::uint8_t ColorPanel = 0;
    std::uint8_t ColorText = 7;
    std::uint8_t ColorFlag = 5;

    // "Keys"
    QString KeyboardCommands = QString::fromLatin1(DefaultKeyString); ///< 39 characters

    friend bool operator==(const tSetupSettings &, const tSetupSettings &) = default;
};

/// Every setting the main window keeps and the settings file holds: the
/// setup's part, and those the window sets itself (the alarm, the layout,
/// the presets bank, the tune step and where it was tuned).
struct tMainSettings : tSetupSettings {
    std::uint8_t AlarmStation = 0;  ///< preset the alarm tunes, 0 = none
    std::uint8_t AlarmHour = 6;
    std::uint8_t AlarmMinute = 30;
    double TuneStep = 0.0;          ///< FM fine-tuning step, MHz; a multiple of the card's FM step
    tBand LastBand = bFM;           ///< the band read from the settings file at start
    double LastFrequency = 0.0;     ///< MHz, read from the settings file at start
    std::int32_t DisplayType = 0;   ///< window layout 0..5
    bool AlwaysOnTop = false;
    std::uint8_t CurrentPreset = 0; ///< 0 = none
    tFavorites Presets = ClearedFavorites(); ///< presets 1..100; entry 0 never used

    friend bool operator==(const tMainSettings &, const tMainSettings &) = default;
};
