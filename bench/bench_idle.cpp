// Processor time of Korvalo standing idle, against a bare Qt window that shows a clock label updated
// by a one-second timer, each in a child process of its own.
//
//   bench_idle [pairs] [seconds] [side by side]     (defaults 15, 60 and 5)
//
// Korvalo runs on the simulated RadioTrack with the tuned check off and the tip off, started the
// way main() starts it. Each child settles for two seconds after its start, then counts the
// processor time (user and system, all threads: getrusage) and the context switches it takes over
// the given seconds, prints them and ends. A pair is one Korvalo and one bare window run at the
// same time, so that both see the same moments of the machine; several pairs run side by side
// (the children are idle, they hardly meet), the rest in turn. The figures are the medians over
// the pairs, and the spread is the middle half of the per-pair ratios.

#include "BenchTable.h"
#include "KorvaloChild.h"
#include "SettingsFixture.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QTime>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int SettleMs = 2000;

struct Usage {
    double CpuMs = -1;
    double Switches = -1; ///< voluntary and involuntary context switches: the wakeups, roughly
};

Usage UsageNow()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return {ms(usage.ru_utime) + ms(usage.ru_stime), double(usage.ru_nvcsw + usage.ru_nivcsw)};
}

/// Once the application runs: after the settling time the count starts, and after Seconds more it
/// is printed and the process ends (nothing is saved: the parent only wants the figures).
void MeasureIdle(int Seconds)
{
    auto start = std::make_shared<Usage>();
    QTimer::singleShot(SettleMs, Qt::PreciseTimer, [start] { *start = UsageNow(); });
    QTimer::singleShot(SettleMs + Seconds * 1000, Qt::PreciseTimer, [start] {
        const Usage end = UsageNow();
        std::printf("idle %.3f %.0f\n", end.CpuMs - start->CpuMs, end.Switches - start->Switches);
        std::fflush(stdout);
        std::_Exit(0);
    });
}

int RunBare(int argc, char **argv, int Seconds)
{
    QApplication app(argc, argv);
    QLabel clock;
    clock.setMinimumWidth(120);
    auto tick = [&clock] { clock.setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))); };
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &clock, tick);
    tick();
    timer.start(1000);
    clock.show();
    MeasureIdle(Seconds);
    return app.exec();
}

/// One child, started; Finish() waits for its figures.
class Child
{
public:
    Child(const QString &Program, const QString &Mode, const QByteArray &Ini, int Seconds) : fFolders(Ini)
    {
        if (!fFolders.IsValid())
            return;
        fProcess.setProcessEnvironment(fFolders.Environment());
        fProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        fProcess.start(Program, {QStringLiteral("--child"), Mode, QString::number(Seconds)});
    }

    Usage Finish(int Seconds)
    {
        Usage usage;
        if (!fProcess.waitForFinished(SettleMs + Seconds * 1000 + 30000))
            fProcess.kill();
        fProcess.waitForFinished(10000);
        const QByteArray output = fProcess.readAllStandardOutput();
        const qsizetype at = output.indexOf("idle ");
        if (at < 0) {
            std::fprintf(stderr, "bench_idle: %s gave no figures\n", qPrintable(fProcess.arguments().value(1)));
            return usage;
        }
        const QList<QByteArray> figures = output.mid(at + 5, output.indexOf('\n', at) - at - 5).split(' ');
        usage.CpuMs = figures.value(0).toDouble();
        usage.Switches = figures.value(1).toDouble();
        return usage;
    }

private:
    bench::ChildFolders fFolders;
    QProcess fProcess;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "--child") == 0) {
        const QByteArray mode(argv[2]);
        const int seconds = std::max(1, std::atoi(argv[3]));
        if (mode == "bare")
            return RunBare(argc, argv, seconds);
        if (mode == "korvalo")
            return bench::RunKorvalo(argv[0], [seconds] { MeasureIdle(seconds); });
        return 2;
    }
    QCoreApplication app(argc, argv);
    const int pairs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 15;
    const int seconds = argc >= 3 ? std::max(1, std::atoi(argv[2])) : 60;
    const int sideBySide = argc >= 4 ? std::max(1, std::atoi(argv[3])) : 5;
    const QString self = QCoreApplication::applicationFilePath();
    const QByteArray ini = bench::NormalIni(1, "CheckIfTuned=0\r\n");
    std::vector<Usage> korvalo;
    std::vector<Usage> bare;
    for (int first = 0; first < pairs; first += sideBySide) {
        std::vector<std::unique_ptr<Child>> korvaloRuns;
        std::vector<std::unique_ptr<Child>> bareRuns;
        for (int i = first; i < std::min(pairs, first + sideBySide); ++i) {
            // Which of the two starts first changes with every pair.
            if (i % 2 == 0)
                korvaloRuns.push_back(std::make_unique<Child>(self, QStringLiteral("korvalo"), ini, seconds));
            bareRuns.push_back(std::make_unique<Child>(self, QStringLiteral("bare"), QByteArray(), seconds));
            if (i % 2 != 0)
                korvaloRuns.push_back(std::make_unique<Child>(self, QStringLiteral("korvalo"), ini, seconds));
        }
        for (std::size_t i = 0; i < korvaloRuns.size(); ++i) {
            korvalo.push_back(korvaloRuns[i]->Finish(seconds));
            bare.push_back(bareRuns[i]->Finish(seconds));
        }
    }
    char title[96];
    std::snprintf(title, sizeof title, "idle for %d s, %d pairs (median)", seconds, pairs);
    bench::Header(title);
    bench::Row("processor time", bench::PairOf(korvalo, bare, &Usage::CpuMs));
    bench::Row("context switches", bench::PairOf(korvalo, bare, &Usage::Switches), "");
    std::printf("floor: a bare Qt window with a clock label on a one-second timer, goal at most 1.5x\n");
    return 0;
}
