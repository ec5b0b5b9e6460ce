/*
 * Runs one scan at a time through a pair of flags, kept either inside the object or in the owner's
 * fields, and lets the event queue run between steps.
 */
#include "data/ScanRun.h"

#include "radio/RadioUnits.h"

#include <QCoreApplication>

ScanRun::ScanRun() : fRunning(fOwnRunning), fStopRequested(fOwnStopRequested), fAlive(std::make_shared<bool>(true))
{
}

ScanRun::ScanRun(bool &Running, bool &StopRequested)
    : fRunning(Running), fStopRequested(StopRequested), fAlive(std::make_shared<bool>(true))
{
}

ScanRun::~ScanRun() { *fAlive = false; }

bool ScanRun::Begin()
{
    if (fRunning)
        return false;
    fRunning = true;
    fStopRequested = false;
    return true;
}

ScanRun::Queue ScanRun::LetQueueRun()
{
    // This local copy keeps the flag readable even if the run is destroyed during the pump.
    const std::shared_ptr<bool> alive = fAlive;
    if (fPump) {
        // A copy: the pump may replace itself.
        const std::function<void()> pump = fPump;
        pump();
    } else {
        QCoreApplication::processEvents();
    }
    if (!*alive)
        return Queue::Gone;
    return fStopRequested ? Queue::Stopped : Queue::Continue;
}

bool ScanRun::Moved(double Before, double After) { return FormatFrequency(Before) != FormatFrequency(After); }
