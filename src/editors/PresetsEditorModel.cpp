/*
 * Keeps the presets editor's working copy of the bank and the rules for changing it. Each command
 * edits fFavorites, moves fCurrent so it keeps marking the same station, and ends in ShowEntry,
 * which sets the panel's band from the selected entry fSelected. The constructor tidies the
 * incoming bank and keeps it as fOriginal and fCurrentAtOpen; Undo, Reload and Changed work
 * against these. Every frequency goes through SetEntryFrequency, which snaps it to the AM channel
 * grid or the card's FM grid, and the panel getters read the selected entry's frequency. Load and
 * Save exchange the table with a preset file and update the caption.
 */
#include "editors/PresetsEditorModel.h"

#include "data/NumberText.h"
#include "data/PresetFile.h"
#include "radio/RadioUnits.h"


#include <algorithm>
#include <cmath>

namespace {

// The panel's scale is always 76..108 MHz on FM, whatever the card's own limits.
constexpr double ScaleFMMin = 76.0;
constexpr double ScaleFMMax = 108.0;
// A name typed into an empty entry makes it a used FM entry here.
constexpr double NamedEntryFrequency = 87.0;
// Frequencies closer than this count as equal at the band edges (the grid is built by sums).
constexpr double EdgeTolerance = 0.0005;

// The window caption names the file, or "Internal" when the table has no file name.
QString CaptionFor(const QString &FileName)
{
    return QStringLiteral("Edit presets - ") + (FileName.isEmpty() ? QStringLiteral("Internal") : FileName);
}

} // namespace

// A Current outside 0..MaxPreset becomes 0, meaning no current preset. fStepMax is raised to
// StepMin when given lower, so the clamps on the step slider never get an empty range.
PresetsEditorModel::PresetsEditorModel(const tFavorites &Bank, int Current, const QString &FileName,
                                       const PresetsCardLimits &Card, double FMStep, int StepMin,
                                       int StepMax)
    : fFavorites(Bank), fCurrent(Current < 0 || Current > MaxPreset ? 0 : Current),
      fFileName(FileName), fUntitled(FileName.isEmpty()), fCaption(CaptionFor(FileName)), fCard(Card),
      fFMStep(FMStep), fStepMin(StepMin), fStepMax(std::max(StepMin, StepMax))
{
    // The bank is tidied before the copy is taken, so the table and fOriginal start equal and
    // Changed stays false until an edit.
    Normalise(fFavorites);
    fOriginal = fFavorites;
    fCurrentAtOpen = fCurrent;
    // Shows entry 1, the default selection. When entry 1 is empty it gets the FM scale's lowest
    // value written into it but stays unused.
    ShowEntry();
}

// Entry 0 is skipped. An unused entry is cleared whole, so stale fields, such as the frequency
// ShowEntry writes into an empty entry, are not handed back.
void PresetsEditorModel::Normalise(tFavorites &Bank)
{
    for (int n = 1; n <= MaxPreset; ++n) {
        tFavorite &e = Bank[static_cast<std::size_t>(n)];
        if (e.Used)
            e.Name = e.Name.trimmed();
        else
            e.Clear();
    }
}

bool PresetsEditorModel::EntriesDiffer(const tFavorite &A, const tFavorite &B)
{
    if (A.Used != B.Used)
        return true;
    // Both unused: whatever their other fields hold, they count as equal.
    if (!A.Used)
        return false;
    return A.Name.trimmed().compare(B.Name.trimmed(), Qt::CaseInsensitive) != 0 || A.Band != B.Band
        || !SameFrequency(A.Freq, B.Freq);
}

int PresetsEditorModel::StoredCount() const
{
    int count = 0;
    for (int n = 1; n <= MaxPreset; ++n)
        count += Entry(n).Used ? 1 : 0;
    return count;
}

// Pairs each used entry with every later used one. The band is not compared, so an AM and an FM
// entry holding the same number also count as duplicates.
bool PresetsEditorModel::Duplicated() const
{
    for (int a = 1; a <= MaxPreset; ++a) {
        if (!Entry(a).Used)
            continue;
        for (int b = a + 1; b <= MaxPreset; ++b)
            if (Entry(b).Used && SameFrequency(Entry(a).Freq, Entry(b).Freq))
                return true;
    }
    return false;
}

QString PresetsEditorModel::StoredText() const
{
    return QStringLiteral("Stored entries: ") + QString::number(StoredCount());
}

double PresetsEditorModel::BandMinimum(tBand B) const { return B == bAM ? AMLowLimit : ScaleFMMin; }

double PresetsEditorModel::BandMaximum(tBand B) const { return B == bAM ? AMHighLimit : ScaleFMMax; }

// Compares against the card's own limits, not the panel's scale. A band the card lacks is always
// out of range, and the tolerance keeps a grid value built by sums inside a limit it equals.
bool PresetsEditorModel::OutOfRange() const
{
    const double f = ShownFrequency();
    if (fBand == bAM)
        return !fCard.HasAM || f < fCard.AMMin - EdgeTolerance || f > fCard.AMMax + EdgeTolerance;
    return !fCard.HasFM || f < fCard.FMMin - EdgeTolerance || f > fCard.FMMax + EdgeTolerance;
}

// Previous and Next stay available until the shown frequency reaches the end of the scale, within
// the tolerance.
bool PresetsEditorModel::CanTunePrev() const { return ShownFrequency() > BandMinimum(fBand) + EdgeTolerance; }

bool PresetsEditorModel::CanTuneNext() const { return ShownFrequency() < BandMaximum(fBand) - EdgeTolerance; }

// Blanks up to three leading zeros, stopping at the first other character, then removes the point
// at index 3 to leave six cells. If FrequencyText gives "087.500", it becomes " 87.500" and then "
// 87500".
QString PresetsEditorModel::Digits() const
{
    QString text = FrequencyText(ShownFrequency(), BandMinimum(fBand), BandMaximum(fBand), QLatin1Char('.'));
    for (int i = 0; i < 3 && i < text.size() && text[i] == QLatin1Char('0'); ++i)
        text[i] = QLatin1Char(' ');
    text.remove(3, 1);
    return text;
}

// The point shows only when the third cell holds a digit. " 87500" has '7' there and shows it; a
// text whose first three cells were all zeros, such as "   531", hides it.
bool PresetsEditorModel::PointVisible() const { return Digits().size() > 2 && Digits()[2] != QLatin1Char(' '); }

// Works in kHz with half-to-even rounding, the unit of SliderMin..SliderMax, so 87.5 MHz gives
// 87500.
int PresetsEditorModel::SliderValue() const { return RoundHalfToEven(ShownFrequency() * 1000.0); }

QString PresetsEditorModel::SliderHint() const
{
    const double f = ShownFrequency();
    if (fBand == bAM)
        return QString::number(RoundHalfToEven(f * 1000.0)) + QStringLiteral(" kHz");
    return MHzText(f) + QStringLiteral(" MHz");
}

int PresetsEditorModel::StepKHz() const { return RoundHalfToEven(fFMStep * 1000.0); }

int PresetsEditorModel::StepSliderValue() const
{
    if (fCard.FMStep <= 0.0)
        return fStepMin;
    return std::clamp(RoundHalfToEven(fFMStep / fCard.FMStep), fStepMin, fStepMax);
}

// Insert pushes entries k onward down by one, so the last entry must be empty for nothing to be
// lost, k must lie below it, and the table must hold at least one stored entry.
bool PresetsEditorModel::CanInsert() const
{
    return !Entry(MaxPreset).Used && fSelected < MaxPreset && StoredCount() > 0;
}

bool PresetsEditorModel::CanListen() const
{
    const tFavorite &e = Entry(fSelected);
    return e.Used && (e.Band == bAM ? fCard.HasAM : fCard.HasFM);
}

// Reads the stored entry, not the panel, so the entry's own band decides which of the card's
// limits apply.
bool PresetsEditorModel::ListenInRange() const
{
    const tFavorite &e = Entry(fSelected);
    const double lo = e.Band == bAM ? fCard.AMMin : fCard.FMMin;
    const double hi = e.Band == bAM ? fCard.AMMax : fCard.FMMax;
    return e.Freq >= lo - EdgeTolerance && e.Freq <= hi + EdgeTolerance;
}

// A used entry is snapped to its grid again and sets fBand. An unused entry gets the FM minimum
// written into it and stays unused.
void PresetsEditorModel::ShowEntry()
{
    const tFavorite &e = Entry(fSelected);
    if (e.Used)
        SetEntryFrequency(e.Band, e.Freq);
    else
        SetEntryFrequency(bFM, -1.0);
}

// A positive F is a chosen frequency and turns an empty entry into a used one with no name. A
// negative F means the band's lowest scale value and leaves an empty entry empty. AM is rounded on
// the AM channel grid within the AM limits; FM is rounded on the card's step between 76 MHz and
// the card's own FM maximum.
void PresetsEditorModel::SetEntryFrequency(tBand B, double F)
{
    const bool given = F > 0.0;
    if (F < 0.0)
        F = BandMinimum(B);
    if (B == bAM)
        F = RoundFrequency(F, AMChannelStep, AMLowLimit, AMHighLimit);
    else
        F = RoundFrequency(F, fCard.FMStep, ScaleFMMin, fCard.FMMax);
    tFavorite &e = EntryRef(fSelected);
    if (given && !e.Used) {
        e.Used = true;
        e.Name.clear();
    }
    e.Freq = F;
    e.Band = B;
    fBand = B;
}

// An out-of-range K, such as 0 or -1, selects entry 1 or MaxPreset instead.
void PresetsEditorModel::Select(int K)
{
    fSelected = std::clamp(K, 1, MaxPreset);
    ShowEntry();
}

// With no stations left, no preset is current.
void PresetsEditorModel::ClearAll()
{
    for (int n = 1; n <= MaxPreset; ++n)
        EntryRef(n).Clear();
    fCurrent = 0;
    ShowEntry();
}

// Restores only the selected entry from the bank as opened; fCurrent is not restored.
void PresetsEditorModel::Undo()
{
    EntryRef(fSelected) = fOriginal[static_cast<std::size_t>(fSelected)];
    ShowEntry();
}

void PresetsEditorModel::Reload()
{
    fFavorites = fOriginal;
    fCurrent = fCurrentAtOpen;
    ShowEntry();
}

// Copies from the end backwards, so each entry is read before it is overwritten; CanInsert makes
// sure the entry pushed off the end is empty. The current mark moves with its station, and the
// selection follows the entry that was at k. Inserting at 3 with current 5 leaves an empty entry
// 3, current 6 and entry 4 selected.
void PresetsEditorModel::Insert()
{
    if (!CanInsert())
        return;
    const int k = fSelected;
    for (int n = MaxPreset; n > k; --n)
        EntryRef(n) = Entry(n - 1);
    EntryRef(k).Clear();
    if (fCurrent != 0 && fCurrent >= k)
        ++fCurrent;
    fSelected = k + 1;
    ShowEntry();
}

// Pulls entries k+1 onward up by one and empties the last. CanDelete does not require entry k to
// be used. If entry k was current, no preset stays current; a current mark above k drops by one,
// so deleting 3 with current 7 gives current 6.
void PresetsEditorModel::Delete()
{
    if (!CanDelete())
        return;
    const int k = fSelected;
    for (int n = k; n < MaxPreset; ++n)
        EntryRef(n) = Entry(n + 1);
    EntryRef(MaxPreset).Clear();
    if (fCurrent == k)
        fCurrent = 0;
    else if (fCurrent > k)
        --fCurrent;
    ShowEntry();
}

// Clearing the current preset leaves no preset current.
void PresetsEditorModel::Clear()
{
    if (!CanClear())
        return;
    EntryRef(fSelected).Clear();
    if (fCurrent == fSelected)
        fCurrent = 0;
    ShowEntry();
}

// The swap carries the current mark with its station, and the selection follows the moved entry to
// k-1.
void PresetsEditorModel::MoveUp()
{
    if (!CanMoveUp())
        return;
    const int k = fSelected;
    std::swap(EntryRef(k), EntryRef(k - 1));
    if (fCurrent == k)
        fCurrent = k - 1;
    else if (fCurrent == k - 1)
        fCurrent = k;
    fSelected = k - 1;
    ShowEntry();
}

// Mirrors MoveUp: the current mark and the selection follow the entry to k+1.
void PresetsEditorModel::MoveDown()
{
    if (!CanMoveDown())
        return;
    const int k = fSelected;
    std::swap(EntryRef(k), EntryRef(k + 1));
    if (fCurrent == k)
        fCurrent = k + 1;
    else if (fCurrent == k + 1)
        fCurrent = k;
    fSelected = k + 1;
    ShowEntry();
}

// The slider value is always positive, so moving the slider counts as a chosen frequency and turns
// an empty entry into a used one.
void PresetsEditorModel::MoveSlider(int KHz) { SetEntryFrequency(fBand, KHz / 1000.0); }

// Puts the entry on the new band's lowest value without marking an empty entry used.
void PresetsEditorModel::ChooseBand(tBand B) { SetEntryFrequency(B, -1.0); }

// Steps from the kHz-rounded slider value rather than the stored double; SetEntryFrequency then
// snaps the result to the band's grid.
void PresetsEditorModel::TunePrev()
{
    const double step = fBand == bAM ? AMChannelStep : fFMStep;
    SetEntryFrequency(fBand, SliderValue() / 1000.0 - step);
}

void PresetsEditorModel::TuneNext()
{
    const double step = fBand == bAM ? AMChannelStep : fFMStep;
    SetEntryFrequency(fBand, SliderValue() / 1000.0 + step);
}

// The name is cut to PresetNameLength. Typing into an empty entry makes it a used FM entry at 87
// MHz, which ShowEntry then snaps to the card's grid. Emptying a used entry's name keeps the entry
// used.
void PresetsEditorModel::SetName(const QString &Name)
{
    tFavorite &e = EntryRef(fSelected);
    e.Name = Name.left(PresetNameLength);
    if (!e.Used && !e.Name.isEmpty()) {
        e.Used = true;
        e.Band = bFM;
        e.Freq = NamedEntryFrequency;
    }
    ShowEntry();
}

// The value is clamped to the slider's range and multiplied by the card step; 3 over a 0.05 card
// step gives 0.15 MHz.
void PresetsEditorModel::SetStepSlider(int Value)
{
    fFMStep = std::clamp(Value, fStepMin, fStepMax) * fCard.FMStep;
}

// Adds one card step while the rounded count is below fStepMax; StepDown mirrors this at fStepMin.
void PresetsEditorModel::StepUp()
{
    if (StepSliderValue() < fStepMax)
        fFMStep += fCard.FMStep;
}

void PresetsEditorModel::StepDown()
{
    if (StepSliderValue() > fStepMin)
        fFMStep -= fCard.FMStep;
}

// On lrOk the path becomes the table's file, no preset is current and entry 1 is selected. On any
// other result the file name, caption and current preset keep their values.
tLoadResult PresetsEditorModel::Load(const QString &Path)
{
    const tLoadResult r = LoadPresetFile(Path, fFavorites);
    if (r != lrOk)
        return r;
    fCurrent = 0;
    fFileName = Path;
    fUntitled = false;
    fCaption = CaptionFor(fFileName);
    Select(1);
    return r;
}

// The path is stored before writing, so a failed save still changes FileName but leaves the
// caption and the untitled state as they were.
SaveResult PresetsEditorModel::Save(const QString &Path)
{
    fFileName = Path;
    SaveResult r = SavePresetFile(Path, fFavorites);
    if (r) {
        fUntitled = false;
        fCaption = CaptionFor(fFileName);
    }
    return r;
}

// lrReadError, and any value the switch does not list, gets the read-error text.
QString PresetsEditorModel::LoadErrorText(tLoadResult Result)
{
    switch (Result) {
    case lrOk:
        return {};
    case lrCorrupt:
        return QStringLiteral("The presets files is corrupt");
    case lrReadError:
        break;
    }
    return QStringLiteral("Read error or disk not ready");
}

tFavorites PresetsEditorModel::Result() const
{
    tFavorites bank = fFavorites;
    Normalise(bank);
    return bank;
}

// Compares entry by entry with the bank as opened. Moving the current mark alone does not count as
// a change.
bool PresetsEditorModel::Changed() const
{
    for (int n = 1; n <= MaxPreset; ++n)
        if (EntriesDiffer(Entry(n), fOriginal[static_cast<std::size_t>(n)]))
            return true;
    return false;
}
