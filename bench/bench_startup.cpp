// Start to first painted main window: Korvalo on the simulated RadioTrack and Wizard Radio
// against a bare Qt Widgets window (a menu bar and a few buttons), and Korvalo started with a
// Korvalo.ini holding 10,000 foreign keys against the same start with a normal Korvalo.ini; each
// run a fresh process.
//
//   bench_startup [rounds]      (default 15; each round starts every kind once, in turn)
//
// With BENCH_STARTUP_EXIT set, a child started by hand (bench_startup --child korvalo or
// --child bare, with KORVALO_HARDWARE=simulated and a KORVALO_HOME of its own) ends at its first
// paint, so that a profiler (valgrind --tool=callgrind, perf) sees the start alone.
//
// Korvalo starts as the program does (the same start-up hooks as main(), its own program and
// runtime folder per run). Runs on the display of the session, or offscreen when there is none.
// Each child reports at its first paint the processor time it took so far and its peak resident
// memory; the figures are the medians over the rounds, and the spread is the middle half of the
// ratios taken within each round.

#include "BenchTable.h"
#include "KorvaloChild.h"
#include "SettingsFixture.h"
#include "mainwindow/tdMain.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace {

/// The process's peak resident memory so far (VmHWM), in KiB.
double PeakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble();
    }
    return 0;
}

// Reports the end of the first paint that draws the window's controls: the expose (or update)
// that paints it is delivered here first, so the time taken after it includes the paint and the
// flush. A paint of the bare frame or of another window (a splash, a dialog) does not count.
class FirstPaintProbe : public QObject
{
public:
    /// IsMeasured tells the measured top-level window.
    explicit FirstPaintProbe(std::function<bool(const QWidget &)> IsMeasured) : fIsMeasured(std::move(IsMeasured))
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (fReported)
            return false;
        if (Event->type() == QEvent::Paint && Watched->isWidgetType())
            NotePaint(*static_cast<QWidget *>(Watched));
        const bool windowEvent = Event->type() == QEvent::Expose || Event->type() == QEvent::UpdateRequest;
        if (windowEvent && Watched->isWindowType() && !fInside) {
            fInside = true;
            static_cast<QObject *>(Watched)->event(Event);
            fInside = false;
            if (fPainted && fPainted == Watched)
                Report();
            return true;
        }
        return false;
    }

private:
    void NotePaint(const QWidget &Widget)
    {
        QWidget *window = Widget.window();
        auto *main = qobject_cast<QMainWindow *>(window);
        if (!main || !fIsMeasured(*main) || !main->centralWidget())
            return;
        // A control on the window's face, not only the window's own background.
        if (&Widget != main->centralWidget() && main->centralWidget()->isAncestorOf(&Widget))
            fPainted = main->windowHandle();
    }

    void Report()
    {
        fReported = true;
        // With the processor time the process took so far, start included: on a busy machine
        // the wall-clock figures stretch, this one much less.
        timespec cpu{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        std::printf("painted %.3f %.0f\n", double(cpu.tv_sec) * 1e3 + double(cpu.tv_nsec) / 1e6, PeakResidentKiB());
        std::fflush(stdout);
        if (qEnvironmentVariableIsSet("BENCH_STARTUP_EXIT"))
            std::_Exit(0);
    }

    std::function<bool(const QWidget &)> fIsMeasured;
    QWindow *fPainted = nullptr;
    bool fInside = false;
    bool fReported = false;
};

int RunBare(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    QMenu *file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("E&xit"));
    window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"));
    auto *buttons = new QWidget;
    auto *row = new QHBoxLayout(buttons);
    for (const char *caption : {"FM", "AM", "Mute", "Scan"})
        row->addWidget(new QPushButton(QString::fromLatin1(caption)));
    window.setCentralWidget(buttons);
    FirstPaintProbe probe([&window](const QWidget &w) { return &w == &window; });
    window.show();
    return app.exec();
}

/// The program's own start, with the probe installed as the application is created.
int RunKorvalo(char *Program)
{
    std::unique_ptr<FirstPaintProbe> probe;
    return bench::RunKorvalo(Program, [&probe] {
        probe = std::make_unique<FirstPaintProbe>([](const QWidget &w) { return qobject_cast<const tdMain *>(&w); });
    });
}

/// One start of a child: wall-clock and processor milliseconds to its first paint, and its peak
/// resident memory then.
struct Times {
    double Wall = -1;
    double Cpu = -1;
    double PeakKiB = -1;
};

/// Starts the child and ends it at its first paint.
Times TimeChild(const QString &Program, const QString &Mode, const QByteArray &Ini)
{
    const bench::ChildFolders folders(Ini);
    if (!folders.IsValid())
        return {};
    QProcess child;
    child.setProcessEnvironment(folders.Environment());
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    child.start(Program, {QStringLiteral("--child"), Mode});
    Times times;
    QByteArray output;
    while (times.Wall < 0 && child.waitForReadyRead(10000)) {
        output += child.readAll();
        const qsizetype at = output.indexOf("painted ");
        const qsizetype end = at < 0 ? -1 : output.indexOf('\n', at);
        if (end > at) {
            times.Wall = double(clock.nsecsElapsed()) / 1e6;
            const QList<QByteArray> figures = output.mid(at + 8, end - at - 8).split(' ');
            times.Cpu = figures.value(0).toDouble();
            times.PeakKiB = figures.value(1).toDouble();
        }
    }
    child.kill();
    child.waitForFinished(10000);
    if (times.Wall < 0)
        std::fprintf(stderr, "bench_startup: %s never painted its window\n", qPrintable(Mode));
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) {
        const QByteArray mode(argv[2]);
        if (mode == "bare")
            return RunBare(argc, argv);
        if (mode == "korvalo")
            return RunKorvalo(argv[0]);
        return 2;
    }
    QCoreApplication app(argc, argv);
    const int rounds = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 15;
    const QString self = QCoreApplication::applicationFilePath();
    const QString bare = QStringLiteral("bare");
    const QString korvalo = QStringLiteral("korvalo");
    struct Kind {
        QString Mode;
        QByteArray Ini;
        std::vector<Times> Runs;
    };
    Kind kinds[] = {{bare, {}, {}},
                    {korvalo, bench::NormalIni(1), {}},
                    {korvalo, bench::NormalIni(3), {}},
                    {korvalo, bench::ForeignIni(1), {}}};
    enum { Bare, RadioTrack, Wizard, Foreign };
    // The kinds take turns, the first of a round moving on each round, so that a change in the
    // machine's load meets all of them and none always starts on a cold or a warm cache.
    constexpr int count = int(std::size(kinds));
    for (int round = 0; round < rounds; ++round) {
        for (int k = 0; k < count; ++k) {
            Kind &kind = kinds[(round + k) % count];
            kind.Runs.push_back(TimeChild(self, kind.Mode, kind.Ini));
        }
    }
    bench::Header("start to first painted window (median)");
    bench::Row("RadioTrack", bench::PairOf(kinds[RadioTrack].Runs, kinds[Bare].Runs, &Times::Wall));
    bench::Row("serial Wizard Radio", bench::PairOf(kinds[Wizard].Runs, kinds[Bare].Runs, &Times::Wall));
    bench::Header("processor time to first paint (median)");
    bench::Row("RadioTrack", bench::PairOf(kinds[RadioTrack].Runs, kinds[Bare].Runs, &Times::Cpu));
    bench::Row("serial Wizard Radio", bench::PairOf(kinds[Wizard].Runs, kinds[Bare].Runs, &Times::Cpu));
    std::printf("floor: a bare Qt window, goal at most 1.2x\n\n");

    bench::Header("Korvalo.ini of 10,000 foreign keys / normal (median)");
    bench::Row("start to first paint", bench::PairOf(kinds[Foreign].Runs, kinds[RadioTrack].Runs, &Times::Wall));
    bench::Row("processor time to first paint", bench::PairOf(kinds[Foreign].Runs, kinds[RadioTrack].Runs, &Times::Cpu));
    const bench::Pair peak = bench::PairOf(kinds[Foreign].Runs, kinds[RadioTrack].Runs, &Times::PeakKiB);
    bench::Row("peak resident memory at first paint",
               {peak.Ours / 1024, peak.Floor / 1024, peak.RatioLow, peak.RatioHigh}, "MiB");
    std::printf("peak resident memory, difference: %.2f MiB\n", (peak.Ours - peak.Floor) / 1024);
    std::printf("floor: the same start with a normal Korvalo.ini (RadioTrack), goal at most 1.2x\n");
    return 0;
}
