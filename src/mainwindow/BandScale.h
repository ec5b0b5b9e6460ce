#pragma once

#include "radio/RadioTypes.h"

#include <QString>

#include <array>

/// A design x position of the main window scaled to its width as loaded:
/// Round(x * DesignWidth / 623), halves to even.
int ScaledX(int X, int DesignWidth);

/// One of the twelve scale labels Freq01..Freq12 under the frequency slider.
/// Text, Left and Width are meaningful only while the label is visible; Left
/// is the design position until SpreadScaleLabels places the label across the
/// scale the window really has, Width 0 leaves the label's width as it is.
struct ScaleLabel {
    QString Text;
    int Left = 0;
    int Width = 0;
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

/// Places the visible labels across a scale on which the band's lower end
/// lies at x First and its upper end at x Last: the labels name evenly spaced
/// frequencies from one end to the other, so label i of n is centred at
/// First + i (Last - First) / (n - 1). Each label is Width wide; where an end
/// label would stick out of 0..AreaWidth, that end is moved in just enough and
/// the labels are spread from there.
void SpreadScaleLabels(BandDisplay &Display, int First, int Last, int Width, int AreaWidth);

/// The smallest distance between the centres of neighbouring visible labels
/// that SpreadScaleLabels gives them (0 with fewer than two labels): labels
/// Width wide keep a gap of Pitch - Width pixels.
int ScaleLabelPitch(const BandDisplay &Display, int First, int Last, int Width, int AreaWidth);

/// A slider's range in whole kHz (the frequency slider counts MHz x 1000).
struct SliderRange {
    int Minimum = 0;
    int Maximum = 0;
    int Increment = 1;
};

/// The frequency slider's range for a band: AM in steps of the AM grid,
/// FM in steps of 1000 kHz.
SliderRange FrequencySliderRange(tBand Band, double BandMin, double BandMax, double AMStep);
