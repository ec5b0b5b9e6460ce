/*
 * Prepares the process and assembles the start-up hooks that the program's main sequence calls.
 * PrepareProcess installs the early signal exit and, on real hardware, takes every port range an
 * I/O-port model may use. It then gives up capabilities and sanitizes the environment, and
 * start-up stops if capabilities cannot be given up. DesktopStartupHooks fills tStartupHooks with
 * closures that share one lazily read settings file. Some closures hold references to the lock,
 * argc and the application pointer, so these must outlive the hooks.
 */
#include "mainwindow/DesktopStartup.h"

#include "controls/MessageService.h"
#include "data/SettingsFile.h"
#include "dialogs/tdCannotStart.h"
#include "dialogs/tdGiveIO.h"
#include "mainwindow/ApplicationExceptions.h"
#include "mainwindow/tdMain.h"
#include "platform/EarlySignalExit.h"
#include "platform/Hardware.h"
#include "platform/InstanceLock.h"
#include "platform/ProcessPrivileges.h"
#include "platform/ProgramFolder.h"
#include "platform/StaleSaveFiles.h"
#include "platform/SystemInfo.h"
#include "radio/RadioUnits.h"

#include <QApplication>
#include <QDateTime>

#include <cstdio>
#include <vector>

namespace {

/// The ports a card of that settings-file number uses, at its stored port.
bool portAccessFor(const SettingsFile &settings, int hardware)
{
    const tDevCaps caps = StandardDevCaps();
    auto granted = [](std::int16_t base) { return korvalo::Hardware::canGrantPorts(static_cast<std::uint16_t>(base), 8); };
    if (ModelNeedsPorts(hardware)) {
        const tDevCap &cap = caps[NumberToModel(hardware)];
        tSettings stored;
        settings.ReadPart1(stored);
        const int port = stored.Port;
        // A stored port outside 1..PortCount falls back to the model's default; for example,
        // stored port 0 uses DefaultPort.
        return granted(cap.Ports[port >= 1 && port <= cap.PortCount ? port : cap.DefaultPort]);
    }
    // Without a configured I/O-port card the setup dialog still needs to
    // know whether such a card could be driven.
    return granted(caps[mRadioTrack].Ports[1]) && granted(caps[mAztech].Ports[1]);
}

/// Every base any I/O-port model may use, eight ports each.
std::vector<korvalo::ProcessPrivileges::PortRange> allPortRanges()
{
    std::vector<korvalo::ProcessPrivileges::PortRange> ranges;
    const tDevCaps caps = StandardDevCaps();
    for (int number = 1; number <= ModelCount(); ++number) {
        if (!ModelNeedsPorts(number))
            continue;
        const tDevCap &cap = caps[NumberToModel(number)];
        // Port indexes start at 1, and an entry of 0 or less adds no range.
        for (int port = 1; port <= cap.PortCount; ++port) {
            if (cap.Ports[port] > 0)
                ranges.emplace_back(static_cast<std::uint16_t>(cap.Ports[port]), 8u);
        }
    }
    return ranges;
}

} // namespace

bool PrepareProcess()
{
    korvalo::EarlySignalExit::install();
    // Ports are taken while capabilities are still held, before they are given up below; the
    // result is ignored here.
    if (korvalo::Hardware::kind() == korvalo::HardwareKind::Real)
        (void)korvalo::ProcessPrivileges::takePorts(allPortRanges());
    // Read before capabilities are dropped; it then decides how sanitizeEnvironment treats the
    // environment.
    const bool secure = korvalo::ProcessPrivileges::isSecure();
    if (!korvalo::ProcessPrivileges::dropCapabilities()) {
        std::fputs("Korvalo: cannot give up its capabilities; it does not start\n", stderr);
        return false;
    }
    korvalo::ProcessPrivileges::sanitizeEnvironment(secure);
    return true;
}

tStartupHooks DesktopStartupHooks(int &argc, char **argv, korvalo::InstanceLock &lock,
                                  std::unique_ptr<QApplication> &application)
{
    tStartupHooks hooks;
    // One settings file for start-up and the window: the file is read once.
    auto slot = std::make_shared<std::shared_ptr<SettingsFile>>();
    auto settings = [slot] {
        if (!*slot)
            *slot = std::make_shared<SettingsFile>(SettingsFile::InFolder(korvalo::ProgramFolder::path()));
        return *slot;
    };
    hooks.OtherInstanceRuns = [&lock] {
        const QString folder = korvalo::ProgramFolder::path();
        const korvalo::InstanceLock::Result held = lock.tryAcquire(folder);
        // Only the one instance may clear what an earlier save left behind:
        // without the lock another instance may be saving right now.
        if (held == korvalo::InstanceLock::Result::Acquired)
            (void)korvalo::StaleSaveFiles::remove(folder, korvalo::StaleSaveFiles::ownFiles(),
                                                  QDateTime::currentDateTime());
        // Start-up stops only when the lock is held by another instance; any other result lets it
        // go on.
        return held == korvalo::InstanceLock::Result::HeldElsewhere;
    };
    hooks.StartApplication = [&argc, argv, &application] {
        application = std::make_unique<KorvaloApplication>(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Korvalo"));
        // The desktop entry the windows belong to (korvalo.desktop), for the desktop's task list.
        QGuiApplication::setDesktopFileName(QStringLiteral("korvalo"));
        // Closing the last window does not quit the application by itself.
        QApplication::setQuitOnLastWindowClosed(false);
    };
    hooks.IsWinNT4 = [] { return korvalo::SystemInfo::isWinNT4(); };
    hooks.IsWin95 = [] { return korvalo::SystemInfo::isWin95(); };
    hooks.ReadHardware = [settings] { return settings()->ReadHardware(); };
    hooks.PortAccessGranted = [settings](int hardware) { return portAccessFor(*settings(), hardware); };
    // CannotStart shows tdCannotStart; any other warning shows tdGiveIO, each as a modal dialog.
    hooks.ShowWarning = [](tStartupWarning warning) {
        if (warning == tStartupWarning::CannotStart) {
            tdCannotStart dialog;
            dialog.exec();
        } else {
            tdGiveIO dialog;
            dialog.exec();
        }
    };
    hooks.RunMainWindow = [settings](const tStartupFlags &flags) {
        tdMainServices services;
        services.Settings = settings();
        services.ProgramFolder = korvalo::ProgramFolder::current();
        // mid(1) drops the program's own name, leaving only the user's arguments.
        services.Arguments = QCoreApplication::arguments().mid(1);
        services.WinNTFlag = flags.WinNTFlag;
        services.GiveIOLoaded = flags.GiveIOLoaded;
        tdMain window(std::move(services));
        // A window that fails to start ends the program with 0 without entering the event loop.
        if (!window.Start())
            return 0;
        return QApplication::exec();
    };
    hooks.ShowApplicationError = [](const QString &text) {
        MessageService::Tell(nullptr, {.Caption = QStringLiteral("Application Error"), .Text = text,
                                       .Icon = MessageIcon::Stop, .Beep = true});
    };
    return hooks;
}
