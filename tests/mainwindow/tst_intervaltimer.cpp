#include "mainwindow/IntervalTimer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

/// The window's timers: enabling a running timer does not restart it, an
/// interval of 0 never fires, enabling again starts a full interval.
class tst_intervaltimer : public QObject
{
    Q_OBJECT

private slots:
    void enablingARunningTimerKeepsItsPhase();
    void intervalZeroNeverFires();
    void reenablingStartsAFullInterval();
};

void tst_intervaltimer::enablingARunningTimerKeepsItsPhase()
{
    IntervalTimer timer;
    timer.SetInterval(200);
    QSignalSpy ticks(&timer, &IntervalTimer::Timer);
    QElapsedTimer clock;
    clock.start();
    timer.SetEnabled(true);
    QTest::qWait(120);
    timer.SetEnabled(true); // must not start the 200 ms again
    QVERIFY(ticks.wait(1000));
    QVERIFY2(clock.elapsed() < 290, qPrintable(QString::number(clock.elapsed())));
}

void tst_intervaltimer::intervalZeroNeverFires()
{
    IntervalTimer timer;
    timer.SetInterval(0);
    timer.SetEnabled(true);
    QSignalSpy ticks(&timer, &IntervalTimer::Timer);
    QTest::qWait(50);
    QCOMPARE(ticks.count(), 0);
    QVERIFY(timer.Enabled());
    QVERIFY(!timer.isRunning());
    timer.SetInterval(20); // enabled all along: it starts counting now
    QVERIFY(ticks.wait(1000));
}

void tst_intervaltimer::reenablingStartsAFullInterval()
{
    IntervalTimer timer;
    timer.SetInterval(200);
    timer.SetEnabled(true);
    QSignalSpy ticks(&timer, &IntervalTimer::Timer);
    QTest::qWait(150);
    timer.SetEnabled(false);
    QVERIFY(!timer.Enabled());
    QElapsedTimer clock;
    clock.start();
    timer.SetEnabled(true);
    QVERIFY(ticks.wait(1000));
    QVERIFY2(clock.elapsed() >= 190, qPrintable(QString::number(clock.elapsed())));
}

QTEST_GUILESS_MAIN(tst_intervaltimer)
#include "tst_intervaltimer.moc"
