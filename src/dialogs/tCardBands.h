#pragma once

#include "radio/RadioTypes.h"

class TRadioCard;

/// What the jump-to and alarm dialogs read of the radio card: its bands, their limits and
/// steps, and where it is tuned. A plain copy, so the dialogs never hold the card and tests
/// need none.
struct tCardBands {
    bool HasFM = true;
    bool HasAM = true;
    double FMMin = FMLowLimit;
    double FMMax = FMHighLimit;
    double AMMin = AMLowLimit;
    double AMMax = AMHighLimit;
    double FMStep = 0.05;
    double AMStep = AMChannelStep;
    tBand Band = bFM;
    double Frequency = FMLowLimit;

    static tCardBands FromCard(const TRadioCard &Card);
};
