#include "platform/Hardware.h"
#include "platform/RecordingPauser.h"
#include "platform/TermiosSerialLine.h"
#include "radio/CardState.h"
#include "radio/RadioErrors.h"
#include "radio/SerialCommands.h"
#include "radio/SerialReceiverDriver.h"

#include <QtTest>

#include <atomic>
#include <functional>
#include <thread>

#include <poll.h>
#include <pty.h>
#include <unistd.h>

using namespace korvalo;

namespace {

/// Waits for count bytes on the far side (or for the near side to go).
QByteArray receive(int fd, int count)
{
    QByteArray got;
    while (got.size() < count) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0)
            break;
        char buffer[16];
        const ssize_t n = ::read(fd, buffer, std::min<qsizetype>(sizeof buffer, count - got.size()));
        if (n <= 0)
            break;
        got.append(buffer, n);
    }
    return got;
}

/// What a call that must fail with a lost line reported: the card's words
/// for the user and whether it was the first report; empty when it did not throw.
struct Lost {
    QString Text;
    bool First = false;
};
Lost lostFrom(const std::function<void()> &call)
{
    try {
        call();
    } catch (const eSerialLineLost &lost) {
        return {QString::fromStdString(lost.what()), lost.First()};
    }
    return {};
}

const QString LostText = QStringLiteral("The connection to the radio card on COM2 is lost (hang-up).");

} // namespace

/// The serial receiver driver on a real pseudo-terminal standing in for COM2:
/// a receiver that hangs up or trickles must neither hang the card nor
/// report the loss once per poll.
class tst_serialpty : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void hangUpDuringAStatusRead();
    void hangUpDuringATune();
    void tricklingReplyEndsAtItsDeadline();

private:
    /// Opens the driver's line and runs the far side on a thread of its own.
    void open(std::function<void(int master)> farSide);
    void closeMaster();

    int fMaster = -1;
    int fSlave = -1;
    tCardState fState;
    tSerialCommands fCommands;
    RecordingPauser fPauser;
    std::unique_ptr<TermiosSerialLine> fLine;
    std::unique_ptr<SerialReceiverDriver> fDriver;
    std::thread fFar;
    std::atomic<bool> fStop{false};
};

void tst_serialpty::init()
{
    char name[256] = {};
    QVERIFY(::openpty(&fMaster, &fSlave, name, nullptr, nullptr) == 0);
    qputenv("KORVALO_COM2", name);
    fState = {};
    fState.Port = 2;
    fState.Address = 2;
    fState.FMStep = 0.05;
    fState.AMStep = 0.009;
    fLine = std::make_unique<TermiosSerialLine>();
    fDriver = std::make_unique<SerialReceiverDriver>(fState, fPauser, *fLine, fCommands);
    fStop = false;
}

void tst_serialpty::cleanup()
{
    fStop = true;
    if (fFar.joinable())
        fFar.join();
    fDriver.reset();
    fLine.reset();
    if (fSlave >= 0)
        ::close(fSlave);
    closeMaster();
    qunsetenv("KORVALO_COM2");
}

void tst_serialpty::open(std::function<void(int master)> farSide)
{
    QVERIFY(fDriver->Open());
    // The slave stays open in the line only: the far side's close is a hang-up.
    ::close(fSlave);
    fSlave = -1;
    fFar = std::thread([this, farSide] { farSide(fMaster); });
}

void tst_serialpty::closeMaster()
{
    if (fMaster >= 0)
        ::close(fMaster);
    fMaster = -1;
}

void tst_serialpty::hangUpDuringAStatusRead()
{
    // The receiver takes the status command, sends half an answer and is
    // unplugged while the card waits for the rest.
    open([this](int master) {
        receive(master, 4);
        (void)::write(master, "\x1D\x23", 2);
        closeMaster();
    });
    // The log names what ended the line, once.
    QTest::ignoreMessage(QtWarningMsg, "Serial COM2: the line is lost (hang-up)");
    Lost lost = lostFrom([this] { fDriver->SignalTest(); });
    QCOMPARE(lost.Text, LostText);
    QVERIFY(lost.First);
    QVERIFY(fLine->lineLost());
    QCOMPARE(fLine->lostCause(), QStringLiteral("hang-up"));
    // Reported once: the tuned check's next polls answer "not tuned" quietly.
    QCOMPARE(fDriver->SignalTest(), std::uint8_t(0));
    QCOMPARE(fDriver->SignalTest(), std::uint8_t(0));
    // A tune is the user's: it fails the same way, at once, as a later report.
    lost = lostFrom([this] { fDriver->Tune(true, bFM, 87.5); });
    QCOMPARE(lost.Text, LostText);
    QVERIFY(!lost.First);
    fDriver->Mute(); // the end of the program still mutes and closes
    QVERIFY(fDriver->Close());
    QVERIFY(!fLine->isConnected());
}

void tst_serialpty::hangUpDuringATune()
{
    open([this](int master) {
        receive(master, 7);
        closeMaster();
    });
    QCOMPARE(fDriver->Tune(true, bFM, 87.5), 87.5); // sent before the hang-up
    fFar.join();
    QTest::ignoreMessage(QtWarningMsg, "Serial COM2: the line is lost (hang-up)");
    Lost lost = lostFrom([this] { fDriver->Tune(true, bFM, 88.0); });
    QCOMPARE(lost.Text, LostText);
    QVERIFY(lost.First);
    lost = lostFrom([this] { fDriver->Tune(true, bAM, 0.603); });
    QCOMPARE(lost.Text, LostText);
    QVERIFY(!lost.First);
    // Connected again, a loss is a first report again.
    fDriver->Close();
    QVERIFY(!fLine->lineLost());
    QVERIFY(fLine->lostCause().isEmpty());
    // The loss is known: the tuned check's polls stay quiet.
    QCOMPARE(fDriver->SignalTest(), std::uint8_t(0));
}

void tst_serialpty::tricklingReplyEndsAtItsDeadline()
{
    // One byte every 100 ms for ten seconds: the reply read stops at its
    // deadline with a handful of bytes, not at the 2048-byte cap.
    open([this](int master) {
        receive(master, 4);
        for (int i = 0; i < 100 && !fStop; ++i) {
            (void)::write(master, "\x55", 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    QCOMPARE(fDriver->SignalTest(), std::uint8_t(0));
    QVERIFY(!fLine->lineLost());
    const QByteArray more = SerialReceiverDriver::ReadReply(*fLine, SerialMaxReplyBytes);
    QVERIFY2(more.size() < 20, QByteArray::number(more.size()));
}

QTEST_GUILESS_MAIN(tst_serialpty)
#include "tst_serialpty.moc"
