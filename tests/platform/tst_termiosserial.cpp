#include "platform/Hardware.h"
#include "platform/TermiosSerialLine.h"

#include <QElapsedTimer>
#include <QTemporaryFile>
#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

using namespace korvalo;

namespace {

constexpr int kCom = 3;

/// Reads what arrives on the far side within the time.
QByteArray drain(int fd, int waitMs)
{
    QByteArray got;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, waitMs) <= 0)
            return got;
        char buffer[64];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return got;
        got.append(buffer, n);
        waitMs = 50;
    }
}

/// The bytes in a terminal's input queue.
int waitingInput(int fd)
{
    int n = -1;
    return ::ioctl(fd, FIONREAD, &n) == 0 ? n : -1;
}

} // namespace

/// The termios line on a pseudo-terminal that stands in for COM3.
class tst_TermiosSerial : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void bytesBothWays();
    void lineSettings();
    void neverTheControllingTerminal();
    void readTimesOut();
    void hangUpLosesTheLine_data();
    void hangUpLosesTheLine();
    void flushDiscardsReceivedBytes();
    void busyPortIsRefused();
    void modemLinesOnAPseudoTerminal();
    void badPortsAreRefused_data();
    void badPortsAreRefused();

private:
    int fMaster = -1;
    int fSlave = -1;
};

void tst_TermiosSerial::init()
{
    char name[256] = {};
    QVERIFY(::openpty(&fMaster, &fSlave, name, nullptr, nullptr) == 0);
    qputenv("KORVALO_COM3", name);
    Hardware::setKind(HardwareKind::Real);
}

void tst_TermiosSerial::cleanup()
{
    if (fSlave >= 0)
        ::close(fSlave);
    if (fMaster >= 0)
        ::close(fMaster);
    qunsetenv("KORVALO_COM3");
    Hardware::setKind(HardwareKind::Simulated);
}

void tst_TermiosSerial::bytesBothWays()
{
    TermiosSerialLine line;
    line.setPortNumber(kCom);
    QVERIFY(line.connect());
    QVERIFY(line.isConnected());

    const std::uint8_t status[] = {0x1D, 0x23, 0x08, 0x23};
    QVERIFY(line.send(status, sizeof status));
    QCOMPARE(drain(fMaster, 500), QByteArray("\x1D\x23\x08\x23", 4));

    // Raw: bytes the line discipline would act on arrive as they are, and
    // nothing is echoed back.
    const QByteArray reply("\x1D\x23\x04\x23\x03\x0D\x11", 7);
    QCOMPARE(::write(fMaster, reply.constData(), reply.size()), ssize_t(reply.size()));
    QByteArray got;
    std::uint8_t byte = 0;
    while (got.size() < reply.size() && line.readByte(byte, 500))
        got.append(char(byte));
    QCOMPARE(got, reply);
    QCOMPARE(drain(fMaster, 50), QByteArray());

    line.disconnect();
    QVERIFY(!line.isConnected());
    QVERIFY(!line.send(status, sizeof status));
    line.disconnect(); // harmless when closed
}

void tst_TermiosSerial::lineSettings()
{
    // The terminal starts cooked at another speed and framing: connect must
    // set every part of 9600 8N1 raw, not rely on what it finds.
    termios cooked{};
    QVERIFY(::tcgetattr(fSlave, &cooked) == 0);
    ::cfsetispeed(&cooked, B1200);
    ::cfsetospeed(&cooked, B1200);
    cooked.c_cflag = (cooked.c_cflag & ~CSIZE) | CS7 | PARENB | CSTOPB | CRTSCTS;
    cooked.c_lflag |= ICANON | ECHO | ISIG;
    cooked.c_iflag |= IXON | IXOFF | ICRNL;
    cooked.c_oflag |= OPOST;
    QVERIFY(::tcsetattr(fSlave, TCSANOW, &cooked) == 0);

    TermiosSerialLine line;
    line.setPortNumber(kCom);
    QVERIFY(line.connect());
    termios set{};
    QVERIFY(::tcgetattr(fSlave, &set) == 0);
    QCOMPARE(::cfgetispeed(&set), speed_t(B9600));
    QCOMPARE(::cfgetospeed(&set), speed_t(B9600));
    QCOMPARE(set.c_cflag & CSIZE, tcflag_t(CS8));
    QCOMPARE(set.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
    QCOMPARE(set.c_cflag & (CLOCAL | CREAD), tcflag_t(CLOCAL | CREAD));
    QCOMPARE(set.c_lflag & (ICANON | ECHO | ISIG), tcflag_t(0));
    QCOMPARE(set.c_iflag & (IXON | IXOFF | ICRNL), tcflag_t(0));
    QCOMPARE(set.c_oflag & OPOST, tcflag_t(0));
}

void tst_TermiosSerial::neverTheControllingTerminal()
{
    // A session leader without a terminal would take the first one it opens
    // as its controlling terminal (and get its hang-ups and signals). Connect
    // from a child that is such a leader, then ask for its terminal.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        if (::setsid() < 0)
            ::_exit(2);
        TermiosSerialLine line;
        line.setPortNumber(kCom);
        if (!line.connect())
            ::_exit(3);
        const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY);
        ::_exit(tty < 0 ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
}

void tst_TermiosSerial::readTimesOut()
{
    TermiosSerialLine line;
    line.setPortNumber(kCom);
    QVERIFY(line.connect());
    std::uint8_t byte = 0;
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!line.readByte(byte));
    const qint64 waited = timer.elapsed();
    QVERIFY2(waited >= 190 && waited < 1000, qPrintable(QString::number(waited)));
}

void tst_TermiosSerial::hangUpLosesTheLine_data()
{
    QTest::addColumn<bool>("bytesWaiting");
    QTest::newRow("nothing waiting") << false;
    QTest::newRow("bytes waiting") << true;
}

void tst_TermiosSerial::hangUpLosesTheLine()
{
    // The far end goes (an adapter unplugged): the bytes that arrived are
    // still read, then every read and send fails at once, however long the
    // time-out, until the line is connected again.
    QFETCH(bool, bytesWaiting);
    TermiosSerialLine line;
    line.setPortNumber(kCom);
    QVERIFY(line.connect());
    ::close(fSlave);
    fSlave = -1;
    if (bytesWaiting)
        QCOMPARE(::write(fMaster, "AB", 2), ssize_t(2));
    drain(fMaster, 50);
    ::close(fMaster);
    fMaster = -1;
    std::uint8_t byte = 0;
    int read = 0;
    while (read < 10 && line.readByte(byte, 60 * 60 * 1000))
        ++read;
    QVERIFY(read <= 2);
    QVERIFY(line.lineLost());
    QVERIFY(!line.readByte(byte, 60 * 60 * 1000));
    const std::uint8_t status[] = {0x1D, 0x23, 0x08, 0x23};
    QVERIFY(!line.send(status, sizeof status));
    QVERIFY(line.isConnected());
    line.disconnect();
    QVERIFY(!line.lineLost());
}

void tst_TermiosSerial::flushDiscardsReceivedBytes()
{
    TermiosSerialLine line;
    line.setPortNumber(kCom);
    QVERIFY(line.connect());
    QCOMPARE(::write(fMaster, "abc", 3), ssize_t(3));
    // The bytes cross the pseudo-terminal on the kernel's own time: wait until the terminal's
    // input queue (the one the line reads, seen through the test's own end) holds them.
    QTRY_COMPARE_WITH_TIMEOUT(waitingInput(fSlave), 3, 10000);
    line.flushInput();
    std::uint8_t byte = 0;
    QVERIFY(!line.readByte(byte, 50));
    QCOMPARE(::write(fMaster, "d", 1), ssize_t(1));
    QVERIFY(line.readByte(byte, 10000));
    QCOMPARE(byte, std::uint8_t('d'));
}

void tst_TermiosSerial::busyPortIsRefused()
{
    QVERIFY(Hardware::comPortFree(kCom));
    TermiosSerialLine holder;
    holder.setPortNumber(kCom);
    QVERIFY(holder.connect());
    // Held by this program: neither free nor openable a second time.
    QVERIFY(!Hardware::comPortFree(kCom));
    TermiosSerialLine second;
    second.setPortNumber(kCom);
    QVERIFY(!second.connect());
    QVERIFY(!second.isConnected());
    holder.disconnect();
    QVERIFY(Hardware::comPortFree(kCom));
    QVERIFY(second.connect());
}

void tst_TermiosSerial::modemLinesOnAPseudoTerminal()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("modem line")));
    TermiosSerialLine line;
    line.setPortNumber(kCom);
    line.setDtr(true); // closed: nothing happens
    QVERIFY(line.connect());
    line.setDtr(true);
    line.setRts(true);
    line.setDtr(false);
    line.disconnect();
}

void tst_TermiosSerial::badPortsAreRefused_data()
{
    QTest::addColumn<int>("com");
    QTest::addColumn<QByteArray>("path");
    QTest::newRow("COM0") << 0 << QByteArray();
    QTest::newRow("COM9") << 9 << QByteArray();
    QTest::newRow("missing device") << 4 << QByteArray("/nonexistent/ttyX");
    QTest::newRow("not a terminal") << 5 << QByteArray("regular");
}

void tst_TermiosSerial::badPortsAreRefused()
{
    QFETCH(int, com);
    QFETCH(QByteArray, path);
    QTemporaryFile regular;
    QVERIFY(regular.open());
    const QByteArray var = "KORVALO_COM" + QByteArray::number(com);
    if (path == "regular")
        path = QFile::encodeName(regular.fileName());
    if (!path.isEmpty())
        qputenv(var.constData(), path);
    TermiosSerialLine line;
    line.setPortNumber(com);
    QVERIFY(!line.connect());
    QVERIFY(!Hardware::comPortFree(com));
    qunsetenv(var.constData());
}

QTEST_GUILESS_MAIN(tst_TermiosSerial)
#include "tst_termiosserial.moc"
