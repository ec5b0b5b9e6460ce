#include "editors/OrganizerTuner.h"
#include "platform/Hardware.h"
#include "platform/RecordingPauser.h"
#include "radio/TRadioCard.h"

#include <QtTest>

namespace {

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
};

void tst_OrganizerTuner::showFrequency_data()
{
    QTest::addColumn<double>("f");
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<bool>("point");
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
    const OrganizerTuner::tOutcome outcome = tuner.TuneStation(bAM, false, -1, &station);
    QCOMPARE(outcome.F, 1.62);
    QVERIFY(outcome.OutOfRange);
    QCOMPARE(station.Band, bAM);
    QCOMPARE(station.Freq, 1.62);
    QCOMPARE(card->Band(), bFM);
    QCOMPARE(tuner.Band, bAM);
}

QTEST_GUILESS_MAIN(tst_OrganizerTuner)
#include "tst_organizertuner.moc"
