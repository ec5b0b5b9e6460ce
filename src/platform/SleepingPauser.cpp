/*
 * Pauses by sleeping on the monotonic clock to an absolute deadline, which a pause hook may share.
 */
#include "platform/SleepingPauser.h"

#include "platform/PauseHook.h"

#include <cerrno>
#include <ctime>
#include <sys/prctl.h>

namespace korvalo {

namespace {

timespec DeadlineIn(int ms)
{
    // Runs once per thread: the slack is set to 1 ns.
    thread_local bool slackCut = false;
    if (!slackCut) {
        slackCut = true;
        ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    }
    timespec deadline{};
    ::clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += ms / 1000;
    deadline.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
    // Example: 1500 ms from 0.7 s of nanoseconds gives +1 s and 1.2 s, which folds to +2 s and 0.2
    // s.
    if (deadline.tv_nsec >= 1000000000L) {
        deadline.tv_nsec -= 1000000000L;
        ++deadline.tv_sec;
    }
    return deadline;
}

/// Returns at once when the deadline has passed.
void SleepUntil(const timespec &Deadline)
{
    // clock_nanosleep returns its error directly; only EINTR sleeps again, to the same deadline.
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &Deadline, nullptr) == EINTR) {
    }
}

} // namespace

void SleepingPauser::pauseMs(int ms) { pauseWithHookMs(ms); }

void SleepingPauser::sleepMs(int ms)
{
    if (ms <= 0)
        return;
    SleepUntil(DeadlineIn(ms));
}

void SleepingPauser::pauseWithHookMs(int ms)
{
    if (ms <= 0)
        return;
    // Taken before the hook runs, so the hook's time counts within the pause.
    const timespec deadline = DeadlineIn(ms);
    PauseHook::runInPause(ms);
    SleepUntil(deadline);
}

} // namespace korvalo
