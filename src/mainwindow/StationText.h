#pragma once

#include "data/PresetButtonBank.h" // FindPreset, the one rule for "this station is a preset"
#include "data/tFavorite.h"
#include "radio/RadioUnits.h" // PeopleFrequencyText

#include <QString>

// How the main window names a frequency and a preset to the user, and the
// preset arithmetic that station display needs. No widget involved.

/// Name + " (" + the frequency text + ")", or the frequency text alone when
/// Name is empty: captions, tray hints and preset hints.
QString StationText(const QString &Name, double Frequency, tBand Band);

/// The presets row 1..10 of preset n (0 for n = 0): 1..10 are row 1, 11..20 row 2.
int PresetRow(int N);
/// The button 1..10 of preset n within its row.
int PresetButton(int N);
