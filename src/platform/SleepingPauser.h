#pragma once

#include "platform/Pauser.h"

namespace korvalo {

/// The real hardware's pauses: the calling thread sleeps, and a long pause may first run the
/// thread's pause hook (PauseHook) inside the same time.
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
    /// A card routine's pause: the deadline is taken first, then the calling thread's pause hook
    /// runs (when the pause is long enough for it), then the thread sleeps to that deadline, so
    /// that the pause lasts ms whatever part of it the hook took (and longer when the hook
    /// overran it).
    static void pauseWithHookMs(int ms);
};

} // namespace korvalo
