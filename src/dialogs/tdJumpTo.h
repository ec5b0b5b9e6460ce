#pragma once

#include "dialogs/tCardBands.h"
#include "dialogs/tHelpHook.h"

#include <QDialog>

#include <memory>

namespace Ui {
class tdJumpTo;
}

/// The jump-to dialog: type or slide to a frequency on either band. It starts from the card's
/// band and frequency, keeps a working value per band, and on OK hands back Band and a
/// Frequency snapped to that band's grid for the main window to tune. It never touches the card.
class tdJumpTo : public QDialog
{
    Q_OBJECT

public:
    explicit tdJumpTo(const tCardBands &Card, tHelpHook ShowHelp = {}, QWidget *parent = nullptr);
    ~tdJumpTo() override;

    /// The band shown; read after OK.
    tBand Band = bFM;
    /// Set by OK: the chosen frequency in MHz, on Band's grid.
    double Frequency = 0.0;
    /// Each band's working frequency while the dialog is open.
    double FMValue = 0.0;
    double AMValue = 0.0;

private:
    void btFMClick(bool Down);
    void btAMClick(bool Down);
    void ShowBand(tBand NewBand);
    void FreqChange();
    void sFreqChange(int Value);
    void btOkClick();
    void btHelpClick();
    double Snap(double F) const;
    double &WorkingValue();

    std::unique_ptr<Ui::tdJumpTo> ui;
    tCardBands fCard;
    tHelpHook fShowHelp;
};
