#pragma once

#include "dialogs/tHelpHook.h"

#include <QDialog>

#include <cstdint>
#include <memory>

namespace Ui {
class tdSigStr;
}

/// The signal-strength dialog: the threshold 0..3 of the tuned check. The main window calls
/// SetStrength with its threshold before showing it and reads Strength back after OK.
class tdSigStr : public QDialog
{
    Q_OBJECT

public:
    static constexpr int MinStrength = 0;
    static constexpr int MaxStrength = 3;

    explicit tdSigStr(tHelpHook ShowHelp = {}, QWidget *parent = nullptr);
    ~tdSigStr() override;

    /// Level clamped to 0..3 becomes Strength and the slider's position; setting the slider
    /// here is no change of the user's.
    void SetStrength(std::int32_t Level);

    /// The threshold; follows the slider while the dialog is open.
    std::int32_t Strength = 0;

private:
    void SStrenghtChange(int Value);
    void btHelpClick();

    std::unique_ptr<Ui::tdSigStr> ui;
    tHelpHook fShowHelp;
};
