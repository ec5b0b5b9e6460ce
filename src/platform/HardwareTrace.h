#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace korvalo {

/// The trace of the simulated hardware: one line per event, appended to the
/// file named by KORVALO_HARDWARE_TRACE (or the one a test sets), and kept in
/// memory while a capture runs. The lines reach the file in batches: at most
/// 100 ms after they were written (a writer that goes on flushes them itself,
/// an idle one has a flushing thread do it), when the file changes, at exit,
/// and, written straight from the signal handler, on a crash signal (SIGSEGV,
/// SIGBUS, SIGFPE, SIGILL, SIGABRT) or an end through flushFromSignal(). The forms:
///   out 030C 48 | in 030C FD | pause 125 | com 3 open | com 3 send 1D 23 08 23
///   com 3 recv 1D 23 04 23 | mixer 10 0 32768 | tone 440 200
class HardwareTrace
{
public:
    static void write(const QString &line);
    /// Someone listens (a capture or a file): worth formatting a line for.
    static bool active();

    /// Writes the lines not yet in the file.
    static void flush();
    /// The same from a signal handler or right before _exit(): only write(2),
    /// no lock and no allocation (a line being added at that moment is left out).
    static void flushFromSignal();
    /// The longest a written line waits for the file.
    static constexpr int FlushIntervalMs = 100;

    /// Points the trace at a file (empty: no file), in place of the environment.
    static void setFile(const QString &path);
    /// Goes back to the file the environment names (read again now; otherwise
    /// KORVALO_HARDWARE_TRACE is read once, at the first event).
    static void useEnvironment();

    /// Keeps every following line in memory until stopCapture().
    static void startCapture();
    static QStringList captured();
    /// The captured lines, and an empty capture from now on.
    static QStringList takeCaptured();
    static void stopCapture();

    static void portOut(std::uint16_t port, std::uint8_t value);
    static void portIn(std::uint16_t port, std::uint8_t value);
    static void pause(int ms);
    /// "open", "close", "dtr 1", "rts 0", "flush".
    static void com(int comNumber, const QString &event);
    /// direction "send" or "recv"; the bytes as two upper-case hex digits each.
    static void comBytes(int comNumber, const char *direction, const std::uint8_t *data,
                         std::size_t size);
    static void mixer(int control, unsigned channel, std::uint32_t value);
    static void tone(int hz, int ms);

    static QString hex(unsigned value, int digits);
};

} // namespace korvalo
