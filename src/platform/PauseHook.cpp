#include "platform/PauseHook.h"

#include <utility>

namespace korvalo {

namespace {

/// Each thread's own hook: a pause on another thread never sees it.
thread_local std::function<void()> tWork;
thread_local int tRuns = 0;
thread_local bool tRunning = false;

} // namespace

PauseHook::Scope::Scope(std::function<void()> Work)
    : fPrevious(std::exchange(tWork, std::move(Work))), fPreviousRuns(std::exchange(tRuns, 0))
{
}

PauseHook::Scope::~Scope()
{
    tWork = std::move(fPrevious);
    tRuns = fPreviousRuns;
}

bool PauseHook::Scope::ran() const { return tRuns > 0; }

void PauseHook::runInPause(int Ms)
{
    if (Ms < MinimumMs || !tWork || tRunning)
        return;
    struct Running {
        Running() { tRunning = true; }
        ~Running() { tRunning = false; }
    } running;
    ++tRuns;
    // A copy: the work may end the scope that set it.
    const std::function<void()> work = tWork;
    work();
}

} // namespace korvalo
