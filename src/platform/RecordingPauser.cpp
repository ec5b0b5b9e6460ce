/*
 * Nothing sleeps here: each pause is kept in order, traced and added to the simulated clock, and
 * totalMs sums the kept pauses in 64 bits.
 */
#include "platform/RecordingPauser.h"

#include "platform/HardwareTrace.h"
#include "platform/SimulatedClock.h"

#include <numeric>

namespace korvalo {

void RecordingPauser::pauseMs(int ms)
{
    fPauses.push_back(ms);
    HardwareTrace::pause(ms);
    SimulatedClock::advance(ms);
}

long long RecordingPauser::totalMs() const
{
    return std::accumulate(fPauses.begin(), fPauses.end(), 0LL);
}

} // namespace korvalo
