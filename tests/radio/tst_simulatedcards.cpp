/*
 * Runs the radio card on simulated hardware that decodes what the card writes the way the
 * receivers would, then reads back the decoded state. initTestCase switches the process to
 * simulated hardware and a virtual clock. init resets the shared simulated port cards, receivers,
 * busy ports and port grants, and installs a station table with a stereo FM station at 88.0, a
 * mono one at 95.5 and an AM one at 0.999. Port card models are checked through the simulated card
 * shared per PortCardKind; serial models are checked through the receiver on port 1, which
 * openCard uses.
 */
#include "platform/Hardware.h"
#include "platform/HardwareTrace.h"
#include "platform/SimulatedClock.h"
#include "platform/SimulatedMixer.h"
#include "platform/SimulatedPortCard.h"
#include "platform/SimulatedPortIo.h"
#include "platform/SimulatedReceiver.h"
#include "platform/SimulatedSerialLine.h"
#include "platform/StationTable.h"
#include "radio/TRadioCard.h"

#include <QtTest>

#include <cmath>

using korvalo::PortCardKind;
using korvalo::SimulatedPortCard;
using korvalo::SimulatedReceiver;
using korvalo::StationTable;

/// The radio card against the simulated hardware, which decodes what the
/// card writes the way the receivers would: every frequency of each band
/// must arrive as sent, and the signal, volume and mute answers must agree.
class tst_simulatedcards : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void everyGridFrequencyArrives_data();
    void everyGridFrequencyArrives();
    void signalStates_data();
    void signalStates();
    void volumeLevelsArrive_data();
    void volumeLevelsArrive();
    void muteArrives();
    void busySimulatedPort();
    void refusedGrant();
    void soundCardAtConstruction();
};

namespace {

PortCardKind kindOf(tModel model)
{
    // Only Aztech and Zoltrix have kinds of their own; every other port model, RA300 included,
    // reads the RadioTrack card's state.
    if (model == mAztech)
        return PortCardKind::Aztech;
    return model == mZoltrix ? PortCardKind::Zoltrix : PortCardKind::RadioTrack;
}

// A model counts as serial when its entry in StandardDevCaps has Connection 1.
bool isSerial(tModel model) { return StandardDevCaps()[model].Connection == 1; }

std::unique_ptr<TRadioCard> openCard(tModel model, bool japan = false)
{
    // The card comes back open on port 1 with the native volume line. Destroying the pointer
    // destroys the card, and muteArrives relies on that.
    auto card = std::make_unique<TRadioCard>();
    card->SetModel(model);
    card->SetPort(1);
    card->SetVolumeLine(vlNative);
    card->SetJapaneseFM(japan);
    card->Open();
    return card;
}

// Gives the frequency as decoded by the simulated hardware, not the card's own record of it.
double simulatedFrequency(tModel model)
{
    if (isSerial(model))
        return SimulatedReceiver::on(1).state().frequency;
    return SimulatedPortCard::shared(kindOf(model)).state().frequency;
}

} // namespace

void tst_simulatedcards::initTestCase()
{
    korvalo::Hardware::setKind(korvalo::HardwareKind::Simulated);
    korvalo::SimulatedClock::setVirtual(true);
    korvalo::HardwareTrace::setFile(QString());
}

void tst_simulatedcards::init()
{
    // The simulated state is process-wide. Without these resets, counts such as tunes and the busy
    // ports would carry over from the previous case.
    SimulatedPortCard::resetAll();
    SimulatedReceiver::resetAll();
    korvalo::SimulatedSerialLine::clearBusyPorts();
    korvalo::SimulatedPortIo::setGrantsRefused(false);
    StationTable::setActive(StationTable({{88.0, StationTable::Band::FM, StationTable::Reception::Stereo},
                                          {95.5, StationTable::Band::FM, StationTable::Reception::Mono},
                                          {0.999, StationTable::Band::AM, StationTable::Reception::Tuned}}));
}

void tst_simulatedcards::everyGridFrequencyArrives_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("band");
    QTest::addColumn<bool>("japan");
    QTest::newRow("RadioTrack") << int(mRadioTrack) << int(bFM) << false;
    QTest::newRow("RA300") << int(mRA300) << int(bFM) << false;
    QTest::newRow("Aztech") << int(mAztech) << int(bFM) << false;
    QTest::newRow("Zoltrix") << int(mZoltrix) << int(bFM) << false;
    QTest::newRow("Wizard FM") << int(mWizard) << int(bFM) << false;
    QTest::newRow("RadionMaru Japan FM") << int(mRadionMaru) << int(bFM) << true;
    QTest::newRow("RadioMan AM") << int(mRadioMan) << int(bAM) << false;
}

void tst_simulatedcards::everyGridFrequencyArrives()
{
    QFETCH(int, model);
    QFETCH(int, band);
    QFETCH(bool, japan);
    const auto m = tModel(model);
    auto card = openCard(m, japan);
    const bool am = band == bAM;
    const double min = am ? card->AMMin() : card->FMMin();
    const double max = am ? card->AMMax() : card->FMMax();
    const double step = am ? card->AMStep() : card->FMStep();
    // lround rather than truncation, so a quotient that floating point leaves just under a whole
    // number still counts its last grid point.
    const int count = int(std::lround((max - min) / step));
    for (int k = 0; k <= count; ++k) {
        // Each point is computed from min rather than summed step by step, so rounding errors do
        // not build up across the band.
        const double f = min + k * step;
        // Passing the card's own Stereo() keeps the stereo setting as it is while only the
        // frequency moves.
        card->Tune(card->Stereo(), tBand(band), f);
        // The card must keep the requested value within 1e-9, while the decoded value may differ
        // by up to 1e-6.
        if (std::abs(card->Frequency() - f) > 1e-9 || std::abs(simulatedFrequency(m) - f) > 1e-6)
            QFAIL(qPrintable(QStringLiteral("%1 MHz: card %2, receiver %3")
                                 .arg(f, 0, 'f', 3)
                                 .arg(card->Frequency(), 0, 'f', 6)
                                 .arg(simulatedFrequency(m), 0, 'f', 6)));
    }
    if (isSerial(m)) {
        QCOMPARE(SimulatedReceiver::on(1).state().protocolErrors, 0);
        QCOMPARE(SimulatedReceiver::on(1).state().fm, !am);
    } else {
        const auto &state = SimulatedPortCard::shared(kindOf(m)).state();
        QCOMPARE(state.protocolErrors, 0);
        // One tune per grid point, count + 1 in all, shows that no point was sent twice and none
        // was lost. Serial receivers are checked only for their band flag.
        QCOMPARE(state.tunes, count + 1);
    }
}

void tst_simulatedcards::signalStates_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("stereo");
    QTest::addColumn<double>("f");
    QTest::addColumn<int>("state");
    // The rows expect 2 for a stereo station with stereo on, 3 for a mono station or with stereo
    // off, and 0 away from any station. The Zoltrix and Wizard rows only tell 1 from 0.
    QTest::newRow("RadioTrack stereo station") << int(mRadioTrack) << false << 88.0 << 2;
    QTest::newRow("RadioTrack mono station") << int(mRadioTrack) << false << 95.5 << 3;
    QTest::newRow("RadioTrack nothing") << int(mRadioTrack) << false << 100.0 << 0;
    QTest::newRow("Aztech stereo station") << int(mAztech) << true << 88.0 << 2;
    QTest::newRow("Aztech stereo off") << int(mAztech) << false << 88.0 << 3;
    QTest::newRow("Aztech mono station") << int(mAztech) << true << 95.5 << 3;
    QTest::newRow("Aztech nothing") << int(mAztech) << true << 100.0 << 0;
    QTest::newRow("Zoltrix stereo") << int(mZoltrix) << true << 88.0 << 1;
    QTest::newRow("Zoltrix mono") << int(mZoltrix) << false << 95.5 << 1;
    QTest::newRow("Zoltrix nothing") << int(mZoltrix) << true << 100.0 << 0;
    QTest::newRow("Wizard tuned") << int(mWizard) << false << 88.0 << 1;
    QTest::newRow("Wizard nothing") << int(mWizard) << false << 100.0 << 0;
}

void tst_simulatedcards::signalStates()
{
    QFETCH(int, model);
    QFETCH(bool, stereo);
    QFETCH(double, f);
    QFETCH(int, state);
    auto card = openCard(tModel(model));
    card->SetStereo(stereo);
    card->ApplyVolume(128);
    card->SetFrequency(f);
    QCOMPARE(int(card->SignalState(3)), state);
}

void tst_simulatedcards::volumeLevelsArrive_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("level");
    // For RadioTrack the level is volume / 16, so 128 gives 8 and 256 gives 16. Aztech and Zoltrix
    // rows give their own expected levels.
    QTest::newRow("RadioTrack 128") << int(mRadioTrack) << 128 << 8;
    QTest::newRow("RadioTrack 256") << int(mRadioTrack) << 256 << 16;
    QTest::newRow("Aztech 168") << int(mAztech) << 168 << 0x04;
    QTest::newRow("Zoltrix 128") << int(mZoltrix) << 128 << 7;
}

void tst_simulatedcards::volumeLevelsArrive()
{
    QFETCH(int, model);
    QFETCH(int, volume);
    QFETCH(int, level);
    auto card = openCard(tModel(model));
    card->ApplyVolume(volume);
    // sim is a reference to the shared state, so it also shows the write made by VolumeZero below
    // without being fetched again.
    const auto &sim = SimulatedPortCard::shared(kindOf(tModel(model))).state();
    QCOMPARE(sim.level, level);
    QVERIFY(!sim.muted);
    QCOMPARE(sim.protocolErrors, 0);
    if (model == mRadioTrack) {
        card->VolumeZero();
        QCOMPARE(sim.level, 0);
    }
}

void tst_simulatedcards::muteArrives()
{
    // Each card lives for one loop pass, so the next model starts without the previous card. After
    // Unmute, Close mutes the simulated card again.
    for (tModel m : {mRadioTrack, mAztech, mZoltrix}) {
        auto card = openCard(m);
        card->ApplyVolume(160);
        const auto &sim = SimulatedPortCard::shared(kindOf(m)).state();
        card->Mute();
        QVERIFY2(sim.muted, qPrintable(card->ModelName()));
        card->Unmute();
        QVERIFY2(!sim.muted, qPrintable(card->ModelName()));
        card->Close();
        QVERIFY2(sim.muted, qPrintable(card->ModelName()));
    }
    auto serial = openCard(mRajikoma);
    serial->Mute();
    QVERIFY(SimulatedReceiver::on(1).state().muted);
    serial->Unmute();
    QVERIFY(!SimulatedReceiver::on(1).state().muted);
    QVERIFY(SimulatedReceiver::on(1).state().powered);
    serial.reset(); // destroying the card switches the receiver off
    QVERIFY(!SimulatedReceiver::on(1).state().powered);
}

void tst_simulatedcards::busySimulatedPort()
{
    korvalo::SimulatedSerialLine::setPortBusy(3, true);
    // ComPortExists reports false for a busy port and, after the Open below, for the port the card
    // now holds.
    QVERIFY(!ComPortExists(3));
    QVERIFY(ComPortExists(4));
    TRadioCard card;
    card.SetModel(mWizard);
    card.SetPort(3);
    QVERIFY_THROWS_EXCEPTION(ePortAlreayOpen, card.Open());
    // Close after the failed open lets the same card object open another port.
    card.Close();
    card.SetPort(4);
    card.Open();
    QVERIFY(!ComPortExists(4)); // held by the card now
}

void tst_simulatedcards::refusedGrant()
{
    korvalo::SimulatedPortIo::setGrantsRefused(true);
    TRadioCard card;
    card.SetModel(mAztech);
    card.SetPort(2);
    // With I/O grants refused, Open throws PortAccessDenied before any tuning reaches the
    // simulated Aztech card, so its tune count stays 0.
    QVERIFY_THROWS_EXCEPTION(korvalo::PortAccessDenied, card.Open());
    card.Close();
    QCOMPARE(SimulatedPortCard::shared(PortCardKind::Aztech).state().tunes, 0);
}

void tst_simulatedcards::soundCardAtConstruction()
{
    using korvalo::SimulatedMixer;
    // The mixer is one instance for the process, so it is reset here and at the end to give
    // neighbouring cases the default mixer.
    SimulatedMixer &mixer = SimulatedMixer::instance();
    mixer.reset();
    // Removing only the microphone mute and narrowing the CD range to 0..31 shows the card taking
    // usability and ranges from the mixer it finds at construction. LineInMax 65535 is the
    // untouched default range.
    mixer.setControlPresent(mcMicMute, false);
    mixer.setRange(mcCDVolume, 0, 31);
    {
        TRadioCard card;
        QVERIFY(card.SoundCard());
        QVERIFY(card.LineInUsable());
        QVERIFY(!card.MicUsable()); // volume without mute is no usable line
        QVERIFY(card.CDUsable());
        QCOMPARE(card.LineInMax(), 65535);
        QCOMPARE(card.CDMax(), 31);
        QCOMPARE(card.CDMin(), 0);
        QVERIFY(card.Mixer()->Active()); // opened again, now reporting changes
    }

    // No sound card is a normal state: no mixer, no line.
    mixer.setCardPresent(false);
    {
        TRadioCard card;
        QVERIFY(!card.SoundCard());
        QCOMPARE(card.Mixer(), nullptr);
        QVERIFY(!card.LineInUsable());
        QCOMPARE(card.LineInMax(), 0);
    }

    // A sound card whose mixer cannot be opened is an error of the construction.
    mixer.reset();
    // Failing the mixer open with code 4 makes the TRadioCard constructor itself throw eMMError,
    // so QFAIL runs only if no exception came.
    mixer.setFailure(SimulatedMixer::Operation::Open, 4);
    try {
        TRadioCard card;
        QFAIL("no eMMError");
    } catch (const eMMError &e) {
        QCOMPARE(e.Message(), QStringLiteral("Multimedia System Error 4 - Device already allocated in mixerOpen"));
    }
    mixer.reset();
}

QTEST_GUILESS_MAIN(tst_simulatedcards)
#include "tst_simulatedcards.moc"
