// The main window's seek on each of the eight models, on the simulated hardware with its real
// pauses, beside its floor: the pauses the model's protocol prescribes for one seek step (a tune
// and a signal test), slept bare as many times as the seek takes steps. The window is shown and
// each seek starts as a user starts it, with a mouse click on its ">>" button, and is timed from
// that click to the end of its last step (the paints included). Each seek runs up the FM band
// from a number of tune steps below its top to the top, with no station on the way; the trace
// off and on (to a file in a temporary folder). The floor sleeps as the pauser does; the second
// line of each figure sets the seek against the pauses' bare sum (the system's wake-up latency
// included), with the pauses the seek asked the simulated hardware for (its clock's advance), a
// step.
//
//   bench_seek [pairs] [steps] [model]  (default 15 pairs; steps of the 11 ms cards, default 100;
//                                   the 160 ms and 200 ms models take a twentieth of them, at least 3)
//   bench_seek 15 836 Aztech       the Aztech card's whole band, and only that model
//
// BENCH_SEEK_NO_PAUSES=1 leaves the pauses out (what a step costs beside them, for a profile);
// BENCH_SEEK_PAINTS=1 prints what one seek of each model paints, and the pixels it repaints.

#include "BenchFiles.h"
#include "BenchTable.h"
#include "BenchWindow.h"
#include "PaintCounter.h"
#include "PauseFloor.h"
#include "mainwindow/tdMain.h"
#include "platform/HardwareTrace.h"
#include "platform/SimulatedClock.h"
#include "platform/StationTable.h"
#include "radio/TRadioCard.h"
// The window's own state, read as the window tests read it.
#include "tdMainProbe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QToolButton>

#include <cstdio>
#include <map>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace {

using bench::PaintCounter;

struct Model {
    const char *Name;
    int Number;              ///< the settings file's Hardware
    double Step;             ///< the card's FM step, MHz (one tune step here)
    std::vector<int> Pauses; ///< ms the protocol pauses in one tune and one signal test
    bool Slow;               ///< a step of 160 ms or more: fewer steps
};

// Tune and signal test of each protocol: the RadioTrack family's test waits 150 + 10 ms, the
// Aztech tune 10 ms and its test 1 ms, the Zoltrix test 10 + 1 ms, and a serial receiver's
// status reply ends with one input time-out of 200 ms.
const Model Models[] = {
    {"RadioTrack", 1, 0.025, {150, 10}, true}, {"RA300", 2, 0.025, {150, 10}, true},
    {"Wizard", 3, 0.05, {200}, true},          {"RadioMan", 4, 0.05, {200}, true},
    {"RadionMaru", 5, 0.05, {200}, true},      {"Rajikoma", 6, 0.05, {200}, true},
    {"Zoltrix", 7, 0.005, {10, 1}, false},     {"Aztech", 8, 0.025, {10, 1}, false},
};

/// A left click in the middle of the button, as the mouse gives it (press, then release).
void Click(QWidget &Button)
{
    const QPointF local = QRectF(Button.rect()).center();
    const QPointF global = Button.mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Button, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Button, &release);
}

bool WriteSettings(const QString &Folder, const Model &M, double Start)
{
    return bench::WriteFile(Folder + QStringLiteral("/Korvalo.ini"),
                            "[Configuration]\nHardware=" + QByteArray::number(M.Number)
                                + "\nPort=1\nTipOfTheDay=0\nCheckIfTuned=0\n[Frequency]\nFrequency=M "
                                + QByteArray::number(Start, 'f', 3) + "\nTuneStep=1\n");
}

} // namespace

int main(int argc, char **argv)
{
    bench::UseSimulatedWindow();
    QApplication app(argc, argv);
    const int pairs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 15;
    const int fastSteps = argc >= 3 ? std::max(1, std::atoi(argv[2])) : 100;
    const QString only = argc >= 4 ? QString::fromLocal8Bit(argv[3]) : QString();
    // No station on the way: every step tunes and tests, and the band's top ends the seek.
    korvalo::StationTable::setActive(korvalo::StationTable{});
    // BENCH_SEEK_NO_PAUSES=1: the simulated pauses only advance the clock, and the floor sleeps
    // nothing: what is left is the time of a step beside its pauses (for a profile).
    const bool noPauses = qEnvironmentVariableIsSet("BENCH_SEEK_NO_PAUSES");
    korvalo::SimulatedClock::setVirtual(noPauses);

    std::printf("seek up the FM band, %d pairs; floor: the protocol's pauses of every step, slept bare\n", pairs);
    bench::Header("seek (median of the pairs)");
    for (const Model &m : Models) {
        if (!only.isEmpty() && only.compare(QLatin1String(m.Name), Qt::CaseInsensitive) != 0)
            continue;
        const int steps = m.Slow ? std::max(3, fastSteps / 20) : fastSteps;
        const double top = 108.0;
        const double start = top - steps * m.Step;
        QTemporaryDir folder;
        if (!folder.isValid() || !WriteSettings(folder.path(), m, start))
            return 1;
        tdMainServices services;
        services.ProgramFolder = folder.path();
        tdMain window(std::move(services));
        if (!window.Start()) {
            std::fprintf(stderr, "%s: the window did not start\n", m.Name);
            return 1;
        }
        window.show();
        bench::Settle(300);
        QToolButton *next = window.findChild<QToolButton *>(QStringLiteral("btScanNext"));
        if (!next) {
            std::fprintf(stderr, "%s: the window has no >> button\n", m.Name);
            return 1;
        }
        // From the click on >> to the end of the last step, the queue running as the window's
        // own event loop runs it.
        auto seek = [&] {
            Click(*next);
            while (Fields(window).Scanning)
                QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        };
        if (qEnvironmentVariableIsSet("BENCH_SEEK_PAINTS")) {
            // What the window paints in a seek of the given steps.
            window.Tune(bFM, true, start);
            bench::Settle(50);
            PaintCounter counter;
            app.installEventFilter(&counter);
            seek();
            QCoreApplication::processEvents();
            app.removeEventFilter(&counter);
            std::printf("%s: paints in a seek of %d steps:", m.Name, steps);
            for (const auto &[name, count] : counter.Counts)
                std::printf(" %s %d (%lld px)", qPrintable(name), count.Paints, static_cast<long long>(count.Pixels));
            std::printf("\n");
            continue;
        }
        const int perStep = std::accumulate(m.Pauses.begin(), m.Pauses.end(), 0);
        const QString tracePath = folder.filePath(QStringLiteral("trace.txt"));
        for (const bool traced : {false, true}) {
            korvalo::HardwareTrace::setFile(traced ? tracePath : QString());
            int stepsTaken = 0;
            std::int64_t asked = 0; // ms of pauses the last seek asked the simulated hardware for
            auto ours = [&] {
                const std::int64_t before = korvalo::SimulatedClock::nowMs();
                seek();
                asked = korvalo::SimulatedClock::nowMs() - before;
            };
            auto floor = [&] {
                if (noPauses)
                    return;
                bench::SleepPauses(steps, m.Pauses);
            };
            // Each seek starts from the same frequency; the quiet tune back and its paint are not
            // timed.
            std::vector<double> oursMs, floorMs;
            for (int i = 0; i < pairs; ++i) {
                window.Tune(bFM, true, start);
                bench::Settle(20);
                const double before = Card(window).Frequency();
                double a = 0;
                double b = 0;
                if (i % 2 == 0) {
                    a = bench::ElapsedMs(ours);
                    b = bench::ElapsedMs(floor);
                } else {
                    b = bench::ElapsedMs(floor);
                    a = bench::ElapsedMs(ours);
                }
                stepsTaken = static_cast<int>(std::lround((Card(window).Frequency() - before) / m.Step));
                oursMs.push_back(a);
                floorMs.push_back(b);
            }
            const bench::Pair p = bench::PairOfSamples(oursMs, floorMs);
            char name[64];
            std::snprintf(name, sizeof name, "%s, %d steps, trace %s", m.Name, stepsTaken, traced ? "on" : "off");
            bench::Row(name, p);
            const double prescribed = double(steps) * perStep;
            std::printf("%-46s %12s %9.2f ms %7.2fx  (%d x %d ms; the seek asked %.2f ms a step)\n",
                        "  against the prescribed pauses", "", prescribed, p.Ours / prescribed, steps, perStep,
                        stepsTaken ? double(asked) / double(stepsTaken) : 0.0);
            std::fflush(stdout);
        }
        korvalo::HardwareTrace::setFile(QString());
    }
    std::printf("goal: at most 1.05x the prescribed pauses on the Zoltrix and Aztech cards, trace off and on\n");
    return 0;
}
