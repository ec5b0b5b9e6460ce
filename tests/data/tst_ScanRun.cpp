#include "data/ScanRun.h"

#include <QTimer>
#include <QtTest>

#include <memory>

class tst_ScanRun : public QObject {
    Q_OBJECT

private slots:
    void aStartWhileOneRunsIsRefused();
    void theOwnersFlagsAreTheRunsFlags();
    void theQueueRunsBetweenSteps();
    void aStopOrTheOwnersEndIsSeenAfterTheQueue();
    void aStepThatDoesNotMoveEndsTheRun_data();
    void aStepThatDoesNotMoveEndsTheRun();
};

void tst_ScanRun::aStartWhileOneRunsIsRefused()
{
    ScanRun run;
    QVERIFY(!run.Running());
    QVERIFY(run.Begin());
    run.RequestStop();
    // A second start from the queue leaves the run and its stop request as they were.
    QVERIFY(!run.Begin());
    QVERIFY(run.Running() && run.StopRequested());
    run.End();
    QVERIFY(!run.Running());
    QVERIFY(run.Begin());
    QVERIFY(!run.StopRequested());
}

void tst_ScanRun::theOwnersFlagsAreTheRunsFlags()
{
    bool scanning = false;
    bool stop = true;
    ScanRun run(scanning, stop);
    QVERIFY(run.Begin());
    QVERIFY(scanning && !stop);
    // The owner's other commands stop it through the same field (a close of the window).
    stop = true;
    QVERIFY(run.StopRequested());
    run.End();
    QVERIFY(!scanning);
    scanning = true; // the owner says a scan runs
    QVERIFY(!run.Begin());
}

void tst_ScanRun::theQueueRunsBetweenSteps()
{
    ScanRun run;
    run.Begin();
    bool fired = false;
    QTimer::singleShot(0, this, [&] { fired = true; });
    QCOMPARE(run.LetQueueRun(), ScanRun::Queue::Continue);
    QVERIFY(fired);
}

void tst_ScanRun::aStopOrTheOwnersEndIsSeenAfterTheQueue()
{
    ScanRun run;
    run.Begin();
    run.SetPump([&] { run.RequestStop(); });
    QCOMPARE(run.LetQueueRun(), ScanRun::Queue::Stopped);

    // The owner destroyed while the queue ran (a window closed with its parent): nothing of it
    // is read afterwards (the sanitizers' build would see it).
    auto owned = std::make_unique<ScanRun>();
    owned->Begin();
    owned->SetPump([&] { owned.reset(); });
    QCOMPARE(owned->LetQueueRun(), ScanRun::Queue::Gone);
    QVERIFY(!owned);
}

void tst_ScanRun::aStepThatDoesNotMoveEndsTheRun_data()
{
    QTest::addColumn<double>("before");
    QTest::addColumn<double>("after");
    QTest::addColumn<bool>("moved");
    QTest::newRow("one step") << 98.5 << 98.505 << true;
    QTest::newRow("the same frequency") << 98.5 << 98.5 << false;
    QTest::newRow("the same text") << 98.5 << 98.5000001 << false;
    QTest::newRow("down") << 87.5 << 87.45 << true;
}

void tst_ScanRun::aStepThatDoesNotMoveEndsTheRun()
{
    QFETCH(double, before);
    QFETCH(double, after);
    QFETCH(bool, moved);
    QCOMPARE(ScanRun::Moved(before, after), moved);
}

QTEST_GUILESS_MAIN(tst_ScanRun)
#include "tst_ScanRun.moc"
