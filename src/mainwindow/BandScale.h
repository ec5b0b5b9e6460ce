#pragma once

#include "radio/RadioTypes.h"

#include <QString>

#include <array>

/// A design x position of the main window scaled to its width as loaded:
/// Round(x * DesignWidth / 623), halves to even.
int ScaledX(int X, int DesignWidth);

/// One of the twelve scale labels Freq01..Freq12 under the frequency slider.
/// Text, Left and Value are meaningful only while the label is visible. Left
/// is the label's design position; the window stands each label under the
/// thumb's position at Value, the frequency it names in kHz (SliderScale).
struct ScaleLabel {
    QString Text;
    int Left = 0;
    int Value = 0;
    bool Visible = false;
};

/// Everything of the window that depends on the band alone: the scale, the
/// unit labels, where the Go button stands, and whether the seek and step
/// controls (shown on FM only) are there.
struct BandDisplay {
    tBand Band = bFM;
    QString BandLabel; ///< AM_FM: "AM" or "FM"
    QString UnitLabel; ///< HZ: "kHz" or "MHz"
    int JumpLeft = 0;  ///< btJump
    /// LScan, btScanPrev, btScanNext, LStep, Step, btSpinStep, sStep shown;
    /// btScanPrev, btScanNext, btSpinStep and sStep also enabled.
    bool FMControls = false;
    std::array<ScaleLabel, 12> Labels;
};

/// The band display for Band; JapaneseFM is the card's effective flag.
BandDisplay BandDisplayFor(tBand Band, bool JapaneseFM, int DesignWidth);

/// A slider's range in whole kHz (the frequency slider counts MHz x 1000).
struct SliderRange {
    int Minimum = 0;
    int Maximum = 0;
    int Increment = 1;
};

/// The frequency slider's range for a band: AM in steps of the AM grid,
/// FM in steps of 1000 kHz.
SliderRange FrequencySliderRange(tBand Band, double BandMin, double BandMax, double AMStep);
