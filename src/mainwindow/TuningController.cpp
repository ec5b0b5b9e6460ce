/*
 * Drives the main window's tuning through a TRadioCard and reports every visible result to a
 * TuningView, reading and writing the window's shared fields through TuningFields. Tune is the one
 * path for frequency and band changes: it snaps the frequency to the card's grid, tunes the card,
 * and then reads the card back to refresh the slider, signal label, edge items, readout, matched
 * preset and memory items. SelectPreset goes around Tune through ApplyPreset, so the preset chosen
 * stays current instead of whichever preset MatchPreset finds first. The step handlers keep
 * fStepValue, a count of card FM steps, in line with the TuneStep field, and they use the maximum
 * that SetupSliders computes from the card.
 */
#include "mainwindow/TuningController.h"

#include "data/ColorTable.h"
#include "data/NumberText.h"
#include "mainwindow/BandScale.h"
#include "mainwindow/Readout.h"
#include "mainwindow/StationText.h"
#include "mainwindow/TuningView.h"
#include "radio/RadioUnits.h"
#include "radio/TRadioCard.h"

#include <algorithm>

namespace {

// Placed before the station name or frequency text in the window caption, both by ShowStation and
// by MatchPreset.
const QString CaptionPrefix = QStringLiteral("Korvalo - ");

} // namespace

// TuningFields holds only references, so this by-value copy still reads and writes the window's
// own fields.
TuningController::TuningController(TRadioCard &Card, TuningFields Fields, TuningView &View)
    : fCard(Card), fFields(Fields), fView(View)
{
}

// ---- Central tuning ---------------------------------------------------------

std::uint8_t TuningController::Tune(tBand Band, bool Quiet, double Frequency)
{
    // When the card lacks the band, the call returns 0 before anything changes, the same result a
    // quiet tune gives.
    if (!CardHasBand(Band))
        return 0;
    // The band scale and slider range are rebuilt only when the band changes, and this happens
    // before the tune so the slider already has the new band's range when ShowSliderFrequency sets
    // its value.
    if (fCard.Band() != Band)
        SetBandDisplay(Band);
    if (Frequency > 0.0)
        fCard.Tune(fFields.StereoWanted, Band, SnapToBand(Band, Frequency));
    else
        fCard.SetBand(Band); // the band's last frequency, or a retune where the card is
    fView.setBandButtonDown(Band);

    // From here on what the card reports counts, not what was asked for.
    ShowSliderFrequency();
    // The signal query is skipped while Quiet, so a thumb drag does not query the card on every
    // move; EndSliding reads the state once the drag ends.
    std::uint8_t state = 0;
    if (!Quiet) {
        state = fCard.SignalState(fFields.CheckIfTunedST);
        ShowSignalState(state);
    }
    UpdateEdgeItems();
    UpdateReadout();
    // MatchPreset runs after the card is read back, so the caption and preset buttons describe the
    // frequency actually tuned. FrequencyStored then disables the memory items when a preset
    // already holds that frequency.
    MatchPreset();
    fView.setMemoryItemsEnabled(!FrequencyStored());
    return state;
}

void TuningController::ShowSignalState(std::uint8_t State)
{
    // Indexed by signal state 0..3. State 0 uses a dimmed form of the chosen text colour, and the
    // other states use the colour itself.
    static const QString captions[] = {QStringLiteral("?????"), QStringLiteral("Tuned"),
                                       QStringLiteral("Stereo"), QStringLiteral("Mono")};
    // States above 3 have no caption, so the label keeps its earlier text and colour.
    if (State > 3)
        return;
    const int light = DisplayColorIndex(fFields.ColorText);
    fView.setSignalLabel(captions[State], State == 0 ? DimColorIndex(light) : light);
}

void TuningController::SetBandDisplay(tBand Band)
{
    fView.setBandButtonDown(Band);
    fView.setBandDisplay(BandDisplayFor(Band, fCard.JapaneseFM(), fFields.DesignWidth));
    const bool am = Band == bAM;
    // Uses the limits of the band being shown rather than the card's current band, because Tune
    // calls this before the card is switched.
    fView.setFrequencySliderRange(FrequencySliderRange(Band, am ? fCard.AMMin() : fCard.FMMin(),
                                                       am ? fCard.AMMax() : fCard.FMMax(),
                                                       fCard.AMStep()));
}

void TuningController::SetupSliders()
{
    fView.setFrequencySliderRange(
        FrequencySliderRange(fCard.Band(), fCard.BandMin(), fCard.BandMax(), fCard.BandStep()));
    // When the card reports no FM step, both step values keep their earlier values, which start at
    // 1 and 1. Example: FMStep 0.05 gives maximum round(1/0.05) = 20, and a TuneStep of 0.1 gives
    // value 2, clamped into 1..20.
    if (fCard.FMStep() > 0.0) {
        fStepMaximum = std::max(1, RoundHalfToEven(1.0 / fCard.FMStep()));
        fStepValue = std::clamp(RoundHalfToEven(fFields.TuneStep / fCard.FMStep()), 1, fStepMaximum);
    }
    fView.setStepSlider(fStepMaximum, fStepValue);
    ShowStepCaption();
}

void TuningController::UpdateReadout()
{
    fView.setReadout(ReadoutFor(fCard.Frequency(), fCard.BandMin(), fCard.BandMax()));
}

void TuningController::UpdateEdgeItems()
{
    const double f = fCard.Frequency();
    EdgeItems items;
    // The comparisons are strict, so at the lower band limit the left items are disabled and at
    // the upper limit the right ones are. The volume items follow the same rule at 0 and
    // VolumeMax.
    items.Left = fCard.BandMin() < f;
    items.Right = fCard.BandMax() > f;
    items.VolumeUp = fCard.Volume() < fCard.VolumeMax();
    items.VolumeDown = fCard.Volume() > 0;
    fView.setEdgeItems(items);
}

void TuningController::UpdateBandButtons()
{
    fView.setBandButtonsEnabled(fCard.HasAM(), fCard.HasFM());
    fView.setBandButtonDown(fCard.Band());
}

void TuningController::UpdateStepItems()
{
    // Step + stays enabled below the maximum and Step - above 1, matching ChangeStep's own bounds.
    fView.setStepItems(fStepValue < fStepMaximum, fStepValue > 1);
}

void TuningController::EnablePresetMenus()
{
    for (int n = 1; n <= MaxPreset; ++n) {
        const tFavorite &p = fFields.Presets[static_cast<std::size_t>(n)];
        // An unused preset's items keep whatever enabled state they already had.
        if (!p.Used)
            continue;
        // The card's own limits, as SelectPreset tests them, bounds included.
        const bool tunable = p.Band == bAM
                                 ? fCard.HasAM()
                                 : fCard.HasFM() && p.Freq >= fCard.FMMin() && p.Freq <= fCard.FMMax();
        fView.setPresetMenuItemEnabled(n, tunable);
    }
}

// ---- Handlers ---------------------------------------------------------------

void TuningController::sFrequencyChange(int Value, bool Dragging)
{
    // The slider runs in thousandths of the card's frequency unit, so 98500 tunes 98.5. Dragging
    // is passed as Quiet.
    Tune(fCard.Band(), Dragging, Value / 1000.0);
}

void TuningController::EndSliding()
{
    ShowSignalState(fCard.SignalState(fFields.CheckIfTunedST));
}

void TuningController::btFMClick()
{
    // The band buttons do nothing while a seek runs. A frequency of -1 makes Tune use the band's
    // last frequency.
    if (!fFields.Scanning)
        Tune(bFM, false, -1.0);
}

void TuningController::btAMClick()
{
    if (!fFields.Scanning)
        Tune(bAM, false, -1.0);
}

// ---- Fine tuning and step ---------------------------------------------------

void TuningController::Actions_TunePrev() { FineTune(-1); }

void TuningController::Actions_TuneNext() { FineTune(+1); }

void TuningController::FineTune(int Direction)
{
    if (fFields.Scanning)
        return;
    const tBand band = fCard.Band();
    // FM steps by the user's TuneStep and AM by the card's fixed AM step. The sum goes through
    // Tune, which snaps it to the band's step and limits.
    const double step = band == bFM ? fFields.TuneStep : fCard.AMStep();
    Tune(band, false, fCard.Frequency() + Direction * step);
}

// StepDec widens the step by one card FM step and StepInc narrows it by one.
void TuningController::Actions_StepDec() { ChangeStep(+1); }

void TuningController::Actions_StepInc() { ChangeStep(-1); }

void TuningController::ChangeStep(int Direction)
{
    if (fFields.Scanning || fCard.FMStep() <= 0.0)
        return;
    // The change is refused at the bounds, so the step never leaves 1..fStepMaximum card steps.
    if (Direction > 0 ? fStepValue >= fStepMaximum : fStepValue <= 1)
        return;
    // TuneStep moves by one whole FM step and the slider value is then derived again by rounding.
    // Example: 0.1 + 0.05 = 0.15, and 0.15 / 0.05 rounds to 3 even if the division drifts
    // slightly.
    fFields.TuneStep += Direction * fCard.FMStep();
    fStepValue = std::clamp(RoundHalfToEven(fFields.TuneStep / fCard.FMStep()), 1, fStepMaximum);
    fView.setStepSlider(fStepMaximum, fStepValue);
    ShowStepCaption();
    UpdateStepItems();
}

void TuningController::sStepChange(int Value)
{
    // During a seek the slider moves but the step stays as it was.
    fStepValue = std::clamp(Value, 1, fStepMaximum);
    // The slider's value is stored before this check, so after a seek it still agrees with the
    // slider even though TuneStep did not follow it.
    if (fFields.Scanning)
        return;
    // Example: value 3 with FMStep 0.05 gives TuneStep 0.15 and the caption 150.
    fFields.TuneStep = fStepValue * fCard.FMStep();
    ShowStepCaption();
    UpdateStepItems();
}

void TuningController::ShowStepCaption()
{
    // Rounded half to even after scaling by 1000, so a TuneStep of 0.15 shows as 150.
    fView.setStepCaption(QString::number(RoundHalfToEven(fFields.TuneStep * 1000.0)));
}

// ---- Preset selection and station display -----------------------------------

void TuningController::SelectPreset(int N, bool TuneCard)
{
    // Numbers outside 1..MaxPreset are ignored without changing anything.
    if (N < 1 || N > MaxPreset)
        return;
    const tFavorite &p = fFields.Presets[static_cast<std::size_t>(N)];

    // A preset the card cannot tune is not selected: the band's lower limit is shown.
    if (p.Band == bFM) {
        // When the card cannot tune the preset, the lower limit is tuned through Tune and
        // CurrentPreset is not set here. Tune's MatchPreset then makes current any preset that
        // holds that limit.
        if (!fCard.HasFM()) {
            Tune(bAM, false, fCard.AMMin());
            return;
        }
        if (p.Freq < fCard.FMMin() || p.Freq > fCard.FMMax()) {
            Tune(bFM, false, fCard.FMMin());
            return;
        }
    } else {
        if (!fCard.HasAM()) {
            Tune(bFM, false, fCard.FMMin());
            return;
        }
        if (p.Freq < fCard.AMMin() || p.Freq > fCard.AMMax()) {
            Tune(bAM, false, fCard.AMMin());
            return;
        }
    }

    // The old button is unlit only when its row is the one on the buttons.
    if (fFields.CurrentPreset != 0 && PresetRow(fFields.CurrentPreset) == fFields.VisibleRow)
        fView.unlightPresetButton(fFields.CurrentPreset);
    SetCurrentPreset(N);
    if (PresetRow(N) != fFields.VisibleRow) {
        fFields.VisibleRow = static_cast<std::uint8_t>(PresetRow(N));
        fView.showPresetRow(fFields.VisibleRow);
    }
    // ApplyPreset comes before ShowStation, so StationText reads the card's new frequency.
    ApplyPreset(N, TuneCard);
    ShowStation(N);
}

void TuningController::ApplyPreset(int N, bool TuneCard)
{
    // The card is tuned directly: no match runs, so a lower preset on the
    // same frequency does not take over from the one chosen.
    const tFavorite &p = fFields.Presets[static_cast<std::size_t>(N)];
    if (p.Band != fCard.Band())
        SetBandDisplay(p.Band);
    const double f = SnapToBand(p.Band, p.Freq);
    // Without TuneCard the card is not retuned. The display shows the card's present frequency and
    // the signal label is left unchanged.
    if (TuneCard)
        fCard.Tune(fFields.StereoWanted, p.Band, f);
    fView.setBandButtonDown(p.Band);
    ShowSliderFrequency();
    if (TuneCard)
        ShowSignalState(fCard.SignalState(fFields.CheckIfTunedST));
    UpdateEdgeItems();
    UpdateReadout();
    fView.setMemoryItemsEnabled(!FrequencyStored());
}

void TuningController::ShowStation(int N)
{
    const tFavorite &p = fFields.Presets[static_cast<std::size_t>(N)];
    // Shows the number as plain digits and checks only this preset's items in both Presets menus.
    fView.setStationLabels(p.Name, QString::number(N));
    fView.setPresetMenuChecks(N);
    const QString station = StationText(p.Name, fCard.Frequency(), fCard.Band());
    fView.lightPresetButton(N, station);
    fView.setCaption(CaptionPrefix + station);
    fView.setTrayHint(station);
}

void TuningController::MatchPreset()
{
    // All menu checks and the lit button are cleared first, so both the match branch and the
    // no-match branch start from a blank state.
    fView.setPresetMenuChecks(0);
    if (fFields.CurrentPreset != 0 && PresetRow(fFields.CurrentPreset) == fFields.VisibleRow)
        fView.unlightPresetButton(fFields.CurrentPreset);

    const int n = FindPreset(fFields.Presets, fCard.Frequency(), fCard.Band());
    // No used preset matches, so the caption and tray show the formatted frequency and no preset
    // is current.
    if (n == 0) {
        const QString frequency = PeopleFrequencyText(fCard.Frequency(), fCard.Band());
        fView.setCaption(CaptionPrefix + frequency);
        fView.setTrayHint(frequency);
        SetCurrentPreset(0);
        fView.setStationLabels(QString(), QStringLiteral("??"));
        return;
    }
    SetCurrentPreset(n);
    // The matched preset's row is always shown, even when it is already the visible row.
    fFields.VisibleRow = static_cast<std::uint8_t>(PresetRow(n));
    const tFavorite &p = fFields.Presets[static_cast<std::size_t>(n)];
    fView.setStationLabels(p.Name, QString::number(n));
    fView.showPresetRow(fFields.VisibleRow);
    const QString station = StationText(p.Name, fCard.Frequency(), fCard.Band());
    fView.lightPresetButton(n, station);
    fView.setTrayHint(station);
    fView.setCaption(CaptionPrefix + station);
    fView.setPresetMenuChecks(n);
}

bool TuningController::FrequencyStored() const
{
    // The same text rule as the match, so that a matched station never
    // offers to be stored again.
    return FindPreset(fFields.Presets, fCard.Frequency(), fCard.Band()) != 0;
}

void TuningController::SetCurrentPreset(int N)
{
    // N is within 0..MaxPreset on every path shown here, so it fits the byte-sized field.
    fFields.CurrentPreset = static_cast<std::uint8_t>(N);
    fView.setClearItemsEnabled(N != 0);
}

// ---- Helpers ----------------------------------------------------------------

bool TuningController::CardHasBand(tBand Band) const
{
    return Band == bAM ? fCard.HasAM() : fCard.HasFM();
}

double TuningController::SnapToBand(tBand Band, double Frequency) const
{
    // Each band snaps with its own step and its own limits from the card.
    if (Band == bAM)
        return RoundFrequency(Frequency, fCard.AMStep(), fCard.AMMin(), fCard.AMMax());
    return RoundFrequency(Frequency, fCard.FMStep(), fCard.FMMin(), fCard.FMMax());
}

void TuningController::ShowSliderFrequency()
{
    // Uses the inverse of sFrequencyChange's scaling: 98.5 becomes slider value 98500, rounded
    // half to even.
    fView.setFrequencySlider(RoundHalfToEven(fCard.Frequency() * 1000.0),
                             PeopleFrequencyText(fCard.Frequency(), fCard.Band()));
}
