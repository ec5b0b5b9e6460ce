#include "mainwindow/SeekScan.h"

#include "data/NumberText.h"
#include "mainwindow/BandScale.h"
#include "mainwindow/SeekView.h"
#include "mainwindow/TuningController.h"
#include "platform/PauseHook.h"
#include "radio/TRadioCard.h"

#include <QCoreApplication>
#include <QEvent>

#include <exception>

namespace {

/// The next step, posted with the normal priority.
const QEvent::Type StepEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

/// Tells the view that a step's tune runs, also when the card throws.
class StepRunning
{
public:
    explicit StepRunning(SeekView &View) : fView(View) { fView.setSeekStepRunning(true); }
    ~StepRunning() { fView.setSeekStepRunning(false); }
    StepRunning(const StepRunning &) = delete;
    StepRunning &operator=(const StepRunning &) = delete;

private:
    SeekView &fView;
};

} // namespace

SeekScan::SeekScan(TRadioCard &Card, TuningFields Fields, TuningController &Tuning, SeekView &View,
                   QObject *Parent)
    : QObject(Parent), fCard(Card), fFields(Fields), fRun(fFields.Scanning, fFields.StopRequest), fTuning(Tuning),
      fView(View)
{
    fTimer.setSingleShot(true);
    connect(&fTimer, &QTimer::timeout, this, &SeekScan::Step);
}

void SeekScan::Actions_StopScan()
{
    if (fCard.Band() == bFM)
        fRun.RequestStop();
}

void SeekScan::Abort()
{
    if (!fRun.Running())
        return;
    fRun.RequestStop();
    Finish();
}

void SeekScan::Start(int Direction)
{
    if (fRun.Running() || fCard.Band() != bFM)
        return;
    if (AtEdge(Direction)) {
        fTuning.UpdateEdgeItems();
        return;
    }
    fRun.Begin();
    fDirection = Direction;
    fView.setScanItems(false, false);
    ScanIndicator indicator;
    indicator.Running = true;
    indicator.StopLeft = ScaledX(253, fFields.DesignWidth);
    indicator.Glyph = QStringLiteral("SCAN") + QString::number(fFields.ColorText)
                      + (Direction < 0 ? u'L' : u'R');
    indicator.PanelColorIndex = fFields.ColorPanel;
    fView.setScanIndicator(indicator);
    // The first tune comes after one round of the event loop, as every other.
    fTimer.start(0);
}

void SeekScan::Step()
{
    if (!fRun.Running())
        return;
    if (fView.modalWindowOpen()) {
        fTimer.start(ModalRecheckMs);
        return;
    }
    // A preset, a script action or a dialog may have moved the card meanwhile.
    if (fRun.StopRequested() || fCard.Band() != bFM || AtEdge(fDirection)) {
        Finish();
        return;
    }
    const double before = fCard.Frequency();
    std::uint8_t state = 0;
    bool painted = false;
    try {
        // The step before's paint goes out inside this step's long pauses (the tune's settle,
        // the signal test's wait), while the card waits anyway.
        const StepRunning running(fView);
        const korvalo::PauseHook::Scope paints([this] { fView.paintPending(); });
        state = fTuning.Tune(fCard.Band(), false, fCard.Frequency() + fDirection * fFields.TuneStep);
        painted = paints.ran();
    } catch (...) {
        Finish();
        fView.beepOnException(std::current_exception());
        return;
    }
    // A step that no longer moves (a closed card, no step) would seek forever.
    if ((state >= 1 && state <= 3) || AtEdge(fDirection) || !ScanRun::Moved(before, fCard.Frequency())) {
        Finish();
        return;
    }
    ScheduleStep(painted);
}

void SeekScan::ScheduleStep(bool Painted)
{
    if (!Painted) {
        // A timer of 0 fires after the posted events: this step's paint comes first.
        fTimer.start(0);
        return;
    }
    // This step's paint must still be pending when the next step's tune starts, to go out in
    // its pause: the event loop delivers posted events by priority, and those posted while it
    // delivers in its next round, so the next step (normal priority) comes before this step's
    // update request (low priority), and the clicks, keys and timers still come between steps.
    QCoreApplication::postEvent(this, new QEvent(StepEvent), Qt::NormalEventPriority);
}

void SeekScan::customEvent(QEvent *Event)
{
    if (Event->type() != StepEvent)
        return QObject::customEvent(Event);
    Step();
}

void SeekScan::Finish()
{
    fTimer.stop();
    QCoreApplication::removePostedEvents(this, StepEvent);
    const bool onFM = fCard.Band() == bFM;
    ScanIndicator indicator;
    indicator.Running = false;
    indicator.ScanButtonsVisible = onFM;
    fView.setScanIndicator(indicator);
    if (fDirection < 0)
        fView.setScanItems(!AtEdge(-1), true);
    else
        fView.setScanItems(true, !AtEdge(+1));
    fRun.End();
}

bool SeekScan::AtEdge(int Direction) const
{
    const double edge = Direction < 0 ? fCard.BandMin() : fCard.BandMax();
    return SameFrequency(fCard.Frequency(), edge);
}
