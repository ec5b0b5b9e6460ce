#pragma once

#include "platform/Pauser.h"

namespace korvalo {

/// The real hardware's pauses: the calling thread sleeps.
class SleepingPauser : public Pauser
{
public:
    void pauseMs(int ms) override;
};

} // namespace korvalo
