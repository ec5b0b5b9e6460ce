#pragma once

#include "data/tMainSettings.h"
#include "radio/RadioTypes.h"

/// Every value the settings file Korvalo.ini holds: the main window's
/// settings, and what the window and the card keep themselves (the window's
/// place, the card's volume; the card's band and frequency go in as LastBand
/// and LastFrequency). The main window fills one from its fields to write the
/// file and takes its fields from one after reading it. Default-constructed,
/// it holds what a missing file reads as.
struct tSettings : tMainSettings {
    // [WinPos]
    int X = 0;
    int Y = 0;
    // [Audio]
    int Volume = 0;
    /// [Configuration] Hardware as read: the card number 1..8 of Model, 0 when
    /// not configured. What is written is the number of Model.
    int Hardware = 0;

    tSettings()
    {
        // A missing file leaves the card not configured and the last
        // frequency at the FM band's lower limit.
        Port = 0;
        LastFrequency = FMLowLimit;
    }

    friend bool operator==(const tSettings &, const tSettings &) = default;
};
