/*
 * Copies what the setup dialog needs from the radio card and mixer into a tSetupEnvironment, one
 * availability bit per mixer control slot included.
 */
#include "dialogs/SetupEnvironment.h"

#include "radio/RadioUnits.h"
#include "radio/TMixer.h"
#include "radio/TRadioCard.h"

tSetupEnvironment MakeSetupEnvironment(const TRadioCard &card, const TMixer &mixer, bool winNT,
                                       bool giveIOLoaded)
{
    tSetupEnvironment env;
    env.Models = card.DevCaps();
    env.SoundCard = card.SoundCard();
    for (int slot = 0; slot < MixerControlCount; ++slot)
        env.MixerControls.set(slot, mixer.ControlAvailable(static_cast<tMixerControlType>(slot)));
    env.CardOpen = card.Opened();
    // The port the card holds, as a COM number for a serial receiver.
    const int index = card.Port();
    // Port() indexes Ports(); an index outside 1 to PortCount gives 0.
    env.CardPort = index >= 1 && index <= card.PortCount() ? card.Ports()[index] : 0;
    env.WinNTFlag = winNT;
    env.GiveIOLoaded = giveIOLoaded;
    env.ComPortExists = [](int n) { return ComPortExists(n); };
    return env;
}
