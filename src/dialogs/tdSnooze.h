#pragma once

#include "dialogs/tHelpHook.h"

#include <QDialog>

#include <cstdint>
#include <memory>

namespace Ui {
class tdSnooze;
}

/// The sleep dialog: after how many minutes (1..120) the radio is to be muted. The main window
/// sets Minutes to its sleep time before showing it and reads Minutes back after OK; arming
/// the sleep timer is the main window's.
class tdSnooze : public QDialog
{
    Q_OBJECT

public:
    static constexpr int MinMinutes = 1;
    static constexpr int MaxMinutes = 120;

    explicit tdSnooze(tHelpHook ShowHelp = {}, QWidget *parent = nullptr);
    ~tdSnooze() override;

    /// In: the minutes shown when the dialog opens (brought into 1..120). Out on OK: the choice.
    std::int32_t Minutes = 20;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void btOkClick();
    void btHelpClick();

    std::unique_ptr<Ui::tdSnooze> ui;
    tHelpHook fShowHelp;
};
