#include "platform/HardwareTrace.h"

#include "platform/RegularFile.h"

#include <QFile>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <mutex>
#include <optional>
#include <thread>
#include <unistd.h>

namespace korvalo {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto FlushInterval = std::chrono::milliseconds(HardwareTrace::FlushIntervalMs);

// The lines not yet in the file live outside the state object, so that a
// signal handler can write them with no lock and no static to initialise:
// the bytes [0, gUsed) are always whole lines (the length moves on only
// after a line is copied in).
constexpr std::size_t BufferSize = 64 * 1024;
char gBuffer[BufferSize];
std::atomic<std::size_t> gUsed{0};
std::atomic<int> gFd{-1};

constexpr int CrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction gPreviousCrash[std::size(CrashSignals)] = {};

/// A crash signal: the pending lines go out, then the signal takes its
/// course as it would have without the trace.
void onCrash(int signal, siginfo_t *info, void *)
{
    const int saved = errno;
    HardwareTrace::flushFromSignal();
    for (std::size_t i = 0; i < std::size(CrashSignals); ++i)
        if (CrashSignals[i] == signal)
            ::sigaction(signal, &gPreviousCrash[i], nullptr);
    errno = saved;
    // A fault happens again when the handler returns, now to the previous
    // handler; a signal that was sent (abort(), kill) is sent once more.
    if (info == nullptr || info->si_code <= 0)
        ::raise(signal);
}

void installCrashHandlers()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    struct sigaction action = {};
    action.sa_sigaction = onCrash;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    for (std::size_t i = 0; i < std::size(CrashSignals); ++i)
        ::sigaction(CrashSignals[i], &action, &gPreviousCrash[i]);
}

struct TraceState {
    std::mutex mutex;
    std::optional<QString> forcedPath; ///< set by a test; overrides the environment
    std::optional<QString> environmentPath; ///< KORVALO_HARDWARE_TRACE, read once
    QString openPath;
    bool pathChecked = false; ///< openPath is the wanted one (until a test or the environment changes it)
    bool capturing = false;
    QStringList lines;

    Clock::time_point lastFlush = Clock::now();
    std::thread flusher;
    std::condition_variable wake;
    bool stopping = false;

    ~TraceState()
    {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        if (flusher.joinable())
            flusher.join();
        std::lock_guard lock(mutex);
        closeFile();
    }

    /// Writes the pending lines; the mutex is held.
    void flushLocked()
    {
        HardwareTrace::flushFromSignal();
        lastFlush = Clock::now();
    }

    void closeFile()
    {
        flushLocked();
        const int fd = gFd.exchange(-1);
        if (fd >= 0)
            ::close(fd);
    }

    /// Appends one line (without its end) for the file; the mutex is held.
    void append(const char *line, std::size_t length)
    {
        const std::size_t size = length + 1;
        const bool wasEmpty = gUsed.load() == 0;
        if (gUsed.load() + size > BufferSize)
            flushLocked();
        if (size > BufferSize) { // a line longer than the whole buffer goes out alone
            writeAll(gFd.load(), line, length);
            writeAll(gFd.load(), "\n", 1);
            return;
        }
        const std::size_t used = gUsed.load();
        std::memcpy(gBuffer + used, line, length);
        gBuffer[used + length] = '\n';
        gUsed.store(used + size);
        if (Clock::now() - lastFlush >= FlushInterval)
            flushLocked();
        else if (wasEmpty)
            wake.notify_one();
    }

    /// The flushing thread: lines that nobody follows with more reach the
    /// file one interval after the first of them was written.
    void runFlusher()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || gUsed.load() > 0; });
            if (stopping)
                return;
            wake.wait_until(lock, lastFlush + FlushInterval, [this] { return stopping; });
            if (stopping)
                return;
            if (gUsed.load() > 0)
                flushLocked();
        }
    }
};

TraceState &state()
{
    static TraceState s;
    return s;
}

QString wantedPath(TraceState &s)
{
    if (s.forcedPath)
        return *s.forcedPath;
    if (!s.environmentPath)
        s.environmentPath = qEnvironmentVariable("KORVALO_HARDWARE_TRACE");
    return *s.environmentPath;
}

/// Opens (or re-opens after a change of target) the trace file; a file that
/// cannot be opened is reported once and the trace goes on in memory only.
/// The mutex is held. True while a file is open.
bool traceFile(TraceState &s)
{
    if (s.pathChecked)
        return gFd.load() >= 0;
    s.pathChecked = true;
    const QString path = wantedPath(s);
    if (path != s.openPath) {
        s.closeFile();
        s.openPath = path;
        if (!path.isEmpty()) {
            const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
            if (fd >= 0) {
                gFd.store(fd);
                s.lastFlush = Clock::now();
                installCrashHandlers();
                if (!s.flusher.joinable())
                    s.flusher = std::thread([&s] { s.runFlusher(); });
            } else {
                qWarning("Hardware trace: cannot open %s", qPrintable(path));
            }
        }
    }
    return gFd.load() >= 0;
}

} // namespace

bool HardwareTrace::active()
{
    TraceState &s = state();
    std::lock_guard lock(s.mutex);
    return s.capturing || traceFile(s);
}

void HardwareTrace::write(const QString &line)
{
    TraceState &s = state();
    std::lock_guard lock(s.mutex);
    if (s.capturing)
        s.lines.append(line);
    if (traceFile(s)) {
        const QByteArray bytes = line.toUtf8();
        s.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
}

void HardwareTrace::flush()
{
    TraceState &s = state();
    std::lock_guard lock(s.mutex);
    s.flushLocked();
}

void HardwareTrace::flushFromSignal()
{
    const int fd = gFd.load();
    const std::size_t used = gUsed.load();
    if (fd >= 0 && used > 0)
        writeAll(fd, gBuffer, used);
    gUsed.store(0);
}

void HardwareTrace::setFile(const QString &path)
{
    std::lock_guard lock(state().mutex);
    state().forcedPath = path;
    state().pathChecked = false;
}

void HardwareTrace::useEnvironment()
{
    std::lock_guard lock(state().mutex);
    state().forcedPath.reset();
    state().environmentPath.reset();
    state().pathChecked = false;
}

void HardwareTrace::startCapture()
{
    std::lock_guard lock(state().mutex);
    state().capturing = true;
    state().lines.clear();
}

QStringList HardwareTrace::captured()
{
    std::lock_guard lock(state().mutex);
    return state().lines;
}

QStringList HardwareTrace::takeCaptured()
{
    std::lock_guard lock(state().mutex);
    QStringList lines;
    lines.swap(state().lines);
    return lines;
}

void HardwareTrace::stopCapture()
{
    std::lock_guard lock(state().mutex);
    state().capturing = false;
    state().lines.clear();
}

QString HardwareTrace::hex(unsigned value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

namespace {

char *putHex(char *at, unsigned value, int digits)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    for (int i = digits - 1; i >= 0; --i, value >>= 4)
        at[i] = Hex[value & 0xF];
    return at + digits;
}

/// A port line, "out 030C 48" or "in 030C FD", formatted only when someone listens:
/// a tune writes dozens of them.
void portLine(const char *direction, std::size_t directionSize, std::uint16_t port, std::uint8_t value)
{
    TraceState &s = state();
    std::lock_guard lock(s.mutex);
    const bool toFile = traceFile(s);
    if (!toFile && !s.capturing)
        return;
    char line[16];
    std::memcpy(line, direction, directionSize);
    char *end = putHex(line + directionSize, port, 4);
    *end++ = ' ';
    end = putHex(end, value, 2);
    const auto size = static_cast<std::size_t>(end - line);
    if (s.capturing)
        s.lines.append(QString::fromLatin1(line, static_cast<qsizetype>(size)));
    if (toFile)
        s.append(line, size);
}

} // namespace

void HardwareTrace::portOut(std::uint16_t port, std::uint8_t value) { portLine("out ", 4, port, value); }

void HardwareTrace::portIn(std::uint16_t port, std::uint8_t value) { portLine("in ", 3, port, value); }

void HardwareTrace::pause(int ms) { write(QStringLiteral("pause %1").arg(ms)); }

void HardwareTrace::com(int comNumber, const QString &event)
{
    write(QStringLiteral("com %1 %2").arg(comNumber).arg(event));
}

void HardwareTrace::comBytes(int comNumber, const char *direction, const std::uint8_t *data,
                             std::size_t size)
{
    if (!active())
        return;
    QString line = QStringLiteral("com %1 %2").arg(comNumber).arg(QLatin1String(direction));
    for (std::size_t i = 0; i < size; ++i)
        line += QLatin1Char(' ') + hex(data[i], 2);
    write(line);
}

void HardwareTrace::mixer(int control, unsigned channel, std::uint32_t value)
{
    write(QStringLiteral("mixer %1 %2 %3").arg(control).arg(channel).arg(value));
}

void HardwareTrace::tone(int hz, int ms) { write(QStringLiteral("tone %1 %2").arg(hz).arg(ms)); }

} // namespace korvalo
