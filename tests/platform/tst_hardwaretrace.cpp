/*
 * Tests the hardware trace and the station table. Each traced event, such as a port access, pause,
 * serial line, mixer change or tone, is run against an in-memory capture and compared with its one
 * text line. Other cases point the trace at a file in a temporary folder. They check that lines
 * are appended, handed on when the file changes, written by the trace's own thread with no flush,
 * and kept when a forked child dies of a signal. The station cases parse text into a table, count
 * the skipped lines, probe the match tolerance and inspect the built-in table. cleanup stops the
 * capture after every case, so no case sees lines left by an earlier one.
 */
#include "platform/HardwareTrace.h"
#include "platform/SimulatedClock.h"
#include "platform/SimulatedPauser.h"
#include "platform/SimulatedToneOutput.h"
#include "platform/StationTable.h"

#include <QTemporaryDir>
#include <QtTest>

#include <clocale>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace korvalo;

class tst_HardwareTrace : public QObject
{
    Q_OBJECT

private slots:
    // Set once, before any case runs; the pause and tone rows of lineFormat go through the
    // simulated pauser and tone output while it holds.
    void initTestCase() { SimulatedClock::setVirtual(true); }
    // Runs after every case, failed ones included, so a capture started by one case never carries
    // its lines into the next.
    void cleanup() { HardwareTrace::stopCapture(); }

    void lineFormat_data();
    void lineFormat();
    void appendsToTheFile();
    void idleLinesReachTheFile();
    void crashKeepsEveryLine_data();
    void crashKeepsEveryLine();

    void stationLines_data();
    void stationLines();
    void stationsIgnoreTheCLocale();
    void stationMatchIsHalfOpen();
    void builtInTable();
};

void tst_HardwareTrace::lineFormat_data()
{
    // Each row pairs a callable that causes exactly one trace event with the single line that
    // event must leave in the capture.
    QTest::addColumn<std::function<void()>>("event");
    QTest::addColumn<QString>("line");
    using F = std::function<void()>;
    // Ports print as four upper-case hex digits and values as two, so 0x30C, 0x48 becomes "out
    // 030C 48".
    QTest::newRow("out") << F([] { HardwareTrace::portOut(0x30C, 0x48); }) << "out 030C 48";
    // Leading zeros are kept: 0x20C prints as 020C and 0x0A as 0A, not A.
    QTest::newRow("out, small values") << F([] { HardwareTrace::portOut(0x20C, 0x0A); }) << "out 020C 0A";
    QTest::newRow("in") << F([] { HardwareTrace::portIn(0x35F, 0xFD); }) << "in 035F FD";
    // The pause and tone rows reach the trace only through the simulated objects, so they also
    // check that those objects trace themselves.
    QTest::newRow("pause") << F([] { SimulatedPauser().pauseMs(125); }) << "pause 125";
    QTest::newRow("com open") << F([] { HardwareTrace::com(3, QStringLiteral("open")); }) << "com 3 open";
    QTest::newRow("com dtr") << F([] { HardwareTrace::com(3, QStringLiteral("dtr 1")); }) << "com 3 dtr 1";
    QTest::newRow("com send") << F([] {
        const std::uint8_t bytes[] = {0x1D, 0x23, 0x05, 0x23, '2', '2', '1'};
        // sizeof on the local array gives 7, and each byte prints as two hex digits, so the
        // character '2' (0x32) shows as 32.
        HardwareTrace::comBytes(3, "send", bytes, sizeof bytes);
    }) << "com 3 send 1D 23 05 23 32 32 31";
    // Mixer arguments print in decimal, unlike port values.
    QTest::newRow("mixer") << F([] { HardwareTrace::mixer(10, 0, 32768); }) << "mixer 10 0 32768";
    QTest::newRow("tone") << F([] { SimulatedToneOutput().play(440, 200); }) << "tone 440 200";
}

void tst_HardwareTrace::lineFormat()
{
    QFETCH(std::function<void()>, event);
    QFETCH(QString, line);
    // Capture starts after the row is fetched and just before the event, so the list holds that
    // one event alone.
    HardwareTrace::startCapture();
    event();
    QCOMPARE(HardwareTrace::captured(), QStringList{line});
}

namespace {

// A file that cannot be opened reads as an empty array, so a missing file fails the comparison
// rather than this helper.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void tst_HardwareTrace::appendsToTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("trace.txt"));
    const QString other = dir.filePath(QStringLiteral("other.txt"));
    {
        // This existing content must survive: the trace appends to the file and does not truncate
        // it.
        QFile existing(path);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("earlier run\n");
    }
    HardwareTrace::setFile(path);
    HardwareTrace::portOut(0x30C, 0x00);
    // The explicit flush makes the buffered line visible now, before the comparison reads the
    // file.
    HardwareTrace::flush();
    QCOMPARE(contents(path), QByteArray("earlier run\nout 030C 00\n"));
    // More lines than the buffer holds arrive whole and in order.
    QByteArray expected = contents(path);
    // i & 0xFF matches the uint8_t cast on the previous line, so i = 300 expects "in 030C 2C".
    for (int i = 0; i < 20000; ++i) {
        HardwareTrace::portIn(0x30C, static_cast<std::uint8_t>(i));
        expected += "in 030C " + HardwareTrace::hex(i & 0xFF, 2).toLatin1() + '\n';
    }
    // A change of file hands the old one its pending lines.
    HardwareTrace::setFile(other);
    HardwareTrace::portOut(0x30C, 0x01);
    // An empty path leaves the trace with no file. The line pending for other.txt must be written
    // at this switch, because no flush follows.
    HardwareTrace::setFile(QString());
    // Traced with no file set, this line must appear in neither file.
    HardwareTrace::portOut(0x30C, 0x02);
    // All 20000 lines reached the first file with no explicit flush after them, carried out by the
    // switch to other.txt.
    QCOMPARE(contents(path), expected);
    QCOMPARE(contents(other), QByteArray("out 030C 01\n"));
    HardwareTrace::useEnvironment();
}

void tst_HardwareTrace::idleLinesReachTheFile()
{
    // Nobody writes or flushes after the line: the trace's own thread puts it in the file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("trace.txt"));
    HardwareTrace::setFile(path);
    HardwareTrace::portOut(0x20C, 0xC8);
    // QTRY_COMPARE polls until a timeout, so the line must arrive through the trace's own writing,
    // since nothing here flushes.
    QTRY_COMPARE(contents(path), QByteArray("out 020C C8\n"));
    HardwareTrace::setFile(QString());
    HardwareTrace::useEnvironment();
}

void tst_HardwareTrace::crashKeepsEveryLine_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("abort") << SIGABRT;
    QTest::newRow("segmentation fault") << SIGSEGV;
}

void tst_HardwareTrace::crashKeepsEveryLine()
{
    // A child writes lines and dies of the signal at once, well inside one flush interval.
    QFETCH(int, signal);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("trace.txt"));
    // Flushing before the fork leaves the parent's buffer empty, so the child's file receives only
    // the child's own 100 lines.
    HardwareTrace::flush();
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    // The child never flushes and is killed by the signal, so any line in the file was written
    // without an orderly exit.
    if (child == 0) {
        HardwareTrace::setFile(path);
        for (int i = 0; i < 100; ++i)
            HardwareTrace::portOut(0x350, static_cast<std::uint8_t>(i));
        // SIGSEGV comes from a real null write. SIGABRT is raised directly. _exit(0) is reached
        // only if neither kills the process.
        if (signal == SIGSEGV)
            *static_cast<volatile int *>(nullptr) = 1;
        ::raise(signal);
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status) || WIFEXITED(status));
    // Death by a signal or a non-zero exit both count as a crash; only a clean exit with status 0
    // fails here.
    QVERIFY2(!(WIFEXITED(status) && WEXITSTATUS(status) == 0), "the child did not crash");
    QByteArray expected;
    for (int i = 0; i < 100; ++i)
        expected += "out 0350 " + HardwareTrace::hex(static_cast<unsigned>(i), 2).toLatin1() + '\n';
    // All 100 lines must be there, in order, none lost to the crash.
    QCOMPARE(contents(path), expected);
}

void tst_HardwareTrace::stationLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("stations");
    QTest::addColumn<int>("skipped");
    QTest::newRow("one of each") << "95.0 FM stereo\n88.3 FM mono\n0.612 AM tuned\n" << 3 << 0;
    // Leading blanks, a tab, CR LF endings, an empty line and lower-case band and reception words
    // are all accepted. The empty line is not counted as skipped.
    QTest::newRow("blanks, CR LF, case") << "  101.1\tfm   Mono \r\n\r\n0.999 am TUNED" << 2 << 0;
    // Nine lines are rejected: the comma decimal, band XM, reception "loud", the missing
    // reception, inf, nan, hex, a negative value and the '#' line. Only 98.5 survives.
    QTest::newRow("bad lines skipped") << "95,0 FM stereo\n95.0 XM stereo\n95.0 FM loud\n95.0 FM\n"
                                          "inf FM stereo\nnan FM mono\n0x10 FM mono\n-1 FM mono\n"
                                          "# comment\n98.5 FM stereo\n"
                                       << 1 << 9;
}

void tst_HardwareTrace::stationLines()
{
    QFETCH(QString, text);
    QFETCH(int, stations);
    QFETCH(int, skipped);
    // Starting at -1 proves that parse writes the count, even when it is 0.
    int bad = -1;
    const StationTable table = StationTable::parse(text, &bad);
    QCOMPARE(int(table.stations().size()), stations);
    QCOMPARE(bad, skipped);
}

void tst_HardwareTrace::stationsIgnoreTheCLocale()
{
    // Qt sets the C locale from the environment; a comma locale must not
    // change how "95.0" reads.
    const char *previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    // setlocale returns null when the locale is not installed; comma records that, so the case
    // still runs and only reports it.
    const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    QLocale::setDefault(QLocale(QLocale::German));
    const StationTable table = StationTable::parse(QStringLiteral("95.5 FM stereo"));
    // Both locales are restored before any comparison, because a failing QCOMPARE returns early
    // and would leave them changed for later cases.
    std::setlocale(LC_NUMERIC, saved.c_str());
    QLocale::setDefault(QLocale::c());
    QCOMPARE(int(table.stations().size()), 1);
    QCOMPARE(table.stations()[0].mhz, 95.5);
    if (!comma)
        qInfo("no de_DE locale here; only the Qt default locale was changed");
}

void tst_HardwareTrace::stationMatchIsHalfOpen()
{
    using B = StationTable::Band;
    const StationTable table({{95.0125, B::FM, StationTable::Reception::Mono},
                              {98.01, B::FM, StationTable::Reception::Mono}});
    // Halfway between 95.0 and 95.025: heard on one grid point only.
    QVERIFY((table.find(95.0, B::FM, 0.0125) != nullptr) != (table.find(95.025, B::FM, 0.0125) != nullptr));
    // Off the grid: heard on the nearest point.
    QVERIFY(table.find(98.0, B::FM, 0.0125));
    QVERIFY(!table.find(98.025, B::FM, 0.0125));
    QVERIFY(!table.find(98.0, B::AM, 0.0125));
}

void tst_HardwareTrace::builtInTable()
{
    const StationTable table = StationTable::builtIn();
    // The tight 0.0025 tolerance requires a station very close to 95.0 in the built-in table.
    const StationTable::Station *at95 = table.find(95.0, StationTable::Band::FM, 0.0025);
    QVERIFY(at95);
    QCOMPARE(at95->reception, StationTable::Reception::Stereo);
    bool stereo = false, mono = false, am = false;
    for (const auto &s : table.stations()) {
        if (s.band == StationTable::Band::FM) {
            // Two FM ranges must stay free of stations: roughly 87.0 to 87.1, and 94.0 up to 95.0.
            QVERIFY2(!(s.mhz > 86.95 && s.mhz < 87.15), "a station near 87.0-87.1");
            QVERIFY2(!(s.mhz > 93.95 && s.mhz < 94.99), "a station between 94.0 and 95.0");
            stereo |= s.reception == StationTable::Reception::Stereo;
            mono |= s.reception == StationTable::Reception::Mono;
        }
        am |= s.band == StationTable::Band::AM;
    }
    // The built-in table must contain at least one FM stereo station, one FM mono station and one
    // AM station.
    QVERIFY(stereo && mono && am);
}

QTEST_GUILESS_MAIN(tst_HardwareTrace)
#include "tst_hardwaretrace.moc"
