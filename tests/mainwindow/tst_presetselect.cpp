/*
 * Tests which preset TuningController makes current, and how the tuned station is shown. It works
 * through a TuningRig that exposes a card, the preset fields and a recording view. init installs a
 * station table holding one stereo FM station at 100.1 MHz before each test. The cases check
 * captions, tray hint, station name and number, the lit button, paging to the preset's row,
 * snapping to the band grid, refusing presets the card model cannot tune, and ignoring numbers
 * outside 1 to 100.
 */
#include "tst_tuning_support.h"

#include "data/NumberText.h"
#include "mainwindow/TuningController.h"
#include "platform/StationTable.h"

#include <QtTest>

using korvalo::StationTable;

/// Which preset is current and how the tuned station is named: selection
/// from a button or menu, and the match after every tune.
class tst_presetselect : public QObject
{
    Q_OBJECT

    using Rig = TuningRig;

private slots:
    void init();
    void stationDisplay_data();
    void stationDisplay();
    void selectShowsTheRowAndLightsTheButton();
    void selectKeepsTheChosenOfTwoOnOneFrequency();
    void selectTunesDirectly();
    void selectRefusesWhatTheCardCannotTune_data();
    void selectRefusesWhatTheCardCannotTune();
    void outOfRangeNumbersAreIgnored();
};

void tst_presetselect::init()
{
    // Runs before every test function, so each one starts from the same single-station table.
    StationTable::setActive(StationTable({{100.1, StationTable::Band::FM, StationTable::Reception::Stereo}}));
}

void tst_presetselect::stationDisplay_data()
{
    QTest::addColumn<bool>("select"); // by SelectPreset, else by a tune and the match
    QTest::addColumn<int>("band");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tray");
    QTest::addColumn<QString>("station");
    QTest::addColumn<QString>("number");
    // Each preset case runs twice: once through SelectPreset, and once through a plain Tune
    // followed by the match.
    for (bool select : {false, true}) {
        const QByteArray how = select ? "selected: " : "matched: ";
        QTest::newRow(how + "named FM preset")
            << select << int(bFM) << 100.1 << "Korvalo - Alpha (100.1 MHz)" << "Alpha (100.1 MHz)"
            << "Alpha" << "13";
        QTest::newRow(how + "unnamed AM preset")
            << select << int(bAM) << 1.08 << "Korvalo - 1080 kHz" << "1080 kHz" << "" << "7";
    }
    QTest::newRow("no preset") << false << int(bFM) << 99.05 << "Korvalo - 99.05 MHz" << "99.05 MHz" << ""
                               << "??";
}

void tst_presetselect::stationDisplay()
{
    QFETCH(bool, select);
    QFETCH(int, band);
    QFETCH(double, frequency);
    QFETCH(QString, caption);
    QFETCH(QString, tray);
    QFETCH(QString, station);
    QFETCH(QString, number);
    Rig r(mRadioMan);
    r.Fields.Store(13, QStringLiteral("Alpha"), 100.1, bFM);
    r.Fields.Store(7, QString(), 1.08, bAM);
    // This is the preset that should become current: 13 for 100.1, 7 for 1.08, and otherwise none.
    const int n = frequency == 100.1 ? 13 : frequency == 1.08 ? 7 : 0;
    if (select)
        r.Tuning.SelectPreset(n, true);
    else
        r.Tuning.Tune(tBand(band), false, frequency);
    QCOMPARE(r.View.Caption, caption);
    QCOMPARE(r.View.TrayHint, tray);
    QCOMPARE(r.View.StationName, station);
    QCOMPARE(r.View.StationNumber, number);
    QCOMPARE(int(r.Fields.CurrentPreset), n);
    QCOMPARE(r.View.CheckedPreset, n);
    // Clear is enabled only while a preset is current.
    QCOMPARE(r.View.ClearEnabled, n != 0);
    QCOMPARE(r.View.LitButton, n);
    if (n != 0)
        QCOMPARE(r.View.LitHint, tray);
}

void tst_presetselect::selectShowsTheRowAndLightsTheButton()
{
    Rig r(mRadioTrack);
    r.Fields.Store(5, QStringLiteral("Five"), 90.0, bFM);
    r.Fields.Store(37, QStringLiteral("Thirty-seven"), 100.1, bFM);
    r.Tuning.SelectPreset(5, true);
    QCOMPARE(int(r.Fields.VisibleRow), 1);
    r.View.RowsShown.clear();

    r.Tuning.SelectPreset(37, true);
    // Preset 37 is in row 4, so only that row is shown again.
    QCOMPARE(int(r.Fields.VisibleRow), 4);
    QCOMPARE(r.View.RowsShown, QList<int>{4});
    QCOMPARE(r.View.Unlit, QList<int>{5}); // 5's row was the visible one
    QCOMPARE(r.View.LitButton, 37);        // btRadio07 of row 4
    QCOMPARE(int(r.Fields.CurrentPreset), 37);
    // The table's station at 100.1 is stereo, so the signal label follows the selection's tune.
    QCOMPARE(r.View.SignalText, QStringLiteral("Stereo"));
}

void tst_presetselect::selectKeepsTheChosenOfTwoOnOneFrequency()
{
    Rig r(mRadioTrack);
    r.Fields.Store(12, QStringLiteral("Twelve"), 100.1, bFM);
    r.Fields.Store(40, QStringLiteral("Forty"), 100.1, bFM);
    // The argument is in kHz, so 100100 is 100.1 MHz. The match picks the lower preset 12, in row
    // 2.
    r.Tuning.sFrequencyChange(100100, false);
    QCOMPARE(int(r.Fields.CurrentPreset), 12);
    QCOMPARE(int(r.Fields.VisibleRow), 2);

    // An explicit choice keeps 40 current, even though 12 comes first on that frequency.
    r.Tuning.SelectPreset(40, true);
    QCOMPARE(int(r.Fields.CurrentPreset), 40);
    QCOMPARE(r.View.StationName, QStringLiteral("Forty"));
    QCOMPARE(r.View.Caption, QStringLiteral("Korvalo - Forty (100.1 MHz)"));
}

void tst_presetselect::selectTunesDirectly()
{
    // The preset's frequency is snapped to the band's grid and tuned; the
    // Memory items and readout follow; without tuning the label stays.
    Rig r(mRadioTrack);
    r.Fields.Store(2, QString(), 100.11, bFM);
    r.Tuning.SelectPreset(2, true);
    QVERIFY(SameFrequency(r.Card->Frequency(), 100.1));
    // The slider and readout carry the snapped frequency in kHz, so the readout's first six digits
    // are 100100.
    QCOMPARE(r.View.SliderValue, 100100);
    QCOMPARE(QString(r.View.Readout.Digits.data(), 6), QStringLiteral("100100"));

    r.Fields.Store(3, QString(), 95.0, bFM);
    const int writes = r.View.SignalWrites;
    // With false the card is not tuned and the signal label is not written, yet preset 3 still
    // becomes current.
    r.Tuning.SelectPreset(3, false);
    QVERIFY(SameFrequency(r.Card->Frequency(), 100.1));
    QCOMPARE(r.View.SignalWrites, writes);
    QCOMPARE(int(r.Fields.CurrentPreset), 3);
}

void tst_presetselect::selectRefusesWhatTheCardCannotTune_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("japan");
    QTest::addColumn<double>("presetFrequency");
    QTest::addColumn<int>("presetBand");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<double>("tuned");
    // A refused preset leaves the card at the frequency in the tuned column with no preset
    // current. Japanese FM accepts 91.0 but refuses 91.025.
    QTest::newRow("outside Japanese FM") << int(mWizard) << true << 98.5 << int(bFM) << false << 76.0;
    QTest::newRow("Japanese FM upper bound") << int(mWizard) << true << 91.0 << int(bFM) << true << 91.0;
    QTest::newRow("just above it") << int(mWizard) << true << 91.025 << int(bFM) << false << 76.0;
    QTest::newRow("AM preset, FM-only card") << int(mRadioTrack) << false << 1.08 << int(bAM) << false
                                             << 87.0;
    QTest::newRow("AM preset beyond AM") << int(mRadioMan) << false << 1.7 << int(bAM) << false << 0.531;
}

void tst_presetselect::selectRefusesWhatTheCardCannotTune()
{
    QFETCH(int, model);
    QFETCH(bool, japan);
    QFETCH(double, presetFrequency);
    QFETCH(int, presetBand);
    QFETCH(bool, selected);
    QFETCH(double, tuned);
    // The second value selects the Japanese FM band for the card.
    Rig r{tModel(model), japan};
    r.Fields.Store(9, QString(), presetFrequency, tBand(presetBand));
    r.Tuning.SelectPreset(9, true);
    QVERIFY(SameFrequency(r.Card->Frequency(), tuned));
    QCOMPARE(int(r.Fields.CurrentPreset), selected ? 9 : 0);
}

void tst_presetselect::outOfRangeNumbersAreIgnored()
{
    Rig r(mRadioTrack);
    r.Tuning.Tune(bFM, false, 95.0);
    const QString caption = r.View.Caption;
    // 0 and 101 lie outside 1 to 100, so neither caption nor frequency changes.
    r.Tuning.SelectPreset(0, true);
    r.Tuning.SelectPreset(101, true);
    QCOMPARE(r.View.Caption, caption);
    QCOMPARE(r.Card->Frequency(), 95.0);
}

QTEST_MAIN(tst_presetselect)
#include "tst_presetselect.moc"
