#pragma once

#include "data/tMainSettings.h"
#include "radio/RadioTypes.h"

#include <QString>

#include <bitset>
#include <cstdint>
#include <functional>

/// What the setup dialog reads from the main window besides its settings: the
/// model table, the sound card, the mixer's controls, the card's open port and
/// the start-up checks. The main window fills it just before it opens the dialog.
struct tSetupEnvironment {
    tDevCaps Models{};                   ///< TRadioCard::GetModelInfo of each model
    bool SoundCard = false;              ///< the card found a wave-output device
    std::bitset<16> MixerControls;       ///< TMixer::ControlAvailable of slots 0..15 (fMixer)
    bool CardOpen = false;               ///< the radio card is open now
    int CardPort = 0;                    ///< the card's Port while open (a COM number for serial models)
    bool WinNTFlag = false;              ///< port access needs a privilege (always so on Linux)
    bool GiveIOLoaded = false;           ///< port access can be granted
    /// The serial probe: can COMn (1..8) be opened now? Empty means none can.
    std::function<bool(int)> ComPortExists;
    /// Opens the help at a topic ID; empty means no help.
    std::function<void(const QString &)> ShowHelp;
};

/// The values the setup dialog remembers for one model while the user browses.
struct tModelSettings {
    std::int16_t Port = 0;
    tVolumeLine VolumeLine = vlNone;
    bool JapaneseFM = false;
    std::int32_t Strength = 3;
    std::int32_t Seconds = 2;
    bool CheckIfTuned = false;
};
