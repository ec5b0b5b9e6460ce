// Start to first painted main window: Korvalo on the simulated RadioTrack and Wizard Radio
// against a bare Qt Widgets window (a menu bar and a few buttons), each run a fresh process.
//
//   bench_startup [runs]        (default 9; the median is shown)
//
// Korvalo starts as the program does (the same start-up hooks as main(), its own program and
// runtime folder per run). Runs on the display of the session, or offscreen when there is none.

#include "BenchTable.h"
#include "mainwindow/DesktopStartup.h"
#include "mainwindow/ProgramMain.h"
#include "mainwindow/tdMain.h"
#include "platform/InstanceLock.h"

#include <QApplication>
#include <QFile>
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
#include <ctime>
#include <functional>
#include <memory>

namespace {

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
        std::printf("painted %.3f\n", double(cpu.tv_sec) * 1e3 + double(cpu.tv_nsec) / 1e6);
        std::fflush(stdout);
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

/// The program's own start (main.cpp), with the probe installed as the application is created.
int RunKorvalo(char *program)
{
    if (!PrepareProcess())
        return 1;
    int argc = 1;
    char *argv[] = {program, nullptr};
    korvalo::InstanceLock lock;
    std::unique_ptr<QApplication> application;
    std::unique_ptr<FirstPaintProbe> probe;
    tStartupHooks hooks = DesktopStartupHooks(argc, argv, lock, application);
    hooks.StartApplication = [start = hooks.StartApplication, &probe] {
        start();
        probe = std::make_unique<FirstPaintProbe>([](const QWidget &w) { return qobject_cast<const tdMain *>(&w); });
    };
    ProgramMain main(std::move(hooks));
    return main.Run();
}

/// One start of a child: wall-clock and processor milliseconds to its first paint.
struct Times {
    double Wall = -1;
    double Cpu = -1;
};

/// Starts the child and ends it at its first paint.
Times TimeChild(const QString &Program, const QString &Mode, const QByteArray &Ini)
{
    QTemporaryDir home;
    QTemporaryDir runtime;
    if (!home.isValid() || !runtime.isValid())
        return {};
    if (!Ini.isEmpty()) {
        QFile ini(home.filePath(QStringLiteral("Korvalo.ini")));
        if (!ini.open(QIODevice::WriteOnly) || ini.write(Ini) != Ini.size())
            return {};
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KORVALO_HARDWARE"), QStringLiteral("simulated"));
    env.insert(QStringLiteral("KORVALO_HOME"), home.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.remove(QStringLiteral("KORVALO_HARDWARE_TRACE"));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")) && !env.contains(QStringLiteral("DISPLAY"))
        && !env.contains(QStringLiteral("WAYLAND_DISPLAY")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    child.start(Program, {QStringLiteral("--child"), Mode});
    Times times;
    QByteArray output;
    while (times.Wall < 0 && child.waitForReadyRead(10000)) {
        output += child.readAll();
        const qsizetype at = output.indexOf("painted ");
        if (at >= 0 && output.indexOf('\n', at) > at) {
            times.Wall = double(clock.nsecsElapsed()) / 1e6;
            times.Cpu = output.mid(at + 8, output.indexOf('\n', at) - at - 8).toDouble();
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
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 9;
    const QString self = QCoreApplication::applicationFilePath();
    // The three kinds of start take turns, so that a change in the machine's load meets all three.
    const QByteArray radioTrackIni = "[Configuration]\r\nHardware=1\r\nPort=1\r\nTipOfTheDay=0\r\n";
    const QByteArray wizardIni = "[Configuration]\r\nHardware=3\r\nPort=1\r\nTipOfTheDay=0\r\n";
    std::vector<Times> bareRuns;
    std::vector<Times> radioTrackRuns;
    std::vector<Times> wizardRuns;
    for (int i = 0; i < runs; ++i) {
        bareRuns.push_back(TimeChild(self, QStringLiteral("bare"), {}));
        radioTrackRuns.push_back(TimeChild(self, QStringLiteral("korvalo"), radioTrackIni));
        wizardRuns.push_back(TimeChild(self, QStringLiteral("korvalo"), wizardIni));
    }
    auto median = [](const std::vector<Times> &all, double Times::*figure) {
        std::vector<double> values;
        for (const Times &t : all)
            values.push_back(t.*figure);
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    const double bare = median(bareRuns, &Times::Wall);
    const double bareCpu = median(bareRuns, &Times::Cpu);
    bench::Header("start to first painted window (median)");
    bench::Row("RadioTrack", median(radioTrackRuns, &Times::Wall), bare);
    bench::Row("serial Wizard Radio", median(wizardRuns, &Times::Wall), bare);
    bench::Header("processor time to first paint (median)");
    bench::Row("RadioTrack", median(radioTrackRuns, &Times::Cpu), bareCpu);
    bench::Row("serial Wizard Radio", median(wizardRuns, &Times::Cpu), bareCpu);
    std::printf("goal: at most 1.3x the bare window\n");
    return 0;
}
