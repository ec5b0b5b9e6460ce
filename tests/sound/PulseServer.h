#pragma once

// The private PulseAudio server that the tests' ctest fixture starts (tests/sound/pulse-fixture.sh),
// and what the tests do on it: amixer to see and move the mixer as another program does, a pipe
// sink of the test's own to hear what the server plays. Everything here keeps to that server.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace PulseServer {

/// The words of every skip for want of the server; ctest counts a test that prints them as skipped.
inline constexpr char NotRunning[] = "the private PulseAudio server is not running";

/// Runs a program to its end; its standard output, or nothing when it failed.
inline std::optional<QByteArray> Run(const QString &Program, const QStringList &Arguments)
{
    QProcess process;
    process.start(Program, Arguments);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished(1000);
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

/// amixer on ALSA's PulseAudio control device, as another program moves the mixer.
inline std::optional<QByteArray> Amixer(const QStringList &Arguments)
{
    return Run(QStringLiteral("amixer"), QStringList{QStringLiteral("-D"), QStringLiteral("pulse")} + Arguments);
}

/// One simple element as `amixer sget` shows it: the raw value of each channel and the switch.
struct Element {
    long Left = -1;
    long Right = -1;
    bool On = false;
};

inline std::optional<Element> Sget(const QString &Name)
{
    const auto out = Amixer({QStringLiteral("sget"), Name});
    if (!out)
        return std::nullopt;
    Element e;
    static const QRegularExpression line(
        QStringLiteral(R"(Front (Left|Right): (?:Playback|Capture) (\d+) \[\d+%\] \[(on|off)\])"));
    auto it = line.globalMatch(QString::fromLocal8Bit(*out));
    while (it.hasNext()) {
        const auto m = it.next();
        (m.captured(1) == QLatin1String("Left") ? e.Left : e.Right) = m.captured(2).toLong();
        e.On = m.captured(3) == QLatin1String("on");
    }
    if (e.Left < 0 || e.Right < 0)
        return std::nullopt;
    return e;
}

/// Master at full volume and sounding, the source ("Capture", the tests' line in) likewise.
inline bool Reset()
{
    return Amixer({QStringLiteral("sset"), QStringLiteral("Master"), QStringLiteral("100%"), QStringLiteral("unmute")})
           && Amixer({QStringLiteral("sset"), QStringLiteral("Capture"), QStringLiteral("100%"), QStringLiteral("cap")});
}

/// Points this process, and the programs it starts, at the fixture's server: the mixer and the
/// beeps on ALSA's PulseAudio devices ("pulse"), and ALSA's configuration extended by the tests'
/// card with a line input ("korvalo_line", tests/sound/korvalo-line.conf). Call it before
/// anything opens an ALSA device. An empty text when the server is there, else why it is not.
inline QString Attach()
{
    const QByteArray stateFile = qgetenv("KORVALO_PULSE_FIXTURE");
    if (stateFile.isEmpty())
        return QStringLiteral("%1 (the test runs outside ctest's fixture)").arg(QLatin1String(NotRunning));
    QFile file(QString::fromLocal8Bit(stateFile));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("%1 (no fixture state in %2)").arg(QLatin1String(NotRunning), file.fileName());
    const QString state = QString::fromLocal8Bit(file.readAll()).trimmed();
    if (state.startsWith(QLatin1String("failed ")))
        return QStringLiteral("%1 (%2)").arg(QLatin1String(NotRunning), state.mid(7));
    if (!state.startsWith(QLatin1String("server ")))
        return QStringLiteral("%1 (no server in %2)").arg(QLatin1String(NotRunning), file.fileName());
    const QDir dir(state.mid(7));
    qputenv("PULSE_SERVER", "unix:" + dir.filePath(QStringLiteral("run/pulse/native")).toLocal8Bit());
    qputenv("PULSE_RUNTIME_PATH", dir.filePath(QStringLiteral("run/pulse")).toLocal8Bit());
    qputenv("PULSE_COOKIE", dir.filePath(QStringLiteral("home/.config/pulse/cookie")).toLocal8Bit());
    qputenv("PULSE_CLIENTCONFIG", dir.filePath(QStringLiteral("client.conf")).toLocal8Bit());
    qputenv("KORVALO_MIXER", "pulse");
    qputenv("KORVALO_TONE", "pulse");
    // Beside this header, found from the test's own source folder (a sibling of this one) too:
    // a compiler cache that rewrites paths leaves this header a relative __FILE__.
    const QString lineConf = QFINDTESTDATA("../sound/korvalo-line.conf");
    qputenv("ALSA_CONFIG_PATH",
            QByteArray(snd_config_topdir()) + "/alsa.conf:" + QFile::encodeName(lineConf));
    if (lineConf.isEmpty() || !Reset())
        return QStringLiteral("%1 (amixer cannot reach it)").arg(QLatin1String(NotRunning));
    return {};
}

/// One tone heard on the sink.
struct Tone {
    double StartMs = 0;
    double LengthMs = 0;
    double FrequencyHz = 0;
};

/// Everything the server plays, as the sink received it: while it lives, the server's default
/// sink (where ALSA's "pulse" device plays) is a pipe sink of its own, clocked by the system
/// clock, whose samples (mono, 16 bits, 44.1 kHz) come through a FIFO in a temporary folder. A
/// thread of its own drains the FIFO into memory, and the FIFO holds more than ten seconds, so
/// that a busy machine or a blocked event loop loses nothing: every beep the sink mixed is here.
class SinkRecording
{
public:
    static constexpr int Rate = 44100;

    SinkRecording() = default;
    ~SinkRecording()
    {
        if (!fPrevious.isEmpty())
            Run(QStringLiteral("pactl"), {QStringLiteral("set-default-sink"), fPrevious});
        fStop = true;
        if (fReader.joinable())
            fReader.join();
        if (!fModule.isEmpty())
            Run(QStringLiteral("pactl"), {QStringLiteral("unload-module"), fModule});
        if (fFifo >= 0)
            ::close(fFifo);
    }
    SinkRecording(const SinkRecording &) = delete;
    SinkRecording &operator=(const SinkRecording &) = delete;

    /// Loads the pipe sink, makes it the default and waits until its first samples arrive; false
    /// when any step fails.
    bool Start()
    {
        if (!fDir.isValid())
            return false;
        const QByteArray path = QFile::encodeName(fDir.filePath(QStringLiteral("sink.fifo")));
        if (::mkfifo(path.constData(), 0600) != 0)
            return false;
        // Opened before the server opens it, without waiting for a writer; a larger pipe than the
        // default 64 KiB (a megabyte is what an unprivileged process may ask for).
        fFifo = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fFifo < 0)
            return false;
        ::fcntl(fFifo, F_SETPIPE_SZ, 1 << 20);
        const QString name = QStringLiteral("korvalo_pipe_%1").arg(QCoreApplication::applicationPid());
        const auto previous = Run(QStringLiteral("pactl"), {QStringLiteral("get-default-sink")});
        const auto module = Run(QStringLiteral("pactl"),
                                {QStringLiteral("load-module"), QStringLiteral("module-pipe-sink"),
                                 QStringLiteral("file=") + QFile::decodeName(path), QStringLiteral("sink_name=") + name,
                                 QStringLiteral("format=s16le"), QStringLiteral("rate=%1").arg(Rate),
                                 QStringLiteral("channels=1"), QStringLiteral("use_system_clock_for_timing=yes")});
        if (!previous || !module)
            return false;
        fModule = QString::fromLocal8Bit(*module).trimmed();
        fPrevious = QString::fromLocal8Bit(*previous).trimmed();
        if (!Run(QStringLiteral("pactl"), {QStringLiteral("set-default-sink"), name}))
            return false;
        fReader = std::thread([this] { Drain(); });
        return QTest::qWaitFor([this] { return !Samples().empty(); }, 10000);
    }

    /// Forgets what was heard so far (wait until it was Heard() first).
    void Clear()
    {
        const std::lock_guard<std::mutex> lock(fMutex);
        fSamples.clear();
    }

    /// The tones heard so far: stretches louder than a tenth of the beep's level, apart from
    /// each other by more than 20 ms of quiet.
    QList<Tone> Tones() const
    {
        const std::vector<std::int16_t> samples = Samples();
        QList<Tone> tones;
        constexpr int threshold = 1000;
        constexpr std::size_t gap = Rate / 50;
        std::size_t i = 0;
        while (i < samples.size()) {
            if (std::abs(samples[i]) < threshold) {
                ++i;
                continue;
            }
            const std::size_t first = i;
            std::size_t last = i;
            for (std::size_t j = i; j < samples.size() && j - last <= gap; ++j) {
                if (std::abs(samples[j]) >= threshold)
                    last = j;
            }
            tones << Tone{first * 1000.0 / Rate, (last - first + 1) * 1000.0 / Rate, Frequency(samples, first, last)};
            i = last + gap + 1;
        }
        return tones;
    }

    /// `Count` tones have been heard and the last of them has ended.
    bool Heard(int Count) const
    {
        const QList<Tone> tones = Tones();
        return tones.size() >= Count
               && Samples().size() * 1000.0 / Rate > tones.last().StartMs + tones.last().LengthMs + 100;
    }

private:
    std::vector<std::int16_t> Samples() const
    {
        const std::lock_guard<std::mutex> lock(fMutex);
        return fSamples;
    }

    /// The reader thread: everything the FIFO brings, until the recording ends.
    void Drain()
    {
        QByteArray pending;
        char buffer[16384];
        while (!fStop) {
            pollfd p{fFifo, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const ssize_t n = ::read(fFifo, buffer, sizeof buffer);
            if (n <= 0)
                continue;
            pending.append(buffer, n);
            const qsizetype whole = pending.size() / 2 * 2;
            const std::lock_guard<std::mutex> lock(fMutex);
            for (qsizetype k = 0; k < whole; k += 2)
                fSamples.push_back(static_cast<std::int16_t>(std::uint8_t(pending[k]) | (std::uint8_t(pending[k + 1]) << 8)));
            pending.remove(0, whole);
        }
    }

    /// From the rising zero crossings inside the tone, away from its fades, each placed between
    /// its two samples.
    static double Frequency(const std::vector<std::int16_t> &samples, std::size_t first, std::size_t last)
    {
        const std::size_t margin = Rate / 100;
        if (last - first < 3 * margin)
            return 0;
        std::vector<double> crossings;
        for (std::size_t k = first + margin; k < last - margin; ++k) {
            const int a = samples[k], b = samples[k + 1];
            if (a < 0 && b >= 0)
                crossings.push_back(double(k) + double(-a) / double(b - a));
        }
        if (crossings.size() < 2)
            return 0;
        return (crossings.size() - 1) * double(Rate) / (crossings.back() - crossings.front());
    }

    QTemporaryDir fDir;
    int fFifo = -1;
    QString fModule;
    QString fPrevious;
    std::atomic<bool> fStop = false;
    std::thread fReader;
    mutable std::mutex fMutex;
    std::vector<std::int16_t> fSamples;
};

} // namespace PulseServer
