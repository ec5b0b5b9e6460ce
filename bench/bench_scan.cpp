// The band scanner's scan (SCAN in the dialog that the Stations menu's Scanner opens) on each
// of the eight models, on the simulated hardware with its real pauses, beside its floor: the
// pauses the model's protocol prescribes for one scan step (a tune and a signal test), slept bare
// as many times as the scan takes steps. The dialog is shown, so that what a step paints is paid for as it is in the
// program; fourteen stations lie on the band, so that rows and bars come and go. Each scan runs
// up the FM band from its bottom and is stopped with STOP after the given steps (0: the whole
// band); the trace off and on (to a file in a temporary folder). The second line of each figure
// sets the scan against the pauses' bare sum, with the pauses the scan asked the simulated
// hardware for (its clock's advance), a step.
//
//   bench_scan [pairs] [steps] [model]  (default 15 pairs; steps of the 11 ms cards, default 200;
//                                   the 160 ms and 200 ms models take a twentieth of them, at least 3)
//   bench_scan 15 0 Aztech         the Aztech card's whole band (841 steps), and only that model
//
// BENCH_SCAN_NO_PAUSES=1 leaves the pauses out (what a step costs beside them, for a profile);
// BENCH_SCAN_PAINTS=1 prints what one scan of each model paints, and the pixels it repaints.

#include "BenchTable.h"
#include "BenchWindow.h"
#include "PaintCounter.h"
#include "PauseFloor.h"
#include "editors/tdScanner.h"
#include "platform/Hardware.h"
#include "platform/HardwareTrace.h"
#include "platform/SimulatedClock.h"
#include "platform/StationTable.h"
#include "radio/TRadioCard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <numeric>
#include <vector>

namespace {

using korvalo::StationTable;

using bench::PaintCounter;

struct Model {
    const char *Name;
    tModel Number;
    std::vector<int> Pauses; ///< ms the protocol pauses in one tune and one signal test
    bool Slow;               ///< a step of 160 ms or more: fewer steps
};

// Tune and signal test of each protocol: the RadioTrack family's test waits 150 + 10 ms, the
// Aztech tune 10 ms and its test 1 ms, the Zoltrix test 10 + 1 ms, and a serial receiver's
// status reply ends with one input time-out of 200 ms.
const Model Models[] = {
    {"RadioTrack", mRadioTrack, {150, 10}, true}, {"RA300", mRA300, {150, 10}, true},
    {"Wizard", mWizard, {200}, true},             {"RadioMan", mRadioMan, {200}, true},
    {"RadionMaru", mRadionMaru, {200}, true},     {"Rajikoma", mRajikoma, {200}, true},
    {"Zoltrix", mZoltrix, {10, 1}, false},        {"Aztech", mAztech, {10, 1}, false},
};

StationTable Stations()
{
    using R = StationTable::Reception;
    std::vector<StationTable::Station> stations;
    const std::pair<double, R> list[] = {{87.1, R::Stereo}, {87.5, R::Mono},   {87.8, R::Stereo}, {88.6, R::Mono},
                                         {89.4, R::Stereo}, {90.2, R::Stereo}, {91.3, R::Mono},   {93.0, R::Stereo},
                                         {95.5, R::Mono},   {98.1, R::Stereo}, {100.4, R::Mono},  {102.7, R::Stereo},
                                         {104.9, R::Stereo}, {107.3, R::Mono}};
    for (const auto &[mhz, reception] : list)
        stations.push_back({mhz, StationTable::Band::FM, reception});
    return StationTable(std::move(stations));
}

std::unique_ptr<TRadioCard> OpenCard(tModel Number)
{
    auto card = std::make_unique<TRadioCard>(tRadioBackends::FromHardware());
    card->SetModel(Number);
    card->SetPort(1);
    card->Open();
    return card;
}

} // namespace

int main(int argc, char **argv)
{
    bench::UseSimulatedWindow();
    QApplication app(argc, argv);
    korvalo::Hardware::setKind(korvalo::HardwareKind::Simulated);
    const int pairs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 15;
    const int fastSteps = argc >= 3 ? std::max(0, std::atoi(argv[2])) : 200;
    const QString only = argc >= 4 ? QString::fromLocal8Bit(argv[3]) : QString();
    StationTable::setActive(Stations());
    const bool noPauses = qEnvironmentVariableIsSet("BENCH_SCAN_NO_PAUSES");
    korvalo::SimulatedClock::setVirtual(noPauses);
    const bool paints = qEnvironmentVariableIsSet("BENCH_SCAN_PAINTS");

    std::printf("band scanner's scan from the FM band's bottom, %d pairs; floor: the protocol's pauses of every "
                "step, slept bare\n",
                pairs);
    bench::Header("scan (median of the pairs)");
    tFavorites bank = ClearedFavorites();
    bank[3] = {QStringLiteral("Jazz"), 87.5, bFM, true, true};
    for (const Model &m : Models) {
        if (!only.isEmpty() && only.compare(QLatin1String(m.Name), Qt::CaseInsensitive) != 0)
            continue;
        const std::unique_ptr<TRadioCard> card = OpenCard(m.Number);
        tdScanner dialog(*card, bank, 3, {});
        dialog.show();
        bench::Settle(300);
        const int whole = dialog.Model().StepCount();
        const int steps = fastSteps == 0 ? whole : std::min(whole, m.Slow ? std::max(3, fastSteps / 20) : fastSteps);
        // STOP once the given steps are done; the scan ends after the step it is in.
        QPushButton *stop = dialog.findChild<QPushButton *>(QStringLiteral("btStop"));
        QTimer stopper;
        stopper.setInterval(0);
        QObject::connect(&stopper, &QTimer::timeout, &dialog, [&] {
            if (dialog.Model().Scanning() && static_cast<int>(dialog.Model().Samples().size()) >= steps)
                stop->click();
        });
        auto ours = [&] {
            if (steps < whole)
                stopper.start();
            dialog.Scan();
            stopper.stop();
        };
        if (paints) {
            PaintCounter counter;
            app.installEventFilter(&counter);
            ours();
            QCoreApplication::processEvents();
            app.removeEventFilter(&counter);
            std::printf("%s: paints in a scan of %zu steps (%zu rows):", m.Name, dialog.Model().Samples().size(),
                        dialog.Model().Rows().size());
            for (const auto &[name, count] : counter.Counts)
                std::printf(" %s %d (%lld px)", qPrintable(name), count.Paints, static_cast<long long>(count.Pixels));
            std::printf("\n");
            continue;
        }
        const int perStep = std::accumulate(m.Pauses.begin(), m.Pauses.end(), 0);
        QTemporaryDir folder;
        if (!folder.isValid())
            return 1;
        const QString tracePath = folder.filePath(QStringLiteral("trace.txt"));
        for (const bool traced : {false, true}) {
            korvalo::HardwareTrace::setFile(traced ? tracePath : QString());
            auto floor = [&] {
                if (noPauses)
                    return;
                bench::SleepPauses(steps, m.Pauses);
            };
            std::size_t stepsTaken = 0;
            std::int64_t asked = 0; // ms of pauses the last scan asked the simulated hardware for
            auto scan = [&] {
                const std::int64_t before = korvalo::SimulatedClock::nowMs();
                ours();
                asked = korvalo::SimulatedClock::nowMs() - before;
                stepsTaken = dialog.Model().Samples().size();
            };
            const bench::Pair p = bench::Paired(pairs, scan, floor);
            char name[64];
            std::snprintf(name, sizeof name, "%s, %zu steps, trace %s", m.Name, stepsTaken, traced ? "on" : "off");
            bench::Row(name, p);
            const double prescribed = double(steps) * perStep;
            std::printf("%-46s %12s %9.2f ms %7.2fx  (%d x %d ms; the scan asked %.2f ms a step)\n",
                        "  against the prescribed pauses", "", prescribed, p.Ours / prescribed, steps, perStep,
                        stepsTaken ? double(asked) / double(stepsTaken) : 0.0);
            std::fflush(stdout);
        }
        korvalo::HardwareTrace::setFile(QString());
    }
    std::printf("goal: at most 1.10x the prescribed pauses on the Zoltrix and Aztech cards, trace off\n");
    return 0;
}
