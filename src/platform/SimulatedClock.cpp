/*
 * Keeps one process-wide atomic millisecond count and a virtual flag. wait and pause sleep first
 * unless the clock is virtual, then add their time. pause also offers the time to the calling
 * thread's PauseHook in both modes. Zero or negative times leave the clock alone.
 */
#include "platform/SimulatedClock.h"

#include "platform/PauseHook.h"
#include "platform/SleepingPauser.h"

#include <atomic>

namespace korvalo {

namespace {
std::atomic<std::int64_t> gNow{0};
std::atomic<bool> gVirtual{false};
} // namespace

std::int64_t SimulatedClock::nowMs() { return gNow.load(); }

void SimulatedClock::wait(int ms)
{
    if (ms <= 0)
        return;
    if (!gVirtual.load())
        SleepingPauser::sleepMs(ms);
    gNow += ms;
}

void SimulatedClock::pause(int ms)
{
    if (ms <= 0)
        return;
    if (gVirtual.load())
        PauseHook::runInPause(ms);
    else
        SleepingPauser::pauseWithHookMs(ms);
    gNow += ms;
}

void SimulatedClock::advance(int ms)
{
    if (ms > 0)
        gNow += ms;
}

void SimulatedClock::setVirtual(bool on) { gVirtual = on; }
bool SimulatedClock::isVirtual() { return gVirtual.load(); }

} // namespace korvalo
