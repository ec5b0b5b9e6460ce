/*
 * Builds new script actions with each kind's defaults, taking the band and stereo setting from the
 * card.
 */
#include "data/zAction.h"

zJumpTo zJumpTo::Create(const tCardDefaults &Card)
{
    // An FM jump starts at the Japanese FM lower limit even on a card without Japanese FM.
    return {Card.Band == bAM ? AMLowLimit : JapanFMLowLimit, Card.Band, Card.Stereo};
}

zPreset zPreset::Create(const tCardDefaults &Card) { return {0, Card.Stereo}; }

zAction zAction::Create(tActionKind Kind, const QTime &Time, const tCardDefaults &Card)
{
    switch (Kind) {
    case akMuteOn: return {Time, zMuteOn{}};
    case akMuteOff: return {Time, zMuteOff{}};
    case akBeep: return {Time, zBeep{}};
    case akVolume: return {Time, zVolume{}};
    case akJumpTo: return {Time, zJumpTo::Create(Card)};
    case akPreset: return {Time, zPreset::Create(Card)};
    case akOff: return {Time, zOff{}};
    // akNone, and any number outside the enum, gives a bare action whose Kind() is 0.
    case akNone: break;
    }
    return {Time, std::monostate{}};
}
