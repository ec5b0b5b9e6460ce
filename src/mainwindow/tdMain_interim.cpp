#include "mainwindow/tdMain.h"

#include "data/ColorTable.h"
#include "mainwindow/BandScale.h"
#include "mainwindow/Readout.h"
#include "mainwindow/StationText.h"
#include "radio/TRadioCard.h"
#include "ui_tdMain.h"

#include <QAbstractButton>
#include <QMenu>
#include <QSignalBlocker>
#include <QSlider>
#include <QSystemTrayIcon>
#include <QTime>

#include <cmath>

// Interim definitions of the methods start-up calls whose concerns are built
// in files of their own: each does the least that lets the window start,
// tune and show the station, and is deleted here when its concern's file
// defines it. None of them is reachable from a command.

namespace {

QString stateText(std::uint8_t state)
{
    switch (state) {
    case 1:
        return QStringLiteral("Tuned");
    case 2:
        return QStringLiteral("Stereo");
    case 3:
        return QStringLiteral("Mono");
    default:
        return QStringLiteral("?????");
    }
}

} // namespace

// ---- Tuning and band display ----------------------------------------------

std::uint8_t tdMain::Tune(tBand Band, bool Quiet, double Frequency)
{
    TRadioCard &card = *RadioCard;
    if (Band == bAM ? !card.HasAM() : !card.HasFM())
        return 0;
    if (card.Band() != Band)
        SetBandDisplay(Band);
    if (Frequency > 0) {
        const double f = Band == bAM ? RoundFrequency(Frequency, card.AMStep(), card.AMMin(), card.AMMax())
                                     : RoundFrequency(Frequency, card.FMStep(), card.FMMin(), card.FMMax());
        card.Tune(StereoWanted, Band, f);
    } else {
        card.SetBand(Band);
    }
    {
        const QSignalBlocker blocker(ui->sFrequency);
        ui->sFrequency->setValue(static_cast<int>(std::lround(card.Frequency() * 1000)));
    }
    const std::uint8_t state = Quiet ? 0 : card.SignalState(CheckIfTunedST);
    if (!Quiet)
        ui->Tuned->setText(stateText(state));
    UpdateReadout();
    const int n = FindPreset(Presets, card.Frequency(), card.Band());
    CurrentPreset = static_cast<std::uint8_t>(n);
    const QString station = StationText(n ? Presets[n].Name : QString(), card.Frequency(), card.Band());
    setWindowTitle(QStringLiteral("Korvalo - ") + station);
    TrayIcon->setToolTip(station);
    ui->Station->setText(n ? Presets[n].Name : QString());
    ui->StationNum->setText(n ? QString::number(n) : QStringLiteral("??"));
    return state;
}

void tdMain::SetBandDisplay(tBand Band)
{
    ui->AM_FM->setText(Band == bAM ? QStringLiteral("AM") : QStringLiteral("FM"));
    ui->HZ->setText(Band == bAM ? QStringLiteral("kHz") : QStringLiteral("MHz"));
    const TRadioCard &card = *RadioCard;
    const SliderRange range = Band == bAM ? FrequencySliderRange(bAM, card.AMMin(), card.AMMax(), card.AMStep())
                                          : FrequencySliderRange(bFM, card.FMMin(), card.FMMax(), card.AMStep());
    const QSignalBlocker blocker(ui->sFrequency);
    ui->sFrequency->setMinimum(0);
    ui->sFrequency->setMaximum(range.Maximum);
    ui->sFrequency->setMinimum(range.Minimum);
    ui->sFrequency->setSingleStep(range.Increment);
}

void tdMain::SetupSliders()
{
    SetBandDisplay(RadioCard->Band());
}

void tdMain::UpdateReadout()
{
    const TRadioCard &card = *RadioCard;
    const ReadoutDigits digits = ReadoutFor(card.Frequency(), card.BandMin(), card.BandMax());
    TDisplay *const displays[] = {ui->Dig1, ui->Dig2, ui->Dig3, ui->Dig4, ui->Dig5, ui->Dig6};
    for (int i = 0; i < 6; ++i)
        displays[i]->setDigit(digits.Digits[i]);
    ui->Point->setVisible(digits.Point);
}

void tdMain::UpdateEdgeItems() {}
void tdMain::UpdateBandButtons()
{
    ui->btFM->setChecked(RadioCard->Band() == bFM);
    ui->btAM->setChecked(RadioCard->Band() == bAM);
}
void tdMain::SetupVolumeSlider() {}
void tdMain::UpdateStepItems() {}

// ---- Volume, mute, stereo, tuned check --------------------------------------

void tdMain::UpdateCapabilityItems() {}
void tdMain::UpdateSignalItems() {}
void tdMain::ArmTunedCheck() {}
void tdMain::RadioCardMixerChange(QObject *, std::int32_t, bool) {}
void tdMain::TestTimer() {}

// ---- Preset selection and the presets bank ----------------------------------

void tdMain::SelectPreset(int N, bool TuneCard)
{
    if (N < 1 || N > MaxPreset)
        return;
    TRadioCard &card = *RadioCard;
    const tFavorite &p = Presets[N];
    const bool onCard = p.Band == bAM ? card.HasAM() : card.HasFM();
    const double min = p.Band == bAM ? card.AMMin() : card.FMMin();
    const double max = p.Band == bAM ? card.AMMax() : card.FMMax();
    if (!onCard || p.Freq < min || p.Freq > max) {
        const tBand band = onCard ? p.Band : (p.Band == bAM ? bFM : bAM);
        Tune(band, false, band == bAM ? card.AMMin() : card.FMMin());
        return;
    }
    CurrentPreset = static_cast<std::uint8_t>(N);
    if (p.Band != card.Band())
        SetBandDisplay(p.Band);
    if (TuneCard) {
        const double step = p.Band == bAM ? card.AMStep() : card.FMStep();
        card.Tune(StereoWanted, p.Band, RoundFrequency(p.Freq, step, min, max));
        ui->Tuned->setText(stateText(card.SignalState(CheckIfTunedST)));
    }
    {
        const QSignalBlocker blocker(ui->sFrequency);
        ui->sFrequency->setValue(static_cast<int>(std::lround(card.Frequency() * 1000)));
    }
    UpdateReadout();
    const QString station = StationText(p.Name, card.Frequency(), card.Band());
    ui->Station->setText(p.Name);
    ui->StationNum->setText(QString::number(N));
    setWindowTitle(QStringLiteral("Korvalo - ") + station);
    TrayIcon->setToolTip(station);
}

void tdMain::BuildPresetMenus() {}
void tdMain::ShowPresetRow(int) {}

// ---- Layouts, tray, minimising ----------------------------------------------

void tdMain::ApplyAlwaysOnTop() {}
void tdMain::ApplyDisplayType() {}

void tdMain::MinimizeApp()
{
    if (Minimized)
        return;
    Minimized = true;
    // Iconified rather than hidden: the tray's Show is not there yet.
    showMinimized();
}

void tdMain::RestoreApp()
{
    Minimized = false;
    showNormal();
    raise();
}

void tdMain::SetTrayDoubleClick() {}

// ---- Colours, glyphs, indicators --------------------------------------------

void tdMain::ApplyColours()
{
    const QColor off = QColor::fromRgba(ColorOfIndex(Background));
    const QColor on = QColor::fromRgba(ColorOfIndex(Foreground));
    const QColor panel = QColor::fromRgba(ColorOfIndex(ColorPanel));
    for (TDisplay *d : {ui->Dig1, ui->Dig2, ui->Dig3, ui->Dig4, ui->Dig5, ui->Dig6}) {
        d->setOffColor(off);
        d->setOnColor(on);
        d->setBackColor(panel);
        d->setPenOffColor(panel);
        d->setPenOnColor(panel);
        switch (Style) {
        case 0:
            d->setDigitStyle(TDigitStyle::ds16Seg);
            d->setSegWidth(3);
            break;
        case 1:
            d->setDigitStyle(TDigitStyle::ds5x7Bulb);
            d->setSegWidth(7);
            break;
        case 2:
            d->setDigitStyle(TDigitStyle::ds5x7Dot);
            d->setSegWidth(6);
            break;
        case 3:
            d->setDigitStyle(TDigitStyle::ds7Seg);
            d->setSegWidth(4);
            break;
        default:
            break;
        }
    }
    QPalette p = ui->Panel->palette();
    p.setColor(QPalette::Window, panel);
    p.setColor(QPalette::WindowText, QColor::fromRgba(ColorOfIndex(DisplayColorIndex(ColorText))));
    ui->Panel->setPalette(p);
    QPalette point = ui->Point->palette();
    point.setColor(QPalette::Window, on);
    ui->Point->setPalette(point);
}

void tdMain::UpdateAllGlyphs(bool) {}
void tdMain::UpdateMuteIndicator() {}
void tdMain::UpdateAlarmIndicator() {}
void tdMain::UpdateSleepIndicator() {}
void tdMain::UpdateProgIndicator() {}
void tdMain::UpdateMemGlyph() {}
void tdMain::UpdateClrGlyph() {}

// ---- Clock, alarm, sleep, script ----------------------------------------------

void tdMain::ClockTimer()
{
    ui->HHMMSS->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

void tdMain::TSleepTimer() {}
void tdMain::BeeperTimer() {}

// ---- Tip of the day ------------------------------------------------------------

void tdMain::ShowTipOfTheDay() {}

// ---- Commands not built yet ----------------------------------------------------

void tdMain::DisableUnbuiltCommands()
{
    // A command that does nothing yet must not look as if it worked.
    for (QAction *action : findChildren<QAction *>()) {
        if (!action->menu() && !action->isSeparator() && !action->property("korvaloBound").toBool())
            action->setEnabled(false);
    }
    for (QAbstractButton *button : findChildren<QAbstractButton *>()) {
        if (!button->property("korvaloBound").toBool())
            button->setEnabled(false);
    }
    for (QSlider *slider : findChildren<QSlider *>()) {
        if (!slider->property("korvaloBound").toBool())
            slider->setEnabled(false);
    }
}
