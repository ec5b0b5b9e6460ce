/*
 * Records a pause in the hardware trace, then has the simulated clock wait for it.
 */
#include "platform/SimulatedPauser.h"

#include "platform/HardwareTrace.h"
#include "platform/SimulatedClock.h"

namespace korvalo {

void SimulatedPauser::pauseMs(int ms)
{
    HardwareTrace::pause(ms);
    SimulatedClock::pause(ms);
}

} // namespace korvalo
