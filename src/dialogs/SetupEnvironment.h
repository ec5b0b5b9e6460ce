#pragma once

#include "dialogs/tSetupSettings.h"

class TRadioCard;
class TMixer;

/// What the setup dialog reads from the main window's radio card and mixer:
/// the model table, the sound card, the mixer's controls and the port the
/// open card holds. winNT and giveIOLoaded come from the start-up checks
/// (port access needs a privilege; it can be granted). The serial probe is
/// the radio card's ComPortExists; the help hook is left to the caller.
tSetupEnvironment MakeSetupEnvironment(const TRadioCard &card, const TMixer &mixer, bool winNT,
                                       bool giveIOLoaded);
