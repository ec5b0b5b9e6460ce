#include "platform/HardwareTrace.h"
#include "platform/PauseHook.h"
#include "platform/SimulatedClock.h"
#include "platform/SimulatedPauser.h"
#include "platform/SleepingPauser.h"

#include <QElapsedTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <thread>

using namespace korvalo;

/// The pause hook: which pauses run it, on which thread, and that a pause keeps its length
/// whatever the hook takes of it.
class tst_PauseHook : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        SimulatedClock::setVirtual(false);
        HardwareTrace::stopCapture();
    }

    void runsOnlyInLongPauses_data();
    void runsOnlyInLongPauses();
    void onlyTheThreadThatSetItRunsIt();
    void scopeEndsTheHookAndNestsAndNeverReenters();
    void pauseLastsItsTimeAroundTheHook_data();
    void pauseLastsItsTimeAroundTheHook();
    void simulatedPauseTracesAndCountsItsTimeOnce();
};

void tst_PauseHook::runsOnlyInLongPauses_data()
{
    QTest::addColumn<bool>("sleeping"); // the real hardware's pauser, else the simulated one
    QTest::addColumn<int>("ms");
    QTest::addColumn<bool>("runs");
    QTest::newRow("simulated 0 ms") << false << 0 << false;
    QTest::newRow("simulated 1 ms") << false << 1 << false;
    QTest::newRow("simulated 9 ms") << false << 9 << false;
    QTest::newRow("simulated 10 ms") << false << 10 << true;
    QTest::newRow("simulated 150 ms") << false << 150 << true;
    QTest::newRow("sleeping 1 ms") << true << 1 << false;
    QTest::newRow("sleeping 10 ms") << true << 10 << true;
}

void tst_PauseHook::runsOnlyInLongPauses()
{
    QFETCH(bool, sleeping);
    QFETCH(int, ms);
    QFETCH(bool, runs);
    SimulatedClock::setVirtual(true);
    std::unique_ptr<Pauser> pauser;
    if (sleeping)
        pauser = std::make_unique<SleepingPauser>();
    else
        pauser = std::make_unique<SimulatedPauser>();
    int ran = 0;
    const PauseHook::Scope hook([&] { ++ran; });
    pauser->pauseMs(ms);
    QCOMPARE(ran, runs ? 1 : 0);
    QCOMPARE(hook.ran(), runs);
}

void tst_PauseHook::onlyTheThreadThatSetItRunsIt()
{
    SimulatedClock::setVirtual(true);
    int mine = 0;
    const PauseHook::Scope hook([&] { ++mine; });
    int theirs = 0;
    std::thread other([&] {
        SleepingPauser().pauseMs(10);
        SimulatedPauser().pauseMs(10);
        // A hook of its own runs there, and only there.
        const PauseHook::Scope own([&] { ++theirs; });
        SimulatedPauser().pauseMs(10);
    });
    other.join();
    QCOMPARE(mine, 0);
    QVERIFY(!hook.ran());
    QCOMPARE(theirs, 1);
    SimulatedPauser().pauseMs(10);
    QCOMPARE(mine, 1);
}

void tst_PauseHook::scopeEndsTheHookAndNestsAndNeverReenters()
{
    SimulatedClock::setVirtual(true);
    SimulatedPauser pauser;
    int outer = 0;
    int inner = 0;
    {
        const PauseHook::Scope first([&] { ++outer; });
        {
            // A hook that pauses itself: that pause runs no hook.
            const PauseHook::Scope second([&] {
                ++inner;
                pauser.pauseMs(10);
            });
            pauser.pauseMs(10);
            QVERIFY(second.ran());
        }
        QCOMPARE(inner, 1);
        QCOMPARE(outer, 0);
        QVERIFY(!first.ran());
        pauser.pauseMs(10);
        QCOMPARE(outer, 1);
        QVERIFY(first.ran());
    }
    pauser.pauseMs(10);
    QCOMPARE(outer, 1);
    QCOMPARE(inner, 1);
}

void tst_PauseHook::pauseLastsItsTimeAroundTheHook_data()
{
    QTest::addColumn<bool>("sleeping");
    QTest::addColumn<int>("hookMs");
    QTest::addColumn<int>("atLeastMs");
    // The hook takes part of the pause: the pause still lasts its 10 ms. It overruns the pause:
    // the pause lasts as long as the hook.
    QTest::newRow("sleeping, hook 4 of 10 ms") << true << 4 << 10;
    QTest::newRow("sleeping, hook 15 of 10 ms") << true << 15 << 15;
    QTest::newRow("simulated, hook 4 of 10 ms") << false << 4 << 10;
    QTest::newRow("simulated, hook 15 of 10 ms") << false << 15 << 15;
}

void tst_PauseHook::pauseLastsItsTimeAroundTheHook()
{
    QFETCH(bool, sleeping);
    QFETCH(int, hookMs);
    QFETCH(int, atLeastMs);
    std::unique_ptr<Pauser> pauser;
    if (sleeping)
        pauser = std::make_unique<SleepingPauser>();
    else
        pauser = std::make_unique<SimulatedPauser>();
    const PauseHook::Scope hook([hookMs] { SleepingPauser::sleepMs(hookMs); });
    QElapsedTimer took;
    took.start();
    pauser->pauseMs(10);
    QVERIFY(hook.ran());
    QVERIFY2(took.nsecsElapsed() >= atLeastMs * 1000000LL, qPrintable(QString::number(took.nsecsElapsed())));
}

void tst_PauseHook::simulatedPauseTracesAndCountsItsTimeOnce()
{
    // The hook's own time is no card time: the simulated clock moves by the pause alone, and the
    // trace has the pause once, before whatever the hook did.
    SimulatedClock::setVirtual(true);
    HardwareTrace::startCapture();
    const std::int64_t before = SimulatedClock::nowMs();
    QStringList seenByHook;
    const PauseHook::Scope hook([&] { seenByHook = HardwareTrace::captured(); });
    SimulatedPauser().pauseMs(10);
    SimulatedPauser().pauseMs(1);
    QCOMPARE(SimulatedClock::nowMs() - before, 11);
    QCOMPARE(seenByHook, QStringList{"pause 10"});
    QCOMPARE(HardwareTrace::takeCaptured(), (QStringList{"pause 10", "pause 1"}));
}

QTEST_GUILESS_MAIN(tst_PauseHook)
#include "tst_pausehook.moc"
