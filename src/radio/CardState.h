#pragma once

#include "radio/RadioTypes.h"

#include <cstdint>

/// The part of the radio card's state that the receiver routines read and
/// change: the volume scale of the route, the mute flags, the stereo wish and
/// the band limits in force. The card owns it; its drivers work on it.
struct tCardState {
    std::int32_t Port = 0;     ///< index into the model's port list, 0 = no port
    std::int16_t Address = 0;  ///< the port list's entry Port: I/O base or COM number
    std::int32_t Volume = 0;
    std::int32_t VolumeStep = 0;
    std::int32_t VolumeMax = 0;
    tVolumeLine VolumeLine = vlNone;
    bool Muted = true;
    bool MutePending = false;
    bool Stereo = false;
    bool JapaneseFM = false;
    double FMStep = 0.0;
    double AMStep = 0.0;

    double FMMin() const { return JapaneseFM ? JapanFMLowLimit : FMLowLimit; }
    double FMMax() const { return JapaneseFM ? JapanFMHighLimit : FMHighLimit; }
    bool OnMixerLine() const { return VolumeLine == vlLineIn || VolumeLine == vlMicIn || VolumeLine == vlCd; }

    /// v on the route's volume grid (halves to even), kept within 0..VolumeMax
    /// so that a step from an off-grid value never passes the top. A route
    /// without steps leaves v as it is.
    std::int32_t Quantised(std::int32_t v) const;
};
