/*
 * Drives TRadioCard through a CardRig and checks, one slot per case, how the card's setters
 * accept, refuse or reshape values, and what each open, close, tune, signal query and destruction
 * leaves in the rig's trace of device traffic. Each slot builds its own rig, so no state carries
 * from one case to the next. After rig.openAs with a model and a port, the card is open. An empty
 * trace or a zero port-I/O count is how a case proves that nothing reached the hardware.
 */
#include "support/RadioFakes.h"

#include "radio/TRadioCard.h"

#include <QtTest>

/// The radio card's properties and their setters, the dispatch of open,
/// close, tune and signal test, construction and destruction.
class tst_tradiocard : public QObject
{
    Q_OBJECT

private slots:
    void freshCard();
    void storedDefaults();
    void modelPicksItsLastPort();
    void staleBigPortIndexBecomesNoPort();
    void portSetter();
    void modelAndPortRefusedWhileOpen();
    void frequencySetter();
    void bandSetter();
    void stereoAndJapaneseFM();
    void mutedStartupAndMuteOnExit();
    void tuneRefusals();
    void signalStateGuards();
    void openGrantsPortsFirst();
    void refusedGrantPropagates();
    void destroyClosesOnlySerialReceivers();
};

void tst_tradiocard::freshCard()
{
    CardRig rig;
    TRadioCard &card = *rig.card;
    QVERIFY(!card.Opened());
    QVERIFY(card.Muted());
    QVERIFY(!card.MutePending());
    QCOMPARE(card.LastFM(), 87.0);
    QCOMPARE(card.LastAM(), 0.531);
    QVERIFY(!card.SoundCard());
    QVERIFY(!card.LineInUsable());
    QCOMPARE(card.Mixer(), nullptr);
    QVERIFY(card.ModelName().isEmpty());
    QCOMPARE(card.SerialCommands().FMTune, QByteArray("\x1D\x23\x05\x23", 4));
    tDevCap info;
    card.GetModelInfo(mAztech, info);
    // Port indices 1 and 2 pick these Ports entries, as the grant at 0x358 for the Aztech's index
    // 2 in openGrantsPortsFirst shows.
    QCOMPARE(info.Ports[1], std::int16_t(0x350));
    QCOMPARE(info.Ports[2], std::int16_t(0x358));
}

void tst_tradiocard::storedDefaults()
{
    CardRig rig;
    TRadioCard &card = *rig.card;
    card.ApplyStoredDefaults();
    QCOMPARE(card.Model(), mRA300);
    QCOMPARE(card.ModelName(), QStringLiteral("RA300"));
    QCOMPARE(card.Port(), 2);
    QCOMPARE(card.Band(), bFM);
    QCOMPARE(card.VolumeLine(), vlNative);
    QCOMPARE(card.VolumeStep(), 16);
    QCOMPARE(card.VolumeMax(), 256);
    QVERIFY(!card.MuteOnExit());
    QVERIFY(!card.Stereo());
    QVERIFY(!card.JapaneseFM());
    QVERIFY(!card.Muted()); // MutedStartup false clears the constructed Muted
    // The stored defaults set the whole configuration without any device traffic.
    QVERIFY(rig.trace.lines.isEmpty());
}

void tst_tradiocard::modelPicksItsLastPort()
{
    CardRig rig;
    TRadioCard &card = *rig.card;
    card.SetModel(mWizard);
    QCOMPARE(card.Port(), 2);
    // The RadioTrack record still holds LastPort 1, which is none of its
    // addresses: Port stays 2, the card's second address.
    card.SetModel(mRadioTrack);
    QCOMPARE(card.Port(), 2);
    card.Open();
    // RadioTrack index 2 is 0x20C, and Open asks first for access to 8 addresses from there.
    QCOMPARE(rig.trace.lines.first(), QStringLiteral("grant 020C 8"));
    card.Close();

    // SetPort(1) stores 0x30C both as the card's LastPort and in the RadioTrack record, so leaving
    // for the Wizard and coming back restores index 1.
    card.SetPort(1);
    QCOMPARE(card.LastPort(), std::int16_t(0x30C));
    QCOMPARE(card.DevCaps()[mRadioTrack].LastPort, std::int16_t(0x30C));
    card.SetModel(mWizard);
    QCOMPARE(card.Port(), 2);
    card.SetModel(mRadioTrack);
    QCOMPARE(card.Port(), 1);
}

// Index 5 is valid for the Wizard but names no RadioTrack address, so it becomes 0, no port: the
// card still opens, but Tune returns false with no grant and no port I/O.
void tst_tradiocard::staleBigPortIndexBecomesNoPort()
{
    CardRig rig;
    TRadioCard &card = *rig.card;
    card.SetModel(mWizard);
    card.SetPort(5);
    card.SetModel(mRadioTrack);
    QCOMPARE(card.Port(), 0);
    card.Open();
    QVERIFY(card.Opened());
    QVERIFY(card.Tune(false, bFM, 87.5) == false);
    QVERIFY(rig.trace.lines.isEmpty());
    QCOMPARE(rig.portIoMade, 0);
}

// The RadioTrack takes indices 0 to 2. An index outside that range throws ePortNotFound and keeps
// the old port, index 0 sets LastPort to 0, and the Wizard takes an index as high as 8.
void tst_tradiocard::portSetter()
{
    CardRig rig;
    TRadioCard &card = *rig.card;
    card.SetModel(mRadioTrack);
    card.SetPort(1);
    QVERIFY_THROWS_EXCEPTION(ePortNotFound, card.SetPort(3));
    QVERIFY_THROWS_EXCEPTION(ePortNotFound, card.SetPort(-1));
    QCOMPARE(card.Port(), 1);
    card.SetPort(0);
    QCOMPARE(card.Port(), 0);
    QCOMPARE(card.LastPort(), std::int16_t(0));
    card.SetModel(mWizard);
    card.SetPort(8);
    QCOMPARE(card.Port(), 8);
}

// While the card is open, both setters throw eCantSetup and change nothing; after Close the same
// call goes through.
void tst_tradiocard::modelAndPortRefusedWhileOpen()
{
    CardRig rig;
    rig.openAs(mRadioTrack, 1);
    TRadioCard &card = *rig.card;
    QVERIFY_THROWS_EXCEPTION(eCantSetup, card.SetModel(mAztech));
    QVERIFY_THROWS_EXCEPTION(eCantSetup, card.SetPort(2));
    QCOMPARE(card.Model(), mRadioTrack);
    QCOMPARE(card.Port(), 1);
    card.Close();
    card.SetModel(mAztech);
    QCOMPARE(card.Model(), mAztech);
}

// On an open card with a port, 87.013 is snapped to 87.025, which also becomes LastFM.
void tst_tradiocard::frequencySetter()
{
    {
        CardRig rig;
        rig.card->SetModel(mRadioTrack);
        rig.card->SetFrequency(87.5);
        QCOMPARE(rig.card->Frequency(), 0.0); // closed: nothing stored
        rig.card->SetPort(1);
        rig.card->Open();
        rig.card->SetFrequency(87.013);
        QCOMPARE(rig.card->Frequency(), 87.025);
        QCOMPARE(rig.card->LastFM(), 87.025);
    }
    {
        CardRig rig;
        rig.openAs(mRadioTrack, 0);
        rig.card->SetFrequency(87.013);
        QCOMPARE(rig.card->Frequency(), 87.013); // no port: not snapped, nothing sent
        QVERIFY(rig.trace.lines.isEmpty());
    }
}

// The RadioTrack ignores a switch to AM. The RadioMan takes it, tunes to LastAM at once with one
// serial command on port 1, and reports AM limits of 0.531 to 1.62 in steps of 0.009.
void tst_tradiocard::bandSetter()
{
    CardRig rig;
    rig.openAs(mRadioTrack, 1);
    rig.card->SetBand(bAM);
    QCOMPARE(rig.card->Band(), bFM);
    rig.card->Close();

    rig.openAs(mRadioMan, 1);
    rig.trace.clear();
    rig.card->SetLastAM(0.603);
    rig.card->SetBand(bAM);
    QCOMPARE(rig.card->Band(), bAM);
    QCOMPARE(rig.card->Frequency(), 0.603);
    QCOMPARE(rig.trace.only("com").first(), QStringLiteral("com 1 send 1D 23 09 23 30 30 38"));
    QCOMPARE(rig.card->BandMin(), 0.531);
    QCOMPARE(rig.card->BandMax(), 1.62);
    QCOMPARE(rig.card->BandStep(), 0.009);
}

// The model decides what is kept. The RadioTrack refuses stereo and Japanese FM. On the Wizard,
// Japanese FM narrows FM to 76–91, survives a move to the RadioMan, and is cleared by a move to
// the Aztech, which brings back the 108.0 ceiling.
void tst_tradiocard::stereoAndJapaneseFM()
{
    CardRig rig;
    TRadioCard &card = *rig.card;
    card.SetModel(mRadioTrack);
    QVERIFY(!card.Stereo());
    card.SetStereo(true);
    QVERIFY(!card.Stereo());
    card.SetJapaneseFM(true);
    QVERIFY(!card.JapaneseFM());
    QCOMPARE(card.FMMin(), 87.0);

    card.SetModel(mZoltrix);
    QVERIFY(card.Stereo()); // the model setter switches stereo on where it can
    card.SetStereo(false);
    QVERIFY(!card.Stereo());
    card.SetStereo(true);
    QVERIFY(card.Stereo());

    card.SetModel(mWizard);
    card.SetJapaneseFM(true);
    QVERIFY(card.JapaneseFM());
    QCOMPARE(card.FMMin(), 76.0);
    QCOMPARE(card.FMMax(), 91.0);
    card.SetModel(mRadioMan);
    QVERIFY(card.JapaneseFM());
    card.SetModel(mAztech);
    QVERIFY(!card.JapaneseFM());
    QCOMPARE(card.FMMax(), 108.0);
}

// MutedStartup sets and clears Muted and MutePending together. MuteOnExit can be turned off,
// except on the Rajikoma, where it stays on.
void tst_tradiocard::mutedStartupAndMuteOnExit()
{
    CardRig rig;
    TRadioCard &card = *rig.card;
    card.ApplyStoredDefaults();
    card.SetMutedStartup(true);
    QVERIFY(card.MutedStartup());
    QVERIFY(card.Muted());
    QVERIFY(card.MutePending());
    card.SetMutedStartup(false);
    QVERIFY(!card.Muted());
    QVERIFY(!card.MutePending());

    card.SetMuteOnExit(true);
    QVERIFY(card.MuteOnExit());
    card.SetMuteOnExit(false);
    QVERIFY(!card.MuteOnExit());
    card.SetModel(mRajikoma);
    card.SetMuteOnExit(false);
    QVERIFY(card.MuteOnExit());
}

// A closed card refuses to tune and stores nothing. Once open, an FM tune is stored even though
// Tune reports false, so only Frequency shows the result.
void tst_tradiocard::tuneRefusals()
{
    CardRig rig;
    TRadioCard &card = *rig.card;
    card.SetModel(mWizard);
    QCOMPARE(card.Tune(false, bFM, 90.0), false);
    QCOMPARE(card.Frequency(), 0.0);
    card.Open();
    card.Tune(false, bAM, 1.0); // the Wizard has no AM
    QCOMPARE(card.Frequency(), 0.0);
    QCOMPARE(card.Band(), bFM);
    QCOMPARE(card.Tune(false, bFM, 90.0), false); // always false
    QCOMPARE(card.Frequency(), 90.0);
}

// SignalState reads no device when the card is closed or on AM. On FM, the reply queued on the
// serial fake is read back as 1.
void tst_tradiocard::signalStateGuards()
{
    CardRig rig;
    TRadioCard &card = *rig.card;
    card.SetModel(mRadioMan);
    QCOMPARE(card.SignalState(3), std::uint8_t(0)); // closed
    card.Open();
    card.SetLastAM(1.0);
    card.SetBand(bAM);
    rig.trace.clear();
    QCOMPARE(card.SignalState(3), std::uint8_t(0)); // AM: no device access
    QVERIFY(rig.trace.lines.isEmpty());
    card.SetBand(bFM);
    rig.serial->pending = QByteArray("\x1D\x23\x04\x23", 4);
    QCOMPARE(card.SignalState(3), std::uint8_t(1));
}

// The port grant comes before any other device traffic, and a second Open makes no second port
// I/O.
void tst_tradiocard::openGrantsPortsFirst()
{
    CardRig rig;
    rig.openAs(mAztech, 2);
    QVERIFY(rig.card->Opened());
    QCOMPARE(rig.trace.lines.first(), QStringLiteral("grant 0358 8"));
    QVERIFY(rig.trace.lines.size() > 1);
    rig.card->Open(); // open already: nothing
    QCOMPARE(rig.portIoMade, 1);
}

// When the grant is refused, Open throws PortAccessDenied yet the card counts as open. Tune and
// mute then send nothing, SignalState gives 0, and Close still clears the open flag.
void tst_tradiocard::refusedGrantPropagates()
{
    CardRig rig;
    rig.refuseGrant = true;
    rig.card->SetModel(mZoltrix);
    rig.card->SetPort(1);
    QVERIFY_THROWS_EXCEPTION(korvalo::PortAccessDenied, rig.card->Open());
    QVERIFY(rig.card->Opened());
    rig.card->Tune(false, bFM, 88.0);
    rig.card->Mute();
    QCOMPARE(rig.card->SignalState(3), std::uint8_t(0));
    rig.card->Close();
    QVERIFY(!rig.card->Opened());
    QVERIFY(rig.trace.lines.isEmpty()); // not one byte without access
}

// Destroying an open serial receiver closes its com port, here port 3. Destroying an open RA300
// writes nothing at all.
void tst_tradiocard::destroyClosesOnlySerialReceivers()
{
    {
        CardRig rig;
        rig.openAs(mRadionMaru, 3);
        rig.trace.clear();
        rig.card.reset();
        QCOMPARE(rig.trace.lines, QStringList{QStringLiteral("com 3 close")});
    }
    {
        CardRig rig;
        rig.openAs(mRA300, 1);
        rig.trace.clear();
        rig.card.reset();
        QVERIFY(rig.trace.lines.isEmpty());
    }
}

QTEST_GUILESS_MAIN(tst_tradiocard)
#include "tst_tradiocard.moc"
