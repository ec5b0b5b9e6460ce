#pragma once

#include "data/OrganizerNode.h"
#include "data/ScanRun.h"
#include "radio/RadioTypes.h"

#include <QString>

#include <cstdint>
#include <functional>

class TRadioCard;

/// The organizer's tuner panel without its widgets: tunes the card to the
/// selected station, writes the panel's frequency and band back into the
/// station's record, keeps the fine step and runs the scan. After each command
/// the fields below say what the panel shows; the dialog paints them.
class OrganizerTuner {
public:
    struct tOutcome {
        double F = 0.0;          ///< the panel's frequency, MHz
        bool OutOfRange = false; ///< "OUT OF RANGE" and red digits
        std::uint8_t Status = 0; ///< 0 none, 1 tuned, 2 stereo, 3 mono
    };

    /// The six readout characters (leading zeros blanked, at most three, the
    /// separator removed) and whether the point shows.
    struct tReadout {
        QString Digits;
        bool Point = false;
    };

    OrganizerTuner(TRadioCard &card, bool japaneseFM, std::int32_t signalLevel)
        : SignalLevel(signalLevel), fCard(card), fJapaneseFM(japaneseFM) {}

    tBand Band = bFM;
    /// The threshold handed to the card's signal query (the main window's CheckIfTunedST).
    std::int32_t SignalLevel = 3;
    /// The fine step of Tune previous and Tune next on FM, MHz (the main window's TuneStep).
    double FMStep = 0.1;

    // What the panel shows.
    double Freq = 0.0;         ///< the panel's frequency, MHz
    bool OutOfRange = false;
    QString Status = QStringLiteral("?"); ///< "?", "T", "S", "M" or "!"
    bool StatusLit = false;    ///< white (T, S, M) rather than grey
    bool TunePrevEnabled = true;
    bool TuneNextEnabled = true;
    bool ScanPrevEnabled = true;
    bool ScanNextEnabled = true;
    QString SliderHint;
    /// Bounds and increment of the frequency slider, kHz.
    int SliderMin = 76000;
    int SliderMax = 108000;
    int SliderIncrement = 1000;
    /// Bounds of the step slider, in card FM steps.
    int StepMin = 1;
    int StepMax = 20;

    /// A scan runs; the tree, the tune and step commands and the presets keep out.
    bool Busy() const { return fRun.Running(); }
    /// -1 down, 1 up while a scan runs, else 0.
    int ScanDirection() const { return fScanDirection; }
    /// Ends a running scan after its current step (Halt scanning, OK, Cancel, the close box).
    void RequestStop() { fRun.RequestStop(); }
    /// Called when a scan starts and after every step, so the panel is painted as the scan goes.
    void SetOnScanStep(std::function<void()> OnScanStep) { fOnScanStep = std::move(OnScanStep); }
    /// Runs in place of processEvents between two scan steps (a test that acts while a scan runs).
    void SetPump(std::function<void()> Pump) { fRun.SetPump(std::move(Pump)); }

    /// f > 0 tunes that frequency; f <= 0 (the band buttons) goes to the card's
    /// frequency on band. A station record, when given, takes the result.
    tOutcome TuneStation(tBand band, bool quiet, double f, tStation *station);
    bool CardHasPanelBand() const;
    /// The band scale: the band, the slider's bounds and increment.
    void SetBandScale(tBand band);

    /// The slider was released after a drag at value (kHz).
    void FrequencyEndSliding(int value);
    /// The status letter from the card, or "!" when the card lacks the band.
    void ShowSignalStatus();
    void UpdateTuneButtons(double f);
    /// One fine step down (-1) or up (1) from the slider's value (kHz).
    void FineTune(int direction, int sliderValue, tStation *station);

    /// The step controls at creation: the main window's step slider bounds.
    void SetUpStep(int min, int max);
    /// The step label, Round(FMStep x 1000) in kHz.
    int StepKHz() const;
    /// The step slider's value, the fine step in card FM steps.
    int StepSliderValue() const;
    /// One card step smaller (-1) or larger (1); false when at a bound or busy.
    bool SpinStep(int direction);
    void StepSliderChange(int value);

    /// Scans down (-1) or up (1) from the card's frequency by the card's FM
    /// step until a station answers, the band ends, a stop is asked for or a
    /// step leaves the card where it was. The station, when given, is left on
    /// the frequency where the scan stopped. A scan asked for while one runs
    /// (from the queue) does nothing.
    void Scan(int direction, tStation *station);

    static tReadout ShowFrequency(double f, tBand band);

private:
    tOutcome TuneFM(double f);
    tOutcome TuneAM(double f);
    void ShowStatus(std::uint8_t status);
    void UpdateSliderHint();

    TRadioCard &fCard;
    bool fJapaneseFM = false;
    ScanRun fRun;
    int fScanDirection = 0;
    std::function<void()> fOnScanStep;
};
