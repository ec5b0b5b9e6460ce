#pragma once

#include "data/PresetButtonBank.h"
#include "data/ScanRun.h"
#include "data/tFavorite.h"
#include "radio/RadioTypes.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TRadioCard;

/// One step of a band scan: where the card was tuned and what it heard.
struct tScanSample {
    double Freq = 0.0;        ///< MHz
    bool Stereo = false;      ///< the card reported stereo
    std::uint8_t Level = 255; ///< 3 when a station was received, 255 when not
};

/// Level of a sample that received nothing.
inline constexpr std::uint8_t NoStationLevel = 255;
/// Level of a sample that received a station.
inline constexpr std::uint8_t StationLevel = 3;

/// One station of the found list: its "000.000" caption (moved by fine
/// tuning), the letter T, S or M and the description from the presets.
struct tFoundRow {
    QString Caption;
    QString Letter;
    QString Description;
};

/// The band scanner's state apart from its window: the working copy of the
/// presets bank, the scan and its samples, the found rows, the fine step and
/// the found row a preset button would store. The window shows what this
/// holds and forwards commands; every command returns what it did so that the
/// window redraws only that.
class ScannerModel
{
public:
    /// Scans Band from BandMin to BandMax with the card step CardStep.
    ScannerModel(const tFavorites &Favorites, std::uint8_t Current, tBand Band, double BandMin,
                 double BandMax, double CardStep, double FineStep);

    const tFavorites &Favorites() const { return fPresets->Presets(); }
    std::uint8_t Current() const { return fPresets->Current(); }
    /// The working copy as the preset buttons change it.
    PresetButtonBank &Presets() { return *fPresets; }
    tBand Band() const { return fBand; }
    double BandMin() const { return fBandMin; }
    double BandMax() const { return fBandMax; }
    double CardStep() const { return fCardStep; }
    const std::vector<tScanSample> &Samples() const { return fSamples; }
    const std::vector<tFoundRow> &Rows() const { return fRows; }

    // --- the scan ---
    bool Scanning() const { return fRun.Running(); }
    bool StopRequested() const { return fRun.StopRequested(); }
    /// Number of steps of a whole scan: the band's ends and every card step
    /// between them (421 for 87..108 at 0.05).
    int StepCount() const;
    /// Empties samples and rows and starts a scan at BandMin; false, touching
    /// nothing, while a scan runs.
    bool BeginScan();
    /// One step: tunes the card, asks it for a signal, appends the sample and,
    /// for a station, the row. False, touching nothing, once the band is done.
    bool ScanStep(TRadioCard &Card);
    void RequestStop() { fRun.RequestStop(); }
    /// Lets the queue run after a step (see ScanRun).
    ScanRun::Queue LetQueueRun() { return fRun.LetQueueRun(); }
    void EndScan();
    /// Removes every sample and row.
    void ClearSamples();

    /// The name of the first used preset on the scanned band whose frequency
    /// has the text Caption; empty when there is none.
    QString Describe(const QString &Caption) const;

    // --- fine tuning of a found row ---
    double FineStep() const { return fFineStep; }
    /// The frequency a Tune previous (Up false) or Tune next (Up true) of row
    /// R moves to; none while scanning, for no row, or when the move would
    /// leave the band or reach a neighbour.
    std::optional<double> FineTuneTarget(int R, bool Up) const;
    /// Sets row R's caption to the text of F.
    void SetRowFrequency(int R, double F);
    struct TuneButtons {
        bool Prev = false;
        bool Next = false;
    };
    TuneButtons TuneButtonsFor(int R) const;
    /// Fine step from the step slider's value in card steps.
    void SetFineStepInCardSteps(int Value) { fFineStep = fCardStep * Value; }
    /// The step arrows: one card step down or up.
    void AddCardSteps(int Count) { fFineStep += fCardStep * Count; }
    /// Whole kHz of the fine step and card steps in it, as the controls show them.
    int FineStepKHz() const;
    int FineStepInCardSteps() const;

    // --- presets of the working copy ---
    /// Row R as a preset button stores it: the caption's frequency on the
    /// scanned band, named by its description, or "????" when that is blank.
    /// None for no row.
    std::optional<tPresetStation> Offered(int R) const;

    static double CaptionFrequency(const QString &Caption);

private:
    bool InRow(int R) const { return R >= 0 && R < static_cast<int>(fRows.size()); }
    QString Text(double F) const;

    std::unique_ptr<PresetButtonBank> fPresets;
    tBand fBand;
    double fBandMin, fBandMax, fCardStep, fFineStep;
    std::vector<tScanSample> fSamples;
    std::vector<tFoundRow> fRows;
    ScanRun fRun;
    int fNextStep = 0;
};
