#pragma once

#include "data/tFavorite.h"
#include "dialogs/tCardBands.h"
#include "dialogs/tHelpHook.h"

#include <QDialog>

#include <cstdint>
#include <memory>

namespace Ui {
class tdAlarm;
}

/// The alarm dialog: the time of day of the alarm and the preset to tune then. It lists the
/// used presets the card can play and preselects the current preset. The main window sets Hour
/// and Minute (and Station) before showing it and reads all three back after OK; arming the
/// alarm is the main window's.
class tdAlarm : public QDialog
{
    Q_OBJECT

public:
    /// Presets and CurrentPreset (0 for none) are the main window's; Card its radio card's bands.
    tdAlarm(const tFavorites &Presets, int CurrentPreset, const tCardBands &Card,
            tHelpHook ShowHelp = {}, QWidget *parent = nullptr);
    ~tdAlarm() override;

    /// In: the time shown when the dialog opens. Out on OK: the chosen time.
    std::uint8_t Hour = 6;
    std::uint8_t Minute = 30;
    /// Out on OK: the chosen preset 1..100. Handed in too, but the dialog offers the current
    /// preset instead.
    std::uint8_t Station = 0;

    /// The preset is one the card can play: AM when it has AM, FM when it has FM and the
    /// frequency lies within its FM limits (compared as "000.000" texts, both limits included).
    /// An empty preset (FM, 0) lies below every lower limit. The dialog lists only these, and the
    /// main window arms the alarm at start only on one.
    static bool Playable(const tFavorite &Preset, const tCardBands &Card);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FillFavorites(const tFavorites &Presets, int CurrentPreset, const tCardBands &Card);
    void HHChange();
    void MMChange();
    /// Every typed text of HH and MM, also one out of range that is not yet taken.
    void TypedTextChange();
    void FavoritesChange();
    void UpdateOkButton();
    void ShowClock();
    void btOkClick();
    void btHelpClick();

    std::unique_ptr<Ui::tdAlarm> ui;
    tHelpHook fShowHelp;
};
