/*
 * Maps the texts of the volume source list to volume routes.
 */
#include "data/VolumeLineText.h"

tVolumeLine TextToVolumeLine(const QString &S)
{
    if (S == QLatin1String("Radio card"))
        return vlNative;
    if (S == QLatin1String("Line In"))
        return vlLineIn;
    if (S == QLatin1String("Microphone"))
        return vlMicIn;
    if (S == QLatin1String("Compact disk"))
        return vlCd;
    // Any other text, the empty one included, gives vlNone.
    return vlNone;
}
