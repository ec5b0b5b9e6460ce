/*
 * Records each beep in the hardware trace, then lets its length pass on the simulated clock.
 */
#include "platform/SimulatedToneOutput.h"

#include "platform/HardwareTrace.h"
#include "platform/SimulatedClock.h"

namespace korvalo {

void SimulatedToneOutput::play(int hz, int ms)
{
    HardwareTrace::tone(hz, ms);
    SimulatedClock::wait(ms);
}

} // namespace korvalo
