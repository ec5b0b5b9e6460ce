/*
 * Runs the signal-strength dialog. The slider is bounded to MinStrength..MaxStrength and starts at
 * Strength. Each slider move is copied straight into Strength, and OK or Cancel close the dialog
 * through accept or reject. Help sends a fixed topic to the hook, and the help button is disabled
 * when no hook was given.
 */
#include "dialogs/tdSigStr.h"

#include "dialogs/DialogFrame.h"
#include "ui_tdSigStr.h"

#include <QSignalBlocker>

#include <algorithm>

tdSigStr::tdSigStr(tHelpHook ShowHelp, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::tdSigStr>()), fShowHelp(std::move(ShowHelp))
{
    ui->setupUi(this);
    ui->SStrenght->setRange(MinStrength, MaxStrength);
    // Strength still holds its initial 0 here, so the slider starts at 0 until the caller calls
    // SetStrength.
    SetStrength(Strength);
    connect(ui->SStrenght, &QSlider::valueChanged, this, &tdSigStr::SStrenghtChange);
    connect(ui->btOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btHelp, &QPushButton::clicked, this, &tdSigStr::btHelpClick);
    // Without a help to open, the button does not look as if it worked.
    ui->btHelp->setEnabled(static_cast<bool>(fShowHelp));
    SetFixedDialogFrame(*this);
}

tdSigStr::~tdSigStr() = default;

void tdSigStr::SetStrength(std::int32_t Level)
{
    // Example: a Level of 7 becomes 3, and a Level of -1 becomes 0.
    Strength = std::clamp<std::int32_t>(Level, MinStrength, MaxStrength);
    // The blocker keeps this setValue from emitting valueChanged, so SStrenghtChange does not run
    // for a value set by code.
    const QSignalBlocker blocker(ui->SStrenght);
    ui->SStrenght->setValue(Strength);
}

void tdSigStr::SStrenghtChange(int Value)
{
    Strength = Value;
}

void tdSigStr::btHelpClick()
{
    if (fShowHelp)
        fShowHelp(QStringLiteral("Set_Signal_Strenght"));
}
