// One six-digit change of the main window's readout: what it costs now, beside the same change
// drawn digit by digit at once (a repaint per digit, as the readout once did).
//
//   bench_readout [changes]     (default 2000)

#include "BenchFiles.h"
#include "BenchTable.h"
#include "controls/TDisplay.h"
#include "mainwindow/tdMain.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWindow>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>

namespace {

// Sums the paint counts of the given digits; measure takes it before and after a run and keeps
// only the difference, so earlier paints do not count.
int Paints(const QList<TDisplay *> &Digits)
{
    int paints = 0;
    for (const TDisplay *d : Digits)
        paints += d->paintCount();
    return paints;
}

} // namespace

int main(int argc, char **argv)
{
    // Set before the application object is made, so the main window starts on the simulated card.
    qputenv("KORVALO_HARDWARE", "simulated");
    QApplication app(argc, argv);
    // Held to at least 2, so each of the two texts is shown at least once.
    const int changes = argc >= 2 ? std::max(2, std::atoi(argv[1])) : 2000;
    QTemporaryDir folder;
    if (!folder.isValid()
        || !bench::WriteFile(folder.filePath(QStringLiteral("Korvalo.ini")),
                             "[Configuration]\nHardware=1\nPort=1\nTipOfTheDay=0\n"))
        return 1;
    tdMainServices services;
    services.ProgramFolder = folder.path();
    tdMain window(std::move(services));
    if (!window.Start())
        return 1;
    QElapsedTimer shown;
    shown.start();
    // Waits up to 5 seconds for the window to be exposed; a window that is not exposed does not
    // paint, and the paint counts would stay at zero.
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && shown.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QList<TDisplay *> digits;
    for (TDisplay *d : window.findChildren<TDisplay *>())
        if (d->isVisible())
            digits << d;
    if (digits.size() < 6) {
        std::fprintf(stderr, "the readout shows %d digits\n", int(digits.size()));
        return 1;
    }
    // The first six visible digits that findChildren returns are taken as the readout.
    digits = digits.mid(0, 6);
    // change alternates between these by i % 2; each has six characters, one per digit, and they
    // differ everywhere but the point.
    const QString texts[] = {QStringLiteral("108.00"), QStringLiteral(" 87.95")};
    auto change = [&](int i, bool repaintEach) {
        const QString &text = texts[i % 2];
        for (int d = 0; d < 6; ++d) {
            digits[d]->setDigit(text[d]);
            if (repaintEach)
                digits[d]->repaint();
        }
        QCoreApplication::processEvents();   // what the window paints before the next input
    };
    auto measure = [&](bool repaintEach, double &paintsPerChange) {
        // Handles any pending paints first, so that measure counts only the paints its own changes
        // cause.
        QCoreApplication::processEvents();
        const int before = Paints(digits);
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < changes; ++i)
            change(i, repaintEach);
        // Mean per change, in microseconds: with 2000 changes taking 50 ms, this gives 25 us.
        const double us = double(clock.nsecsElapsed()) / 1e3 / changes;
        paintsPerChange = double(Paints(digits) - before) / changes;
        return us;
    };
    double paintsNow = 0;
    double paintsOld = 0;
    const double now = measure(false, paintsNow);
    const double old = measure(true, paintsOld);
    bench::Header("one six-digit readout change (mean)");
    bench::Row("time per change", now, old, "us");
    bench::Row("digit paints per change", paintsNow, paintsOld, "");
    std::printf("goal: one coalesced repaint per change\n");
    return 0;
}
