#include "platform/HardwareTrace.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <memory>
#include <optional>

namespace korvalo {

namespace {

struct TraceState {
    QMutex mutex;
    std::optional<QString> forcedPath; ///< set by a test; overrides the environment
    std::optional<QString> environmentPath; ///< KORVALO_HARDWARE_TRACE, read once
    QString openPath;
    std::unique_ptr<QFile> file;
    bool capturing = false;
    QStringList lines;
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
QFile *traceFile(TraceState &s)
{
    const QString path = wantedPath(s);
    if (path != s.openPath) {
        s.file.reset();
        s.openPath = path;
        if (!path.isEmpty()) {
            auto file = std::make_unique<QFile>(path);
            if (file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
                s.file = std::move(file);
            else
                qWarning("Hardware trace: cannot open %s", qPrintable(path));
        }
    }
    return s.file.get();
}

} // namespace

bool HardwareTrace::active()
{
    TraceState &s = state();
    QMutexLocker lock(&s.mutex);
    return s.capturing || traceFile(s);
}

void HardwareTrace::write(const QString &line)
{
    TraceState &s = state();
    QMutexLocker lock(&s.mutex);
    if (s.capturing)
        s.lines.append(line);
    if (QFile *file = traceFile(s)) {
        file->write(line.toUtf8() + '\n');
        file->flush();
    }
}

void HardwareTrace::setFile(const QString &path)
{
    QMutexLocker lock(&state().mutex);
    state().forcedPath = path;
}

void HardwareTrace::useEnvironment()
{
    QMutexLocker lock(&state().mutex);
    state().forcedPath.reset();
    state().environmentPath.reset();
}

void HardwareTrace::startCapture()
{
    QMutexLocker lock(&state().mutex);
    state().capturing = true;
    state().lines.clear();
}

QStringList HardwareTrace::captured()
{
    QMutexLocker lock(&state().mutex);
    return state().lines;
}

QStringList HardwareTrace::takeCaptured()
{
    QMutexLocker lock(&state().mutex);
    QStringList lines;
    lines.swap(state().lines);
    return lines;
}

void HardwareTrace::stopCapture()
{
    QMutexLocker lock(&state().mutex);
    state().capturing = false;
    state().lines.clear();
}

QString HardwareTrace::hex(unsigned value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

void HardwareTrace::portOut(std::uint16_t port, std::uint8_t value)
{
    if (!active())
        return;
    write(QStringLiteral("out %1 %2").arg(hex(port, 4), hex(value, 2)));
}

void HardwareTrace::portIn(std::uint16_t port, std::uint8_t value)
{
    if (!active())
        return;
    write(QStringLiteral("in %1 %2").arg(hex(port, 4), hex(value, 2)));
}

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
