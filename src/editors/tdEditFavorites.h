#pragma once

#include "data/tFavorite.h"
#include "dialogs/tHelpHook.h"
#include "editors/PresetsEditorModel.h"
#include "editors/PresetsEditorPrompts.h"

#include <QDialog>
#include <QTimer>

#include <cstdint>
#include <memory>

class QAction;
class TRadioCard;
class TDisplay;

namespace Ui {
class tdEditFavorites;
}

/// What the presets editor takes from the main window besides the bank and the card.
struct tdEditFavoritesSetup {
    double TuneStep = 0.05;        ///< the main window's tuning step, MHz
    std::int32_t CheckIfTunedST = 3; ///< threshold of the signal query after a Listen tune
    int StepMin = 1;               ///< range of the main window's step slider, in card steps
    int StepMax = 20;
    tHelpHook ShowHelp;
};

/// The presets editor: all 100 presets in one list with a tuner panel for the selected entry,
/// insert, delete, move, clear, undo and reload, a short Listen preview on the card and the
/// preset list files. It works on a copy; OK hands back Presets, CurrentPreset and
/// PresetsFile (the caller takes them only when exec() returns Accepted). Cancel or the close
/// box ask first when the table was changed. The card is tuned back after every preview; the
/// main window retunes after the dialog closes.
class tdEditFavorites : public QDialog
{
    Q_OBJECT

public:
    /// Presets is the main window's bank, which the caller tidies in place with
    /// PresetsEditorModel::Normalise before or after opening (the editor tidies its copy).
    tdEditFavorites(TRadioCard &Card, const tFavorites &Presets, int CurrentPreset, const QString &PresetsFile,
                    const tdEditFavoritesSetup &Setup, std::unique_ptr<PresetsEditorPrompts> Prompts = {},
                    QWidget *parent = nullptr);
    ~tdEditFavorites() override;

    // Set by OK.
    tFavorites Presets = ClearedFavorites();
    std::uint8_t CurrentPreset = 0;
    QString PresetsFile;

    const PresetsEditorModel &Model() const { return fModel; }

    void done(int Result) override;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void BuildMenu();
    void SetUpDigits();
    void ConnectControls();
    template <typename Command> void Run(Command C);
    void Refresh();
    void ShowPanel();
    void SetBandScale();
    void ShowDigits();
    void PlaceScale();
    void ShowStep();

    void PresetsClick(int Row);
    void StationNameChange(const QString &Text);
    void btListenClick(bool Down);
    void EndPreview();
    void btNewClick();
    void btReloadClick();
    void btLoadClick();
    void btSaveClick();
    void iSaveAsClick();
    void WriteTo(const QString &Path);
    void btOkClick();

    std::unique_ptr<Ui::tdEditFavorites> ui;
    TRadioCard &fCard;
    PresetsEditorModel fModel;
    std::unique_ptr<PresetsEditorPrompts> fPrompts;
    tdEditFavoritesSetup fSetup;
    QTimer fPreview;
    QAction *fSaveItem = nullptr;
    QAction *fSaveAsItem = nullptr;
    double fSavedFrequency = 0.0;
    tBand fSavedBand = bFM;
    bool fSavedStereo = false;
    double fSavedLastFM = 0.0;
    double fSavedLastAM = 0.0;
    bool fOkPressed = false;
    tBand fScaleBand = bFM;
    bool fScaleBuilt = false;
};
