#pragma once

#include "mainwindow/ProgramMain.h"

#include <memory>

class QApplication;

namespace korvalo {
class InstanceLock;
}

/// First thing in main, before the application object exists: SIGTERM,
/// SIGHUP and SIGINT end the program with 0; on real hardware the port
/// permission for every base of the model table is taken; then every
/// capability is dropped, and a process started with raised privileges loses
/// the environment's plugin and library paths. False when a capability could
/// not be dropped: the program must not go on.
bool PrepareProcess();

/// The start-up hooks of the real program: the instance lock of the user's
/// session and of the user folder, the system check, the settings file in the program
/// folder, the port access of the configured card, the two warning windows
/// and the main window on the hardware KORVALO_HARDWARE chooses.
/// `application` receives the application object the hooks create.
tStartupHooks DesktopStartupHooks(int &argc, char **argv, korvalo::InstanceLock &lock,
                                  std::unique_ptr<QApplication> &application);
