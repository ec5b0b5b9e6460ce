/*
 * Checks the simulated serial line and the simulated receiver behind it, driving each through the
 * `SerialLine` interface as the program would. `start` opens port `kCom` and raises DTR and RTS,
 * which the receiver needs before it acts on bytes. Commands sent with `send` change the per-port
 * receiver state read through `SimulatedReceiver::on`, and `readReply` collects what comes back.
 * `init` resets every shared static (receivers, busy ports, station table, trace) so no test sees
 * state left by another.
 */
#include "platform/Hardware.h"
#include "platform/HardwareTrace.h"
#include "platform/SimulatedClock.h"
#include "platform/SimulatedReceiver.h"
#include "platform/SimulatedSerialLine.h"
#include "platform/StationTable.h"

#include <QtTest>

using namespace korvalo;

namespace {

constexpr int kCom = 2;

void send(SerialLine &line, const QByteArray &bytes)
{
    // `QVERIFY` inside a helper only returns from the helper, so a failed send is logged but the
    // calling test runs on.
    QVERIFY(line.send(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                      std::size_t(bytes.size())));
}

QByteArray readReply(SerialLine &line)
{
    QByteArray reply;
    std::uint8_t byte = 0;
    // The 64-byte cap ends the loop even if the line kept answering; an empty line ends it on the
    // first failed read.
    while (reply.size() < 64 && line.readByte(byte))
        reply.append(char(byte));
    return reply;
}

/// Connect, then DTR and RTS up, as a receiver is started.
void start(SerialLine &line)
{
    line.setPortNumber(kCom);
    QVERIFY(line.connect());
    line.setDtr(true);
    line.setRts(true);
}

const QByteArray kStatus = QByteArray::fromHex("1D230823");
const QByteArray kTuned = QByteArray::fromHex("1D230423");

} // namespace

class tst_SimulatedSerial : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Hardware::setKind(HardwareKind::Simulated);
        // With the virtual clock a read timeout moves `SimulatedClock::nowMs` on, which
        // `readTimeOutPassesOnTheClock` measures.
        SimulatedClock::setVirtual(true);
    }
    void init()
    {
        SimulatedReceiver::resetAll();
        SimulatedSerialLine::clearBusyPorts();
        // Whether a tuned frequency counts as a station depends on the active table, which the
        // `tuned` column relies on.
        StationTable::setActive(StationTable::builtIn());
        HardwareTrace::startCapture();
    }
    void cleanup() { HardwareTrace::stopCapture(); }

    void tuneAndStatus_data();
    void tuneAndStatus();
    void runsOnlyWithDtrAndRts();
    void keepsMuteAndSkipsGarbage();
    void traceOfASession();
    void readTimeOutPassesOnTheClock();
    void busyAndHeldPorts();
};

void tst_SimulatedSerial::tuneAndStatus_data()
{
    QTest::addColumn<QByteArray>("tune");
    QTest::addColumn<double>("mhz");
    QTest::addColumn<bool>("tuned");
    // FM channels count 50 kHz steps from 76.0 MHz, AM 9 kHz steps from 0.531.
    QTest::newRow("FM 95.0, a station") << QByteArray::fromHex("1D230523") + "380" << 95.0 << true;
    // 220 steps of 50 kHz from 76.0 give 76.0 + 11.0 = 87.0; no station is found there in the
    // built-in table.
    QTest::newRow("FM 87.0, none") << QByteArray::fromHex("1D230523") + "220" << 87.0 << false;
    QTest::newRow("FM 80.0, Japan") << QByteArray::fromHex("1D230523") + "080" << 80.0 << true;
    // 9 steps of 9 kHz from 0.531 give 0.531 + 0.081 = 0.612.
    QTest::newRow("AM 0.612") << QByteArray::fromHex("1D230923") + "009" << 0.612 << true;
    QTest::newRow("AM 0.531, none") << QByteArray::fromHex("1D230923") + "000" << 0.531 << false;
}

void tst_SimulatedSerial::tuneAndStatus()
{
    QFETCH(QByteArray, tune);
    QFETCH(double, mhz);
    QFETCH(bool, tuned);
    SimulatedSerialLine line;
    start(line);
    // The digits may come in a separate write.
    send(line, tune.left(4));
    send(line, tune.mid(4));
    // A reference to the receiver state, checked right after the split tune to show the halves
    // were joined without a protocol error.
    const SimulatedReceiver::State &s = SimulatedReceiver::on(kCom).state();
    QCOMPARE(s.frequency, mhz);
    QCOMPARE(s.protocolErrors, 0);
    send(line, kStatus);
    QCOMPARE(readReply(line).contains(kTuned), tuned);
}

void tst_SimulatedSerial::runsOnlyWithDtrAndRts()
{
    SimulatedSerialLine line;
    line.setPortNumber(kCom);
    QVERIFY(line.connect());
    line.setDtr(true);
    send(line, QByteArray::fromHex("1D230523") + "380");
    send(line, kStatus);
    // With DTR alone the receiver is unpowered: the tune and the status request are both ignored,
    // so nothing is read back and the channel stays at -1.
    QVERIFY(!SimulatedReceiver::on(kCom).state().powered);
    QCOMPARE(readReply(line), QByteArray());
    QCOMPARE(SimulatedReceiver::on(kCom).state().channel, -1);

    line.setRts(true);
    send(line, QByteArray::fromHex("1D230523") + "380");
    // Powering off keeps the channel, so 380 from the last tune is still there.
    line.disconnect(); // drops both lines
    QVERIFY(!SimulatedReceiver::on(kCom).state().powered);
    // The channel survives the power.
    QCOMPARE(SimulatedReceiver::on(kCom).state().channel, 380);
}

void tst_SimulatedSerial::keepsMuteAndSkipsGarbage()
{
    SimulatedSerialLine line;
    start(line);
    // Each of the two stray bytes before the command counts as one protocol error, yet the command
    // after them is still recognised.
    send(line, QByteArray("\x00\x55", 2) + QByteArray::fromHex("1D230223"));
    QVERIFY(SimulatedReceiver::on(kCom).state().muted);
    QCOMPARE(SimulatedReceiver::on(kCom).state().protocolErrors, 2);
    send(line, QByteArray::fromHex("1D230123"));
    QVERIFY(!SimulatedReceiver::on(kCom).state().muted);
    // Digits that are no digits: the tune is dropped.
    send(line, QByteArray::fromHex("1D230523") + "3x0");
    QCOMPARE(SimulatedReceiver::on(kCom).state().channel, -1);
}

void tst_SimulatedSerial::traceOfASession()
{
    SimulatedSerialLine line;
    start(line);
    send(line, QByteArray::fromHex("1D230523") + "221");
    // The flush shows up in the trace between the two sends.
    line.flushInput();
    send(line, kStatus);
    readReply(line);
    line.disconnect();
    // Disconnect lowers DTR, then RTS, then closes, and the trace records each step in that order.
    QCOMPARE(HardwareTrace::captured(),
             QStringList({"com 2 open", "com 2 dtr 1", "com 2 rts 1", "com 2 send 1D 23 05 23 32 32 31",
                          "com 2 flush", "com 2 send 1D 23 08 23", "com 2 recv 1D 23 00 23",
                          "com 2 dtr 0", "com 2 rts 0", "com 2 close"}));
}

void tst_SimulatedSerial::readTimeOutPassesOnTheClock()
{
    SimulatedSerialLine line;
    start(line);
    const auto before = SimulatedClock::nowMs();
    std::uint8_t byte = 0;
    QVERIFY(!line.readByte(byte));
    // One failed read costs exactly 200 ms of simulated time.
    QCOMPARE(SimulatedClock::nowMs() - before, 200);
}

void tst_SimulatedSerial::busyAndHeldPorts()
{
    SimulatedSerialLine::setPortBusy(kCom, true);
    SimulatedSerialLine line;
    line.setPortNumber(kCom);
    // A busy port refuses the connect and writes nothing to the trace.
    QVERIFY(!line.connect());
    QVERIFY(!Hardware::comPortFree(kCom));
    QVERIFY(HardwareTrace::captured().isEmpty());
    SimulatedSerialLine::setPortBusy(kCom, false);
    QVERIFY(line.connect());
    QVERIFY(!Hardware::comPortFree(kCom)); // held by this program
    SimulatedSerialLine second;
    second.setPortNumber(kCom);
    // While one line holds the port, a second line on the same port cannot connect.
    QVERIFY(!second.connect());
    line.disconnect();
    QVERIFY(Hardware::comPortFree(kCom));
    QVERIFY(!Hardware::comPortFree(9));
}

QTEST_GUILESS_MAIN(tst_SimulatedSerial)
#include "tst_simulatedserial.moc"
