#pragma once

#include "dialogs/tSetupSettings.h"
#include "radio/RadioUnits.h"

#include <set>

/// A machine for the setup dialog's tests: the eight models, a sound card with
/// the chosen mixer slots, the serial ports that can be opened, and the
/// start-up checks.
struct SetupMachine {
    bool soundCard = true;
    std::set<int> mixerSlots{8, 9, 10, 11, 12, 13};
    std::set<int> freeComs{1, 2, 3};
    bool cardOpen = false;
    int cardPort = 0;
    bool winNT = true;
    bool giveIO = true;

    tSetupEnvironment environment() const
    {
        tSetupEnvironment env;
        env.Models = StandardDevCaps();
        env.SoundCard = soundCard;
        for (int slot : mixerSlots)
            env.MixerControls.set(slot);
        env.CardOpen = cardOpen;
        env.CardPort = cardPort;
        env.WinNTFlag = winNT;
        env.GiveIOLoaded = giveIO;
        const std::set<int> free = freeComs;
        env.ComPortExists = [free](int n) { return free.count(n) > 0; };
        return env;
    }
};

/// The main window's settings with a given card installed.
inline tSetupSettings installed(tModel model, int port, tVolumeLine line)
{
    tSetupSettings s;
    s.Model = model;
    s.Port = port;
    s.VolumeLine = line;
    return s;
}
