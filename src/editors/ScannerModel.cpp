/*
 * Runs a band scan one grid point at a time on a TRadioCard and keeps what it finds. BeginScan
 * resets the run; each ScanStep tunes one point, records a sample, and adds a row where the card
 * reports a signal; EndScan stops the run. Rows hold their frequency as caption text, and Describe
 * names them from a working copy of the preset bank. After a scan, rows can be fine-tuned within
 * the band and between their neighbours, and Offered turns a row into the station that a drop on a
 * preset button stores.
 */
#include "editors/ScannerModel.h"

#include "data/NumberText.h"
#include "radio/RadioUnits.h"
#include "radio/TRadioCard.h"

#include <algorithm>
#include <cmath>

namespace {

/// The AM fine step: one 9 kHz channel.
constexpr double AMFineStep = 0.009;
/// Signal states of TRadioCard::SignalState.
constexpr std::uint8_t SignalTuned = 1;
constexpr std::uint8_t SignalStereo = 2;
constexpr std::uint8_t SignalMono = 3;
constexpr std::int32_t ScanThreshold = 3;

// Any state other than tuned or stereo, including mono, shows as "M".
QString SignalLetter(std::uint8_t State)
{
    switch (State) {
    case SignalTuned:
        return QStringLiteral("T");
    case SignalStereo:
        return QStringLiteral("S");
    default:
        return QStringLiteral("M");
    }
}

} // namespace

ScannerModel::ScannerModel(const tFavorites &Favorites, std::uint8_t Current, tBand Band,
                           double BandMin, double BandMax, double CardStep, double FineStep)
    : fPresets(PresetButtonBank::WorkingCopy(Favorites, Current)), fBand(Band), fBandMin(BandMin), fBandMax(BandMax),
      fCardStep(CardStep), fFineStep(FineStep)
{
}

QString ScannerModel::Text(double F) const { return FormatFrequency(F); }

// Reads a caption back with either decimal separator accepted; a caption that cannot be read gives
// 0.
double ScannerModel::CaptionFrequency(const QString &Caption)
{
    return ParseDecimalAnySeparator(Caption).value_or(0.0);
}

// A band of 87.5..108 with a 0.05 step gives floor(410 + 1e-6) + 1 = 411 points. A non-positive
// step or an inverted band gives a single point.
int ScannerModel::StepCount() const
{
    if (fCardStep <= 0.0 || fBandMax < fBandMin)
        return 1;
    // Counted in whole steps rather than added up, so that rounding never
    // drops the band's upper end nor runs past it.
    return static_cast<int>(std::floor((fBandMax - fBandMin) / fCardStep + 1e-6)) + 1;
}

void ScannerModel::ClearSamples()
{
    fSamples.clear();
    fRows.clear();
}

// When fRun.Begin refuses, it returns false and the earlier rows and samples stay.
bool ScannerModel::BeginScan()
{
    if (!fRun.Begin())
        return false;
    fNextStep = 0;
    ClearSamples();
    return true;
}

// Returns false once every point has been tried, which tells the caller to stop. Every point adds
// a sample; only a point with a tuned, stereo or mono state adds a row.
bool ScannerModel::ScanStep(TRadioCard &Card)
{
    if (fNextStep >= StepCount())
        return false;
    // Clamped so the last point never lies past the band's upper end.
    const double f = std::min(fBandMin + fNextStep * fCardStep, fBandMax);
    ++fNextStep;
    Card.Tune(true, fBand, f);
    const std::uint8_t state = Card.SignalState(ScanThreshold);
    tScanSample sample;
    sample.Freq = f;
    sample.Stereo = state == SignalStereo;
    if (state == SignalTuned || state == SignalStereo || state == SignalMono) {
        sample.Level = StationLevel;
        const QString caption = Text(f);
        fRows.push_back({caption, SignalLetter(state), Describe(caption)});
    }
    fSamples.push_back(sample);
    return true;
}

// RequestStop is called before End.
void ScannerModel::EndScan()
{
    fRun.RequestStop();
    fRun.End();
}

QString ScannerModel::Describe(const QString &Caption) const
{
    // Only used presets name a station: after Clear all every empty entry
    // sits on the band's lower end and would hide a used preset's name.
    const int n = FindPreset(fPresets->Presets(), CaptionFrequency(Caption), fBand);
    return n != 0 ? fPresets->Preset(n).Name : QString();
}

// Gives no target while scanning, for a row outside the list, or without a positive step. The
// target is clamped to the band, then refused when its text equals the current text, as at a band
// edge, or when its text would reach or pass the neighbouring row's caption in string order. For
// example, 98.100 stepped up by 0.05 gives 98.15 unless the next row reads 98.150 or less.
std::optional<double> ScannerModel::FineTuneTarget(int R, bool Up) const
{
    if (Scanning() || !InRow(R))
        return std::nullopt;
    const double step = fBand == bAM ? AMFineStep : fFineStep;
    if (step <= 0.0)
        return std::nullopt;
    const double x = CaptionFrequency(fRows[static_cast<std::size_t>(R)].Caption);
    // Kept inside the band, and never onto or past a neighbour.
    const double target = Up ? std::min(x + step, fBandMax) : std::max(x - step, fBandMin);
    const QString text = Text(target);
    if (text == Text(x))
        return std::nullopt;
    const int neighbour = Up ? R + 1 : R - 1;
    if (InRow(neighbour)) {
        const QString limit = fRows[static_cast<std::size_t>(neighbour)].Caption;
        if (Up ? !(text < limit) : !(text > limit))
            return std::nullopt;
    }
    return target;
}

void ScannerModel::SetRowFrequency(int R, double F)
{
    if (InRow(R))
        fRows[static_cast<std::size_t>(R)].Caption = Text(F);
}

ScannerModel::TuneButtons ScannerModel::TuneButtonsFor(int R) const
{
    // Each button is enabled exactly when its direction has a target.
    return {FineTuneTarget(R, false).has_value(), FineTuneTarget(R, true).has_value()};
}

int ScannerModel::FineStepKHz() const
{
    return RoundHalfToEven(fFineStep * 1000.0);
}

int ScannerModel::FineStepInCardSteps() const
{
    return fCardStep > 0.0 ? RoundHalfToEven(fFineStep / fCardStep) : 0;
}

std::optional<tPresetStation> ScannerModel::Offered(int R) const
{
    if (!InRow(R))
        return std::nullopt;
    const tFoundRow &row = fRows[static_cast<std::size_t>(R)];
    const QString name = row.Description.trimmed().isEmpty() ? QStringLiteral("????") : row.Description;
    return tPresetStation{name, CaptionFrequency(row.Caption), fBand};
}
