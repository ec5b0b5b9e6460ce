/*
 * Keeps an MHz edit and a kHz slider in step for the shown band, each band keeping its own working
 * value. Band toggles rebuild both controls in ShowBand; typing and sliding update each other
 * under signal blockers so neither loops back; OK snaps the edit's value into Frequency.
 */
#include "dialogs/tdJumpTo.h"

#include "dialogs/DialogFrame.h"
#include "radio/RadioUnits.h"
#include "ui_tdJumpTo.h"

#include <QButtonGroup>
#include <QSignalBlocker>

#include <cmath>

namespace {

// The slider works in kHz; halves go to the even neighbour.
int ToKHz(double MHz)
{
    // Multiplies before rounding, so 87.5 MHz becomes 87500; a product of 100.5 becomes 100 and
    // 101.5 becomes 102.
    return RoundHalfToEven(MHz * 1000.0);
}

} // namespace

tdJumpTo::tdJumpTo(const tCardBands &Card, tHelpHook ShowHelp, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::tdJumpTo>()), fCard(Card), fShowHelp(std::move(ShowHelp))
{
    ui->setupUi(this);
    ui->Freq->setDigits(3);
    ui->Freq->setAlignment(TFloatEdit::taRightJustify);
    ui->Freq->setErrorMessage(TFloatEdit::noText());
    auto *bands = new QButtonGroup(this);
    bands->addButton(ui->btFM);
    bands->addButton(ui->btAM);
    bands->setExclusive(true);

    // Band is set first since WorkingValue picks its field by Band; the card's band then takes the
    // card's frequency, the other keeps its minimum.
    Band = fCard.Band;
    ui->btFM->setEnabled(fCard.HasFM);
    ui->btAM->setEnabled(fCard.HasAM);
    ui->btFM->setChecked(Band == bFM);
    ui->btAM->setChecked(Band == bAM);
    FMValue = fCard.FMMin;
    AMValue = fCard.AMMin;
    WorkingValue() = fCard.Frequency;
    ShowBand(Band);

    connect(ui->btFM, &QToolButton::toggled, this, &tdJumpTo::btFMClick);
    connect(ui->btAM, &QToolButton::toggled, this, &tdJumpTo::btAMClick);
    connect(ui->Freq, &QLineEdit::textChanged, this, &tdJumpTo::FreqChange);
    connect(ui->sFreq, &QSlider::valueChanged, this, &tdJumpTo::sFreqChange);
    connect(ui->btOk, &QPushButton::clicked, this, &tdJumpTo::btOkClick);
    connect(ui->btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btHelp, &QPushButton::clicked, this, &tdJumpTo::btHelpClick);
    // Without a help to open, the button does not look as if it worked.
    ui->btHelp->setEnabled(static_cast<bool>(fShowHelp));
    SetFixedDialogFrame(*this);
    ui->Freq->setFocus();
}

tdJumpTo::~tdJumpTo() = default;

double &tdJumpTo::WorkingValue()
{
    return Band == bAM ? AMValue : FMValue;
}

double tdJumpTo::Snap(double F) const
{
    return Band == bAM ? RoundFrequency(F, fCard.AMStep, fCard.AMMin, fCard.AMMax)
                       : RoundFrequency(F, fCard.FMStep, fCard.FMMin, fCard.FMMax);
}

void tdJumpTo::btFMClick(bool Down)
{
    if (Down)
        ShowBand(bFM);
}

void tdJumpTo::btAMClick(bool Down)
{
    if (Down)
        ShowBand(bAM);
}

void tdJumpTo::ShowBand(tBand NewBand)
{
    Band = NewBand;
    // The edit holds MHz on both bands, so the unit reads MHz on both.
    ui->LFreq->setText(QStringLiteral("MHz"));
    const bool am = Band == bAM;
    const double min = am ? fCard.AMMin : fCard.FMMin;
    const double max = am ? fCard.AMMax : fCard.FMMax;
    const double step = am ? fCard.AMStep : fCard.FMStep;
    // Blocked so that the new range and value do not run FreqChange or sFreqChange, which would
    // snap and overwrite the working value.
    const QSignalBlocker editBlocker(ui->Freq);
    const QSignalBlocker sliderBlocker(ui->sFreq);
    ui->Freq->setMaxLength(am ? 5 : 7);
    ui->Freq->setRange(min, max);
    ui->Freq->setValue(WorkingValue());
    // Slider bounds and steps are in kHz: a 0.1 MHz step gives single step 100 and page step 1000.
    ui->sFreq->setRange(ToKHz(min), ToKHz(max));
    ui->sFreq->setSingleStep(ToKHz(step));
    ui->sFreq->setPageStep(ToKHz(step) * 10);
    ui->sFreq->setValue(ToKHz(WorkingValue()));
}

void tdJumpTo::FreqChange()
{
    // The text stays as typed; only the working value and the slider follow it.
    WorkingValue() = Snap(ui->Freq->Value());
    // Blocked so the slider does not rewrite the text being typed.
    const QSignalBlocker sliderBlocker(ui->sFreq);
    ui->sFreq->setValue(ToKHz(WorkingValue()));
}

void tdJumpTo::sFreqChange(int Value)
{
    {
        const QSignalBlocker editBlocker(ui->Freq);
        // Scaled from kHz to MHz and snapped; the edit is blocked, so the working value is read
        // back from it below.
        ui->Freq->setValue(Snap(Value * 0.001));
    }
    WorkingValue() = ui->Freq->Value();
}

void tdJumpTo::btOkClick()
{
    // Snapped again since typed text may be off the grid; set before accept so it is ready when
    // exec returns.
    Frequency = Snap(ui->Freq->Value());
    accept();
}

void tdJumpTo::btHelpClick()
{
    if (fShowHelp)
        fShowHelp(QStringLiteral("Tuning_radio_frequency"));
}
