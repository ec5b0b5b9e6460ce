#include "platform/SleepingPauser.h"

#include <cerrno>
#include <ctime>
#include <sys/prctl.h>

namespace korvalo {

void SleepingPauser::pauseMs(int ms) { sleepMs(ms); }

void SleepingPauser::sleepMs(int ms)
{
    if (ms <= 0)
        return;
    thread_local bool slackCut = false;
    if (!slackCut) {
        slackCut = true;
        ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    }
    timespec deadline{};
    ::clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += ms / 1000;
    deadline.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
    if (deadline.tv_nsec >= 1000000000L) {
        deadline.tv_nsec -= 1000000000L;
        ++deadline.tv_sec;
    }
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

} // namespace korvalo
