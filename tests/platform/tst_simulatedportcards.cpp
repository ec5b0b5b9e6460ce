/*
 * Drives the simulated RadioTrack, Aztech and Zoltrix port cards with the byte sequences each
 * protocol expects. It checks what each card decodes: its word, bits, frequency, stereo, level and
 * mute state, protocol error count and the signal byte answered on reads. The helpers in the
 * anonymous namespace build those sequences bit by bit from a string of '0' and '1' characters. A
 * case either sends well-formed words or breaks one rule and expects protocol errors. init resets
 * every simulated card, allows grants, installs the built-in station table and starts trace
 * capture, so each case starts from the same card state and stations.
 */
#include "platform/HardwareTrace.h"
#include "platform/RecordingPauser.h"
#include "platform/SimulatedClock.h"
#include "platform/SimulatedPortIo.h"
#include "platform/StationTable.h"

#include <QtTest>

using namespace korvalo;

namespace {

// kBase is the base port for RadioTrack and Zoltrix; kAztechBase is the Aztech base. Every case
// grants 8 ports from one of them.
constexpr std::uint16_t kBase = 0x30C;
constexpr std::uint16_t kAztechBase = 0x350;

/// RadioTrack: a bit is four writes, 01 01 03 03 for a 0 and 05 05 07 07 for
/// a 1; the mute pair 00 D8 (sound) or 00 D0 (muted) ends the word.
void radioTrackWord(PortIo &io, const QString &bitsLsbFirst, bool muted = false)
{
    // Every character is one bit; any character other than '1' counts as 0.
    for (QChar bit : bitsLsbFirst) {
        const bool one = bit == QLatin1Char('1');
        for (std::uint8_t v : {one ? 0x05 : 0x01, one ? 0x05 : 0x01, one ? 0x07 : 0x03, one ? 0x07 : 0x03})
            io.out(kBase, v);
    }
    // The mute pair is what closes the word; without it the card latches nothing.
    io.out(kBase, 0x00);
    io.out(kBase, muted ? 0xD0 : 0xD8);
}

// Lists count bits of value, least significant first: bitsLsbFirst(6, 4) gives "0110".
QString bitsLsbFirst(std::uint32_t value, int count)
{
    QString s;
    for (int i = 0; i < count; ++i)
        s += (value >> i) & 1u ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

/// Aztech: a bit is two writes carrying the level L: L+02 L+42 for a 0,
/// L+82 L+C2 for a 1; then 10 ms, then C0 (muted) or L+C0.
void aztechWord(PortIo &io, Pauser &pauser, const QString &bits, std::uint8_t level, bool muted)
{
    for (QChar bit : bits) {
        const bool one = bit == QLatin1Char('1');
        // The level is added to each bit byte: level 5 and a 1 bit give 0x87, then 0xC7.
        io.out(kAztechBase, level + (one ? 0x82 : 0x02));
        io.out(kAztechBase, level + (one ? 0xC2 : 0x42));
    }
    // The card demands this pause before the closing byte; aztechWantsItsPause leaves it out on
    // purpose.
    pauser.pauseMs(10);
    // A muted close sends a bare C0, which drops the level.
    io.out(kAztechBase, muted ? 0xC0 : level + 0xC0);
}

/// Zoltrix: 00 00 in(B+3) 40 C0, 45 characters of three writes ('1' 80 00 80,
/// '0' C0 40 C0), 80 C0 40, then the level and in(B+2) unless muted.
void zoltrixTune(PortIo &io, const QString &chars, std::optional<std::uint8_t> level)
{
    io.out(kBase, 0x00);
    io.out(kBase, 0x00);
    // The value read is discarded; only the read access itself belongs to the sequence.
    io.in(kBase + 3);
    io.out(kBase, 0x40);
    io.out(kBase, 0xC0);
    for (QChar c : chars) {
        const bool one = c == QLatin1Char('1');
        for (std::uint8_t v : {one ? 0x80 : 0xC0, one ? 0x00 : 0x40, one ? 0x80 : 0xC0})
            io.out(kBase, v);
    }
    io.out(kBase, 0x80);
    io.out(kBase, 0xC0);
    io.out(kBase, 0x40);
    // With no level the frame ends without the unmute read, so the card stays muted.
    if (level) {
        io.out(kBase, *level);
        io.in(kBase + 2);
    }
}

} // namespace

class tst_SimulatedPortCards : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Set once for all cases; Hardware::canGrantPorts in accessNeedsAGrant then answers for
        // the simulated back end.
        Hardware::setKind(HardwareKind::Simulated);
        SimulatedClock::setVirtual(true);
    }
    void init()
    {
        // Clears every simulated card, so state decoded in an earlier case cannot carry over.
        SimulatedPortCard::resetAll();
        // Undoes any grant refusal left by accessNeedsAGrant.
        SimulatedPortIo::setGrantsRefused(false);
        // Signal answers come from the active station table, which zoltrixSignal replaces with its
        // own.
        StationTable::setActive(StationTable::builtIn());
        HardwareTrace::startCapture();
    }
    void cleanup() { HardwareTrace::stopCapture(); }

    void radioTrackDecodesTheWord_data();
    void radioTrackDecodesTheWord();
    void radioTrackVolumePulses();
    void radioTrackSignalAnswers_data();
    void radioTrackSignalAnswers();
    void radioTrackRejectsMalformedBits();

    void aztechDecodes_data();
    void aztechDecodes();
    void aztechSignalOnEveryPort_data();
    void aztechSignalOnEveryPort();
    void aztechWantsItsPause();

    void zoltrixDecodes_data();
    void zoltrixDecodes();
    void zoltrixMuteAndLevelBetweenReads();
    void zoltrixSignal();

    void accessNeedsAGrant();
    void traceShowsEveryAccess();
};

void tst_SimulatedPortCards::radioTrackDecodesTheWord_data()
{
    QTest::addColumn<QString>("bits");
    QTest::addColumn<double>("mhz");
    QTest::addColumn<uint>("word");
    QTest::addColumn<bool>("muted");
    // The 87.5 MHz example, bit for bit as the card is sent it.
    QTest::newRow("87.5") << QStringLiteral("000110101111000000000101") << 87.5 << 0xA00F58u << false;
    QTest::newRow("87.5 muted") << QStringLiteral("000110101111000000000101") << 87.5 << 0xA00F58u << true;
    // W = 40 F + 10486188 at the band edges.
    QTest::newRow("87.0") << bitsLsbFirst(3480 + 10486188, 24) << 87.0 << (3480u + 10486188u) << false;
    QTest::newRow("108.0") << bitsLsbFirst(4320 + 10486188, 24) << 108.0 << (4320u + 10486188u) << false;
    QTest::newRow("101.725") << bitsLsbFirst(4069 + 10486188, 24) << 101.725 << (4069u + 10486188u) << false;
}

void tst_SimulatedPortCards::radioTrackDecodesTheWord()
{
    QFETCH(QString, bits);
    QFETCH(double, mhz);
    QFETCH(uint, word);
    QFETCH(bool, muted);
    SimulatedPortIo io(PortCardKind::RadioTrack);
    io.grant(kBase, 8);
    radioTrackWord(io, bits, muted);

    const SimulatedCardState &s = io.card().state();
    QCOMPARE(s.protocolErrors, 0);
    QVERIFY(s.tuned);
    QCOMPARE(s.word, word);
    QCOMPARE(s.frequency, mhz);
    // The card keeps the bits as received, so malformed input can be inspected afterwards.
    QCOMPARE(s.bits, bits);
    QCOMPARE(s.muted, muted);
}

void tst_SimulatedPortCards::radioTrackVolumePulses()
{
    SimulatedPortIo io(PortCardKind::RadioTrack);
    RecordingPauser pauser;
    io.grant(kBase, 8);

    // Sixteen steps up in one 2000 ms pulse, then one step down.
    io.out(kBase, 0x88);
    pauser.pauseMs(2000);
    io.out(kBase, 0xC8);
    QCOMPARE(io.card().state().level, 16);
    io.out(kBase, 0x48);
    pauser.pauseMs(125);
    io.out(kBase, 0xC8);
    QCOMPARE(io.card().state().level, 15);
    // The ramp stops at the ends.
    io.out(kBase, 0x48);
    // 4000 ms would be 32 steps down from 15; the level stops at 0 with no protocol error.
    pauser.pauseMs(4000);
    io.out(kBase, 0xC8);
    QCOMPARE(io.card().state().level, 0);
    QCOMPARE(io.card().state().protocolErrors, 0);
}

void tst_SimulatedPortCards::radioTrackSignalAnswers_data()
{
    QTest::addColumn<double>("mhz");
    QTest::addColumn<int>("answer");
    // 0xFD means a stereo station, 0xFE a station received in mono or tuned reception, and 0xFF no
    // station. 95.025 is one grid point past the 95.0 station.
    QTest::newRow("stereo station") << 95.0 << 0xFD;
    QTest::newRow("mono station") << 88.3 << 0xFE;
    QTest::newRow("tuned station") << 106.8 << 0xFE;
    QTest::newRow("no station") << 87.5 << 0xFF;
    QTest::newRow("next grid point") << 95.025 << 0xFF;
}

void tst_SimulatedPortCards::radioTrackSignalAnswers()
{
    QFETCH(double, mhz);
    QFETCH(int, answer);
    SimulatedPortIo io(PortCardKind::RadioTrack);
    io.grant(kBase, 8);
    // The frequency times 40, rounded, gives the steps: 88.3 gives 3532.
    const auto steps = static_cast<std::uint32_t>(std::lround(mhz * 40));
    radioTrackWord(io, bitsLsbFirst(steps + 10486188, 24));
    QCOMPARE(io.card().state().frequency, mhz);
    QCOMPARE(int(io.in(kBase)), answer);
}

void tst_SimulatedPortCards::radioTrackRejectsMalformedBits()
{
    SimulatedPortIo io(PortCardKind::RadioTrack);
    io.grant(kBase, 8);
    // 23 bits, then the mute pair: no word is latched.
    radioTrackWord(io, QStringLiteral("00011010111100000000010"));
    QVERIFY(!io.card().state().tuned);
    QVERIFY(io.card().state().protocolErrors > 0);
    // A bit of three writes.
    SimulatedPortCard::resetAll();
    // A bit needs four writes; after three, the 0x00 of a mute pair cuts it short.
    for (std::uint8_t v : {0x01, 0x03, 0x03})
        io.out(kBase, v);
    io.out(kBase, 0x00);
    QVERIFY(io.card().state().protocolErrors > 0);
}

void tst_SimulatedPortCards::aztechDecodes_data()
{
    QTest::addColumn<bool>("stereo");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("muted");
    QTest::newRow("stereo, full level") << true << 0x05 << false;
    QTest::newRow("mono, level 1") << false << 0x01 << false;
    QTest::newRow("stereo, muted") << true << 0x04 << true;
}

void tst_SimulatedPortCards::aztechDecodes()
{
    QFETCH(bool, stereo);
    QFETCH(int, level);
    QFETCH(bool, muted);
    SimulatedPortIo io(PortCardKind::Aztech);
    RecordingPauser pauser;
    io.grant(kAztechBase, 8);
    // 87.5 MHz: N = F58h, 14 bits LSB first, then 0 0 0 Stereo 1 0 0 1 0 1.
    const QString bits = QStringLiteral("00011010111100") + QStringLiteral("000")
                         + (stereo ? QLatin1Char('1') : QLatin1Char('0')) + QStringLiteral("100101");
    aztechWord(io, pauser, bits, static_cast<std::uint8_t>(level), muted);

    const SimulatedCardState &s = io.card().state();
    QCOMPARE(s.protocolErrors, 0);
    QCOMPARE(s.word, 0xF58u);
    QCOMPARE(s.frequency, 87.5);
    QCOMPARE(s.stereo, stereo);
    QCOMPARE(s.muted, muted);
    // A muted card reports level 0 whatever level was sent.
    QCOMPARE(s.level, muted ? 0 : level);
    QCOMPARE(s.bits, bits);
}

void tst_SimulatedPortCards::aztechSignalOnEveryPort_data()
{
    QTest::addColumn<double>("mhz");
    QTest::addColumn<bool>("stereoWish");
    QTest::addColumn<int>("answer");
    // 0xFC appears only when the station is stereo and stereo was asked for; any other station
    // gives 0xFD, and no station gives 0xFF.
    QTest::newRow("stereo station, stereo wanted") << 95.0 << true << 0xFC;
    QTest::newRow("stereo station, mono wanted") << 95.0 << false << 0xFD;
    QTest::newRow("mono station") << 101.1 << true << 0xFD;
    QTest::newRow("no station") << 94.5 << true << 0xFF;
}

void tst_SimulatedPortCards::aztechSignalOnEveryPort()
{
    QFETCH(double, mhz);
    QFETCH(bool, stereoWish);
    QFETCH(int, answer);
    SimulatedPortIo io(PortCardKind::Aztech);
    RecordingPauser pauser;
    io.grant(kAztechBase, 8);
    // N = (F + 10.7) × 40, so 95.0 gives 105.7 × 40 = 4228.
    const auto n = static_cast<std::uint32_t>(std::lround((mhz + 10.7) * 40));
    const QString bits = bitsLsbFirst(n, 14) + QStringLiteral("000")
                         + (stereoWish ? QLatin1Char('1') : QLatin1Char('0')) + QStringLiteral("100101");
    aztechWord(io, pauser, bits, 0x05, false);
    QCOMPARE(io.card().state().frequency, mhz);
    // All eight granted ports answer the same signal byte.
    for (std::uint16_t port = kAztechBase; port < kAztechBase + 8; ++port)
        QCOMPARE(int(io.in(port)), answer);
}

void tst_SimulatedPortCards::aztechWantsItsPause()
{
    SimulatedPortIo io(PortCardKind::Aztech);
    io.grant(kAztechBase, 8);
    const QString bits = QStringLiteral("00011010111100") + QStringLiteral("0001100101");
    for (QChar bit : bits) {
        const bool one = bit == QLatin1Char('1');
        // These are the bit bytes for level 5: 0x07 or 0x87, then 0x47 or 0xC7.
        io.out(kAztechBase, one ? 0x87 : 0x07);
        io.out(kAztechBase, one ? 0xC7 : 0x47);
    }
    io.out(kAztechBase, 0xC5); // no 10 ms pause before the final byte
    QVERIFY(io.card().state().protocolErrors > 0);
}

void tst_SimulatedPortCards::zoltrixDecodes_data()
{
    QTest::addColumn<QString>("chars");
    QTest::addColumn<double>("mhz");
    QTest::addColumn<uint>("word");
    QTest::addColumn<bool>("stereo");
    // The template C480402C10080000 with lo in characters 10..17, hi in
    // 19..26 and the stereo wish in 33, XORed in.
    QTest::newRow("88.05 mono") << QStringLiteral("110001001000111001010011011011000001000000001")
                                << 88.05 << 0x4D1Cu << false;
    QTest::newRow("100.0 stereo") << QStringLiteral("110001001011100101010101101011001001000000001")
                                  << 100.0 << 0x5672u << true;
}

void tst_SimulatedPortCards::zoltrixDecodes()
{
    QFETCH(QString, chars);
    QFETCH(double, mhz);
    QFETCH(uint, word);
    QFETCH(bool, stereo);
    SimulatedPortIo io(PortCardKind::Zoltrix);
    io.grant(kBase, 8);
    // Level 0x0F followed by the read of B+2 leaves the card unmuted at that level.
    zoltrixTune(io, chars, std::uint8_t{0x0F});

    const SimulatedCardState &s = io.card().state();
    QCOMPARE(s.protocolErrors, 0);
    QCOMPARE(s.word, word);
    QCOMPARE(s.frequency, mhz);
    QCOMPARE(s.stereo, stereo);
    QCOMPARE(s.bits, chars);
    QCOMPARE(s.level, 0x0F);
    QVERIFY(!s.muted);
}

void tst_SimulatedPortCards::zoltrixMuteAndLevelBetweenReads()
{
    SimulatedPortIo io(PortCardKind::Zoltrix);
    io.grant(kBase, 8);
    // Tuned while muted: the frame alone latches, the card stays muted.
    zoltrixTune(io, QStringLiteral("110001001000111001010011011011000001000000001"), std::nullopt);
    QVERIFY(io.card().state().tuned);
    QVERIFY(io.card().state().muted);
    // Unmute: 00, level, in(B+2).
    io.out(kBase, 0x00);
    io.out(kBase, 0x07);
    io.in(kBase + 2);
    QVERIFY(!io.card().state().muted);
    QCOMPARE(io.card().state().level, 7);
    // Mute: 00 00 in(B+3).
    io.out(kBase, 0x00);
    io.out(kBase, 0x00);
    io.in(kBase + 3);
    QVERIFY(io.card().state().muted);
    QCOMPARE(io.card().state().protocolErrors, 0);
}

void tst_SimulatedPortCards::zoltrixSignal()
{
    // A table holding only a 100.0 stereo station, so 88.05 finds nothing.
    StationTable::setActive(StationTable({{100.0, StationTable::Band::FM, StationTable::Reception::Stereo}}));
    SimulatedPortIo io(PortCardKind::Zoltrix);
    io.grant(kBase, 8);
    zoltrixTune(io, QStringLiteral("110001001011100101010101101011001001000000001"), std::uint8_t{0x0F});
    // 0xEF while tuned to the 100.0 station; 0xFF after retuning to 88.05.
    QCOMPARE(int(io.in(kBase)), 0xEF);
    zoltrixTune(io, QStringLiteral("110001001000111001010011011011000001000000001"), std::uint8_t{0x0F});
    QCOMPARE(int(io.in(kBase)), 0xFF);
}

void tst_SimulatedPortCards::accessNeedsAGrant()
{
    SimulatedPortIo io(PortCardKind::RadioTrack);
    // No grant yet, so even a write to the base port throws.
    QVERIFY_THROWS_EXCEPTION(PortAccessDenied, io.out(kBase, 0x00));
    io.grant(kBase, 8);
    // The grant covers kBase to kBase + 7: the port 8 above the base throws, while the port 7
    // above it works.
    QVERIFY_THROWS_EXCEPTION(PortAccessDenied, io.in(kBase + 8));
    io.out(kBase + 7, 0x00);

    // The refusal applies to grants made from now on and also turns Hardware::canGrantPorts false.
    SimulatedPortIo::setGrantsRefused(true);
    SimulatedPortIo refused(PortCardKind::RadioTrack);
    QVERIFY_THROWS_EXCEPTION(PortAccessDenied, refused.grant(kBase, 8));
    QVERIFY(!Hardware::canGrantPorts(kBase, 8));
    SimulatedPortIo::setGrantsRefused(false);
    QVERIFY(Hardware::canGrantPorts(kBase, 8));
}

void tst_SimulatedPortCards::traceShowsEveryAccess()
{
    SimulatedPortIo io(PortCardKind::RadioTrack);
    io.grant(0x20C, 8);
    io.out(0x20C, 0x48);
    io.in(0x20C);
    // Both accesses are traced in order. The read of an untuned card answers FF.
    QCOMPARE(HardwareTrace::captured(), QStringList({"out 020C 48", "in 020C FF"}));
}

QTEST_GUILESS_MAIN(tst_SimulatedPortCards)
#include "tst_simulatedportcards.moc"
