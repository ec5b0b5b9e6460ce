#include "tst_tuning_support.h"

#include "data/NumberText.h"
#include "mainwindow/SeekScan.h"
#include "mainwindow/TuningController.h"
#include "platform/HardwareTrace.h"
#include "platform/SimulatedClock.h"
#include "platform/SimulatedPauser.h"
#include "platform/StationTable.h"

#include <QtTest>

#include <cmath>
#include <stdexcept>

using korvalo::StationTable;

namespace {

/// Port access that can be made to fail, as a card whose ports vanish.
class FailingPortIo : public korvalo::PortIo
{
public:
    FailingPortIo(std::unique_ptr<korvalo::PortIo> Inner, const bool &Fail) : fInner(std::move(Inner)), fFail(Fail) {}
    void grant(std::uint16_t base, unsigned count) override { fInner->grant(base, count); }
    std::uint8_t in(std::uint16_t port) override
    {
        Check();
        return fInner->in(port);
    }
    void out(std::uint16_t port, std::uint8_t value) override
    {
        Check();
        fInner->out(port, value);
    }

private:
    void Check()
    {
        if (fFail)
            throw std::runtime_error("port gone");
    }
    std::unique_ptr<korvalo::PortIo> fInner;
    const bool &fFail;
};

/// A card of Model as MakeSimulatedCard makes it, but with the simulated hardware's own pauser,
/// which lends its long pauses to the pause hook as the program's does.
std::unique_ptr<TRadioCard> MakePausingCard(tModel Model)
{
    korvalo::Hardware::setKind(korvalo::HardwareKind::Simulated);
    tRadioBackends backends = tRadioBackends::FromHardware();
    backends.Pauser = std::make_unique<korvalo::SimulatedPauser>();
    auto card = std::make_unique<TRadioCard>(std::move(backends));
    card->SetModel(Model);
    card->SetPort(1);
    card->SetVolumeLine(vlNative);
    card->Open();
    card->Unmute();
    return card;
}

} // namespace

/// The seek scan: where it stops, what it shows, and that it always ends.
class tst_seek : public QObject
{
    Q_OBJECT

    struct Rig {
        explicit Rig(std::unique_ptr<TRadioCard> C)
            : Card(std::move(C)), Tuning(*Card, Fields.Bind(), View), Seek(*Card, Fields.Bind(), Tuning, SeekViewFake)
        {
            Fields.TuneStep = 0.1;
        }
        explicit Rig(tModel Model) : Rig(MakeSimulatedCard(Model)) {}
        FieldsHolder Fields;
        FakeTuningView View;
        FakeSeekView SeekViewFake;
        std::unique_ptr<TRadioCard> Card;
        TuningController Tuning;
        SeekScan Seek;

        bool WaitForEnd() { return QTest::qWaitFor([this] { return !Fields.Scanning; }, 20000); }
    };

private slots:
    void init();
    void downWithoutStationEndsAtTheEdge();
    void upStopsOnAStation();
    void startShowsTheIndicator();
    void secondSeekIsIgnored();
    void stopEndsAfterTheNextRound();
    void abortTunesNoFurther();
    void endsWhenTheBandLeavesFM();
    void endsWhenAStepNoLongerMoves();
    void cardErrorRestoresIdleBeforeTheBeep();
    void waitsWhileAModalWindowIsUp();
    void nothingOnAMOrAtTheEdge();
    void stepBeforeIsPaintedInTheLongPauses_data();
    void stepBeforeIsPaintedInTheLongPauses();
};

void tst_seek::init()
{
    StationTable::setActive(StationTable({{95.0, StationTable::Band::FM, StationTable::Reception::Stereo}}));
}

void tst_seek::downWithoutStationEndsAtTheEdge()
{
    Rig r(mRadioTrack);
    r.Tuning.Tune(bFM, false, 87.1);
    r.Seek.Actions_ScanPrev();
    QVERIFY(r.Fields.Scanning);
    QVERIFY(r.WaitForEnd());
    QCOMPARE(r.Card->Frequency(), 87.0);
    QVERIFY(!r.SeekViewFake.ScanLeft);
    QVERIFY(r.SeekViewFake.ScanRight);
    QVERIFY(!r.SeekViewFake.Indicator.Running);
    QVERIFY(r.SeekViewFake.Indicator.ScanButtonsVisible);
    QVERIFY(!r.View.Edges.Left);
}

void tst_seek::upStopsOnAStation()
{
    Rig r(mRadioTrack);
    r.Tuning.Tune(bFM, false, 94.0);
    r.Seek.Actions_ScanNext();
    QVERIFY(r.WaitForEnd());
    QVERIFY(SameFrequency(r.Card->Frequency(), 95.0));
    QCOMPARE(r.View.SignalText, QStringLiteral("Stereo"));
    QVERIFY(r.SeekViewFake.ScanLeft);
    QVERIFY(r.SeekViewFake.ScanRight);
}

void tst_seek::startShowsTheIndicator()
{
    Rig r(mRadioTrack);
    r.Fields.ColorText = 3;
    r.Fields.ColorPanel = 4;
    r.Tuning.Tune(bFM, false, 90.0);
    r.Seek.Actions_ScanNext();
    // Nothing is tuned before the event loop has run once.
    QCOMPARE(r.Card->Frequency(), 90.0);
    QCOMPARE(r.SeekViewFake.Indicator.Running, true);
    QCOMPARE(r.SeekViewFake.Indicator.Glyph, QStringLiteral("SCAN3R"));
    QCOMPARE(r.SeekViewFake.Indicator.PanelColorIndex, 4);
    QCOMPARE(r.SeekViewFake.Indicator.StopLeft, 253);
    QVERIFY(!r.SeekViewFake.ScanLeft);
    QVERIFY(!r.SeekViewFake.ScanRight);
    QVERIFY(r.WaitForEnd());
}

void tst_seek::secondSeekIsIgnored()
{
    // Down from 96.0 finds 95.0; up would run to the band's top without one.
    Rig r(mRadioTrack);
    r.Tuning.Tune(bFM, false, 96.0);
    r.Seek.Actions_ScanPrev();
    const int writes = r.SeekViewFake.IndicatorWrites;
    r.Seek.Actions_ScanNext();
    QCOMPARE(r.SeekViewFake.IndicatorWrites, writes);
    QCOMPARE(r.SeekViewFake.Indicator.Glyph, QStringLiteral("SCAN7L"));
    QVERIFY(r.WaitForEnd());
    QVERIFY(SameFrequency(r.Card->Frequency(), 95.0));
}

void tst_seek::stopEndsAfterTheNextRound()
{
    Rig r(mRadioTrack);
    r.Tuning.Tune(bFM, false, 100.0);
    r.Seek.Actions_ScanNext();
    QVERIFY(QTest::qWaitFor([&] { return r.Card->Frequency() > 100.25; }, 5000));
    r.Seek.Actions_StopScan();
    const double where = r.Card->Frequency();
    QVERIFY(r.WaitForEnd());
    QCOMPARE(r.Card->Frequency(), where);
    QVERIFY(r.Card->Frequency() < 108.0);
}

void tst_seek::abortTunesNoFurther()
{
    Rig r(mRadioTrack);
    r.Tuning.Tune(bFM, false, 100.0);
    r.Seek.Actions_ScanNext();
    QVERIFY(QTest::qWaitFor([&] { return r.Card->Frequency() > 100.25; }, 5000));
    r.Seek.Abort();
    QVERIFY(!r.Fields.Scanning);
    QVERIFY(!r.SeekViewFake.Indicator.Running);
    const double where = r.Card->Frequency();
    QTest::qWait(50);
    QCOMPARE(r.Card->Frequency(), where);
}

void tst_seek::endsWhenTheBandLeavesFM()
{
    // A preset or script action may switch to AM between two steps.
    Rig r(mRadioMan);
    r.Tuning.Tune(bFM, false, 100.0);
    r.Seek.Actions_ScanNext();
    QVERIFY(QTest::qWaitFor([&] { return r.Card->Frequency() > 100.15; }, 5000));
    r.Tuning.Tune(bAM, false, 1.08);
    QVERIFY(r.WaitForEnd());
    QCOMPARE(r.Card->Band(), bAM);
    QVERIFY(SameFrequency(r.Card->Frequency(), 1.08));
    QVERIFY(!r.SeekViewFake.Indicator.ScanButtonsVisible);
}

void tst_seek::endsWhenAStepNoLongerMoves()
{
    Rig r(mRadioTrack);
    r.Tuning.Tune(bFM, false, 100.0);
    r.Fields.TuneStep = 0.0; // a hand-edited settings file
    r.Seek.Actions_ScanNext();
    QVERIFY(r.WaitForEnd());
    QCOMPARE(r.Card->Frequency(), 100.0);

    // Nor does a seek go on once the card has been closed.
    r.Fields.TuneStep = 0.1;
    r.Seek.Actions_ScanNext();
    r.Card->Close();
    QVERIFY(r.WaitForEnd());
}

void tst_seek::cardErrorRestoresIdleBeforeTheBeep()
{
    bool fail = false;
    korvalo::Hardware::setKind(korvalo::HardwareKind::Simulated);
    tRadioBackends backends = tRadioBackends::FromHardware();
    backends.Pauser = std::make_unique<korvalo::RecordingPauser>();
    backends.MakePortIo = [&fail](korvalo::PortCardKind Kind) -> std::unique_ptr<korvalo::PortIo> {
        return std::make_unique<FailingPortIo>(korvalo::Hardware::makePortIo(Kind), fail);
    };
    auto card = std::make_unique<TRadioCard>(std::move(backends));
    card->SetModel(mRadioTrack);
    card->SetPort(1);
    card->SetVolumeLine(vlNative);
    card->Open();
    Rig r(std::move(card));
    r.Tuning.Tune(bFM, false, 100.0);

    r.Seek.Actions_ScanNext();
    fail = true;
    QVERIFY(r.WaitForEnd());
    QCOMPARE(r.SeekViewFake.Beeps, 1);
    QVERIFY(!r.SeekViewFake.Indicator.Running);
    // Idle again: a new seek is accepted.
    fail = false;
    r.Seek.Actions_ScanNext();
    QVERIFY(r.Fields.Scanning);
    r.Seek.Abort();
}

void tst_seek::waitsWhileAModalWindowIsUp()
{
    Rig r(mRadioTrack);
    r.Tuning.Tune(bFM, false, 100.0);
    r.SeekViewFake.Modal = true;
    r.Seek.Actions_ScanNext();
    QTest::qWait(3 * SeekScan::ModalRecheckMs);
    QCOMPARE(r.Card->Frequency(), 100.0);
    QVERIFY(r.Fields.Scanning);
    r.SeekViewFake.Modal = false;
    QVERIFY(QTest::qWaitFor([&] { return r.Card->Frequency() > 100.0; }, 5000));
    r.Seek.Abort();
}

void tst_seek::nothingOnAMOrAtTheEdge()
{
    Rig r(mRadioMan);
    r.Tuning.Tune(bAM, false, 1.0);
    r.Seek.Actions_ScanNext();
    QVERIFY(!r.Fields.Scanning);

    r.Tuning.Tune(bFM, false, 108.0);
    r.Seek.Actions_ScanNext();
    QVERIFY(!r.Fields.Scanning);
    QCOMPARE(r.SeekViewFake.IndicatorWrites, 0);
    QVERIFY(!r.View.Edges.Right);
}

void tst_seek::stepBeforeIsPaintedInTheLongPauses_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QStringList>("longPauses");
    // The Aztech card settles 10 ms in the tune, the Zoltrix card in the signal test, the
    // RadioTrack waits 150 and 10 ms in its signal test; the 1 ms waits never paint.
    QTest::newRow("Aztech") << int(mAztech) << QStringList{"pause 10"};
    QTest::newRow("Zoltrix") << int(mZoltrix) << QStringList{"pause 10"};
    QTest::newRow("RadioTrack") << int(mRadioTrack) << QStringList{"pause 150", "pause 10"};
}

void tst_seek::stepBeforeIsPaintedInTheLongPauses()
{
    QFETCH(int, model);
    QFETCH(QStringList, longPauses);
    korvalo::SimulatedClock::setVirtual(true);
    const auto real = qScopeGuard([] { korvalo::SimulatedClock::setVirtual(false); });
    Rig r(MakePausingCard(tModel(model)));
    r.Tuning.Tune(bFM, false, 94.0);
    // What the card had last seen at each of the window's paints, and whether a step ran then.
    QStringList paintedAfter;
    r.SeekViewFake.OnPaint = [&] {
        QVERIFY(r.SeekViewFake.StepRunning);
        paintedAfter << korvalo::HardwareTrace::captured().constLast();
    };
    korvalo::HardwareTrace::startCapture();
    r.Seek.Actions_ScanNext();
    QVERIFY(r.WaitForEnd());
    const QStringList seek = korvalo::HardwareTrace::takeCaptured();
    QVERIFY(!r.SeekViewFake.StepRunning);
    // The station at 95.0 is heard a step or two before it on some cards.
    const int steps = int(std::lround((r.Card->Frequency() - 94.0) / r.Fields.TuneStep));
    QVERIFY2(steps >= 8, qPrintable(QString::number(r.Card->Frequency())));

    // Each step painting inside the long pauses of the one after it, never in a short one.
    QVERIFY2(paintedAfter.size() >= (steps - 1) * longPauses.size(), qPrintable(paintedAfter.join(u',')));
    for (const QString &line : paintedAfter)
        QVERIFY2(longPauses.contains(line), qPrintable(line));

    // The card saw exactly what the same tunes and signal tests give without a seek.
    Rig plain(MakePausingCard(tModel(model)));
    plain.Tuning.Tune(bFM, false, 94.0);
    korvalo::HardwareTrace::startCapture();
    for (int step = 0; step < steps; ++step)
        plain.Tuning.Tune(bFM, false, plain.Card->Frequency() + plain.Fields.TuneStep);
    QCOMPARE(seek, korvalo::HardwareTrace::takeCaptured());
}

QTEST_MAIN(tst_seek)
#include "tst_seek.moc"
