#pragma once

#include "platform/Pauser.h"

namespace korvalo {

/// The real hardware's pauses: the calling thread sleeps.
class SleepingPauser : public Pauser
{
public:
    void pauseMs(int ms) override;

    /// Sleeps ms milliseconds, as close to that as the system allows: the
    /// thread's timer slack (50 us by default, added to every wake-up) is cut
    /// to the least at its first pause, and an interrupted sleep sleeps on
    /// to the same deadline. A seek step pauses twice, so the slack alone was
    /// a percent of an 11 ms step.
    static void sleepMs(int ms);
};

} // namespace korvalo
