#pragma once

#include "platform/ToneOutput.h"

#include <cstdint>
#include <vector>

namespace korvalo {

/// A beep on the default ALSA playback device: a sine of the pitch for the
/// length, blocking until it has sounded. Without a playback device, or for a
/// pitch outside what a speaker plays, the length passes in silence.
class AlsaToneOutput : public ToneOutput
{
public:
    void play(int hz, int ms) override;

    static constexpr unsigned SampleRate = 22050;
    /// The samples of the tone, faded in and out so that it does not click.
    static std::vector<std::int16_t> samples(int hz, int ms);
};

} // namespace korvalo
