// Start to first painted main window: Korvalo on the simulated RadioTrack and Wizard Radio
// against a bare Qt Widgets window (a menu bar and a few buttons), each run a fresh process.
//
//   bench_startup [runs]        (default 9; the median is shown)
//
// Runs on the display of the session, or offscreen when there is none.

#include "BenchTable.h"
#include "mainwindow/tdMain.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Reports the end of the window's first paint: the expose (or update) that paints it is delivered
// here first, so the time taken after it includes the paint and the flush.
class FirstPaintProbe : public QObject
{
public:
    explicit FirstPaintProbe(QWidget &Window) : fWindow(Window) { qApp->installEventFilter(this); }

    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (fReported)
            return false;
        if (Event->type() == QEvent::Paint && Watched->isWidgetType()
            && static_cast<QWidget *>(Watched)->window() == &fWindow)
            fPainted = true;
        const bool windowEvent = Event->type() == QEvent::Expose || Event->type() == QEvent::UpdateRequest;
        if (windowEvent && fWindow.windowHandle() && Watched == fWindow.windowHandle() && !fInside) {
            fInside = true;
            static_cast<QObject *>(Watched)->event(Event);
            fInside = false;
            if (fPainted)
                Report();
            return true;
        }
        return false;
    }

    void Report()
    {
        fReported = true;
        std::printf("painted\n");
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

private:
    QWidget &fWindow;
    bool fPainted = false;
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
    FirstPaintProbe probe(window);
    window.show();
    QTimer::singleShot(10000, &app, &QCoreApplication::quit);
    return app.exec();
}

int RunKorvalo(int argc, char **argv, const QByteArray &Ini)
{
    QApplication app(argc, argv);
    QTemporaryDir folder;
    QFile ini(folder.filePath(QStringLiteral("Korvalo.ini")));
    if (!folder.isValid() || !ini.open(QIODevice::WriteOnly) || ini.write(Ini) != Ini.size())
        return 1;
    ini.close();
    tdMainServices services;
    services.ProgramFolder = folder.path();
    tdMain window(std::move(services));
    FirstPaintProbe probe(window);
    if (!window.Start())
        return 1;
    std::printf("started\n");   // after the card's start-up tune and signal tests
    std::fflush(stdout);
    QTimer::singleShot(10000, &app, &QCoreApplication::quit);
    return app.exec();
}

double TimeChild(const QString &Program, const QString &Mode)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KORVALO_HARDWARE"), QStringLiteral("simulated"));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")) && !env.contains(QStringLiteral("DISPLAY"))
        && !env.contains(QStringLiteral("WAYLAND_DISPLAY")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    child.start(Program, {QStringLiteral("--child"), Mode});
    double painted = -1;
    while (child.waitForReadyRead(10000)) {
        if (child.readAll().contains("painted")) {
            painted = double(clock.nsecsElapsed()) / 1e6;
            break;
        }
    }
    child.waitForFinished(20000);
    return painted;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) {
        const QByteArray mode(argv[2]);
        if (mode == "bare")
            return RunBare(argc, argv);
        if (mode == "radiotrack")
            return RunKorvalo(argc, argv, "[Configuration]\nHardware=1\nPort=1\nTipOfTheDay=0\n");
        if (mode == "wizard")
            return RunKorvalo(argc, argv, "[Configuration]\nHardware=3\nPort=1\nTipOfTheDay=0\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 9;
    const QString self = QCoreApplication::applicationFilePath();
    auto median = [&](const QString &mode) {
        std::vector<double> times;
        for (int i = 0; i < runs; ++i)
            times.push_back(TimeChild(self, mode));
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    };
    const double bare = median(QStringLiteral("bare"));
    bench::Header("start to first painted window (median)");
    bench::Row("RadioTrack", median(QStringLiteral("radiotrack")), bare);
    bench::Row("serial Wizard Radio", median(QStringLiteral("wizard")), bare);
    std::printf("goal: at most 1.3x the bare window\n");
    return 0;
}
