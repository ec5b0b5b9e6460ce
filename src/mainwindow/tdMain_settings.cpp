#include "mainwindow/tdMain.h"

#include "mainwindow/SettingsFile.h"
#include "mainwindow/WindowPlacement.h"
#include "radio/TRadioCard.h"

// Between the settings file and the window's fields. The file's format and
// its range rules are SettingsFile's; here the values meet the fields and the
// card.

namespace {

std::uint8_t byteOf(int value) { return static_cast<std::uint8_t>(value); }

} // namespace

void tdMain::ReadSettingsPart1(std::int32_t &hardware, std::int32_t &port, std::int32_t &volume)
{
    tSettings s = SettingsFile::Defaults();
    s.VolumeLine = VolumeLine;
    // A file that could not be read whole is kept as it is: the user hears
    // of it once, and the program runs on the defaults.
    if (IniFile->KeptUnread())
        ShowError(IniFile->KeptUnreadMessage());
    IniFile->ReadPart1(s);
    hardware = s.Hardware;
    port = s.Port;
    volume = s.Volume;
    CheckIfTuned = s.CheckIfTuned;
    CheckIfTunedST = s.CheckIfTunedST;
    CheckIfTunedSec = s.CheckIfTunedSec;
    JapaneseFM = s.JapaneseFM;
    VolumeLine = static_cast<tVolumeLine>(s.VolumeLine);
    CurrentPreset = byteOf(s.CurrentPreset);
    DisplayType = s.DisplayType;
    AlwaysOnTop = s.AlwaysOnTop;
    AlarmStation = byteOf(s.AlarmStation);
    AlarmHour = byteOf(s.AlarmHour);
    AlarmMinute = byteOf(s.AlarmMinute);
    KeyboardCommands = s.KeyboardCommands;
    // A position no screen shows any more comes onto the nearest screen.
    move(WindowPlacement::OntoNearestScreen(QPoint(s.X, s.Y), frameGeometry().size()));
    Model = NumberToModel(hardware);
    Port = byteOf(port);
    ColorGenericButton = byteOf(s.ColorGenericButton);
    ColorFavAssButtonFM = byteOf(s.ColorFavAssButtonFM);
    ColorFavAssButtonAM = byteOf(s.ColorFavAssButtonAM);
    ColorFavNotAssButton = byteOf(s.ColorFavNotAssButton);
    Background = byteOf(s.Background);
    Foreground = byteOf(s.Foreground);
    Style = byteOf(s.Style);
    ColorPanel = byteOf(s.ColorPanel);
    ColorText = byteOf(s.ColorText);
    ColorFlag = byteOf(s.ColorFlag);
    LastStation = s.LastStation;
    ShutDown = byteOf(s.ShutDown);
    StartMinimized = s.StartMinimized;
    TipOfTheDay = s.TipOfTheDay;
    LaunchAlarm = s.LaunchAlarm;
    StartMuted = s.StartMuted;
    ForceStereoOff = s.ForceStereoOff;
    HideMainForm = s.HideMainForm;
    DoubleClick = s.DoubleClick;
}

void tdMain::ReadSettingsPart2()
{
    tSettings s;
    IniFile->ReadPart2(s, RadioCard->FMStep());
    TuneStep = s.TuneStep;
    LastBand = s.Band;
    LastFrequency = s.Frequency;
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
    const QPoint position = pos();
    s.X = position.x();
    s.Y = position.y();
    s.Volume = RadioCard->Volume();
    s.AlarmStation = AlarmStation;
    s.AlarmHour = AlarmHour;
    s.AlarmMinute = AlarmMinute;
    s.Band = RadioCard->Band();
    s.Frequency = RadioCard->Frequency();
    s.TuneStep = TuneStep;
    s.Hardware = ModelToNumber(Model);
    s.Port = Port;
    s.VolumeLine = VolumeLine;
    s.CheckIfTuned = CheckIfTuned;
    s.CheckIfTunedSec = CheckIfTunedSec;
    s.CheckIfTunedST = CheckIfTunedST;
    s.JapaneseFM = JapaneseFM;
    s.KeyboardCommands = KeyboardCommands;
    s.LastStation = LastStation;
    s.StartMinimized = StartMinimized;
    s.TipOfTheDay = TipOfTheDay;
    s.ShutDown = ShutDown;
    s.Background = Background;
    s.Foreground = Foreground;
    s.Style = Style;
    s.ColorGenericButton = ColorGenericButton;
    s.ColorFavAssButtonFM = ColorFavAssButtonFM;
    s.ColorFavAssButtonAM = ColorFavAssButtonAM;
    s.ColorFavNotAssButton = ColorFavNotAssButton;
    s.ColorPanel = ColorPanel;
    s.ColorText = ColorText;
    s.ColorFlag = ColorFlag;
    s.LaunchAlarm = LaunchAlarm;
    s.StartMuted = StartMuted;
    s.ForceStereoOff = ForceStereoOff;
    s.HideMainForm = HideMainForm;
    s.DoubleClick = DoubleClick;
    s.DisplayType = DisplayType;
    s.AlwaysOnTop = AlwaysOnTop;
    s.CurrentPreset = CurrentPreset;
    s.Presets = Presets;
    return s;
}

void tdMain::SaveSettings()
{
    IniFile->Save(CollectSettings(), RadioCard->FMStep());
}
