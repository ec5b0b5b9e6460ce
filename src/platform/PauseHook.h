#pragma once

#include <functional>

namespace korvalo {

/// Lends the long pauses of the card routines to the thread that waits in them: while a seek
/// step runs, the window's pending paint goes out during the card's settle instead of after it,
/// so that the display's wait no longer adds to the step. A pause stays a minimum wait: the
/// pauser takes its deadline first, runs the hook, then sleeps on to the same deadline (a hook
/// that takes longer only lengthens the pause, as a card's settle allows). The hook belongs to
/// the thread that set it, no other thread's pause runs it, a pause shorter than MinimumMs (the
/// signal test's 1 ms) never runs it, and it never runs inside itself.
class PauseHook
{
public:
    /// The shortest pause that runs the hook: a card's 10 ms settle.
    static constexpr int MinimumMs = 10;

    /// Sets Work as the calling thread's hook while the scope lives (the one it replaces comes
    /// back after it).
    class Scope
    {
    public:
        explicit Scope(std::function<void()> Work);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

        /// Whether a pause long enough has run the hook since the scope began.
        bool ran() const;

    private:
        std::function<void()> fPrevious;
        int fPreviousRuns = 0;
    };

    /// Runs the calling thread's hook, if it has one and Ms is at least MinimumMs; called by a
    /// pauser once it has taken the pause's deadline.
    static void runInPause(int Ms);
};

} // namespace korvalo
