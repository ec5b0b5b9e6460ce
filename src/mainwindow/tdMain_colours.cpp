#include "mainwindow/tdMain.h"

#include "controls/ReadoutPanelLayout.h"
#include "controls/TDisplay.h"
#include "radio/TRadioCard.h"
#include "resources/Glyphs.h"
#include "resources/PanelColours.h"
#include "ui_tdMain.h"

#include <QAbstractButton>
#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QSystemTrayIcon>

#include <initializer_list>

// The colours of the readout, the panel and its labels from the colour
// settings, and the LED glyphs and panel icons that show the window's state.

namespace {

constexpr int Silver = 7;
constexpr int Gray = 8;

void SetPaletteColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette p = widget->palette();
    p.setColor(role, colour);
    widget->setPalette(p);
}

/// An LED glyph as a button icon that looks the same enabled or not: a
/// button that cannot be used just now still shows whether its function is
/// on (the ALM of an armed alarm while a script runs), where the style would
/// grey the LED out.
QIcon StateIcon(const QImage &glyph)
{
    if (glyph.isNull())
        return {};
    const QPixmap pixmap = QPixmap::fromImage(glyph);
    QIcon icon;
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
        icon.addPixmap(pixmap, mode);
    return icon;
}

/// A square button's LED glyph of glyph set Set. A set without bitmaps (a
/// damaged colour setting) leaves the button without a glyph.
void SetButtonGlyph(QAbstractButton *button, int set, bool on)
{
    button->setIcon(StateIcon(Glyph(ButtonGlyphName(set, on))));
}

/// A panel icon of colour set Set, its black background turned to the panel
/// colour as it is loaded.
void SetPanelIcon(QLabel *label, PanelIcon icon, int set, bool on, int panelColour)
{
    const QImage image = PanelGlyph(PanelIconName(icon, set, on), ColourOfIndex(panelColour));
    label->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
}

void Check(std::initializer_list<QAction *> items, bool checked)
{
    for (QAction *item : items)
        item->setChecked(checked);
}

} // namespace

void tdMain::SetupGlyphs()
{
    ReadoutPanelLayout::Apply(ui->Panel);
    for (QAbstractButton *b : {ui->btMute, ui->btAlarm, ui->btSleep, ui->btProg, ui->btClr, ui->btMem, ui->btStr, ui->OnOff})
        b->setIconSize(QSize(10, 16));
    // The separator under the digits keeps its colours whatever the settings.
    ui->Sep->setBeginColor(ColourOfIndex(Silver));
    ui->Sep->setEndColor(ColourOfIndex(Gray));
    ui->Sep->setCaption(QString());
}

void tdMain::ApplyColours()
{
    ApplyPanelColours();
    // Asked whatever the band and the tuned-check option.
    ShowSignalState(RadioCard->SignalState(CheckIfTunedST));
    Muted = RadioCard->Muted();
    UpdateStateIndicators();
}

void tdMain::UpdateStateIndicators()
{
    UpdateMuteIndicator();
    UpdateProgIndicator();
    UpdateAlarmIndicator();
    UpdateSleepIndicator();
    UpdateMemGlyph();
    UpdateClrGlyph();
    UpdateStereoGlyph();
}

void tdMain::ApplyPanelColours()
{
    const QColor panel = ColourOfIndex(ColorPanel);
    const std::optional<DigitStyleChoice> style = DigitStyleOf(Style);
    for (TDisplay *d : {ui->Dig1, ui->Dig2, ui->Dig3, ui->Dig4, ui->Dig5, ui->Dig6}) {
        d->setOffColor(ColourOfIndex(Background));
        d->setOnColor(ColourOfIndex(Foreground));
        d->setBackColor(panel);
        d->setPenOffColor(panel);
        d->setPenOnColor(panel);
        if (style) {
            d->setDigitStyle(style->style);
            d->setSegWidth(style->segWidth);
        }
    }
    SetPaletteColour(ui->Point, QPalette::Window, ColourOfIndex(Foreground));
    SetPaletteColour(ui->Panel, QPalette::Window, panel);
    for (QLabel *label : {ui->StationNum, ui->Station, ui->HHMMSS, ui->AM_FM, ui->HZ})
        SetPaletteColour(label, QPalette::WindowText, LabelColour(ColorText));
}

void tdMain::UpdateAllGlyphs(bool WithPresets)
{
    SetButtonGlyph(ui->OnOff, ColorGenericButton, false);
    SetButtonGlyph(ui->btClr, ColorGenericButton, ClrArmed);
    SetButtonGlyph(ui->btMem, ColorGenericButton, MemArmed);
    SetButtonGlyph(ui->btStr, ColorGenericButton, StereoWanted);
    // MTE follows the muted look, as UpdateMuteIndicator lights it, so that a
    // volume turned fully down does not show a dark MTE beside the muted icons.
    SetButtonGlyph(ui->btMute, ColorGenericButton, MutedLook());
    SetButtonGlyph(ui->btSleep, ColorGenericButton, SleepArmed);
    SetButtonGlyph(ui->btProg, ColorGenericButton, Programming);
    SetButtonGlyph(ui->btAlarm, ColorGenericButton, AlarmArmed);
    if (WithPresets)
        RefreshPresetGlyphs();
}

void tdMain::UpdateMuteIndicator()
{
    const bool look = MutedLook();
    SetButtonGlyph(ui->btMute, ColorGenericButton, look);
    SetPanelIcon(ui->icMusicOnOff, PanelIcon::Radio, ColorFlag, !look, ColorPanel);
    TrayIcon->setIcon(AppIconFor(look));
    setWindowIcon(AppIconFor(look));
    // A volume turned down alone does not mark the Mute items.
    Check({ui->tsmMute, ui->msMute}, Muted);
}

void tdMain::UpdateAlarmIndicator()
{
    SetButtonGlyph(ui->btAlarm, ColorGenericButton, AlarmArmed);
    SetPanelIcon(ui->icAlarmOnOff, PanelIcon::Alarm, ColorFlag, AlarmArmed, ColorPanel);
    Check({ui->tsmAlarm, ui->msAlarm}, AlarmArmed);
}

void tdMain::UpdateSleepIndicator()
{
    SetButtonGlyph(ui->btSleep, ColorGenericButton, SleepArmed);
    SetPanelIcon(ui->icSleepOnOff, PanelIcon::Sleep, ColorFlag, SleepArmed, ColorPanel);
    Check({ui->tsmSleep, ui->msSleep}, SleepArmed);
}

void tdMain::UpdateProgIndicator()
{
    SetButtonGlyph(ui->btProg, ColorGenericButton, Programming);
    SetPanelIcon(ui->icProgOnOff, PanelIcon::Prog, ColorFlag, Programming, ColorPanel);
    Check({ui->tsmScripting, ui->msScripting}, Programming);
    // While a script runs, sleep and alarm are its business.
    ui->btSleep->setEnabled(!Programming);
    ui->btAlarm->setEnabled(!Programming);
    DisableUnboundButtons();
}

void tdMain::UpdateMemGlyph()
{
    SetButtonGlyph(ui->btMem, ColorGenericButton, MemArmed);
}

void tdMain::UpdateClrGlyph()
{
    SetButtonGlyph(ui->btClr, ColorGenericButton, ClrArmed);
}

void tdMain::UpdateStereoGlyph()
{
    SetButtonGlyph(ui->btStr, ColorGenericButton, StereoWanted);
}
