#pragma once

// The private PulseAudio server that the tests' ctest fixture starts (tests/sound/pulse-fixture.sh),
// and what the tests do on it: amixer to see and move the mixer as another program does, parec to
// hear what the null sink plays. Everything here keeps to that server.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtTest>

#include <alsa/asoundlib.h>

#include <cmath>
#include <cstdint>
#include <optional>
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
    const QString lineConf = QFINDTESTDATA("korvalo-line.conf");
    qputenv("ALSA_CONFIG_PATH",
            QByteArray(snd_config_topdir()) + "/alsa.conf:" + QFile::encodeName(lineConf));
    if (lineConf.isEmpty() || !Reset())
        return QStringLiteral("%1 (amixer cannot reach it)").arg(QLatin1String(NotRunning));
    return {};
}

/// One tone heard on the sink's monitor.
struct Tone {
    double StartMs = 0;
    double LengthMs = 0;
    double FrequencyHz = 0;
};

/// What the null sink plays, recorded from its monitor by parec (mono, 16 bits, 44.1 kHz).
class MonitorRecording
{
public:
    static constexpr int Rate = 44100;

    MonitorRecording()
    {
        QObject::connect(&fParec, &QProcess::readyReadStandardOutput, &fParec, [this] { Take(); });
    }
    ~MonitorRecording()
    {
        fParec.kill();
        fParec.waitForFinished(2000);
    }

    /// Starts parec and waits until the first samples arrive; false when they do not. Only from
    /// then on is everything the sink plays heard: an idle null sink renders in blocks of up to
    /// two seconds, and a beep that comes and goes inside one such block is never rendered.
    bool Start()
    {
        fParec.start(QStringLiteral("parec"),
                     {QStringLiteral("-d"), QStringLiteral("korvalo_test.monitor"), QStringLiteral("--raw"),
                      QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
                      QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20")});
        if (!fParec.waitForStarted(10000))
            return false;
        return QTest::qWaitFor([this] { return !fSamples.empty(); }, 10000);
    }

    /// Forgets what was heard so far (wait until it was Heard() first).
    void Clear() { fSamples.clear(); }

    /// The tones heard so far: stretches louder than a tenth of the beep's level, apart from
    /// each other by more than 20 ms of quiet.
    QList<Tone> Tones() const
    {
        QList<Tone> tones;
        constexpr int threshold = 1000;
        constexpr std::size_t gap = Rate / 50;
        std::size_t i = 0;
        while (i < fSamples.size()) {
            if (std::abs(fSamples[i]) < threshold) {
                ++i;
                continue;
            }
            const std::size_t first = i;
            std::size_t last = i;
            for (std::size_t j = i; j < fSamples.size() && j - last <= gap; ++j) {
                if (std::abs(fSamples[j]) >= threshold)
                    last = j;
            }
            tones << Tone{first * 1000.0 / Rate, (last - first + 1) * 1000.0 / Rate, Frequency(first, last)};
            i = last + gap + 1;
        }
        return tones;
    }

    /// `Count` tones have been heard and the last of them has ended.
    bool Heard(int Count) const
    {
        const QList<Tone> tones = Tones();
        return tones.size() >= Count
               && fSamples.size() * 1000.0 / Rate > tones.last().StartMs + tones.last().LengthMs + 100;
    }

private:
    void Take()
    {
        fPending += fParec.readAllStandardOutput();
        const qsizetype whole = fPending.size() / 2 * 2;
        for (qsizetype k = 0; k < whole; k += 2)
            fSamples.push_back(static_cast<std::int16_t>(std::uint8_t(fPending[k]) | (std::uint8_t(fPending[k + 1]) << 8)));
        fPending.remove(0, whole);
    }

    /// From the rising zero crossings inside the tone, away from its fades, each placed between
    /// its two samples.
    double Frequency(std::size_t first, std::size_t last) const
    {
        const std::size_t margin = Rate / 100;
        if (last - first < 3 * margin)
            return 0;
        std::vector<double> crossings;
        for (std::size_t k = first + margin; k < last - margin; ++k) {
            const int a = fSamples[k], b = fSamples[k + 1];
            if (a < 0 && b >= 0)
                crossings.push_back(double(k) + double(-a) / double(b - a));
        }
        if (crossings.size() < 2)
            return 0;
        return (crossings.size() - 1) * double(Rate) / (crossings.back() - crossings.front());
    }

    QProcess fParec;
    QByteArray fPending;
    std::vector<std::int16_t> fSamples;
};

} // namespace PulseServer
