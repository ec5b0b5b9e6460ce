#pragma once

// The floor of the seek and the scan: the pauses a model's protocol prescribes for one step (a
// tune and a signal test), slept bare the way the pauser sleeps them.

#include "platform/SleepingPauser.h"

#include <vector>

namespace bench {

inline void SleepPauses(int Steps, const std::vector<int> &Pauses)
{
    for (int s = 0; s < Steps; ++s)
        for (int ms : Pauses)
            korvalo::SleepingPauser::sleepMs(ms);
}

} // namespace bench
