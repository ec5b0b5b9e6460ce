/*
 * Tests `SetupModel`, the setup dialog's logic with no widgets. The model is built from the
 * installed settings and a machine environment. `selectModel` switches among per-model records, so
 * values changed while one model is shown come back when it is shown again. The tests check which
 * serial ports are listed, which port area shows and whether OK is allowed, and how a volume
 * source the machine cannot offer gives way to the radio card. `settings()` gives the shown
 * model's values and `modelSettings()` gives any model's stored record.
 */
#include "dialogs/SetupModel.h"

#include "tst_tdsetup_fixture.h"

#include <QtTest>

// Lets the enums be used as `QTest` data columns and read back with `QFETCH`.
Q_DECLARE_METATYPE(tModel)
Q_DECLARE_METATYPE(tVolumeLine)
Q_DECLARE_METATYPE(tPortArea)

/// The setup dialog's logic without widgets: per-model memory, the serial
/// ports found, the port-access gate and the settling of the volume source.
class TestSetupModel : public QObject
{
    Q_OBJECT

private slots:
    void browsingKeepsEachModelsValues();
    void serialPortList_data();
    void serialPortList();
    void portGate_data();
    void portGate();
    void volumeSettling_data();
    void volumeSettling();
    void unlistedRememberedLineGivesWay();
    void creationSettlesJapaneseFmAndThreshold();
    void ioPortOutsideListShowsDefault();
};

void TestSetupModel::browsingKeepsEachModelsValues()
{
    SetupMachine machine;
    // The installed card is the I/O model on port 2, with its own volume.
    SetupModel m(installed(mRadioTrack, 2, vlNative), machine.environment());

    // A model never shown starts with its defaults: COM2 and Line In.
    m.selectModel(mWizard);
    QCOMPARE(m.settings().Port, 2);
    QCOMPARE(m.serialPorts().at(m.serialIndex()), QStringLiteral("Com2"));
    QCOMPARE(m.settings().VolumeLine, vlLineIn);
    QCOMPARE(m.volumeSources().at(m.volumeIndex()), QStringLiteral("Line In"));

    // Picks the serial port by its position in the listed names, the same way the dialog's combo
    // box does.
    m.chooseSerial(int(m.serialPorts().indexOf(QStringLiteral("Com3"))));
    m.setJapaneseFM(true);
    m.setCheckIfTuned(true);
    m.setSeconds(5);

    // Switching away keeps the Wizard's changes in its own record, and the installed model shows
    // its own values again.
    m.selectModel(mRadioTrack);
    QCOMPARE(m.settings().Port, 2);
    QCOMPARE(m.settings().VolumeLine, vlNative);
    QCOMPARE(m.settings().JapaneseFM, false);
    QCOMPARE(m.settings().CheckIfTuned, false);
    // A check interval of 2 is what a record holds when the installed settings leave it unchanged.
    QCOMPARE(m.settings().CheckIfTunedSec, 2);

    m.selectModel(mWizard);
    const tSetupSettings &s = m.settings();
    QCOMPARE(s.Model, mWizard);
    QCOMPARE(s.Port, 3);
    QCOMPARE(m.serialPorts().at(m.serialIndex()), QStringLiteral("Com3"));
    QCOMPARE(s.VolumeLine, vlLineIn);
    QCOMPARE(m.volumeSources().at(m.volumeIndex()), QStringLiteral("Line In"));
    QCOMPARE(s.JapaneseFM, true);
    QCOMPARE(s.CheckIfTuned, true);
    QCOMPARE(s.CheckIfTunedSec, 5);
    QVERIFY(m.secondsEnabled());
    // The others were only shown, or never: their records are untouched.
    QCOMPARE(m.modelSettings(mRadioMan).Port, std::int16_t(2));
}

void TestSetupModel::serialPortList_data()
{
    QTest::addColumn<tModel>("configured");
    QTest::addColumn<bool>("cardOpen");
    QTest::addColumn<int>("cardPort");
    QTest::addColumn<QList<int>>("free");
    QTest::addColumn<QStringList>("ports");
    QTest::addColumn<int>("wizardPort"); // what Wizard Radio shows and OK returns

    // The configured receiver's own port cannot be opened again, yet is its own.
    QTest::newRow("own port held") << mWizard << true << 3 << QList<int>{} << QStringList{"Com3"} << 3;
    // The open card's own port is merged with the free ones in port order.
    QTest::newRow("own port among free ones")
        << mWizard << true << 3 << QList<int>{1, 5} << QStringList{"Com1", "Com3", "Com5"} << 3;
    // A closed card holds nothing: no port is listed unprobed.
    QTest::newRow("closed card") << mWizard << false << 3 << QList<int>{} << QStringList{} << 3;
    // The card holds Com1 for an I/O model, not for the serial one, so only the free ports are
    // listed and the Wizard falls back to Com2.
    QTest::newRow("I/O card configured")
        << mRadioTrack << true << 1 << QList<int>{2, 4} << QStringList{"Com2", "Com4"} << 2;
    // The default COM2 is not there: the port shown is what OK returns.
    QTest::newRow("default port missing")
        << mRadioTrack << true << 1 << QList<int>{1, 4} << QStringList{"Com1", "Com4"} << 1;
}

void TestSetupModel::serialPortList()
{
    QFETCH(tModel, configured);
    QFETCH(bool, cardOpen);
    QFETCH(int, cardPort);
    QFETCH(QList<int>, free);
    QFETCH(QStringList, ports);
    QFETCH(int, wizardPort);

    SetupMachine machine;
    machine.cardOpen = cardOpen;
    machine.cardPort = cardPort;
    machine.freeComs = {free.begin(), free.end()};
    // Only a configured Wizard is installed on the card's port; otherwise port 1 is given to the
    // I/O model.
    SetupModel m(installed(configured, configured == mWizard ? cardPort : 1, vlLineIn),
                 machine.environment());
    m.selectModel(mWizard);

    QCOMPARE(m.serialPorts(), ports);
    QCOMPARE(m.settings().Port, wizardPort);
    QVERIFY(m.okEnabled());
    // With an empty list, the area shows the no-serials warning and no entry is selected, yet OK
    // stays allowed and the port is kept.
    if (ports.isEmpty()) {
        QCOMPARE(m.portArea(), tPortArea::NoSerials);
        QCOMPARE(m.serialIndex(), -1);
    } else {
        QCOMPARE(m.portArea(), tPortArea::Serial);
        QCOMPARE(m.serialPorts().at(m.serialIndex()), QStringLiteral("Com%1").arg(wizardPort));
    }
}

void TestSetupModel::portGate_data()
{
    QTest::addColumn<bool>("winNT");
    QTest::addColumn<bool>("giveIO");
    QTest::addColumn<tModel>("shown");
    QTest::addColumn<tPortArea>("area");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("installedLabel");

    // The WinNT flag together with a missing Giveio.sys blocks every I/O card, while the serial
    // model is unaffected.
    QTest::newRow("no access, Radiotrack") << true << false << mRadioTrack << tPortArea::WinNT << false << false;
    QTest::newRow("no access, Aztech") << true << false << mAztech << tPortArea::WinNT << false << false;
    QTest::newRow("no access, serial") << true << false << mWizard << tPortArea::Serial << true << false;
    QTest::newRow("access, Radiotrack") << true << true << mRadioTrack << tPortArea::IoPorts30C << true << true;
    // Zoltrix uses the same address area as RadioTrack, but only the installed model shows the
    // installed note.
    QTest::newRow("access, Zoltrix") << true << true << mZoltrix << tPortArea::IoPorts30C << true << false;
    // Without the WinNT flag no driver is needed, even when Giveio.sys is missing.
    QTest::newRow("no privilege needed") << false << false << mAztech << tPortArea::IoPorts350 << true << false;
}

void TestSetupModel::portGate()
{
    QFETCH(bool, winNT);
    QFETCH(bool, giveIO);
    QFETCH(tModel, shown);
    QFETCH(tPortArea, area);
    QFETCH(bool, ok);
    QFETCH(bool, installedLabel);

    SetupMachine machine;
    machine.winNT = winNT;
    machine.giveIO = giveIO;
    SetupModel m(installed(mRadioTrack, 1, vlNative), machine.environment());
    m.selectModel(shown);
    QCOMPARE(m.portArea(), area);
    QCOMPARE(m.okEnabled(), ok);
    QCOMPARE(m.installedShown(), installedLabel);
}

void TestSetupModel::volumeSettling_data()
{
    QTest::addColumn<bool>("soundCard");
    QTest::addColumn<QList<int>>("mixer");
    QTest::addColumn<tModel>("model");
    QTest::addColumn<tVolumeLine>("stored");
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<tVolumeLine>("line");

    const QList<int> all{8, 9, 10, 11, 12, 13};
    const QStringList four{"Radio card", "Line In", "Microphone", "Compact disk"};
    // A stored "none" settles on the radio card whenever a sound card is present.
    QTest::newRow("none with a sound card")
        << true << all << mRadioTrack << vlNone << four << "Radio card" << vlNative;
    QTest::newRow("listed line kept") << true << all << mWizard << vlMicIn << four << "Microphone" << vlMicIn;
    QTest::newRow("mic without a sound card")
        << false << all << mWizard << vlMicIn << QStringList{"Radio card"} << "Radio card" << vlNative;
    // Without mixer slots 8 and 9 the compact disc source drops out, and a stored CD line gives
    // way to the radio card.
    QTest::newRow("CD slots missing")
        << true << QList<int>{10, 11, 12, 13} << mRadioTrack << vlCd
        << QStringList{"Radio card", "Line In", "Microphone"} << "Radio card" << vlNative;
    // Without slot 11 Line In is no longer offered, although its volume slots remain.
    QTest::newRow("line-in mute missing")
        << true << QList<int>{8, 9, 10, 12, 13} << mWizard << vlLineIn
        << QStringList{"Radio card", "Microphone", "Compact disk"} << "Radio card" << vlNative;
    QTest::newRow("none without a sound card")
        << false << QList<int>{} << mAztech << vlNone << QStringList{"Radio card"} << "Radio card" << vlNative;
}

void TestSetupModel::volumeSettling()
{
    QFETCH(bool, soundCard);
    QFETCH(QList<int>, mixer);
    QFETCH(tModel, model);
    QFETCH(tVolumeLine, stored);
    QFETCH(QStringList, sources);
    QFETCH(QString, selected);
    QFETCH(tVolumeLine, line);

    SetupMachine machine;
    machine.soundCard = soundCard;
    machine.mixerSlots = {mixer.begin(), mixer.end()};
    SetupModel m(installed(model, model == mWizard ? 2 : 1, stored), machine.environment());

    QCOMPARE(m.volumeSources(), sources);
    QCOMPARE(m.volumeSources().at(m.volumeIndex()), selected);
    QCOMPARE(m.settings().VolumeLine, line);
    // The settled line is written into the model's record too, not only into what is shown.
    QCOMPARE(m.modelSettings(model).VolumeLine, line);
}

void TestSetupModel::unlistedRememberedLineGivesWay()
{
    SetupMachine machine;
    machine.soundCard = false;
    SetupModel m(installed(mRadioTrack, 1, vlNative), machine.environment());
    m.selectModel(mWizard); // remembers Line In, which this machine cannot offer
    QCOMPARE(m.volumeSources(), QStringList{"Radio card"});
    QCOMPARE(m.volumeIndex(), 0);
    QCOMPARE(m.settings().VolumeLine, vlNative);
}

void TestSetupModel::creationSettlesJapaneseFmAndThreshold()
{
    SetupMachine machine;
    tSetupSettings main = installed(mRadioTrack, 1, vlNative);
    main.JapaneseFM = true;
    // The threshold stored here is 1, which differs from the 3 that the model shows on creation.
    main.CheckIfTunedST = 1;
    SetupModel card(main, machine.environment());
    // The I/O card cannot use Japanese FM, so creation clears the flag and disables the option.
    QCOMPARE(card.settings().JapaneseFM, false);
    QVERIFY(!card.japaneseFMEnabled());
    // No model tests the signal: the threshold shown is 3, the record keeps 1.
    QCOMPARE(card.settings().CheckIfTunedST, 3);
    QVERIFY(!card.strengthEnabled());
    // Browsing away and back shows the record's own threshold of 1, not the 3 shown on creation.
    card.selectModel(mRA300);
    card.selectModel(mRadioTrack);
    QCOMPARE(card.settings().CheckIfTunedST, 1);

    main.Model = mWizard;
    main.Port = 2;
    SetupModel receiver(main, machine.environment());
    // The serial receiver supports Japanese FM, so the flag survives creation in both the shown
    // settings and its record.
    QCOMPARE(receiver.settings().JapaneseFM, true);
    QVERIFY(receiver.japaneseFMEnabled());
    QCOMPARE(receiver.modelSettings(mWizard).JapaneseFM, true);
}

void TestSetupModel::ioPortOutsideListShowsDefault()
{
    SetupMachine machine;
    // Port 7 is outside the I/O card's addresses, so the default address, port 1, is shown.
    SetupModel m(installed(mRA300, 7, vlNative), machine.environment());
    QCOMPARE(m.settings().Port, 1);
    // Choosing the alternate address sets port 2, and the RA300 record keeps it while Aztech is
    // shown with its own port 1.
    m.chooseAlternateAddr();
    m.selectModel(mAztech);
    QCOMPARE(m.settings().Port, 1);
    m.selectModel(mRA300);
    QCOMPARE(m.settings().Port, 2);
}

// No widgets are built, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestSetupModel)
#include "tst_tdsetup_model.moc"
