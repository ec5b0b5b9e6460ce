#pragma once

#include <cstdint>

namespace korvalo {

/// The time the simulated hardware runs on. Every simulated pause and read
/// time-out advances it; in the program it also really waits, as hardware
/// would, while unit tests switch the real waiting off so that nothing sleeps.
/// The simulated RadioTrack measures its volume pulses on this clock.
class SimulatedClock
{
public:
    static std::int64_t nowMs();
    /// Lets ms pass: advances the clock and, unless virtual, sleeps.
    static void wait(int ms);
    /// Lets a card routine's pause of ms pass, as wait() does; the calling thread's pause hook
    /// may use the time (PauseHook; run on a virtual clock too, whose time it does not take).
    static void pause(int ms);
    /// Advances the clock without sleeping (a recording pauser).
    static void advance(int ms);
    /// true: wait() only advances the clock (tests).
    static void setVirtual(bool on);
    static bool isVirtual();
};

} // namespace korvalo
