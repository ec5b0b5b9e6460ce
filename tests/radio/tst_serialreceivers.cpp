/*
 * Checks the radio card's serial receiver models against a CardRig, whose fake serial line records
 * each port action as a text line such as "com 2 send ..." or "com 2 flush". Each case sets the
 * model and options and opens the card. Most cases then clear the trace so only the action under
 * study remains, and compare the trace lines with the card's frequency, mute flag or signal state.
 * Without SetPort the lines name port 2. digitsSent reduces a tuning send to its four header bytes
 * and the characters that follow, so tuning rows can state the digits as plain text.
 */
#include "support/RadioFakes.h"

#include "radio/TRadioCard.h"

#include <QtTest>

/// The serial receivers' commands, tuning digits, status replies, opening
/// and closing of the line.
class tst_serialreceivers : public QObject
{
    Q_OBJECT

private slots:
    void fmTune_data();
    void fmTune();
    void amTune_data();
    void amTune();
    void openAndClose();
    void busyPort();
    void status_data();
    void status();
    void endlessLineIsCut();
    void muteAndUnmute();
    void noPort();
    void noVolume();
};

namespace {

// Returns "header|digits" for the single send in the trace. With zero or several sends it returns
// a "sends: N" text that no expected value matches, so the comparison fails and shows the count.
QString digitsSent(const FakeTrace &trace)
{
    const QStringList sends = trace.only(QStringLiteral("com 2 send"));
    if (sends.size() != 1)
        return QStringLiteral("sends: %1").arg(sends.size());
    // section 3 drops "com", "2" and "send". For "com 2 send 1D 23 05 23 32 32 31" the first four
    // bytes stay hex and 32 32 31 become the characters "221", giving "1D 23 05 23|221".
    const QStringList bytes = sends.first().section(QLatin1Char(' '), 3).split(QLatin1Char(' '));
    QString text;
    for (const QString &b : bytes.mid(4))
        text += QChar(b.toInt(nullptr, 16));
    return bytes.mid(0, 4).join(QLatin1Char(' ')) + QLatin1Char('|') + text;
}

} // namespace

void tst_serialreceivers::fmTune_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("japan");
    QTest::addColumn<double>("f");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<double>("tuned");
    // The rows count one digit step per 0.05 MHz from 76.0: (87.05 − 76.0) / 0.05 = 221 and (108.0
    // − 76.0) / 0.05 = 640. 87.03 goes to the nearer step, 221, and reads back as 87.05.
    QTest::newRow("87.05") << int(mWizard) << false << 87.05 << "221" << 87.05;
    QTest::newRow("87.0") << int(mWizard) << false << 87.0 << "220" << 87.0;
    QTest::newRow("87.03 snaps") << int(mRadionMaru) << false << 87.03 << "221" << 87.05;
    QTest::newRow("108.0") << int(mWizard) << false << 108.0 << "640" << 108.0;
    QTest::newRow("76.0 Japan") << int(mWizard) << true << 76.0 << "000" << 76.0;
    // In Japan mode a request for 95.0 is sent as 300, and 76.0 + 300 × 0.05 = 91.0, the frequency
    // the card then reports.
    QTest::newRow("91.0 Japan") << int(mRajikoma) << true << 95.0 << "300" << 91.0;
    QTest::newRow("AM model on FM") << int(mRadioMan) << false << 100.0 << "480" << 100.0;
}

void tst_serialreceivers::fmTune()
{
    QFETCH(int, model);
    QFETCH(bool, japan);
    QFETCH(double, f);
    QFETCH(QString, digits);
    QFETCH(double, tuned);
    CardRig rig;
    rig.card->SetModel(tModel(model));
    rig.card->SetJapaneseFM(japan);
    rig.card->Open();
    rig.trace.clear();
    rig.card->Tune(false, bFM, f);
    QCOMPARE(digitsSent(rig.trace), QStringLiteral("1D 23 05 23|") + digits);
    QCOMPARE(rig.trace.lines.last(), QStringLiteral("com 2 flush"));
    QCOMPARE(rig.card->Frequency(), tuned);
    QCOMPARE(rig.card->LastFM(), tuned);
}

void tst_serialreceivers::amTune_data()
{
    QTest::addColumn<double>("f");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<double>("tuned");
    // AM counts 0.009 MHz steps from 0.531: (1.62 − 0.531) / 0.009 = 121. 0.600 lies 7.67 steps
    // up, so it goes to step 8 and reads back as 0.531 + 8 × 0.009 = 0.603.
    QTest::newRow("0.531") << 0.531 << "000" << 0.531;
    QTest::newRow("1.62") << 1.62 << "121" << 1.62;
    QTest::newRow("0.600 snaps") << 0.600 << "008" << 0.603;
}

void tst_serialreceivers::amTune()
{
    QFETCH(double, f);
    QFETCH(QString, digits);
    QFETCH(double, tuned);
    CardRig rig;
    rig.card->SetModel(mRadioMan);
    rig.card->Open();
    rig.trace.clear();
    rig.card->Tune(false, bAM, f);
    QCOMPARE(digitsSent(rig.trace), QStringLiteral("1D 23 09 23|") + digits);
    QCOMPARE(rig.card->Frequency(), tuned);
    QCOMPARE(rig.card->LastAM(), tuned);
    QCOMPARE(rig.card->Band(), bAM);
}

void tst_serialreceivers::openAndClose()
{
    CardRig rig;
    rig.card->SetModel(mWizard);
    rig.card->SetPort(4);
    rig.card->SetVolumeLine(vlNative);
    rig.card->SetMutedStartup(true);
    rig.card->Open();
    // Opening sends no command: the port opens, a pause of 200 follows, then DTR and RTS are
    // raised. With muted startup the card stays muted.
    QCOMPARE(rig.trace.lines, (QStringList{"com 4 open", "pause 200", "com 4 dtr 1", "com 4 rts 1"}));
    QVERIFY(rig.card->Muted());
    rig.card->Unmute();
    QVERIFY(!rig.card->Muted());
    rig.trace.clear();
    // Close does nothing but close the port, and the card then reports muted and not opened.
    rig.card->Close();
    QCOMPARE(rig.trace.lines, QStringList{"com 4 close"});
    QVERIFY(rig.card->Muted());
    QVERIFY(!rig.card->Opened());
}

void tst_serialreceivers::busyPort()
{
    CardRig rig;
    rig.serial->busy = {2};
    rig.card->SetModel(mRajikoma);
    // Port 2 is busy, so Open throws, yet the card reports itself opened. SignalState then gives
    // 0, and Close succeeds without a single port action in the trace.
    QVERIFY_THROWS_EXCEPTION(ePortAlreayOpen, rig.card->Open());
    QVERIFY(rig.card->Opened());
    QCOMPARE(rig.card->SignalState(3), std::uint8_t(0));
    rig.card->Close();
    QVERIFY(!rig.card->Opened());
    QVERIFY(rig.trace.lines.isEmpty());
}

void tst_serialreceivers::status_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("state");
    const QByteArray tuned("\x1D\x23\x04\x23", 4);
    // The rows show the card looks for the four bytes together anywhere in the reply. Noise around
    // them still gives 1, while a changed byte, an extra byte inside the sequence or no reply
    // gives 0.
    QTest::newRow("exact") << tuned << 1;
    // The explicit length keeps the NUL byte, where a plain string literal would end.
    QTest::newRow("within noise") << QByteArray("xx\x1D") + tuned + QByteArray("\x00\x01", 2) << 1;
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("other answer") << QByteArray("\x1D\x23\x03\x23", 4) << 0;
    QTest::newRow("split sequence") << QByteArray("\x1D\x23\x04!\x23", 5) << 0;
}

void tst_serialreceivers::status()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, state);
    CardRig rig;
    rig.card->SetModel(mWizard);
    rig.card->Open();
    rig.trace.clear();
    // What waits in the input is part of the answer: no flush before asking.
    rig.serial->pending = reply;
    QCOMPARE(int(rig.card->SignalState(3)), state);
    QCOMPARE(rig.trace.lines, QStringList{"com 2 send 1D 23 08 23"});
    QCOMPARE(rig.serial->timeouts, 1L); // the reply ends with the first time-out
}

void tst_serialreceivers::endlessLineIsCut()
{
    CardRig rig;
    rig.card->SetModel(mWizard);
    rig.card->Open();
    rig.serial->endless = true;
    // With a line that never times out, ReadReply stops at SerialMaxReplyBytes. SignalState reads
    // up to the same cap again, so the count is twice the cap, and the cut reply gives state 0.
    QCOMPARE(rig.card->ReadReply().size(), SerialMaxReplyBytes);
    QCOMPARE(rig.card->SignalState(3), std::uint8_t(0));
    QCOMPARE(rig.serial->reads, 2L * SerialMaxReplyBytes);
}

void tst_serialreceivers::muteAndUnmute()
{
    CardRig rig;
    rig.card->SetModel(mRadionMaru);
    rig.card->SetVolumeLine(vlNative);
    rig.card->SetMutedStartup(true);
    rig.card->Open();
    rig.trace.clear();
    // Unmute sends the 01 command and Mute the 02 command, each followed by a flush. After Unmute
    // no mute is left pending.
    rig.card->Unmute();
    QVERIFY(!rig.card->Muted());
    QVERIFY(!rig.card->MutePending());
    rig.card->Mute();
    QVERIFY(rig.card->Muted());
    QCOMPARE(rig.trace.lines, (QStringList{"com 2 send 1D 23 01 23", "com 2 flush", "com 2 send 1D 23 02 23",
                                           "com 2 flush"}));
}

void tst_serialreceivers::noPort()
{
    CardRig rig;
    rig.card->SetModel(mWizard);
    // Port 0 opens no line. Tuning keeps 87.03 as given, whereas with a port fmTune reads the same
    // request back as 87.05. SignalState gives 0.
    rig.card->SetPort(0);
    rig.card->SetVolumeLine(vlNative);
    rig.card->Open();
    rig.card->Tune(false, bFM, 87.03);
    QCOMPARE(rig.card->Frequency(), 87.03);
    QCOMPARE(rig.card->SignalState(3), std::uint8_t(0));
    // Mute and unmute test no port: the flag changes, nothing is sent.
    rig.card->Unmute();
    QVERIFY(!rig.card->Muted());
    rig.card->Mute();
    QVERIFY(rig.card->Muted());
    rig.card->Close();
    rig.card->UnmuteCard(); // on a closed card too
    QVERIFY(!rig.card->Muted());
    QVERIFY(rig.trace.lines.isEmpty());
}

void tst_serialreceivers::noVolume()
{
    CardRig rig;
    rig.card->SetModel(mRadioMan);
    // RadioMan reports VolumeMax and VolumeStep of 0. Every volume call then leaves the stored 100
    // unchanged and sends nothing.
    rig.card->SetVolumeValue(100);
    rig.card->SetVolumeLine(vlNative);
    QCOMPARE(rig.card->VolumeMax(), 0);
    QCOMPARE(rig.card->VolumeStep(), 0);
    rig.card->Open();
    rig.trace.clear();
    rig.card->ApplyVolume(10);
    rig.card->VolumeUp();
    rig.card->VolumeDown();
    rig.card->VolumeZero();
    QCOMPARE(rig.card->Volume(), 100);
    QVERIFY(rig.trace.lines.isEmpty());
}

QTEST_GUILESS_MAIN(tst_serialreceivers)
#include "tst_serialreceivers.moc"
