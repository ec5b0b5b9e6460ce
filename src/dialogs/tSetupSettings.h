#pragma once

#include "data/KeyTable.h"
#include "radio/RadioTypes.h"

#include <QString>

#include <bitset>
#include <cstdint>
#include <functional>

/// The working copy of the main window's settings that the setup dialog edits.
/// The main window fills one from its own fields, hands it to `tdSetup`, and
/// after OK copies the fields back (the first-run setup takes all but
/// `KeyboardCommands`). The defaults are the main window's own defaults.
struct tSetupSettings {
    // "Radio card" and "Volume control"
    tModel Hardware = mRadioTrack;       ///< tdMain.Model
    int Port = 1;                        ///< index into the model's port list (1..2, or COM 1..8)
    tVolumeLine VolumeLine = vlNative;
    bool JapaneseFM = false;
    bool CheckIfTuned = false;
    int CheckIfTunedSec = 2;
    int CheckIfTunedST = 3;              ///< 0..3

    // "General"
    bool LastStation = true;
    bool StartMinimized = false;
    bool StartMuted = false;
    bool LaunchAlarm = false;
    bool TipOfTheDay = false;
    bool ForceStereoOff = false;
    int ShutDown = 2;                    ///< 0 mute, 1 leave, 2 ask
    bool HideMainForm = true;
    int DoubleClick = 400;               ///< ms

    // "Colors" and "Buttons"
    int StyleChoice = 2;                 ///< tdMain.Style, 0..3
    int Foreground = 10;                 ///< 0..15
    int Background = 2;                  ///< 0..15
    int ColorPanel = 0;                  ///< 0..15
    int ColorText = 7;                   ///< 0..7
    int ColorFlag = 5;                   ///< 0..7
    int ColorGenericButton = 4;          ///< 0..7
    int ColorFavAssButtonFM = 2;         ///< 0..7
    int ColorFavAssButtonAM = 0;         ///< 0..7
    int ColorFavNotAssButton = 4;        ///< 0..7

    // "Keys"
    QString KeyboardCommands = QString::fromLatin1(DefaultKeyString); ///< 39 characters
};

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
