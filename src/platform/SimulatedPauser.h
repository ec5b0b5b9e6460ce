#pragma once

#include "platform/Pauser.h"

namespace korvalo {

/// The simulated hardware's pauses: "pause N" in the trace, then the simulated
/// clock waits (really, unless the clock is virtual), lending a long pause to the
/// thread's pause hook as the real hardware's pauser does.
class SimulatedPauser : public Pauser
{
public:
    void pauseMs(int ms) override;
};

} // namespace korvalo
