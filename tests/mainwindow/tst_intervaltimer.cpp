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
    // A reference timer of the same interval, started when the timer is enabled again, tells a
    // kept phase from a restart whatever the machine's load: Qt fires due timers in the order of
    // their deadlines, and a restart would put the timer's deadline after the reference's.
    for (int attempt = 0;; ++attempt) {
        IntervalTimer timer;
        timer.SetInterval(1000);
        QSignalSpy ticks(&timer, &IntervalTimer::Timer);
        timer.SetEnabled(true);
        QTest::qWait(100);
        if (!ticks.isEmpty()) {
            // The machine stood still for a whole interval: the phase cannot be told apart.
            QVERIFY2(attempt < 5, "the first tick came before the timer could be enabled again");
            continue;
        }
        QTimer reference;
        reference.setTimerType(Qt::PreciseTimer);
        reference.setSingleShot(true);
        QStringList order;
        QObject::connect(&reference, &QTimer::timeout, &timer, [&order] { order << QStringLiteral("reference"); });
        QObject::connect(&timer, &IntervalTimer::Timer, &reference, [&order, &timer] {
            order << QStringLiteral("timer");
            timer.SetEnabled(false); // one tick is enough, however late the reference comes
        });
        reference.start(1000);
        timer.SetEnabled(true); // must not start the interval again
        QTRY_VERIFY_WITH_TIMEOUT(order.size() == 2, 30000);
        QCOMPARE(order, (QStringList{QStringLiteral("timer"), QStringLiteral("reference")}));
        QCOMPARE(ticks.count(), 1);
        return;
    }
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
    QVERIFY(ticks.wait(30000));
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
    // A restart never fires early, however late a loaded machine delivers it.
    QVERIFY(ticks.wait(30000));
    QVERIFY2(clock.elapsed() >= 190, qPrintable(QString::number(clock.elapsed())));
}

QTEST_GUILESS_MAIN(tst_intervaltimer)
#include "tst_intervaltimer.moc"
