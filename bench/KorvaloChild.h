#pragma once

// Starting the benchmarks' child processes: Korvalo the way main() starts it, in a program folder
// of its own holding a given Korvalo.ini, on the simulated card.

#include "BenchFiles.h"
#include "mainwindow/DesktopStartup.h"
#include "mainwindow/ProgramMain.h"
#include "platform/InstanceLock.h"

#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace bench {

/// The program's own start (main.cpp); Started runs as soon as the application object stands.
inline int RunKorvalo(char *Program, const std::function<void()> &Started)
{
    if (!PrepareProcess())
        return 1;
    int argc = 1;
    char *argv[] = {Program, nullptr};
    korvalo::InstanceLock lock;
    std::unique_ptr<QApplication> application;
    tStartupHooks hooks = DesktopStartupHooks(argc, argv, lock, application);
    hooks.StartApplication = [start = hooks.StartApplication, &Started] {
        start();
        Started();
    };
    ProgramMain main(std::move(hooks));
    return main.Run();
}

/// The folders of one child: its program folder (KORVALO_HOME, with the Korvalo.ini given) and
/// its runtime folder, both removed when the child is done.
class ChildFolders
{
public:
    explicit ChildFolders(const QByteArray &Ini)
    {
        if (!fHome.isValid() || !fRuntime.isValid())
            return;
        if (!Ini.isEmpty() && !WriteFile(fHome.filePath(QStringLiteral("Korvalo.ini")), Ini))
            return;
        fValid = true;
    }

    bool IsValid() const { return fValid; }

    /// The session's environment for a child on the simulated card, offscreen without a display.
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KORVALO_HARDWARE"), QStringLiteral("simulated"));
        env.insert(QStringLiteral("KORVALO_HOME"), fHome.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), fRuntime.path());
        env.remove(QStringLiteral("KORVALO_HARDWARE_TRACE"));
        if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")) && !env.contains(QStringLiteral("DISPLAY"))
            && !env.contains(QStringLiteral("WAYLAND_DISPLAY")))
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }

private:
    QTemporaryDir fHome;
    QTemporaryDir fRuntime;
    bool fValid = false;
};

} // namespace bench
