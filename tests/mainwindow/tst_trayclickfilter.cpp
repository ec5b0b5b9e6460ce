/*
 * Tests TrayClickFilter, which turns tray-icon presses into either one clicked or one
 * doubleClicked signal. A FakeClock takes the place of the real timer: each Press can start a
 * timeout, and the test moves time by hand so the timeout fires exactly when due. QSignalSpy
 * objects count the two signals, and an ignore predicate reading dialogOpen stands in for an open
 * dialog. The last test uses the real clock and checks that the filter leaves the application's
 * double-click interval unchanged.
 */
#include "mainwindow/TrayClickFilter.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QStyleHints>
#include <QtTest>

namespace {

// A clock the test moves by hand; the pending timeout fires when its time is reached.
class FakeClock final : public TrayClickFilter::Clock
{
public:
    qint64 now = 1000;
    // -1 means no timeout is pending.
    qint64 due = -1;
    std::function<void()> onTimeout;

    qint64 NowMs() const override { return now; }
    // Starting again replaces any pending timeout and its callback.
    void Start(int ms, std::function<void()> callback) override
    {
        due = now + ms;
        onTimeout = std::move(callback);
    }
    void Stop() override { due = -1; }

    // The callback runs at most once per Advance. due is cleared before the call, so the callback
    // may start a new timeout.
    void Advance(qint64 ms)
    {
        now += ms;
        if (due >= 0 && now >= due) {
            due = -1;
            onTimeout();
        }
    }
};

struct Fixture
{
    // The raw pointer stays usable by the test while the filter owns the clock through the
    // unique_ptr. Declaring it first ensures it exists when the filter is built.
    FakeClock *clock = new FakeClock;
    TrayClickFilter filter{std::unique_ptr<TrayClickFilter::Clock>(clock)};
    QSignalSpy clicks{&filter, &TrayClickFilter::clicked};
    QSignalSpy doubles{&filter, &TrayClickFilter::doubleClicked};
    bool dialogOpen = false;

    Fixture()
    {
        filter.SetInterval(300);
        // The predicate reads dialogOpen through this, so a test can open and close the dialog
        // between presses.
        filter.SetIgnored([this] { return dialogOpen; });
    }
};

} // namespace

class tst_trayclickfilter : public QObject
{
    Q_OBJECT

private slots:
    void oneClickCountsAfterTheInterval();
    void twoWithinTheIntervalAreOnlyADoubleClick();
    void twoBeyondTheIntervalAreTwoClicks();
    void aLateTimerStillSeparatesTheClicks();
    void zeroIntervalMakesEveryPressAClick();
    void ignoredWhileADialogIsOpen();
    void leavesTheApplicationIntervalAlone();
};

void tst_trayclickfilter::oneClickCountsAfterTheInterval()
{
    Fixture f;
    f.filter.Press();
    // The timeout is due at press time + 300, so at 299 ms there is still no click and at 300 ms
    // there is one.
    f.clock->Advance(299);
    QCOMPARE(f.clicks.count(), 0);
    f.clock->Advance(1);
    QCOMPARE(f.clicks.count(), 1);
    QCOMPARE(f.doubles.count(), 0);
}

void tst_trayclickfilter::twoWithinTheIntervalAreOnlyADoubleClick()
{
    Fixture f;
    f.filter.Press();
    f.clock->Advance(250);
    // A second press 250 ms after the first is within the interval. It cancels the pending click
    // and gives only a double click.
    f.filter.Press();
    f.clock->Advance(1000);
    QCOMPARE(f.doubles.count(), 1);
    QCOMPARE(f.clicks.count(), 0);
    // A third press starts a new click.
    f.filter.Press();
    f.clock->Advance(300);
    QCOMPARE(f.clicks.count(), 1);
    QCOMPARE(f.doubles.count(), 1);
}

void tst_trayclickfilter::twoBeyondTheIntervalAreTwoClicks()
{
    Fixture f;
    f.filter.Press();
    f.clock->Advance(301);
    f.filter.Press();
    f.clock->Advance(301);
    QCOMPARE(f.clicks.count(), 2);
    QCOMPARE(f.doubles.count(), 0);
}

void tst_trayclickfilter::aLateTimerStillSeparatesTheClicks()
{
    Fixture f;
    f.filter.Press();
    // Time moves without Advance, so the 300 ms timeout is overdue but has not run.
    f.clock->now += 500; // the event loop was busy: the timeout has not run yet
    // The second press arrives 500 ms after the first, beyond the interval. It emits the pending
    // click at once and starts a new one, rather than making a double click.
    f.filter.Press();
    QCOMPARE(f.clicks.count(), 1);
    f.clock->Advance(300);
    QCOMPARE(f.clicks.count(), 2);
    QCOMPARE(f.doubles.count(), 0);
}

void tst_trayclickfilter::zeroIntervalMakesEveryPressAClick()
{
    Fixture f;
    // With an interval of 0, each press emits a click at once without waiting on the clock.
    f.filter.SetInterval(0);
    f.filter.Press();
    f.filter.Press();
    QCOMPARE(f.clicks.count(), 2);
    QCOMPARE(f.doubles.count(), 0);
}

void tst_trayclickfilter::ignoredWhileADialogIsOpen()
{
    Fixture f;
    f.dialogOpen = true;
    f.filter.Press();
    f.filter.Press();
    f.clock->Advance(1000);
    QCOMPARE(f.clicks.count() + f.doubles.count(), 0);

    // A click made just before the dialog opened is dropped when its time comes.
    f.dialogOpen = false;
    f.filter.Press();
    // The click is pending when the dialog opens and is dropped when its timeout comes.
    f.dialogOpen = true;
    f.clock->Advance(300);
    QCOMPARE(f.clicks.count(), 0);
}

void tst_trayclickfilter::leavesTheApplicationIntervalAlone()
{
    const int before = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    TrayClickFilter filter;
    // Setting the filter's interval must not change the application-wide double-click interval.
    filter.SetInterval(before + 333);
    QCOMPARE(QGuiApplication::styleHints()->mouseDoubleClickInterval(), before);

    // The real clock: one press becomes a click after the interval.
    filter.SetInterval(20);
    QSignalSpy clicks(&filter, &TrayClickFilter::clicked);
    filter.Press();
    QCOMPARE(clicks.count(), 0);
    // Uses the real timer: the click arrives after 20 ms, well within the 1000 ms wait.
    QVERIFY(clicks.wait(1000));
}

QTEST_MAIN(tst_trayclickfilter)
#include "tst_trayclickfilter.moc"
