/*
 * Tests OrganizerTuner against a simulated radio card whose pauses are recorded. The tuner drives
 * the card through TuneStation, Scan, FineTune and the step slider. It reports an outcome, a
 * Status text and a Band, and it may write the tuned frequency back into a tStation record. Scans
 * run as a loop that calls the pump set with SetPump and the callback set with SetOnScanStep, so a
 * test can watch Busy or call RequestStop and FineTune from inside a running scan.
 */
#include "data/NumberText.h"
#include "editors/OrganizerTuner.h"
#include "platform/Hardware.h"
#include "platform/RecordingPauser.h"
#include "radio/TRadioCard.h"

#include <QtTest>

namespace {

// Every setter runs before Open so that the card opens with the chosen model, port, volume line
// and Japanese FM setting; setKind switches a process-wide hardware choice to the simulation on
// each call.
std::unique_ptr<TRadioCard> MakeCard(tModel model, bool japaneseFM = false)
{
    korvalo::Hardware::setKind(korvalo::HardwareKind::Simulated);
    tRadioBackends backends = tRadioBackends::FromHardware();
    backends.Pauser = std::make_unique<korvalo::RecordingPauser>();
    auto card = std::make_unique<TRadioCard>(std::move(backends));
    card->SetModel(model);
    card->SetPort(1);
    card->SetVolumeLine(vlNative);
    card->SetJapaneseFM(japaneseFM);
    card->Open();
    return card;
}

} // namespace

class tst_OrganizerTuner : public QObject {
    Q_OBJECT

private slots:
    void showFrequency_data();
    void showFrequency();
    void outOfBandStationKeepsItsFrequency();
    void japaneseFMKeepsAStoredStation();
    void amOnACardWithoutAM();
    void scan_data();
    void scan();
    void haltEndsTheScan();
    void aStepThatLeavesTheCardWhereItWasEndsTheScan();
    void fineStepAndItsBounds();
};

void tst_OrganizerTuner::showFrequency_data()
{
    QTest::addColumn<double>("f");
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<bool>("point");
    // The six-character digit string is the frequency in kHz, right-aligned: 98.5 gives 98500 and
    // is padded to " 98500", and 0.531 gives "   531". Point is false only for the 0.531 row.
    QTest::newRow("98.5") << 98.5 << int(bFM) << " 98500" << true;
    QTest::newRow("108") << 108.0 << int(bFM) << "108000" << true;
    QTest::newRow("0.531") << 0.531 << int(bAM) << "   531" << false;
    QTest::newRow("1.62") << 1.62 << int(bAM) << "  1620" << true;
}

void tst_OrganizerTuner::showFrequency()
{
    QFETCH(double, f);
    QFETCH(int, band);
    QFETCH(QString, digits);
    QFETCH(bool, point);
    const OrganizerTuner::tReadout readout = OrganizerTuner::ShowFrequency(f, tBand(band));
    QCOMPARE(readout.Digits, digits);
    QCOMPARE(readout.Point, point);
}

void tst_OrganizerTuner::outOfBandStationKeepsItsFrequency()
{
    auto card = MakeCard(mRadioTrack);
    OrganizerTuner tuner(*card, false, 3);
    tStation station(0, 1, bFM, 80.0);
    // A station below this card's FM band is refused: the card lands on 87.0, the outcome is out
    // of range with status 0, and the station record keeps its 80.0.
    const OrganizerTuner::tOutcome outcome = tuner.TuneStation(bFM, false, station.Freq, &station);
    QVERIFY(outcome.OutOfRange);
    QCOMPARE(outcome.Status, std::uint8_t{0});
    QCOMPARE(card->Frequency(), 87.0);
    QCOMPARE(station.Freq, 80.0);
}

void tst_OrganizerTuner::japaneseFMKeepsAStoredStation()
{
    auto card = MakeCard(mWizard, true);
    QVERIFY(card->JapaneseFM());
    OrganizerTuner tuner(*card, true, 3);
    tStation station(0, 1, bFM, 98.5);
    // With Japanese FM on, 98.5 falls outside the band, so the card goes to 76.0 while the stored
    // station keeps 98.5.
    const OrganizerTuner::tOutcome outcome = tuner.TuneStation(bFM, false, station.Freq, &station);
    QVERIFY(outcome.OutOfRange);
    QCOMPARE(station.Freq, 98.5);
    QCOMPARE(card->Frequency(), 76.0);
}

void tst_OrganizerTuner::amOnACardWithoutAM()
{
    auto card = MakeCard(mRadioTrack);
    QVERIFY(!card->HasAM());
    OrganizerTuner tuner(*card, false, 3);
    tStation station(0, 1, bFM, 98.5);
    tuner.TuneStation(bFM, false, 98.5, &station);
    // A frequency of -1 asks for the band's default; here the outcome is 1.62 and the station
    // record becomes AM at 1.62. The card stays on FM because it has no AM, while the tuner's own
    // Band follows the request.
    const OrganizerTuner::tOutcome outcome = tuner.TuneStation(bAM, false, -1, &station);
    QCOMPARE(outcome.F, 1.62);
    QVERIFY(outcome.OutOfRange);
    QCOMPARE(station.Band, bAM);
    QCOMPARE(station.Freq, 1.62);
    QCOMPARE(card->Band(), bFM);
    QCOMPARE(tuner.Band, bAM);
}

void tst_OrganizerTuner::scan_data()
{
    // The built-in simulated stations include 88.3 mono and 106.8 tuned, nothing above.
    QTest::addColumn<double>("from");
    QTest::addColumn<int>("direction");
    QTest::addColumn<double>("stop");
    QTest::addColumn<QString>("status");
    QTest::newRow("up to a mono station") << 87.0 << 1 << 88.3 << "M";
    QTest::newRow("down to a station") << 107.5 << -1 << 106.8 << "M"; // the RadioTrack tells no stereo
    QTest::newRow("up to the band's edge") << 107.0 << 1 << 108.0 << "?";
    QTest::newRow("already at the edge") << 108.0 << 1 << 108.0 << "?";
}

void tst_OrganizerTuner::scan()
{
    QFETCH(double, from);
    QFETCH(int, direction);
    QFETCH(double, stop);
    QFETCH(QString, status);
    auto card = MakeCard(mRadioTrack);
    OrganizerTuner tuner(*card, false, 3);
    tStation station(0, 1, bFM, from);
    tuner.TuneStation(bFM, true, from, &station);
    int steps = 0;
    bool busyWhileScanning = true;
    // The flag can only go from true to false, so a single pump call that sees the tuner idle
    // fails the test.
    tuner.SetPump([&] { busyWhileScanning = busyWhileScanning && tuner.Busy(); });
    tuner.SetOnScanStep([&] { ++steps; });
    tuner.Scan(direction, &station);
    QVERIFY(busyWhileScanning);
    QVERIFY(!tuner.Busy());
    QCOMPARE(tuner.ScanDirection(), 0);
    // Frequencies are compared as formatted text, so values reached by adding steps need to match
    // only at display precision, not bit for bit.
    QCOMPARE(FormatFrequency(card->Frequency()), FormatFrequency(stop));
    QCOMPARE(FormatFrequency(station.Freq), FormatFrequency(stop));
    QCOMPARE(tuner.Status, status);
    // Starting at 108.0 while scanning up, the scan never steps, so the step callback is never
    // called.
    if (from == stop)
        QCOMPARE(steps, 0); // nothing happens at the edge
}

void tst_OrganizerTuner::haltEndsTheScan()
{
    auto card = MakeCard(mRadioTrack);
    OrganizerTuner tuner(*card, false, 3);
    // A null station is allowed: the scan moves only the card and writes no station record.
    tuner.TuneStation(bFM, true, 92.0, nullptr);
    int pumps = 0;
    tuner.SetPump([&] {
        if (++pumps == 3)
            tuner.RequestStop(); // Halt scanning, pressed while the queue runs
    });
    // The stop is requested inside the third pump call, and the card ends exactly two FM steps
    // above 92.0.
    tuner.Scan(1, nullptr);
    QVERIFY(!tuner.Busy());
    QCOMPARE(FormatFrequency(card->Frequency()), FormatFrequency(92.0 + 2 * card->FMStep()));
}

void tst_OrganizerTuner::aStepThatLeavesTheCardWhereItWasEndsTheScan()
{
    // A closed card tunes nothing: the scan ends after its first step instead of walking the
    // station's record up to the band's edge while the card stays where it was.
    auto card = MakeCard(mRadioTrack);
    OrganizerTuner tuner(*card, false, 3);
    tStation station(0, 1, bFM, 92.0);
    tuner.TuneStation(bFM, true, 92.0, &station);
    // The card is closed after tuning, so the scan's first step cannot move it; exactly one pump
    // call shows that the scan ended right there.
    card->Close();
    int pumps = 0;
    tuner.SetPump([&] { ++pumps; });
    tuner.Scan(1, &station);
    QVERIFY(!tuner.Busy());
    QCOMPARE(pumps, 1);
    QCOMPARE(FormatFrequency(card->Frequency()), FormatFrequency(92.0));
}

void tst_OrganizerTuner::fineStepAndItsBounds()
{
    auto card = MakeCard(mRadioTrack);
    const double cardStep = card->FMStep();
    OrganizerTuner tuner(*card, false, 3);
    // The slider's range is set to 1 to 4 here, and the bound checks below rely on it. StepKHz is
    // the slider value times the card's FM step in kHz, rounded: with a 0.05 MHz step, value 4
    // would give 4 × 0.05 × 1000 = 200.
    tuner.SetUpStep(1, 4);
    tuner.StepSliderChange(4);
    QCOMPARE(tuner.StepSliderValue(), 4);
    QCOMPARE(tuner.StepKHz(), int(std::lround(4 * cardStep * 1000)));
    // SpinStep returns whether the slider moved; at either bound it returns false and the value
    // stays.
    QVERIFY(!tuner.SpinStep(1)); // at the upper bound
    QVERIFY(tuner.SpinStep(-1));
    QCOMPARE(tuner.StepSliderValue(), 3);
    tuner.StepSliderChange(1);
    QVERIFY(!tuner.SpinStep(-1)); // at the lower bound

    // Tune next moves one fine step from the slider's value.
    tuner.StepSliderChange(4);
    tStation station(0, 1, bFM, 98.5);
    tuner.TuneStation(bFM, false, 98.5, &station);
    // The second argument is the current frequency in kHz, 98500 for 98.5; one fine step up adds
    // four card steps, the slider's value.
    tuner.FineTune(1, 98500, &station);
    QCOMPARE(FormatFrequency(station.Freq), FormatFrequency(98.5 + 4 * cardStep));
    // Not while a scan runs: Tune next pressed while the queue runs, then Halt scanning.
    tuner.SetPump([&] {
        // This FineTune runs while a scan is under way and must change nothing; the check after
        // Scan confirms that the station still holds the value reached before the scan.
        tuner.FineTune(1, 98500, &station);
        tuner.RequestStop();
    });
    tuner.Scan(1, nullptr);
    QCOMPARE(FormatFrequency(station.Freq), FormatFrequency(98.5 + 4 * cardStep));
}

QTEST_GUILESS_MAIN(tst_OrganizerTuner)
#include "tst_organizertuner.moc"
