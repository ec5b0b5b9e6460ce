#include "mainwindow/DesktopStartup.h"
#include "mainwindow/ProgramMain.h"
#include "platform/EarlySignalExit.h"
#include "platform/InstanceLock.h"

#include <QApplication>

#include <memory>

namespace {

// SIGTERM, SIGHUP and SIGINT end the program with 0 from before the first
// library initialiser runs (Qt's, the sanitizers'): the time up to main is
// long enough for a desktop to send one.
void earlySignals(int, char **, char **) { korvalo::EarlySignalExit::install(); }

} // namespace

__attribute__((section(".preinit_array"), used)) static void (*const preinitEarlySignals)(int, char **, char **) =
    earlySignals;

int main(int argc, char *argv[])
{
    // Signals, port permission and capabilities before anything else runs.
    if (!PrepareProcess())
        return 1;
    korvalo::InstanceLock lock;
    std::unique_ptr<QApplication> application;
    tStartupHooks hooks = DesktopStartupHooks(argc, argv, lock, application);
    UseProcessCommandLine(hooks, argc, argv);
    ProgramMain program(std::move(hooks));
    return program.Run();
}
