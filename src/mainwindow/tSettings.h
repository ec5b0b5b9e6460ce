#pragma once

#include "data/KeyTable.h"
#include "data/tFavorite.h"
#include "radio/RadioTypes.h"

#include <QString>

/// Every value the settings file Korvalo.ini holds, as the file holds it:
/// numbers as plain integers, the card as its settings-file number. The main
/// window fills one from its fields to write the file and takes its fields
/// from one after reading it. Default-constructed, it holds what a missing
/// file reads as.
struct tSettings {
    // [WinPos]
    int X = 0;
    int Y = 0;
    // [Audio]
    int Volume = 0;
    // [Alarm]
    int AlarmStation = 0;
    int AlarmHour = 6;
    int AlarmMinute = 30;
    // [Frequency]: the card's band and frequency when written, the last band
    // and frequency when read
    tBand Band = bFM;
    double Frequency = FMLowLimit;
    double TuneStep = 0.0; ///< MHz; read needs the card's FM step
    // [Configuration]
    int Hardware = 0; ///< 1..8; 0 = not configured
    int Port = 0;     ///< 1..the model's port count; 0 = not configured
    int VolumeLine = vlNative;
    bool CheckIfTuned = false;
    int CheckIfTunedSec = 2;
    int CheckIfTunedST = 3;
    bool JapaneseFM = false;
    QString KeyboardCommands = QString::fromLatin1(DefaultKeyString);
    bool LastStation = true;
    bool StartMinimized = false;
    bool TipOfTheDay = false;
    int ShutDown = 2;
    int Background = 2;
    int Foreground = 10;
    int Style = 2;
    int ColorGenericButton = 4;
    int ColorFavAssButtonFM = 2;
    int ColorFavAssButtonAM = 0;
    int ColorFavNotAssButton = 4;
    int ColorPanel = 0;
    int ColorText = 7;
    int ColorFlag = 5;
    bool LaunchAlarm = false;
    bool StartMuted = false;
    bool ForceStereoOff = false;
    bool HideMainForm = true;
    int DoubleClick = 400;
    // [DisplayMode]
    int DisplayType = 0;
    bool AlwaysOnTop = false;
    // [Presets]
    int CurrentPreset = 0;
    tFavorites Presets = ClearedFavorites();

    friend bool operator==(const tSettings &, const tSettings &) = default;
};
