#pragma once

#include "platform/ToneOutput.h"

namespace korvalo {

/// The simulated beep: "tone HZ MS" in the trace, then its length passes on
/// the simulated clock.
class SimulatedToneOutput : public ToneOutput
{
public:
    void play(int hz, int ms) override;
};

} // namespace korvalo
