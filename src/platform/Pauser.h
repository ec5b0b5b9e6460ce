#pragma once

namespace korvalo {

/// The short blocking pauses inside the card routines (a volume pulse, the
/// wait after a serial open). Real and simulated hardware really wait; unit
/// tests inject one that only records and advances a virtual clock. The two
/// that wait lend a long pause to the waiting thread's PauseHook.
class Pauser
{
public:
    virtual ~Pauser() = default;
    virtual void pauseMs(int ms) = 0;
};

} // namespace korvalo
