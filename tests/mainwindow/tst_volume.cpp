/*
 * Tests the volume controller on simulated cards: the volume slider and keys, reset to zero, mute,
 * stereo, reports from a sound card's mixer line, the timed tuned check, and the table of
 * capability items. Each Rig builds a card, a tuning controller on a fake view and a volume
 * controller that uses both. Mixer reports from the card are routed into the volume controller.
 * Tests call controller methods directly and read the fake views, the bound fields, the card and
 * the hardware trace.
 */
#include "tst_tuning_support.h"

#include "mainwindow/IntervalTimer.h"
#include "mainwindow/TuningController.h"
#include "mainwindow/VolumeController.h"
#include "platform/HardwareTrace.h"
#include "platform/StationTable.h"
#include "radio/TMixer.h"

#include <QtTest>

using korvalo::StationTable;

/// Volume, mute, stereo, the mixer line's reports and the tuned check.
class tst_volume : public QObject
{
    Q_OBJECT

    struct Rig {
        // The volume controller takes the tuning controller, so it is built after it. The card's
        // mixer reports go to RadioCardMixerChange. SetupVolumeSlider runs here, so the view holds
        // range and increment before any test step.
        explicit Rig(tModel Model, tVolumeLine Line = vlNative)
            : Card(MakeSimulatedCard(Model, Line)), Tuning(*Card, Fields.Bind(), TuningFake),
              Volume(*Card, Fields.Bind(), Tuning, View)
        {
            Card->OnMixerChange = [this](QObject *Sender, std::int32_t V, bool M) {
                Volume.RadioCardMixerChange(Sender, V, M);
            };
            Volume.SetupVolumeSlider();
        }
        FieldsHolder Fields;
        FakeTuningView TuningFake;
        FakeVolumeView View;
        std::unique_ptr<TRadioCard> Card;
        TuningController Tuning;
        VolumeController Volume;
    };

private slots:
    void init();
    void upStepsTheCardAndTheSlider();
    void upAndDownNeedTheModelsOwnVolume();
    void resetMutesAndIsBlockedWhileScanning();
    void muteRefusals_data();
    void muteRefusals();
    void outsideLineChangeMovesTheSliderOnly();
    void stereoRetunesOnModelsThatSwitch();
    void tunedCheckPollsOnFMOnly();
    void capabilities_data();
    void capabilities();
};

void tst_volume::init()
{
    StationTable::setActive(StationTable({{95.0, StationTable::Band::FM, StationTable::Reception::Stereo}}));
}

void tst_volume::upStepsTheCardAndTheSlider()
{
    Rig r(mRadioTrack);
    // On the card's own levels the slider runs 0 to 256 in steps of 16.
    QCOMPARE(r.View.Maximum, 256);
    QCOMPARE(r.View.Increment, 16);
    r.Volume.sVolumeChange(128);
    QCOMPARE(r.Card->Volume(), 128);
    // The hint is a percentage of the maximum: 128 of 256 is "50%".
    QCOMPARE(r.View.Hint, QStringLiteral("50%"));

    r.Volume.Volume_Up();
    // Up adds one increment, 128 + 16 = 144. 144 of 256 is 56.25%, which shows as "56%".
    QCOMPARE(r.Card->Volume(), 144);
    QCOMPARE(r.View.Value, 144);
    QCOMPARE(r.View.Hint, QStringLiteral("56%"));
    QVERIFY(!r.Fields.Muted);
    QVERIFY(r.TuningFake.Edges.VolumeUp);

    // At the top of the range only the down edge item stays enabled. At 0 the down item is off
    // too.
    r.Volume.sVolumeChange(256);
    QVERIFY(!r.TuningFake.Edges.VolumeUp);
    QVERIFY(r.TuningFake.Edges.VolumeDown);
    r.Volume.sVolumeChange(0);
    QVERIFY(r.Fields.Muted); // volume 0 counts as muted
    QVERIFY(!r.TuningFake.Edges.VolumeDown);
}

void tst_volume::upAndDownNeedTheModelsOwnVolume()
{
    // A serial receiver on the sound card's line: the slider works, the keys do not.
    Rig r(mWizard, vlLineIn);
    // The slider still sets the level on the line, but Up, Down and reset write nothing to the
    // hardware and leave the volume at 100.
    r.Volume.sVolumeChange(100);
    QCOMPARE(r.Card->Volume(), 100);
    korvalo::HardwareTrace::startCapture();
    r.Volume.Volume_Up();
    r.Volume.Volume_Down();
    r.Volume.Volume_0();
    QCOMPARE(korvalo::HardwareTrace::takeCaptured(), QStringList());
    korvalo::HardwareTrace::stopCapture();
    QCOMPARE(r.Card->Volume(), 100);
}

void tst_volume::resetMutesAndIsBlockedWhileScanning()
{
    Rig r(mZoltrix);
    r.Volume.sVolumeChange(160);
    // While a scan runs, reset is refused and the volume stays 160.
    r.Fields.Scanning = true;
    r.Volume.Volume_0();
    QCOMPARE(r.Card->Volume(), 160);
    r.Fields.Scanning = false;
    r.Volume.Volume_0();
    QCOMPARE(r.Card->Volume(), 0);
    QCOMPARE(r.View.Value, 0);
    QCOMPARE(r.View.Hint, QStringLiteral("0%"));
    QVERIFY(r.Fields.Muted);
}

// Each row gives a model and route, and whether the first Mute turns muting on when the stored
// volume is already 0.
void tst_volume::muteRefusals_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("toggles");
    QTest::newRow("volume 0 on the card's own levels") << int(mRadioTrack) << int(vlNative) << false;
    QTest::newRow("no route") << int(mRadioTrack) << int(vlNone) << true;
    // A serial receiver's own route has no levels: its stored 0 is no silence.
    QTest::newRow("serial receiver on its own route") << int(mWizard) << int(vlNative) << true;
}

void tst_volume::muteRefusals()
{
    QFETCH(int, model);
    QFETCH(int, line);
    QFETCH(bool, toggles);
    Rig r{tModel(model), tVolumeLine(line)};
    // The stored volume is forced to 0 before muting, the state each row is about.
    r.Card->SetVolumeValue(0);
    r.Volume.Volume_Mute();
    QCOMPARE(r.Fields.Muted, toggles);
    // The card's own mute is checked only on the native route, the one where the card mutes
    // itself.
    if (toggles && line == vlNative)
        QVERIFY(r.Card->Muted());
    // A second Mute always ends unmuted, whatever the first one did.
    r.Volume.Volume_Mute();
    QCOMPARE(r.Fields.Muted, false);
}

void tst_volume::outsideLineChangeMovesTheSliderOnly()
{
    // On the line-in route the slider follows the sound card's line. QTRY waits because the report
    // arrives asynchronously.
    Rig r(mRadioTrack, vlLineIn);
    QVERIFY2(r.Card->Mixer(), "the simulated hardware has a sound card");
    r.Volume.sVolumeChange(64);
    QTRY_COMPARE(r.View.Value, 64);

    // Another program turns the line up and unmutes it.
    TMixer other;
    // A second mixer object writes to the same line, as another program would.
    other.SetMidiDeviceID(-2);
    r.Fields.Muted = true;
    korvalo::HardwareTrace::startCapture();
    other.SetControlValues(mcLineInVolume, {32768, 32768});
    other.SetControlValue(mcLineInMute, 0, other.ControlMin(mcLineInMute));
    // Half scale from outside reads as 129 on the slider and the card, and clearing the line's
    // mute clears the Muted field.
    QTRY_COMPARE(r.View.Value, 129);
    QTRY_VERIFY(!r.Fields.Muted);
    QCOMPARE(r.Card->Volume(), 129);
    // Nothing but the other program's writes reached the line.
    for (const QString &line : korvalo::HardwareTrace::takeCaptured())
        QVERIFY2(!line.startsWith(QStringLiteral("mixer 10 ")) || line.endsWith(QStringLiteral(" 32768")),
                 qPrintable(line));
    korvalo::HardwareTrace::stopCapture();
    QCOMPARE(r.View.Hint, QStringLiteral("50%"));
}

void tst_volume::stereoRetunesOnModelsThatSwitch()
{
    // The Radiotrack case checks that the action leaves both the stereo field and the glyph
    // untouched.
    Rig fixed(mRadioTrack);
    fixed.Volume.Actions_Stereo();
    QCOMPARE(fixed.Fields.StereoWanted, false);
    QCOMPARE(fixed.View.StereoGlyphUpdates, 0);

    Rig r(mZoltrix);
    // The wanted state starts equal to the card's, so the action flips both.
    r.Fields.StereoWanted = r.Card->Stereo();
    r.Tuning.Tune(bFM, false, 95.0);
    const int writes = r.TuningFake.SignalWrites;
    r.Volume.Actions_Stereo();
    QCOMPARE(r.Fields.StereoWanted, false);
    QCOMPARE(r.Card->Stereo(), false);
    QCOMPARE(r.Card->Frequency(), 95.0);
    // Switching stereo retunes to the same 95.0, which rewrites the signal label once and updates
    // the glyph once.
    QCOMPARE(r.TuningFake.SignalWrites, writes + 1);
    QCOMPARE(r.View.StereoGlyphUpdates, 1);
}

void tst_volume::tunedCheckPollsOnFMOnly()
{
    Rig r(mRadioMan);
    IntervalTimer test;
    r.Tuning.Tune(bFM, false, 95.0);
    // Arming without the option leaves the timer off but still sets the interval, 1000 ms.
    r.Volume.ArmTunedCheck(test);
    QVERIFY(!test.Enabled()); // without the option nothing polls
    QCOMPARE(test.Interval(), 1000);
    r.Fields.CheckIfTuned = true;
    // The option's seconds become the interval: 5 s gives 5000 ms.
    r.Fields.CheckIfTunedSec = 5;
    r.Volume.ArmTunedCheck(test);
    QVERIFY(test.isRunning());
    QCOMPARE(test.Interval(), 5000);

    // The poll follows the band: off on AM, on again on FM.
    r.Tuning.Tune(bAM, false, 1.0);
    // FollowBand turns the poll off on AM and back on at the same interval on FM.
    r.Volume.FollowBand();
    QVERIFY(!test.Enabled());
    r.Tuning.Tune(bFM, false, 95.0);
    r.Volume.FollowBand();
    QVERIFY(test.isRunning());
    QCOMPARE(test.Interval(), 5000);

    int writes = r.TuningFake.SignalWrites;
    // One poll on FM with the option on rewrites the signal label once. With the option off, or on
    // AM, it writes nothing.
    r.Volume.TestTimer();
    QCOMPARE(r.TuningFake.SignalWrites, writes + 1);
    r.Fields.CheckIfTuned = false;
    r.Volume.TestTimer();
    QCOMPARE(r.TuningFake.SignalWrites, writes + 1);

    r.Fields.CheckIfTuned = true;
    r.Tuning.Tune(bAM, false, 1.0);
    writes = r.TuningFake.SignalWrites;
    r.Volume.TestTimer();
    QCOMPARE(r.TuningFake.SignalWrites, writes);
}

void tst_volume::capabilities_data()
{
    QTest::addColumn<bool>("canVolume");
    QTest::addColumn<bool>("canMute");
    QTest::addColumn<bool>("soundCard");
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("group");
    QTest::addColumn<int>("volumeItems"); // -1 untouched, 0 disabled, 1 enabled
    QTest::newRow("card's own volume") << true << true << false << int(vlNative) << true << 1;
    QTest::newRow("mute only, own route") << false << true << false << int(vlNative) << true << 0;
    QTest::newRow("mute only, line in") << false << true << true << int(vlLineIn) << true << 1;
    // With no route the volume items stay untouched, even though the card can set volume and mute.
    QTest::newRow("no route") << true << true << true << int(vlNone) << true << -1;
    QTest::newRow("nothing at all") << false << false << false << int(vlNone) << false << -1;
}

void tst_volume::capabilities()
{
    QFETCH(bool, canVolume);
    QFETCH(bool, canMute);
    QFETCH(bool, soundCard);
    QFETCH(int, line);
    QFETCH(bool, group);
    QFETCH(int, volumeItems);
    tDevCap info;
    info.CanVolume = canVolume;
    info.CanMute = canMute;
    // CapabilityItemsFor is called directly, with no card. The mixer button needs both the group
    // and a sound card, and the mute items are set exactly when the group is.
    const CapabilityItems items = CapabilityItemsFor(info, canMute, canVolume, soundCard, tVolumeLine(line));
    QCOMPARE(items.VolumeGroup, group);
    QCOMPARE(items.MixerButton, group && soundCard);
    QCOMPARE(items.VolumeItems.has_value(), volumeItems >= 0);
    if (volumeItems >= 0)
        QCOMPARE(*items.VolumeItems, volumeItems == 1);
    QCOMPARE(items.MuteItems.has_value(), group);
}

// The volume tests need only the application object for QTRY's event processing.
QTEST_MAIN(tst_volume)
#include "tst_volume.moc"
