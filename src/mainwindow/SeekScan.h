#pragma once

#include "data/ScanRun.h"
#include "mainwindow/TuningFields.h"

#include <QObject>
#include <QTimer>

class SeekView;
class TRadioCard;
class TuningController;

/// The seek scan of the main window: on FM, tunes one tune step after the
/// other until the card reports a station, the band edge is reached, a stop
/// is asked for, the band leaves FM, or a step no longer moves the frequency.
/// Each step runs from the event loop, so that clicks, keys and timers are
/// handled between steps; while a modal window is up the seek waits. A
/// step's paint goes out inside the next step's long card pause where the
/// card has one (the display's wait then costs the seek nothing). The
/// idle state is restored on every way out, a card error included (the beep
/// comes after). The window forwards its scan commands here and aborts the
/// seek on every close that goes ahead.
class SeekScan : public QObject
{
    Q_OBJECT

public:
    SeekScan(TRadioCard &Card, TuningFields Fields, TuningController &Tuning, SeekView &View,
             QObject *Parent = nullptr);

    void Actions_ScanPrev() { Start(-1); }
    void Actions_ScanNext() { Start(+1); }
    /// Asks a running seek on FM to stop; it ends at its next step.
    void Actions_StopScan();
    /// Ends a running seek at once, without another tune (the window closes).
    void Abort();

    bool Running() const { return fRun.Running(); }

    /// How long a step waits for a modal window to close before it looks again.
    static constexpr int ModalRecheckMs = 50;

protected:
    void customEvent(QEvent *Event) override;

private:
    void Start(int Direction);
    void Step();
    /// The next step: before the paint of this one when the card's pauses painted the step
    /// before (Painted), else after it.
    void ScheduleStep(bool Painted);
    void Finish();
    bool AtEdge(int Direction) const;

    TRadioCard &fCard;
    TuningFields fFields;
    /// Over the window's Scanning and StopRequest, where its other commands look.
    ScanRun fRun;
    TuningController &fTuning;
    SeekView &fView;
    QTimer fTimer;
    int fDirection = 0;
};
