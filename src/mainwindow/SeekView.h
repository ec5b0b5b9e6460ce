#pragma once

#include <QString>

#include <exception>

/// The seek indicator: while a seek runs the scan buttons give way to the
/// stop button and the panel shows the scan arrow instead of the signal label.
struct ScanIndicator {
    bool Running = false;
    /// Running: btStopScan shown at this left; btScanPrev and btScanNext hidden;
    /// msScanStop and tsmScanStop enabled; icScan shown; Tuned hidden.
    int StopLeft = 0;
    /// The icScan bitmap ("SCAN" + colour + "L" or "R"), every black pixel
    /// painted in colour number PanelColorIndex.
    QString Glyph;
    int PanelColorIndex = 0;
    /// Not running: btStopScan and icScan hidden, the stop items disabled,
    /// Tuned shown, and btScanPrev and btScanNext shown when this is set (FM).
    bool ScanButtonsVisible = true;
};

/// What the seek shows on the main window, and the two things it asks of it.
class SeekView
{
public:
    virtual ~SeekView() = default;

    virtual void setScanIndicator(const ScanIndicator &Indicator) = 0;
    /// btScanPrev, msScanLeft, tsmScanLeft (Left) and btScanNext, msScanRight,
    /// tsmScanRight (Right) enabled.
    virtual void setScanItems(bool Left, bool Right) = 0;
    /// A modal window is up: the seek waits, as it would inside its loop.
    virtual bool modalWindowOpen() const = 0;
    /// The window's answer to an error that escaped a handler (a beep).
    virtual void beepOnException(const std::exception_ptr &Error) = 0;

    /// A seek step's tune begins (true) or has ended (false). In between the window may paint
    /// the step before inside the card's pauses (paintPending), so it shows nothing of this
    /// step until its end: the frequency slider's handle moves when the step ends.
    virtual void setSeekStepRunning(bool Running) = 0;
    /// Delivers the window's pending paint now, from inside a card's pause: paints only, no
    /// command, timer or input runs.
    virtual void paintPending() = 0;
};
