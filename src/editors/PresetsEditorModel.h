#pragma once

#include "data/LoadResult.h"
#include "data/SaveResult.h"
#include "data/tFavorite.h"
#include "dialogs/tCardBands.h"

#include <QString>

/// What the presets editor needs to know about the radio card: which bands it has, its own
/// FM grid and its limits. Taken from the card once, so the editing rules run without one.
using PresetsCardLimits = tCardBands;

/// The presets editor's working table and its rules, apart from the window: the copy of the
/// bank, the current preset, the selected entry k and the tuner panel's state for it, the
/// enabling of every command, the duplicate check and the preset list file commands. The
/// window runs one of the commands below and then redraws from the getters.
class PresetsEditorModel
{
public:
    /// Bank is the main window's bank; it is tidied (see Normalise) and kept for Undo,
    /// Reload and the close check. FMStep is the main window's tuning step, StepMin and
    /// StepMax the range of its step slider, counted in card steps.
    PresetsEditorModel(const tFavorites &Bank, int Current, const QString &FileName,
                       const PresetsCardLimits &Card, double FMStep, int StepMin, int StepMax);

    /// Used presets' names trimmed, empty entries cleared (entry 0 untouched).
    static void Normalise(tFavorites &Bank);
    /// True when entry A and entry B differ for the close check: used on one side only, or
    /// both used with other trimmed names (case ignored), bands or "000.000" texts.
    static bool EntriesDiffer(const tFavorite &A, const tFavorite &B);

    // The table.
    const tFavorites &Favorites() const { return fFavorites; }
    const tFavorites &Original() const { return fOriginal; }
    const tFavorite &Entry(int N) const { return fFavorites[static_cast<std::size_t>(N)]; }
    int Current() const { return fCurrent; }
    int Selected() const { return fSelected; }
    int StoredCount() const;
    bool Duplicated() const;
    QString StoredText() const;

    // The file the table belongs to.
    const QString &FileName() const { return fFileName; }
    bool Untitled() const { return fUntitled; }
    const QString &Caption() const { return fCaption; }

    // The tuner panel for entry k.
    tBand Band() const { return fBand; }
    double ShownFrequency() const { return Entry(fSelected).Freq; }
    bool OutOfRange() const;
    bool CanTunePrev() const;
    bool CanTuneNext() const;
    /// The six characters of Dig1..Dig6 ("87.5" gives " 87500").
    QString Digits() const;
    bool PointVisible() const;
    int SliderValue() const;
    int SliderMin() const { return fBand == bAM ? 531 : 76000; }
    int SliderMax() const { return fBand == bAM ? 1620 : 108000; }
    int SliderIncrement() const { return fBand == bAM ? 9 : 1000; }
    QString SliderHint() const;

    // The FM fine step.
    double FMStep() const { return fFMStep; }
    int StepKHz() const;
    int StepSliderValue() const;
    int StepMin() const { return fStepMin; }
    int StepMax() const { return fStepMax; }

    // Enabling.
    bool CanOk() const { return !Duplicated(); }
    bool CanSave() const { return !Duplicated() && StoredCount() > 0; }
    bool CanInsert() const;
    bool CanDelete() const { return StoredCount() > 0; }
    bool CanClear() const { return Entry(fSelected).Used; }
    bool CanMoveUp() const { return fSelected > 1; }
    bool CanMoveDown() const { return fSelected < MaxPreset; }
    bool CanListen() const;
    /// True when entry k lies within the card's limits of its own band.
    bool ListenInRange() const;

    // Commands on the table (each leaves entry k shown).
    void Select(int K);
    void ClearAll();
    void Undo();
    void Reload();
    void Insert();
    void Delete();
    void Clear();
    void MoveUp();
    void MoveDown();

    // Commands of the tuner panel.
    void MoveSlider(int KHz);
    void ChooseBand(tBand B);
    void TunePrev();
    void TuneNext();
    void SetName(const QString &Name);
    void SetStepSlider(int Value);
    void StepUp();
    void StepDown();

    // Files.
    /// True when Open must ask before the table is replaced.
    bool OpenNeedsQuestion() const { return StoredCount() > 0; }
    /// Reads a preset list into the table; on lrOk entry 1 is selected and shown.
    tLoadResult Load(const QString &Path);
    /// Writes the used entries to Path, which becomes FileName whatever the outcome.
    SaveResult Save(const QString &Path);
    static QString LoadErrorText(tLoadResult Result);

    /// The bank handed back on OK: the table tidied as the close check sees it.
    tFavorites Result() const;
    /// True when the close check must ask before leaving without saving.
    bool Changed() const;

private:
    tFavorite &EntryRef(int N) { return fFavorites[static_cast<std::size_t>(N)]; }
    void ShowEntry();
    void SetEntryFrequency(tBand B, double F);
    double BandMinimum(tBand B) const;
    double BandMaximum(tBand B) const;

    tFavorites fFavorites;
    tFavorites fOriginal;
    int fCurrent = 0;
    int fCurrentAtOpen = 0;
    int fSelected = 1;
    QString fFileName;
    bool fUntitled = true;
    QString fCaption;
    PresetsCardLimits fCard;
    tBand fBand = bFM;
    double fFMStep = 0.05;
    int fStepMin = 1;
    int fStepMax = 1;
};
