/*
 * Drives a TRadioCard through the RadioFakes rig and checks the exact port traffic of the three
 * I/O-port families: RadioTrack/RA300, Aztech and Zoltrix. Trace lines read as "out <port>
 * <byte>", "in <port> <byte>" and "pause <n>". Most tests open the card with openAs, clear the
 * trace, call one card routine, then compare the lines or the out bytes. Where reads matter,
 * rig.reads scripts the byte each port read returns. After each step the tests also check Volume,
 * Muted and MutePending.
 */
#include "support/RadioFakes.h"

#include "radio/TRadioCard.h"

#include <QtTest>

/// The byte sequences and pauses of the three I/O-port card families, and
/// what each routine does to Muted and MutePending.
class tst_ioportcards : public QObject
{
    Q_OBJECT

private slots:
    void noPortOrClosedDoesNothing_data();
    void noPortOrClosedDoesNothing();

    void radioTrackTune();
    void radioTrackOpenAndClose();
    void radioTrackVolume();
    void radioTrackSignal_data();
    void radioTrackSignal();

    void aztechTune_data();
    void aztechTune();
    void aztechLevels_data();
    void aztechLevels();
    void aztechVolumeStopsAtTop();
    void aztechSignal_data();
    void aztechSignal();

    void zoltrixTune_data();
    void zoltrixTune();
    void zoltrixVolume();
    void zoltrixAtVolumeZeroStaysMuted();
    void zoltrixSignal_data();
    void zoltrixSignal();
};

namespace {

// Packs the given ints into a byte array, one byte per value truncated to char, so expected out
// bytes can be written as hex literals: bytes({0x00, 0xD8}) gives two bytes.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int v : values)
        result.append(static_cast<char>(v));
    return result;
}

// Formats a byte as two uppercase hex digits with a leading zero, matching the byte in the trace's
// "in" lines: 0xFD gives "FD", 0 gives "00".
QString hex2(int value) { return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper(); }

/// Decodes Aztech bit pairs: each bit is (L+02h, L+42h) or (L+82h, L+C2h).
/// Answers the bits and the one level they all carried (-1 when mixed).
QPair<QString, int> aztechBits(const QByteArray &outs, int count)
{
    QString bits;
    // -2 means no pair has been seen yet, so the first pair's level is taken as is; with count 0
    // the function answers level -2.
    int level = -2;
    for (int i = 0; i < count; ++i) {
        const auto first = static_cast<quint8>(outs[2 * i]);
        const auto second = static_cast<quint8>(outs[2 * i + 1]);
        // Bits 0 and 2 carry the level, and the rest of the first byte is the mark that tells 0
        // from 1. For example, first 86h and second C6h give l = 04h and mark = 82h, and C6h
        // equals 04h|C2h, so the bit is 1 at level 4.
        const int l = first & 0x05;
        const int mark = first & ~0x05;
        // A pair that matches neither form ends decoding at once, with the bits read so far and
        // level -1.
        if (!((mark == 0x02 && second == (l | 0x42)) || (mark == 0x82 && second == (l | 0xC2))))
            return {bits, -1};
        bits += mark == 0x82 ? QLatin1Char('1') : QLatin1Char('0');
        // Once two pairs disagree, the level stays -1, because -1 never equals a masked level.
        level = level == -2 || level == l ? l : -1;
    }
    return {bits, level};
}

} // namespace

void tst_ioportcards::noPortOrClosedDoesNothing_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("open");
    // Each model runs twice: opened on port 0, and left closed on port 1.
    for (tModel m : {mRadioTrack, mAztech, mZoltrix}) {
        QTest::addRow("model %d, port 0", int(m)) << int(m) << true;
        QTest::addRow("model %d, closed", int(m)) << int(m) << false;
    }
}

void tst_ioportcards::noPortOrClosedDoesNothing()
{
    QFETCH(int, model);
    QFETCH(bool, open);
    CardRig rig;
    TRadioCard &card = *rig.card;
    card.SetModel(tModel(model));
    // Port 0 is the no-port case, which is still opened. Port 1 has a real address in the model
    // table but is never opened, so both paths must stay silent.
    card.SetPort(open ? 0 : 1);
    card.SetVolumeLine(vlNative);
    card.SetVolumeValue(128);
    if (open)
        card.Open();
    // Muted is sampled before any call, so the closed case can show it is left untouched.
    const bool muted = card.Muted();
    card.Tune(true, bFM, 88.013);
    // An opened card keeps the frequency as given, 88.013, with no port to send it to and no
    // snapping to the grid. A closed card keeps 0.
    QCOMPARE(card.Frequency(), open ? 88.013 : 0.0);
    card.Mute();
    card.Unmute();
    card.UnmuteCard();
    card.VolumeUp();
    card.VolumeDown();
    card.ApplyVolume(16);
    card.VolumeZero();
    // With no port to read, SignalState answers 0, the no-signal state.
    QCOMPARE(card.SignalState(3), std::uint8_t(0));
    card.Close();
    // No routine, Close included, may write, read or pause.
    QVERIFY(rig.trace.lines.isEmpty());
    QCOMPARE(card.Volume(), 128);
    QCOMPARE(card.Muted(), open ? true : muted); // a closing card counts as muted
}

void tst_ioportcards::radioTrackTune()
{
    CardRig rig;
    // On port 1 RadioTrack sits at 030C, as the first trace line shows.
    rig.openAs(mRadioTrack, 1);
    TRadioCard &card = *rig.card;
    // Clearing after the open keeps the open sequence out of the comparisons below.
    rig.trace.clear();
    card.Tune(false, bFM, 87.5);
    // W = A00F58h, least significant bit first, then the mute pair.
    const QByteArray outs = rig.trace.outBytes();
    QCOMPARE(radioTrackBits(outs), QStringLiteral("000110101111000000000101"));
    // Each of the 24 bits takes four out bytes, and the two-byte mute pair follows: 98 bytes.
    QCOMPARE(outs.size(), 24 * 4 + 2);
    QCOMPARE(outs.right(2), bytes({0x00, 0xD8}));
    // A tune uses no pauses or reads; every line is an out.
    QCOMPARE(rig.trace.only("out").size(), rig.trace.lines.size());
    QVERIFY(rig.trace.lines.first().startsWith(QStringLiteral("out 030C ")));

    card.Mute();
    rig.trace.clear();
    card.Tune(false, bFM, 108.0);
    // After Mute the pair ends in D0h instead of D8h, and the frequency is still taken.
    QCOMPARE(rig.trace.outBytes().right(2), bytes({0x00, 0xD0}));
    QCOMPARE(card.Frequency(), 108.0);
}

void tst_ioportcards::radioTrackOpenAndClose()
{
    CardRig rig;
    rig.card->SetModel(mRA300);
    rig.card->SetPort(2);
    rig.card->SetVolumeLine(vlNative);
    // With muted startup, the open writes only the muted pair 00 D0h and leaves the card muted.
    rig.card->SetMutedStartup(true);
    rig.card->Open();
    QCOMPARE(rig.trace.outBytes(), bytes({0x00, 0xD0}));
    QVERIFY(rig.card->Muted());
    rig.card->Close();
    rig.card->SetMutedStartup(false);
    rig.trace.clear();
    rig.card->Open();
    QCOMPARE(rig.trace.outBytes(), bytes({0x00, 0xD8}));
    QVERIFY(!rig.card->Muted());
    rig.trace.clear();
    // Close writes the muted pair, and the card then reports muted.
    rig.card->Close();
    QCOMPARE(rig.trace.outBytes(), bytes({0x00, 0xD0}));
    QVERIFY(rig.card->Muted());
}

void tst_ioportcards::radioTrackVolume()
{
    CardRig rig;
    rig.openAs(mRadioTrack, 1);
    TRadioCard &card = *rig.card;
    FakeTrace &trace = rig.trace;
    // An upward pulse is 88h, a pause, then C8h. The pause grows with the steps: 16 steps of 125
    // give 2000.
    const QStringList up = {"out 030C 88", "pause 2000", "out 030C C8"};

    trace.clear();
    card.ApplyVolume(256); // sixteen steps as one pulse
    QCOMPARE(trace.lines, up);
    QCOMPARE(card.Volume(), 256);
    QVERIFY(!card.Muted());

    trace.clear();
    // Going from 256 to 240 is one step down: 48h, pause 125, C8h.
    card.ApplyVolume(240);
    QCOMPARE(trace.lines, (QStringList{"out 030C 48", "pause 125", "out 030C C8"}));

    card.SetMutedStartup(true);
    trace.clear();
    card.ApplyVolume(240); // unchanged: no write, flags still set
    QVERIFY(trace.lines.isEmpty());
    QVERIFY(!card.Muted());
    // This unchanged-volume path also leaves MutePending clear.
    QVERIFY(!card.MutePending());

    card.ApplyVolume(256);
    card.Mute();
    trace.clear();
    card.VolumeUp(); // at the top: no write, yet unmuted
    QVERIFY(trace.lines.isEmpty());
    QVERIFY(!card.Muted());

    card.ApplyVolume(16);
    trace.clear();
    // Going from 16 to 0 is one step down, and reaching volume 0 leaves the card muted.
    card.VolumeDown();
    QCOMPARE(trace.lines, (QStringList{"out 030C 48", "pause 125", "out 030C C8"}));
    QCOMPARE(card.Volume(), 0);
    QVERIFY(card.Muted());

    // An off-grid stored volume never steps past the top.
    card.SetVolumeValue(250);
    // From 250, a step of 16 would give 266; the result stops at the 256 top.
    card.VolumeUp();
    QCOMPARE(card.Volume(), 256);

    trace.clear();
    card.VolumeZero();
    // VolumeZero from 256 sends one 16-step down pulse, so it pauses 2000.
    QCOMPARE(trace.lines, (QStringList{"out 030C 48", "pause 2000", "out 030C C8"}));
    QCOMPARE(card.Volume(), 0);
    QVERIFY(card.Muted());
}

void tst_ioportcards::radioTrackSignal_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("state");
    // Status byte read back and the state it gives: FDh gives 2, FFh gives 0, 00h gives 3.
    QTest::newRow("stereo") << 0xFD << 2;
    QTest::newRow("no signal") << 0xFF << 0;
    QTest::newRow("mono") << 0x00 << 3;
}

void tst_ioportcards::radioTrackSignal()
{
    QFETCH(int, status);
    QFETCH(int, state);
    CardRig rig;
    // Every port read returns the row's status byte.
    rig.reads = [status](std::uint16_t, long) { return std::uint8_t(status); };
    rig.openAs(mRadioTrack, 2);
    rig.trace.clear();
    // On port 2, at 020C, the single read sits between a 150 pause and a 10 pause, bracketed by
    // fixed writes.
    QCOMPARE(int(rig.card->SignalState(3)), state);
    const QString in = QStringLiteral("in 020C ") + hex2(status);
    QCOMPARE(rig.trace.lines, (QStringList{"out 020C F8", "out 020C 00", "out 020C D8", "pause 150", in,
                                           "pause 10", "out 020C E8", "out 020C 00", "out 020C D8"}));
}

void tst_ioportcards::aztechTune_data()
{
    QTest::addColumn<bool>("stereo");
    QTest::addColumn<QString>("trailer");
    // The two trailers differ only in their fourth bit, which follows the stereo flag.
    QTest::newRow("stereo") << true << "0001100101";
    QTest::newRow("mono") << false << "0000100101";
}

void tst_ioportcards::aztechTune()
{
    QFETCH(bool, stereo);
    QFETCH(QString, trailer);
    CardRig rig;
    rig.openAs(mAztech, 1);
    // Volume 168 is level 04h (see aztechLevels), which every bit pair must carry.
    rig.card->ApplyVolume(168);
    rig.trace.clear();
    rig.card->Tune(stereo, bFM, 87.5);
    const QByteArray outs = rig.trace.outBytes();
    // N = F58h, its 14 bits least significant first, then the trailer.
    const auto [bits, level] = aztechBits(outs, 24);
    QCOMPARE(bits, QStringLiteral("00011010111100") + trailer);
    QCOMPARE(level, 0x04);
    // 24 pairs of two bytes plus one final byte make 49.
    QCOMPARE(outs.size(), 24 * 2 + 1);
    // Unmuted, the final byte C4h carries level 04h in bits 0 and 2. Muted, it becomes C0h.
    QCOMPARE(outs.back(), char(0xC4));
    // The last pause, 10, comes just before that final byte.
    QCOMPARE(rig.trace.lines.at(rig.trace.lines.size() - 2), QStringLiteral("pause 10"));
    QCOMPARE(rig.trace.lines.first().left(9), QStringLiteral("out 0350 "));

    // Muted: the bits still carry the level, the final byte does not.
    rig.card->Mute();
    rig.trace.clear();
    rig.card->Tune(stereo, bFM, 87.5);
    QCOMPARE(aztechBits(rig.trace.outBytes(), 24).second, 0x04);
    QCOMPARE(rig.trace.outBytes().back(), char(0xC0));
}

void tst_ioportcards::aztechLevels_data()
{
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("level");
    // There are 84 volume units per level. 256, above the 252 top, quantises to the top level 05h.
    QTest::newRow("0") << 0 << 0x00;
    QTest::newRow("84") << 84 << 0x01;
    QTest::newRow("168") << 168 << 0x04;
    QTest::newRow("252") << 252 << 0x05;
    QTest::newRow("256 quantised") << 256 << 0x05;
}

void tst_ioportcards::aztechLevels()
{
    QFETCH(int, volume);
    QFETCH(int, level);
    CardRig rig;
    rig.openAs(mAztech, 2);
    rig.card->SetVolumeValue(volume);
    rig.trace.clear();
    // Unmute writes the level twice. At volume 0 it writes 00h twice and the card stays muted.
    rig.card->Unmute();
    QCOMPARE(rig.trace.outBytes(), bytes({level, level}));
    QCOMPARE(rig.card->Muted(), volume == 0);
}

void tst_ioportcards::aztechVolumeStopsAtTop()
{
    CardRig rig;
    rig.openAs(mAztech, 1);
    TRadioCard &card = *rig.card;
    QList<int> volumes;
    // Each VolumeUp adds the 84 step. Past 252 there is no room for another step, so the value
    // stays at 252 and nothing is written.
    for (int i = 0; i < 5; ++i) {
        card.VolumeUp();
        volumes << card.Volume();
    }
    QCOMPARE(volumes, (QList<int>{84, 168, 252, 252, 252}));
    // Three level writes, none for the steps that found no room.
    QCOMPARE(rig.trace.outBytes().right(6), bytes({0x01, 0x01, 0x04, 0x04, 0x05, 0x05}));
    QVERIFY(!card.Muted());
    // VolumeZero writes level 00h twice and mutes.
    card.VolumeZero();
    QCOMPARE(card.Volume(), 0);
    QVERIFY(card.Muted());
    QCOMPARE(rig.trace.outBytes().right(2), bytes({0x00, 0x00}));
}

void tst_ioportcards::aztechSignal_data()
{
    QTest::addColumn<int>("badRead"); // -1 none
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("state");
    // reads is the number of port reads the test makes: 81920 when every byte is good, that is
    // 10240 passes of 8 reads. With a bad byte it is the bad read's index plus one.
    QTest::addColumn<long>("reads");
    QTest::newRow("all FDh: mono") << -1 << 0xFD << 3 << 81920L;
    QTest::newRow("all FCh: stereo") << -1 << 0xFC << 2 << 81920L;
    // The first byte of the 5000th pass is out of range: the test stops there.
    QTest::newRow("bad first byte") << 4999 * 8 << 0xFD << 0 << long(4999 * 8 + 1);
    // Read 4999*8+5 is the sixth byte of the 5000th pass.
    QTest::newRow("byte unlike its pass") << 4999 * 8 + 5 << 0xFC << 0 << long(4999 * 8 + 6);
}

void tst_ioportcards::aztechSignal()
{
    QFETCH(int, badRead);
    QFETCH(int, value);
    QFETCH(int, state);
    QFETCH(long, reads);
    CardRig rig;
    // Read n returns the row's value, except at badRead, where it returns a byte unlike the pass:
    // 7Eh against FDh, FDh against FCh.
    rig.reads = [=](std::uint16_t, long n) {
        if (n == badRead)
            return std::uint8_t(value == 0xFD ? 0x7E : 0xFD);
        return std::uint8_t(value);
    };
    rig.openAs(mAztech, 1);
    rig.trace.clear();
    QCOMPARE(int(rig.card->SignalState(3)), state);
    // readCount shows the exact read at which the test stopped.
    QCOMPARE(rig.ports->readCount, reads);
    QCOMPARE(rig.trace.lines.first(), QStringLiteral("pause 1"));
    QCOMPARE(rig.trace.lines.at(1), QStringLiteral("in 0350 %1").arg(value == 0xFD && badRead != 0 ? "FD" : "FC"));
    QCOMPARE(rig.trace.lines.at(8).left(7), QStringLiteral("in 0357"));
}

void tst_ioportcards::zoltrixTune_data()
{
    QTest::addColumn<double>("f");
    QTest::addColumn<bool>("stereo");
    QTest::addColumn<QString>("characters");
    // The 45-character sequence expected from zoltrixCharacters for each frequency and stereo
    // flag.
    QTest::newRow("88.05 mono") << 88.05 << false << "110001001000111001010011011011000001000000001";
    QTest::newRow("100.0 stereo") << 100.0 << true << "110001001011100101010101101011001001000000001";
}

void tst_ioportcards::zoltrixTune()
{
    QFETCH(double, f);
    QFETCH(bool, stereo);
    QFETCH(QString, characters);
    CardRig rig;
    rig.openAs(mZoltrix, 1);
    // Volume 128 gives level 128/16 - 1 = 7, which is sent at the end of the tune.
    rig.card->ApplyVolume(128);
    rig.trace.clear();
    rig.card->Tune(stereo, bFM, f);
    QCOMPARE(rig.card->Frequency(), f);
    const QStringList &lines = rig.trace.lines;
    QCOMPARE(lines.mid(0, 5), (QStringList{"out 030C 00", "out 030C 00", "in 030F FF", "out 030C 40", "out 030C C0"}));
    const QByteArray outs = rig.trace.outBytes();
    // mid(4) skips the four leading out bytes 00, 00, 40, C0; the read is not an out byte. Then
    // come 45 characters of three bytes each.
    QCOMPARE(zoltrixCharacters(outs.mid(4)), characters);
    QCOMPARE(outs.mid(4 + 45 * 3), bytes({0x80, 0xC0, 0x40, 0x07})); // level 128 / 16 - 1
    QCOMPARE(lines.last(), QStringLiteral("in 030E FF"));

    rig.card->Mute();
    rig.trace.clear();
    rig.card->Tune(stereo, bFM, f);
    // Muted, the tail stops at 80 C0 40 with no level byte.
    QCOMPARE(rig.trace.outBytes().right(3), bytes({0x80, 0xC0, 0x40}));
}

void tst_ioportcards::zoltrixVolume()
{
    CardRig rig;
    rig.openAs(mZoltrix, 2);
    TRadioCard &card = *rig.card;
    FakeTrace &trace = rig.trace;

    trace.clear();
    card.Unmute(); // volume 0: nothing at all
    QVERIFY(trace.lines.isEmpty());
    QVERIFY(!card.Muted());

    card.ApplyVolume(16);
    trace.clear();
    card.VolumeDown();
    // Stepping to 0 writes 00h twice, reads 020F, sends no level byte and mutes.
    QCOMPARE(trace.lines, (QStringList{"out 020C 00", "out 020C 00", "in 020F FF"}));
    QVERIFY(card.Muted());

    trace.clear();
    card.ApplyVolume(48); // from muted: wake the card, then the level
    // 48/16 - 1 = 2 goes out as 02h after the 00h write, the pause and the 020E read.
    QCOMPARE(trace.lines, (QStringList{"out 020C 00", "pause 10", "in 020E FF", "out 020C 02", "in 020C FF"}));
    QVERIFY(!card.Muted());

    card.SetMutedStartup(true);
    trace.clear();
    card.VolumeUp(); // a step: level 3, unmuted, the pending mute stays
    QCOMPARE(trace.lines, (QStringList{"out 020C 03", "in 020C FF"}));
    QVERIFY(!card.Muted());
    QVERIFY(card.MutePending());

    card.SetVolumeValue(250);
    card.VolumeUp(); // off the grid: 256, never 272
    QCOMPARE(card.Volume(), 256);
    // 256/16 - 1 = 15 goes out as 0Fh.
    QCOMPARE(rig.trace.outBytes().back(), char(0x0F));

    card.VolumeZero();
    QCOMPARE(card.Volume(), 0);
    QVERIFY(card.Muted());
}

void tst_ioportcards::zoltrixAtVolumeZeroStaysMuted()
{
    // On the card's own route level "0 div 16 - 1" would go out as FFh, the
    // loudest level: the card is left muted instead.
    CardRig rig;
    rig.openAs(mZoltrix, 1);
    QVERIFY(!rig.card->Muted());
    QCOMPARE(rig.card->Volume(), 0);
    rig.trace.clear();
    // A tune and a signal test at volume 0 must both keep the level away from the port.
    rig.card->Tune(false, bFM, 95.0);
    rig.card->SignalState(3);
    const QByteArray outs = rig.trace.outBytes();
    QVERIFY(!outs.contains(char(0xFF)));
    QCOMPARE(outs.right(4), bytes({0x00, 0x00, 0x00, 0x00})); // signal test silent, restored muted
    QCOMPARE(rig.trace.lines.last(), QStringLiteral("in 030F FF"));
}

void tst_ioportcards::zoltrixSignal_data()
{
    QTest::addColumn<bool>("stereo");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("state");
    QTest::newRow("stereo EF EF") << true << 0xEF << 0xEF << 1;
    QTest::newRow("stereo DF DF") << true << 0xDF << 0xDF << 0;
    // In these rows state 1 comes only when both bytes match the mode: EFh for stereo, DFh for
    // mono.
    QTest::newRow("mono DF DF") << false << 0xDF << 0xDF << 1;
    QTest::newRow("mono DF EF") << false << 0xDF << 0xEF << 0;
}

void tst_ioportcards::zoltrixSignal()
{
    QFETCH(bool, stereo);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, state);
    CardRig rig;
    // Read 0 returns a, and every later read returns b.
    rig.reads = [=](std::uint16_t, long n) { return std::uint8_t(n == 0 ? a : b); };
    rig.openAs(mZoltrix, 1);
    rig.card->SetStereo(stereo);
    rig.card->SetVolumeValue(256);
    // The count restarts and the lambda is handed to the ports again, so read 0 is the signal
    // test's first read rather than one made during openAs.
    rig.ports->readCount = 0;
    rig.ports->reads = rig.reads;
    rig.trace.clear();
    QCOMPARE(int(rig.card->SignalState(3)), state);
    // At volume 256 the level is 0Fh. The test writes 00h, then 0Fh, then pauses 10. It ends by
    // writing 0Fh again and reading 030E, whose byte is b.
    QCOMPARE(rig.trace.lines.mid(0, 3), (QStringList{"out 030C 00", "out 030C 0F", "pause 10"}));
    QCOMPARE(rig.trace.lines.mid(rig.trace.lines.size() - 2),
             (QStringList{"out 030C 0F", QStringLiteral("in 030E ") + hex2(b)}));
}

QTEST_GUILESS_MAIN(tst_ioportcards)
#include "tst_ioportcards.moc"
