#pragma once

/// The main window's commands as the keyboard gives them: one handler per
/// command of the key table, named as the main window's own handlers. Each
/// runs exactly as its menu item does and refuses on its own what cannot be
/// done at the moment (a seek on AM, most commands while a seek runs).
class KeyCommandTarget
{
public:
    virtual ~KeyCommandTarget() = default;

    virtual void Volume_Up() = 0;
    virtual void Volume_Down() = 0;
    virtual void Volume_0() = 0;
    virtual void Volume_Mixer() = 0;
    virtual void Volume_Mute() = 0;
    virtual void Actions_TunePrev() = 0;
    virtual void Actions_TuneNext() = 0;
    virtual void Actions_StepDec() = 0;
    virtual void Actions_StepInc() = 0;
    virtual void Actions_Sleep() = 0;
    virtual void Actions_Alarm() = 0;
    virtual void Actions_ScanPrev() = 0;
    virtual void Actions_ScanNext() = 0;
    virtual void Actions_StopScan() = 0;
    virtual void Stations_EditPresets() = 0;
    virtual void Options_Settings() = 0;
    virtual void Stations_Organize() = 0;
    virtual void Actions_Prog() = 0;
    virtual void File_Exit() = 0;
    virtual void Actions_Jump() = 0;
    virtual void Display_AlwaysOnTop() = 0;
    virtual void Display_Minimal() = 0;
    virtual void Display_MinTuner() = 0;
    virtual void Display_MinPresets() = 0;
    virtual void Actions_Stereo() = 0;
    virtual void Display_Complete() = 0;
    virtual void Stations_Clear() = 0;
    virtual void Stations_ClearAll() = 0;
    virtual void Stations_Memory() = 0;
    virtual void Stations_Rename() = 0;
    virtual void Help_Topics() = 0;
    virtual void Help_About() = 0;
    virtual void File_LoadScript() = 0;
    virtual void File_LoadPresets() = 0;
    virtual void Display_MinVolBtn() = 0;
    virtual void Display_MinVolBtnPre() = 0;
    virtual void Stations_Scanner() = 0;
    virtual void Options_SetSignalStrenght() = 0;
};
