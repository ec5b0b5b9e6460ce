/*
 * Tests TuningController over a TuningRig, which pairs a simulated radio card of a given model
 * with a recording view and the window fields. Each test tunes through the controller or its
 * action slots, then reads back what the card holds and what the view was told to show: slider
 * values, band display, readout, signal label, edge and memory items, and the step slider. init
 * installs a two-station table before every test, so the controller has known stations to report.
 */
#include "tst_tuning_support.h"

#include "data/ColorTable.h"
#include "data/NumberText.h"
#include "mainwindow/StationText.h"
#include "mainwindow/TuningController.h"
#include "platform/StationTable.h"

#include <QtTest>

using korvalo::StationTable;

/// Central tuning, the band display, fine tuning and the step, on a radio
/// card over the simulated hardware.
class tst_tuning : public QObject
{
    Q_OBJECT

    using Rig = TuningRig;

private slots:
    void init();
    void bandTheCardLacksChangesNothing();
    void clampsToTheBand_data();
    void clampsToTheBand();
    void otherBandTunesItsLastFrequency();
    void refreshesFromWhatTheCardReports();
    void signalLabelColours();
    void dragIsQuietAndReleaseReadsTheSignal();
    void edgeItems_data();
    void edgeItems();
    void memoryItemsFollowTheTextRule();
    void fineTuning_data();
    void fineTuning();
    void stepSlider_data();
    void stepSlider();
    void stepCommandsStopAtTheBounds();
    void commandsBlockedWhileScanning();
    void presetMenusByTunability();
};

void tst_tuning::init()
{
    // 95.0 is listed as a stereo station and 99.5 as a mono one. This is why tuning 95.0 later
    // shows "Stereo".
    StationTable::setActive(StationTable({{95.0, StationTable::Band::FM, StationTable::Reception::Stereo},
                                          {99.5, StationTable::Band::FM, StationTable::Reception::Mono}}));
}

void tst_tuning::bandTheCardLacksChangesNothing()
{
    Rig r(mRadioTrack);
    r.Tuning.Tune(bFM, false, 95.0);
    const int moves = r.View.SliderMoves;
    const int displays = r.View.BandDisplays;
    // Asking for AM on this model returns 0 and leaves the card's band and frequency, the slider
    // and the band display untouched.
    QCOMPARE(r.Tuning.Tune(bAM, false, 0.999), std::uint8_t(0));
    QCOMPARE(r.Card->Band(), bFM);
    QCOMPARE(r.Card->Frequency(), 95.0);
    QCOMPARE(r.View.SliderMoves, moves);
    QCOMPARE(r.View.BandDisplays, displays);
}

void tst_tuning::clampsToTheBand_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("japan");
    QTest::addColumn<double>("asked");
    QTest::addColumn<double>("tuned");
    // FM is clamped to 87–108 MHz, and the Japanese band to 76–91 MHz.
    QTest::newRow("above FM") << int(mRadioTrack) << false << 150.0 << 108.0;
    QTest::newRow("below FM") << int(mRadioTrack) << false << 10.0 << 87.0;
    QTest::newRow("above Japanese FM") << int(mWizard) << true << 150.0 << 91.0;
    QTest::newRow("below Japanese FM") << int(mWizard) << true << 10.0 << 76.0;
    // On this 25 kHz grid, 95.013 is 0.012 from 95.025 and 0.013 from 95.0, so it snaps up to
    // 95.025.
    QTest::newRow("snapped to the grid") << int(mRadioTrack) << false << 95.013 << 95.025;
}

void tst_tuning::clampsToTheBand()
{
    QFETCH(int, model);
    QFETCH(bool, japan);
    QFETCH(double, asked);
    QFETCH(double, tuned);
    Rig r{tModel(model), japan};
    r.Tuning.Tune(bFM, false, asked);
    QVERIFY(SameFrequency(r.Card->Frequency(), tuned));
    // The slider holds kHz, rounded: 95.025 gives 95025.
    QCOMPARE(r.View.SliderValue, int(tuned * 1000 + 0.5));
}

void tst_tuning::otherBandTunesItsLastFrequency()
{
    Rig r(mRadioMan);
    r.Tuning.Tune(bAM, false, 1.08);
    r.Tuning.Tune(bFM, false, 95.0);
    QCOMPARE(r.View.Display.Band, bFM);

    // -1 switches to the other band at its last frequency, 1.08 MHz. The view then uses kHz, a 531
    // kHz minimum and a 9 kHz increment.
    r.Tuning.Tune(bAM, false, -1);
    QCOMPARE(r.Card->Band(), bAM);
    QVERIFY(SameFrequency(r.Card->Frequency(), 1.08));
    QCOMPARE(r.View.Display.Band, bAM);
    QCOMPARE(r.View.Display.UnitLabel, QStringLiteral("kHz"));
    QCOMPARE(r.View.FrequencyRange.Minimum, 531);
    QCOMPARE(r.View.FrequencyRange.Increment, 9);
    QCOMPARE(r.View.BandDown, bAM);
    QCOMPARE(r.View.SliderHint, QStringLiteral("1080 kHz"));

    // 0 on the card's own band retunes where it is, without a new band display.
    const int displays = r.View.BandDisplays;
    // 0 on the band the card is already on retunes in place, and the band display count stays the
    // same.
    r.Tuning.Tune(bAM, false, 0);
    QVERIFY(SameFrequency(r.Card->Frequency(), 1.08));
    QCOMPARE(r.View.BandDisplays, displays);
}

void tst_tuning::refreshesFromWhatTheCardReports()
{
    Rig r(mRadioTrack);
    QCOMPARE(r.Tuning.Tune(bFM, false, 95.0), std::uint8_t(2));
    QCOMPARE(r.View.SignalText, QStringLiteral("Stereo"));
    // The readout is six digit characters, " 95000", plus a decimal point flag. The hint and
    // caption show "95. MHz".
    QCOMPARE(QString(r.View.Readout.Digits.data(), 6), QStringLiteral(" 95000"));
    QVERIFY(r.View.Readout.Point);
    QCOMPARE(r.View.SliderHint, QStringLiteral("95. MHz"));
    QCOMPARE(r.View.Caption, QStringLiteral("Korvalo - 95. MHz"));
    QCOMPARE(r.View.StationNumber, QStringLiteral("??"));

    // A closed card ignores the tune; the window shows where it still is.
    r.Card->Close();
    QCOMPARE(r.Tuning.Tune(bFM, false, 99.5), std::uint8_t(0));
    QCOMPARE(r.Card->Frequency(), 95.0);
    QCOMPARE(r.View.SignalText, QStringLiteral("?????"));
    QCOMPARE(r.View.SliderValue, 95000);
}

void tst_tuning::signalLabelColours()
{
    Rig r(mRadioTrack);
    r.Fields.ColorText = 2; // red, dimmed to maroon
    const int light = DisplayColorIndex(2);
    r.Tuning.ShowSignalState(0);
    QCOMPARE(r.View.SignalText, QStringLiteral("?????"));
    QCOMPARE(r.View.SignalColor, DimColorIndex(light));
    r.Tuning.ShowSignalState(3);
    QCOMPARE(r.View.SignalText, QStringLiteral("Mono"));
    QCOMPARE(r.View.SignalColor, light);
    const int writes = r.View.SignalWrites;
    // State 4 leaves the label unwritten, so the write count does not change.
    r.Tuning.ShowSignalState(4);
    QCOMPARE(r.View.SignalWrites, writes);
}

void tst_tuning::dragIsQuietAndReleaseReadsTheSignal()
{
    Rig r(mRadioTrack);
    r.Tuning.Tune(bFM, false, 90.0);
    QCOMPARE(r.View.SignalText, QStringLiteral("?????"));
    // true marks a drag: the card moves to 95.0 but the signal label is not read.
    r.Tuning.sFrequencyChange(95000, true);
    QCOMPARE(r.Card->Frequency(), 95.0);
    QCOMPARE(r.View.SignalText, QStringLiteral("?????"));
    // A tune marked as sliding also returns 0. The signal is read only when EndSliding is called.
    QCOMPARE(r.Tuning.Tune(bFM, true, 95.0), std::uint8_t(0));
    r.Tuning.EndSliding();
    QCOMPARE(r.View.SignalText, QStringLiteral("Stereo"));
}

void tst_tuning::edgeItems_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("band");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<bool>("left");
    QTest::addColumn<bool>("right");
    // The left and right items are disabled only at the band's minimum and maximum. For AM this
    // card's range is 531–1620 kHz.
    QTest::newRow("FM minimum") << int(mRadioTrack) << int(bFM) << 87.0 << false << true;
    QTest::newRow("FM middle") << int(mRadioTrack) << int(bFM) << 95.0 << true << true;
    QTest::newRow("FM maximum") << int(mRadioTrack) << int(bFM) << 108.0 << true << false;
    QTest::newRow("AM maximum") << int(mRadioMan) << int(bAM) << 1.62 << true << false;
    QTest::newRow("AM minimum") << int(mRadioMan) << int(bAM) << 0.531 << false << true;
}

void tst_tuning::edgeItems()
{
    QFETCH(int, model);
    QFETCH(int, band);
    QFETCH(double, frequency);
    QFETCH(bool, left);
    QFETCH(bool, right);
    Rig r{tModel(model)};
    r.Tuning.Tune(tBand(band), false, frequency);
    QCOMPARE(r.View.Edges.Left, left);
    QCOMPARE(r.View.Edges.Right, right);
}

void tst_tuning::memoryItemsFollowTheTextRule()
{
    // 95.085 read back from its "095.085" text is not the double the 5 kHz
    // grid computes; the station is stored all the same.
    Rig r(mZoltrix);
    r.Fields.Store(3, QStringLiteral("Gamma"), 95.085, bFM);
    r.Tuning.Tune(bFM, false, 95.085);
    // 95.085 is already stored as preset 3, so the memory item is disabled and CurrentPreset
    // points to 3. At 95.09 the item is enabled again.
    QCOMPARE(r.View.MemoryEnabled, false);
    QVERIFY(r.Tuning.FrequencyStored());
    QCOMPARE(int(r.Fields.CurrentPreset), 3);
    r.Tuning.Tune(bFM, false, 95.09);
    QCOMPARE(r.View.MemoryEnabled, true);
}

void tst_tuning::fineTuning_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("band");
    QTest::addColumn<double>("from");
    QTest::addColumn<int>("direction");
    QTest::addColumn<double>("to");
    QTest::newRow("FM down at the minimum") << int(mRadioTrack) << int(bFM) << 87.0 << -1 << 87.0;
    // FM moves by TuneStep (0.1 MHz here).
    QTest::newRow("FM up by the tune step") << int(mRadioTrack) << int(bFM) << 95.0 << +1 << 95.1;
    QTest::newRow("AM up at the maximum") << int(mRadioMan) << int(bAM) << 1.62 << +1 << 1.62;
    // AM moves by 9 kHz whatever TuneStep is, so 1.62 goes down to 1.611. At either bound the
    // frequency stays where it is.
    QTest::newRow("AM down by the AM step") << int(mRadioMan) << int(bAM) << 1.62 << -1 << 1.611;
}

void tst_tuning::fineTuning()
{
    QFETCH(int, model);
    QFETCH(int, band);
    QFETCH(double, from);
    QFETCH(int, direction);
    QFETCH(double, to);
    Rig r{tModel(model)};
    r.Fields.TuneStep = 0.1;
    r.Tuning.Tune(tBand(band), false, from);
    if (direction < 0)
        r.Tuning.Actions_TunePrev();
    else
        r.Tuning.Actions_TuneNext();
    QVERIFY2(SameFrequency(r.Card->Frequency(), to), qPrintable(QString::number(r.Card->Frequency())));
}

void tst_tuning::stepSlider_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<double>("tuneStep");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("caption");
    // The maximum is 1 MHz divided by the grid, and the value is TuneStep divided by the grid.
    // Here 1000 / 25 = 40 and 0.1 / 0.025 = 4. The caption is the step in kHz.
    QTest::newRow("25 kHz grid") << int(mRadioTrack) << 0.1 << 40 << 4 << "100";
    QTest::newRow("50 kHz grid") << int(mWizard) << 0.05 << 20 << 1 << "50";
    QTest::newRow("5 kHz grid") << int(mZoltrix) << 1.0 << 200 << 200 << "1000";
}

void tst_tuning::stepSlider()
{
    QFETCH(int, model);
    QFETCH(double, tuneStep);
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(QString, caption);
    Rig r{tModel(model)};
    r.Fields.TuneStep = tuneStep;
    r.Tuning.SetupSliders();
    QCOMPARE(r.View.StepMaximum, maximum);
    QCOMPARE(r.View.StepValue, value);
    QCOMPARE(r.View.StepCaption, caption);
}

void tst_tuning::stepCommandsStopAtTheBounds()
{
    Rig r(mRadioTrack);
    // 0.975 MHz is 39 steps of the 25 kHz grid, one short of the 1 MHz maximum.
    r.Fields.TuneStep = 0.975;
    r.Tuning.SetupSliders();
    r.Tuning.UpdateStepItems();
    QVERIFY(r.View.StepPlus);
    // Here StepDec makes the step larger and StepInc makes it smaller.
    r.Tuning.Actions_StepDec(); // grow to 1 MHz, the slider's maximum
    QCOMPARE(r.View.StepValue, 40);
    QCOMPARE(r.View.StepCaption, QStringLiteral("1000"));
    QVERIFY(!r.View.StepPlus);
    r.Tuning.Actions_StepDec();
    QCOMPARE(r.Fields.TuneStep, 1.0);

    // Slider value 1 is one grid step, 0.025 MHz, the smallest allowed. At that value the minus
    // item is disabled.
    r.Tuning.sStepChange(1);
    QCOMPARE(r.Fields.TuneStep, 0.025);
    QVERIFY(!r.View.StepMinus);
    r.Tuning.Actions_StepInc(); // shrink at the minimum: nothing
    QCOMPARE(r.Fields.TuneStep, 0.025);
    QCOMPARE(r.View.StepCaption, QStringLiteral("25"));
}

void tst_tuning::commandsBlockedWhileScanning()
{
    Rig r(mRadioMan);
    r.Fields.TuneStep = 0.1;
    r.Tuning.SetupSliders();
    r.Tuning.Tune(bFM, false, 95.0);
    // While scanning, fine tuning, the AM button and the step commands change neither the card nor
    // TuneStep.
    r.Fields.Scanning = true;
    r.Tuning.Actions_TuneNext();
    r.Tuning.btAMClick();
    r.Tuning.Actions_StepDec();
    r.Tuning.sStepChange(10); // the slider moves, the step stays
    QCOMPARE(r.Card->Frequency(), 95.0);
    QCOMPARE(r.Card->Band(), bFM);
    QCOMPARE(r.Fields.TuneStep, 0.1);
    QCOMPARE(r.Tuning.StepSliderValue(), 10);
    // The slider is not blocked.
    r.Tuning.sFrequencyChange(99500, false);
    QCOMPARE(r.Card->Frequency(), 99.5);
}

void tst_tuning::presetMenusByTunability()
{
    Rig r(mWizard, true); // Japanese FM 76..91, no AM
    // 91.0 is the top of the Japanese band and can be tuned. 91.05 lies above it, and AM is not
    // available on this card.
    r.Fields.Store(1, QString(), 91.0, bFM);
    r.Fields.Store(2, QString(), 91.05, bFM);
    r.Fields.Store(3, QString(), 1.08, bAM);
    r.Tuning.EnablePresetMenus();
    QCOMPARE(r.View.MenuEnabled.value(1), true);
    QCOMPARE(r.View.MenuEnabled.value(2), false);
    QCOMPARE(r.View.MenuEnabled.value(3), false);
    // Preset 4 was never stored, so no menu entry is set for it.
    QVERIFY(!r.View.MenuEnabled.contains(4)); // empty presets are not touched
}

QTEST_MAIN(tst_tuning)
#include "tst_tuning.moc"
