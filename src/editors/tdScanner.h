#pragma once

#include "data/PresetButtonBank.h"
#include "data/tFavorite.h"
#include "dialogs/tHelpHook.h"
#include "editors/ScannerModel.h"

#include <QDialog>

#include <memory>

class QPushButton;
class QTreeWidgetItem;
class TRadioCard;

namespace Ui {
class tdScanner;
}

/// What the scanner takes from the main window besides the card and the bank.
struct tScannerSetup {
    double TuneStep = 0.1;          ///< the main window's fine step, MHz
    std::int32_t CheckIfTunedST = 3; ///< shown on the (inert) threshold slider
    int StepSliderMin = 1;           ///< bounds of the main window's step slider
    int StepSliderMax = 20;
    tPresetGlyphSets Colours;        ///< glyph sets of the preset buttons
    tHelpHook Help;                  ///< shows a help topic; Help is disabled without one
};

/// The band scanner: scans the card's band, lists and draws the stations it
/// hears, tunes a selected one in fine steps and lets the user drag stations
/// onto a working copy of the presets bank. After OK the main window takes
/// Favorites and Current back; after Cancel it ignores them.
class tdScanner : public QDialog
{
    Q_OBJECT

public:
    tdScanner(TRadioCard &Card, const tFavorites &Presets, std::uint8_t CurrentPreset,
              tScannerSetup Setup, QWidget *Parent = nullptr);
    ~tdScanner() override;

    /// Results, set on OK: the working copy of the bank and the current preset.
    tFavorites Favorites;
    std::uint8_t Current = 0;

    const ScannerModel &Model() const { return fModel; }
    /// The scan (SCAN); returns when the band is done or STOP was pressed.
    void Scan();
    /// The selected row of Found, -1 for none.
    int SelectedRow() const;
    /// A row of Found dropped on preset N's button; false when refused.
    bool DropOnPreset(int N);
    void ClearPreset(int N);
    /// Clear all after the question; Confirmed stands for the user's Yes.
    void ClearAllPresets(bool Confirmed);
    QPushButton *PresetButton(int N) const;

    void accept() override;
    void reject() override;

protected:
    void closeEvent(QCloseEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void SetupControls();
    void SetupPresetButtons();
    void CentreOnScreen();
    void SetScanControls(bool Running);
    void AddRow(const tFoundRow &Row);
    void TuneSelected();
    void UpdateTuneButtons();
    void FineTune(bool Up);
    void SpinStep(int Direction);
    void ShowStep();
    void SelectAt(double Frequency, int Column);
    void SelectRow(QTreeWidgetItem *Item);

    std::unique_ptr<Ui::tdScanner> ui;
    TRadioCard &fCard;
    tScannerSetup fSetup;
    ScannerModel fModel;
};
