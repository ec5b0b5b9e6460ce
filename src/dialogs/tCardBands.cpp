/*
 * Copies each field from the card's getters at the moment of the call, so later tuning leaves this
 * copy unchanged.
 */
#include "dialogs/tCardBands.h"

#include "radio/TRadioCard.h"

tCardBands tCardBands::FromCard(const TRadioCard &Card)
{
    tCardBands bands;
    bands.HasFM = Card.HasFM();
    bands.HasAM = Card.HasAM();
    bands.FMMin = Card.FMMin();
    bands.FMMax = Card.FMMax();
    bands.AMMin = Card.AMMin();
    bands.AMMax = Card.AMMax();
    bands.FMStep = Card.FMStep();
    bands.AMStep = Card.AMStep();
    bands.Band = Card.Band();
    bands.Frequency = Card.Frequency();
    return bands;
}
