#pragma once

#include "editors/OrganizerNode.h"
#include "radio/RadioTypes.h"

#include <QString>

#include <cstdint>

class TRadioCard;

/// The organizer's tuner panel without its widgets: tunes the card to the
/// selected station and writes the panel's frequency and band back into the
/// station's record. The panel's band is the organizer's Band.
class OrganizerTuner {
public:
    struct tOutcome {
        double F = 0.0;          ///< the panel's frequency, MHz
        bool OutOfRange = false; ///< "OUT OF RANGE" and red digits
        std::uint8_t Status = 0; ///< 0 none, 1 tuned, 2 stereo, 3 mono
    };

    /// The six readout characters (leading zeros blanked, at most three, the
    /// separator removed) and whether the point shows.
    struct tReadout {
        QString Digits;
        bool Point = false;
    };

    OrganizerTuner(TRadioCard &card, bool japaneseFM, std::int32_t signalLevel)
        : SignalLevel(signalLevel), fCard(card), fJapaneseFM(japaneseFM) {}

    tBand Band = bFM;
    /// The threshold handed to the card's signal query (the main window's CheckIfTunedST).
    std::int32_t SignalLevel = 3;

    /// f > 0 tunes that frequency; f <= 0 (the band buttons) goes to the card's
    /// frequency on band. A station record, when given, takes the result.
    tOutcome TuneStation(tBand band, bool quiet, double f, tStation *station);
    bool CardHasPanelBand() const;

    static tReadout ShowFrequency(double f, tBand band);

private:
    tOutcome TuneFM(double f);
    tOutcome TuneAM(double f);

    TRadioCard &fCard;
    bool fJapaneseFM = false;
};
