#pragma once

#include "mainwindow/BandScale.h"
#include "mainwindow/Readout.h"
#include "radio/RadioTypes.h"

#include <QString>

/// Which edge-dependent commands are enabled after a tune or a volume change.
struct EdgeItems {
    /// btScanPrev, btTunePrev, msTuneLeft, msScanLeft, tsmTuneLeft, tsmScanLeft
    bool Left = false;
    /// btScanNext, btTuneNext, msTuneRight, msScanRight, tsmTuneRight, tsmScanRight
    bool Right = false;
    bool VolumeUp = false;   ///< msVolUp, tsmVolUp
    bool VolumeDown = false; ///< msVolDown, tsmVolDown
};

/// What the tuning controller shows on the main window: the band display,
/// the frequency and step sliders, readout, signal label, edge items, the
/// station display (labels, preset buttons, Presets menus, caption, tray
/// hint). The main window implements it over its form; tests record it.
/// Every slider set from here is set without running its change handler.
class TuningView
{
public:
    virtual ~TuningView() = default;

    /// Scale labels Freq01..Freq12, AM_FM, HZ, btJump's left, and the FM-only
    /// controls (LScan, btScanPrev, btScanNext, LStep, Step, btSpinStep, sStep).
    virtual void setBandDisplay(const BandDisplay &Display) = 0;
    /// sFrequency's minimum, maximum and page step.
    virtual void setFrequencySliderRange(const SliderRange &Range) = 0;
    /// btFM or btAM down, without running their click handlers.
    virtual void setBandButtonDown(tBand Band) = 0;
    virtual void setBandButtonsEnabled(bool AM, bool FM) = 0;

    /// sFrequency's value and hint.
    virtual void setFrequencySlider(int Value, const QString &Hint) = 0;
    /// The Tuned label's caption in colour number ColorIndex (0..15).
    virtual void setSignalLabel(const QString &Text, int ColorIndex) = 0;
    virtual void setEdgeItems(const EdgeItems &Items) = 0;
    /// Dig1..Dig6 and Point.
    virtual void setReadout(const ReadoutDigits &Digits) = 0;
    /// msMemory, tmMemory, pmMemory.
    virtual void setMemoryItemsEnabled(bool Enabled) = 0;

    /// sStep's maximum (its minimum is 1) and value.
    virtual void setStepSlider(int Maximum, int Value) = 0;
    /// The Step label: the step in kHz.
    virtual void setStepCaption(const QString &Text) = 0;
    /// msStepInc and tmsStepInc ("Step +"), msStepDec and tmsStepDec ("Step -").
    virtual void setStepItems(bool StepPlus, bool StepMinus) = 0;

    /// Items "f"NN and "m"NN of preset n in both Presets menus (missing ones skipped).
    virtual void setPresetMenuItemEnabled(int N, bool Enabled) = 0;
    /// Unchecks every item of both Presets menus, then checks preset n's two (n = 0: none).
    virtual void setPresetMenuChecks(int N) = 0;
    /// msClear and tmClear: enabled exactly while a preset is current.
    virtual void setClearItemsEnabled(bool Enabled) = 0;
    /// Paints presets row r on btRadio01..btRadio10, lighting the current preset's button.
    virtual void showPresetRow(int Row) = 0;
    /// Preset n's button (its row is the visible one) gets its normal glyph.
    virtual void unlightPresetButton(int N) = 0;
    /// Preset n's button: caption TwoDigits(n), lit glyph, hint shown and set to Hint.
    virtual void lightPresetButton(int N, const QString &Hint) = 0;
    /// Station (name) and StationNum (number) captions.
    virtual void setStationLabels(const QString &Name, const QString &Number) = 0;
    virtual void setCaption(const QString &Text) = 0;
    virtual void setTrayHint(const QString &Text) = 0;
};
