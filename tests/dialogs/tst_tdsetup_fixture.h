#pragma once

#include "dialogs/tSetupSettings.h"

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

    static tDevCap model(const char *maker, const char *name, bool volume, bool japan,
                         std::uint8_t connection, std::int16_t defaultPort)
    {
        tDevCap c;
        c.Maker = QString::fromLatin1(maker);
        c.Name = QString::fromLatin1(name);
        c.CanVolume = volume;
        c.CanMute = true;
        c.HasJapanFM = japan;
        c.Connection = connection;
        c.PortCount = connection == 2 ? 2 : 8;
        c.DefaultPort = defaultPort;
        return c;
    }

    tSetupEnvironment environment() const
    {
        tSetupEnvironment env;
        env.Models = {model("AimsLab", "Radiotrack", true, false, 2, 1),
                      model("Reveal", "RA300", true, false, 2, 1),
                      model("Gemtek", "Wizard Radio", false, true, 1, 2),
                      model("Gemtek", "RadioMan", false, true, 1, 2),
                      model("Justy", "RadionMaru", false, true, 1, 2),
                      model("Unit", "Rajikoma", false, true, 1, 2),
                      model("Zoltrix", "Radio Plus 108", true, false, 2, 1),
                      model("Aztech/PB/Express", "FM radio card", true, false, 2, 1)};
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
    s.Hardware = model;
    s.Port = port;
    s.VolumeLine = line;
    return s;
}
