#pragma once

#include "mainwindow/TuningFields.h"
#include "radio/RadioTypes.h"

#include <cstdint>

class TRadioCard;
class TuningView;

/// The main window's tuning logic apart from its widgets: the one routine
/// through which every frequency and band change goes (Tune), the band
/// display, the frequency and step sliders, fine tuning, and which preset is
/// current and how the tuned station is named (SelectPreset, MatchPreset).
/// The main window forwards its handlers here and implements TuningView.
class TuningController
{
public:
    TuningController(TRadioCard &Card, TuningFields Fields, TuningView &View);

    // ---- Central tuning -----------------------------------------------------
    /// Tunes Band at Frequency (snapped to the band's grid and clamped to it;
    /// 0 or less: the band's last frequency) and refreshes everything that
    /// depends on the tuned frequency. Quiet (a thumb drag) leaves the signal
    /// label alone. Answers the signal state read after tuning, or 0 when
    /// quiet or when the card lacks the band (then nothing at all happens).
    std::uint8_t Tune(tBand Band, bool Quiet, double Frequency);
    /// The Tuned label for signal state 0..3; other states leave it as it is.
    void ShowSignalState(std::uint8_t State);
    void SetBandDisplay(tBand Band);
    /// Frequency slider for the card's band; step slider and Step caption.
    void SetupSliders();
    void UpdateReadout();
    void UpdateEdgeItems();
    void UpdateBandButtons();
    void UpdateStepItems();
    /// The Step caption: the step in whole kHz, Round(TuneStep x 1000).
    void ShowStepCaption();
    /// Enables each used preset's menu items by whether the card can tune it.
    void EnablePresetMenus();

    // ---- Handlers -----------------------------------------------------------
    /// sFrequency moved; Dragging while the user holds the thumb.
    void sFrequencyChange(int Value, bool Dragging);
    /// The thumb drag ended: the signal label catches up.
    void EndSliding();
    void btFMClick();
    void btAMClick();

    // ---- Fine tuning and step -----------------------------------------------
    void Actions_TunePrev();
    void Actions_TuneNext();
    /// One card FM step larger ("Step +" items, the spin button's upper arrow).
    void Actions_StepDec();
    /// One card FM step smaller ("Step -" items, the lower arrow).
    void Actions_StepInc();
    /// The user moved sStep.
    void sStepChange(int Value);
    int StepSliderValue() const { return fStepValue; }
    int StepSliderMaximum() const { return fStepMaximum; }

    // ---- Preset selection and station display -------------------------------
    /// Makes preset n (1..100) current and tunes it (when TuneCard). A preset the
    /// card cannot tune is not selected: the band's lower limit is tuned.
    void SelectPreset(int N, bool TuneCard);
    /// The first used preset on the card's frequency and band becomes current.
    void MatchPreset();
    /// Some used preset holds the card's frequency (same text) and band.
    bool FrequencyStored() const;
    /// CurrentPreset := n; the Clear items follow.
    void SetCurrentPreset(int N);

private:
    bool CardHasBand(tBand Band) const;
    double SnapToBand(tBand Band, double Frequency) const;
    void ShowSliderFrequency();
    void ApplyPreset(int N, bool TuneCard);
    void ShowStation(int N);
    void FineTune(int Direction);
    void ChangeStep(int Direction);

    TRadioCard &fCard;
    TuningFields fFields;
    TuningView &fView;
    int fStepValue = 1;
    int fStepMaximum = 1;
};
