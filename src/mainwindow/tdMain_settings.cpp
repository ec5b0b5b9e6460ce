#include "mainwindow/tdMain.h"

#include "data/SettingsFile.h"
#include "mainwindow/WindowPlacement.h"
#include "radio/TRadioCard.h"

// Between the settings file and the window's fields. The file's format and
// its range rules are SettingsFile's; here the values meet the fields and the
// card.

void tdMain::ReadSettingsPart1(std::int32_t &hardware, std::int32_t &port, std::int32_t &volume)
{
    // An absent key keeps the window's default (the volume line as
    // SetDefaults settled it).
    tSettings s;
    static_cast<tMainSettings &>(s) = *this;
    // A file that could not be read whole is kept as it is: the user hears
    // of it once, and the program runs on the defaults.
    if (IniFile->KeptUnread())
        ShowError(IniFile->KeptUnreadMessage());
    IniFile->ReadPart1(s);
    hardware = s.Hardware;
    port = s.Port;
    volume = s.Volume;
    static_cast<tMainSettings &>(*this) = s;
    // A position no screen shows any more comes onto the nearest screen.
    move(WindowPlacement::OntoNearestScreen(QPoint(s.X, s.Y), frameGeometry().size()));
}

void tdMain::ReadSettingsPart2()
{
    tSettings s;
    static_cast<tMainSettings &>(s) = *this;
    IniFile->ReadPart2(s, RadioCard->FMStep());
    static_cast<tMainSettings &>(*this) = s;
    // The card tunes it when it next switches to that band.
    if (LastBand == bFM)
        RadioCard->SetLastFM(LastFrequency);
    else
        RadioCard->SetLastAM(LastFrequency);
}

void tdMain::LoadIniPresets()
{
    tSettings s;
    IniFile->LoadIniPresets(s);
    for (int n = 1; n <= MaxPreset; ++n) {
        if (!s.Presets[n].Used)
            continue;
        const bool active = Presets[n].Active;
        Presets[n] = s.Presets[n];
        Presets[n].Active = active;
    }
}

tSettings tdMain::CollectSettings() const
{
    tSettings s;
    static_cast<tMainSettings &>(s) = *this;
    const QPoint position = pos();
    s.X = position.x();
    s.Y = position.y();
    s.Volume = RadioCard->Volume();
    s.LastBand = RadioCard->Band();
    s.LastFrequency = RadioCard->Frequency();
    s.Hardware = ModelToNumber(Model);
    return s;
}

void tdMain::SaveSettings()
{
    IniFile->Save(CollectSettings(), RadioCard->FMStep());
}
