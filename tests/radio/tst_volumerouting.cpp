/*
 * Checks how TRadioCard routes volume and mute. On vlNative the card's own level and step apply.
 * On a sound-card line (line in, mic or CD), the level is scaled onto a control of a fake mixer.
 * vlNone has no level at all. The cases cover requantisation when the route changes, refusal of
 * lines the mixer lacks, the scaling in both directions, OnMixerChange reports that arrive only
 * through the event loop, and how Muted, MutePending, MutedStartup and MuteOnExit interact with
 * Open, Close and destruction.
 */
#include "support/RadioFakes.h"

#include "radio/TRadioCard.h"

#include <QtTest>

/// Volume and mute through the card's own controls or a sound-card line:
/// the route table, the line arithmetic, change reports, and the mute flags
/// around open and close.
class tst_volumerouting : public QObject
{
    Q_OBJECT

private slots:
    void requantisation_data();
    void requantisation();
    void unusableLineRefused();
    void lineWrites_data();
    void lineWrites();
    void lineSteps();
    void smallLineMaxima_data();
    void smallLineMaxima();
    void changesReported();
    void ownWriteReportedAfterwards();
    void otherLineIgnored();
    void muteAndUnmuteLine();
    void unmuteOnClosedCardKeepsPending();
    void mutedStartOnLineRouteHolds();
    void openOnLineRouteUnmutesLine();
    void closeOnLineRoute();
    void cardLevelsOnLineRoute();
};

namespace {

// Keeps what OnMixerChange delivered last. count says how many reports came, and volume starts at
// -1 so that a missing report shows.
struct Report {
    int count = 0;
    int volume = -1;
    bool mute = false;
};

void listen(TRadioCard &card, Report &report)
{
    // The lambda captures report and card by reference, so both must outlive every report. It also
    // checks that the card names itself as the sender.
    card.OnMixerChange = [&report, &card](QObject *sender, std::int32_t volume, bool mute) {
        QCOMPARE(sender, &card);
        ++report.count;
        report.volume = volume;
        report.mute = mute;
    };
}

} // namespace

// Volume is 100 before the route changes. Step 16 rounds it down to 96 and the Aztech's step 84 to
// 84. A serial receiver's native route and vlNone give step and max 0 and keep 100. Line routes
// use step 1 up to 256.
void tst_volumerouting::requantisation_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("max");
    QTest::newRow("RadioTrack native") << int(mRadioTrack) << int(vlNative) << 96 << 16 << 256;
    QTest::newRow("Aztech native") << int(mAztech) << int(vlNative) << 84 << 84 << 256;
    QTest::newRow("Zoltrix native") << int(mZoltrix) << int(vlNative) << 96 << 16 << 256;
    QTest::newRow("serial native") << int(mWizard) << int(vlNative) << 100 << 0 << 0;
    QTest::newRow("line in") << int(mAztech) << int(vlLineIn) << 100 << 1 << 256;
    QTest::newRow("CD") << int(mWizard) << int(vlCd) << 100 << 1 << 256;
    QTest::newRow("none") << int(mRadioTrack) << int(vlNone) << 100 << 0 << 0;
}

void tst_volumerouting::requantisation()
{
    QFETCH(int, model);
    QFETCH(int, line);
    QFETCH(int, volume);
    QFETCH(int, step);
    QFETCH(int, max);
    // With true the rig has a fake sound card and mixer, which the line routes need, as the silent
    // rig in unusableLineRefused shows.
    CardRig rig(true);
    rig.card->SetModel(tModel(model));
    rig.card->SetVolumeValue(100);
    rig.card->SetVolumeLine(tVolumeLine(line));
    QCOMPARE(int(rig.card->VolumeLine()), line);
    QCOMPARE(rig.card->Volume(), volume);
    QCOMPARE(rig.card->VolumeStep(), step);
    QCOMPARE(rig.card->VolumeMax(), max);
    // A change of route alone reaches no device.
    QVERIFY(rig.trace.lines.isEmpty());
}

// A line the fake mixer lacks, or whose mute it lacks, is refused with eLineNotAvailable and the
// route stays as it was. Here the mic is absent and the CD has no mute.
void tst_volumerouting::unusableLineRefused()
{
    FakeMixerDevice::Options options;
    options.hasMic = false;
    options.cdHasMute = false;
    CardRig rig(true, options);
    TRadioCard &card = *rig.card;
    QVERIFY(card.SoundCard());
    QVERIFY(card.LineInUsable());
    QVERIFY(!card.MicUsable());
    QVERIFY(!card.CDUsable());
    // The line-in maximum of 65535 is what lineWrites scales against.
    QCOMPARE(card.LineInMax(), 65535);
    card.SetModel(mRadioTrack);
    card.SetVolumeLine(vlNative);
    QVERIFY_THROWS_EXCEPTION(eLineNotAvailable, card.SetVolumeLine(vlMicIn));
    QVERIFY_THROWS_EXCEPTION(eLineNotAvailable, card.SetVolumeLine(vlCd));
    QCOMPARE(card.VolumeLine(), vlNative);
    card.SetVolumeLine(vlLineIn);
    QCOMPARE(card.VolumeLine(), vlLineIn);

    CardRig silent; // no sound card: no line at all
    silent.card->SetModel(mRadioTrack);
    QVERIFY_THROWS_EXCEPTION(eLineNotAvailable, silent.card->SetVolumeLine(vlLineIn));
}

// A write clamps the volume to 0..256 and multiplies it by 255 for this maximum. So 300 becomes
// 256 and writes 65280, -5 becomes 0, and 128 writes 32640.
void tst_volumerouting::lineWrites_data()
{
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("stored");
    QTest::newRow("300") << 300 << 65280 << 256;
    QTest::newRow("-5") << -5 << 0 << 0;
    QTest::newRow("128") << 128 << 32640 << 128;
}

void tst_volumerouting::lineWrites()
{
    QFETCH(int, volume);
    QFETCH(int, written);
    QFETCH(int, stored);
    CardRig rig(true);
    rig.card->SetModel(mRadioTrack);
    rig.card->SetVolumeLine(vlLineIn);
    rig.card->SetVolumeValue(77);
    rig.card->ApplyVolume(volume); // closed: nothing, not even stored
    QCOMPARE(rig.card->Volume(), 77);
    rig.card->Open();
    rig.trace.clear();
    rig.card->ApplyVolume(volume);
    // Each write sets both channels of the line-in volume, 0 then 1, and no port output is made.
    QCOMPARE(rig.trace.only("mixer"), (QStringList{QStringLiteral("mixer 10 0 %1").arg(written),
                                                   QStringLiteral("mixer 10 1 %1").arg(written)}));
    QCOMPARE(rig.card->Volume(), stored);
    QVERIFY(rig.trace.only("out").isEmpty());
}

// On the mic route a step is 1. Up from 255 reaches 256 and writes 65280. Up at 256 and down at 0
// write nothing. Down from 10 gives 9, written as 9 × 255 = 2295. VolumeZero leaves a line route's
// level alone.
void tst_volumerouting::lineSteps()
{
    CardRig rig(true);
    rig.card->SetModel(mZoltrix);
    rig.card->SetVolumeLine(vlMicIn);
    rig.card->Open();
    TRadioCard &card = *rig.card;
    card.SetVolumeValue(255);
    rig.trace.clear();
    card.VolumeUp();
    QCOMPARE(card.Volume(), 256);
    QCOMPARE(rig.trace.only("mixer").first(), QStringLiteral("mixer 12 0 65280"));
    rig.trace.clear();
    card.VolumeUp(); // at the top
    card.SetVolumeValue(0);
    card.VolumeDown(); // at the bottom
    QVERIFY(rig.trace.lines.isEmpty());
    card.SetVolumeValue(10);
    card.VolumeDown();
    QCOMPARE(card.Volume(), 9);
    QCOMPARE(rig.trace.only("mixer").first(), QStringLiteral("mixer 12 0 2295"));
    card.VolumeZero(); // nothing on a line route
    QCOMPARE(card.Volume(), 9);
}

// Against a small CD maximum, the written value is proportional. At max 100, 128 of 256 writes 50,
// which reads back as 128. At max 31, 64 gives 7.75, written as 8, which reads back as 8 × 256 /
// 31 ≈ 66. At 256 and 257, 200 is written and read back unchanged.
void tst_volumerouting::smallLineMaxima_data()
{
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("readBack");
    QTest::newRow("max 100") << 100 << 128 << 50 << 128;
    QTest::newRow("max 100 top") << 100 << 256 << 100 << 256;
    QTest::newRow("max 31") << 31 << 64 << 8 << 66;
    QTest::newRow("max 256") << 256 << 200 << 200 << 200;
    QTest::newRow("max 257") << 257 << 200 << 200 << 200;
}

void tst_volumerouting::smallLineMaxima()
{
    QFETCH(int, max);
    QFETCH(int, volume);
    QFETCH(int, written);
    QFETCH(int, readBack);
    FakeMixerDevice::Options options;
    options.cdMax = std::uint32_t(max);
    CardRig rig(true, options);
    rig.card->SetModel(mRadioTrack);
    rig.card->SetVolumeLine(vlCd);
    rig.card->Open();
    rig.card->ApplyVolume(volume);
    QCOMPARE(int(rig.mixer->value(mcCDVolume)[0]), written);
    // A direct MixerControlChange rereads the CD control into Volume without waiting for a mixer
    // event.
    rig.card->MixerControlChange(nullptr, mcCDVolume);
    QCOMPARE(rig.card->Volume(), readBack);
}

// A change made elsewhere is read back and reported through the event loop, hence QTRY. 32768 /
// 255 = 128.5 reads as 129. A mute set elsewhere is reported with the volume unchanged and makes
// the card Muted.
void tst_volumerouting::changesReported()
{
    CardRig rig(true);
    rig.card->SetModel(mRadioTrack);
    rig.card->SetVolumeLine(vlLineIn);
    rig.card->Open();
    Report report;
    listen(*rig.card, report);

    rig.mixer->changeElsewhere(mcLineInVolume, 32768, 100);
    QTRY_COMPARE(report.count, 1);
    QCOMPARE(report.volume, 129);
    QCOMPARE(rig.card->Volume(), 129);
    QVERIFY(!report.mute);

    rig.mixer->changeElsewhere(mcLineInMute, 1, 1);
    QTRY_COMPARE(report.count, 2);
    QVERIFY(report.mute);
    QCOMPARE(report.volume, 129);
    QVERIFY(rig.card->Muted());

    // A line at its top set elsewhere would read 257: the scale ends at 256.
    rig.mixer->changeElsewhere(mcLineInVolume, 65535, 65535);
    QTRY_COMPARE(report.count, 3);
    QCOMPARE(report.volume, 256);
}

// processEvents first drains whatever the open queued. So the one report counted is the card's own
// write, which comes later through the event loop with volume 200.
void tst_volumerouting::ownWriteReportedAfterwards()
{
    CardRig rig(true);
    rig.card->SetModel(mAztech);
    rig.card->SetVolumeLine(vlLineIn);
    rig.card->Open();
    QCoreApplication::processEvents();
    Report report;
    listen(*rig.card, report);
    rig.card->ApplyVolume(200);
    QCOMPARE(report.count, 0); // never from inside the write
    QTRY_COMPARE(report.count, 1);
    QCOMPARE(report.volume, 200);
}

// Changes to controls off the route change nothing and report nothing: the mic, and a direct CD
// query while routed to line in. After a switch to vlNative, even line-in changes are ignored.
void tst_volumerouting::otherLineIgnored()
{
    CardRig rig(true);
    rig.card->SetModel(mRadioTrack);
    rig.card->SetVolumeLine(vlLineIn);
    rig.card->Open();
    rig.card->SetVolumeValue(40);
    Report report;
    listen(*rig.card, report);
    rig.mixer->changeElsewhere(mcMicVolume, 65535, 65535);
    rig.mixer->changeElsewhere(mcMicMute, 1, 1);
    QTest::qWait(20);
    rig.card->MixerControlChange(nullptr, mcCDVolume);
    QCOMPARE(report.count, 0);
    QCOMPARE(rig.card->Volume(), 40);

    rig.card->Close();
    rig.card->SetVolumeLine(vlNative);
    rig.mixer->changeElsewhere(mcLineInVolume, 65535, 65535);
    QTest::qWait(20);
    QCOMPARE(report.count, 0);
}

// On the native route, MuteLine only sets Muted. On the CD route, UnmuteLine works on a closed
// card and clears both Muted and MutePending. It writes nothing while the CD mute is already off,
// and MuteLine then writes 1 to it.
void tst_volumerouting::muteAndUnmuteLine()
{
    CardRig rig(true);
    TRadioCard &card = *rig.card;
    card.SetModel(mRadioTrack);
    card.SetVolumeLine(vlNative);
    card.MuteLine(); // not a line route: no mixer control touched
    QVERIFY(card.Muted());
    QVERIFY(rig.trace.lines.isEmpty());

    card.SetVolumeLine(vlCd);
    card.SetMutedStartup(true);
    card.UnmuteLine(); // the line calls test no open card
    QVERIFY(!card.Muted());
    QVERIFY(!card.MutePending());
    QVERIFY(rig.trace.lines.isEmpty()); // the CD mute was off already: no write
    card.MuteLine();
    QVERIFY(card.Muted());
    QCOMPARE(rig.trace.lines, QStringList{"mixer 9 0 1"});
}

// Unmute on a closed card leaves MutePending set, so Open still sends the muting bytes and the
// card ends up Muted.
void tst_volumerouting::unmuteOnClosedCardKeepsPending()
{
    CardRig rig(true);
    TRadioCard &card = *rig.card;
    card.SetModel(mRadioTrack);
    card.SetPort(1);
    card.SetVolumeLine(vlNative);
    card.SetMutedStartup(true);
    card.Unmute();
    QVERIFY(card.MutePending());
    card.Open();
    QVERIFY(card.Muted());
    QCOMPARE(rig.trace.outBytes(), QByteArray("\x00\xD0", 2));
}

void tst_volumerouting::mutedStartOnLineRouteHolds()
{
    // The main window's start: muted start, line muted, then open. The open
    // must not undo it by unmuting card and line.
    CardRig rig(true);
    TRadioCard &card = *rig.card;
    card.SetMutedStartup(true);
    card.SetModel(mAztech);
    card.SetPort(1);
    card.SetVolumeLine(vlLineIn);
    card.MuteLine();
    card.Open();
    QVERIFY(card.Muted());
    QVERIFY(card.MutePending());
    QCOMPARE(rig.mixer->value(mcLineInMute)[0], 1u);
    QCOMPARE(rig.trace.outBytes(), QByteArray(2, '\0')); // the card opens muted
    // Unmute afterwards clears both flags and writes 0 to the line-in mute.
    card.Unmute();
    QVERIFY(!card.Muted());
    QVERIFY(!card.MutePending());
    QCOMPARE(rig.mixer->value(mcLineInMute)[0], 0u);
}

// With line in muted elsewhere, opening a card with a port clears the line-in mute with a single
// write to channel 0 and leaves the card unmuted.
void tst_volumerouting::openOnLineRouteUnmutesLine()
{
    CardRig rig(true);
    TRadioCard &card = *rig.card;
    card.SetModel(mRadioTrack);
    card.SetPort(1);
    card.SetVolumeLine(vlLineIn);
    card.SetVolumeValue(50);
    rig.mixer->changeElsewhere(mcLineInMute, 1, 1);
    QCoreApplication::processEvents();
    card.Open();
    QCOMPARE(rig.trace.outBytes(), QByteArray("\x00\xD8\x00\xD8", 4)); // open, then the card's unmute
    QCOMPARE(rig.trace.only("mixer"), QStringList{"mixer 11 0 0"});
    QVERIFY(!card.Muted());

    // A serial receiver's open leaves the line alone.
    CardRig serial(true);
    serial.card->SetModel(mWizard);
    serial.card->SetVolumeLine(vlLineIn);
    serial.mixer->changeElsewhere(mcLineInMute, 1, 1);
    QCoreApplication::processEvents();
    serial.card->Open();
    QVERIFY(serial.trace.only("mixer").isEmpty());
}

// With MuteOnExit off, Close leaves the line as it is. With it on, Close writes 1 to the line-in
// mute and marks the card Muted. Destroying the Rajikoma closes com 2 and then mutes the mic line,
// though MuteOnExit was set false.
void tst_volumerouting::closeOnLineRoute()
{
    CardRig rig(true);
    TRadioCard &card = *rig.card;
    card.SetModel(mZoltrix);
    card.SetPort(1);
    card.SetVolumeLine(vlLineIn);
    card.SetMuteOnExit(false);
    card.Open();
    rig.trace.clear();
    card.Close();
    QVERIFY(rig.trace.only("mixer").isEmpty()); // the line plays on
    QVERIFY(!card.Muted());

    card.SetMuteOnExit(true);
    card.Open();
    rig.trace.clear();
    card.Close();
    QCOMPARE(rig.trace.only("mixer"), QStringList{"mixer 11 0 1"});
    QVERIFY(card.Muted());

    // Serial receivers always mute the line: MuteOnExit is forced.
    CardRig serial(true);
    serial.card->SetModel(mRajikoma);
    serial.card->SetVolumeLine(vlMicIn);
    serial.card->SetMuteOnExit(false);
    serial.card->Open();
    serial.trace.clear();
    serial.card.reset();
    QCOMPARE(serial.trace.lines, (QStringList{"com 2 close", "mixer 13 0 1"}));
}

void tst_volumerouting::cardLevelsOnLineRoute()
{
    // On a line route the card's own level comes from the route's step of 1.
    CardRig rig(true);
    rig.card->SetModel(mZoltrix);
    rig.card->SetPort(1);
    rig.card->SetVolumeLine(vlLineIn);
    rig.card->SetVolumeValue(100);
    rig.card->Open();
    rig.trace.clear();
    // UnmuteCard sends the card's own level as two bytes.
    rig.card->UnmuteCard();
    QCOMPARE(rig.trace.outBytes(), QByteArray("\x00\x63", 2));
    rig.card->Close();

    rig.card->SetModel(mAztech);
    rig.card->SetVolumeLine(vlLineIn);
    rig.trace.clear();
    rig.card->Open();
    QCOMPARE(rig.trace.outBytes().left(2), QByteArray("\x05\x05", 2));
}

QTEST_GUILESS_MAIN(tst_volumerouting)
#include "tst_volumerouting.moc"
