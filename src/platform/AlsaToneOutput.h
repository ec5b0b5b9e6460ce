#pragma once

#include "platform/ToneOutput.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korvalo {

/// A beep on an ALSA playback device (KORVALO_TONE, "default" unless set): a
/// sine of the pitch for the length, blocking until it has sounded. Without
/// the device, on a device that refuses the tone or stalls, or for a pitch
/// outside what a speaker plays, the rest of the length passes in silence:
/// the call always returns after about the tone's length.
class AlsaToneOutput : public ToneOutput
{
public:
    /// The device is only named here; each beep opens and closes it.
    explicit AlsaToneOutput(std::string device = "default");

    void play(int hz, int ms) override;

    static constexpr unsigned SampleRate = 44100;
    /// The samples of the tone, faded in and out so that it does not click.
    static std::vector<std::int16_t> samples(int hz, int ms);

private:
    std::string fDevice;
};

} // namespace korvalo
