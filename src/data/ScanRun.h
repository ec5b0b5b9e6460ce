#pragma once

#include <functional>
#include <memory>

/// One run of a scan that lets the event queue run between its steps: the
/// main window's seek (a timer steps it), the band scanner's and the
/// organizer tuner's scans (loops that run the queue after each step). All
/// three go through this guard: a start while a run is under way is refused
/// (a click or a key handled while the queue runs), a stop request ends the
/// run after the step under way, a step that no longer moves the frequency
/// ends it, and the owner going away while the queue runs ends the loop
/// without touching what went with it.
///
/// The run's two flags are its own, or the owner's (the main window keeps
/// them in its fields, where its other commands look).
class ScanRun
{
public:
    ScanRun();
    ScanRun(bool &Running, bool &StopRequested);
    ~ScanRun();
    ScanRun(const ScanRun &) = delete;
    ScanRun &operator=(const ScanRun &) = delete;

    bool Running() const { return fRunning; }
    bool StopRequested() const { return fStopRequested; }

    /// Starts a run, the stop request cleared; false (nothing changes) while
    /// one runs already.
    bool Begin();
    /// Asks the run under way (or the next step of one) to stop.
    void RequestStop() { fStopRequested = true; }
    void End() { fRunning = false; }

    /// What is left after the queue ran.
    enum class Queue {
        Continue, ///< the run goes on
        Stopped,  ///< a stop was asked for meanwhile
        Gone,     ///< the run's owner was destroyed meanwhile: touch nothing of it
    };
    /// Lets the queue run once between two steps (processEvents, or the
    /// pump set below).
    Queue LetQueueRun();
    /// Replaces processEvents in LetQueueRun (a test that acts between steps).
    void SetPump(std::function<void()> Pump) { fPump = std::move(Pump); }

    /// Whether a step from Before to After moved the frequency ("000.000"
    /// text): a step that does not (a closed card, a step of zero) would
    /// scan for ever.
    static bool Moved(double Before, double After);

private:
    bool fOwnRunning = false;
    bool fOwnStopRequested = true;
    bool &fRunning;
    bool &fStopRequested;
    std::function<void()> fPump;
    /// Cleared when the run is destroyed; LetQueueRun holds a copy across the queue.
    std::shared_ptr<bool> fAlive;
};
