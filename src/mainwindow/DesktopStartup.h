#pragma once

#include "mainwindow/ProgramMain.h"

#include <memory>

class QApplication;

namespace korvalo {
class InstanceLock;
}

/// The start-up hooks of the real program: the instance lock in the user's
/// runtime folder, the system check, the settings file in the program
/// folder, the port access of the configured card, the two warning windows
/// and the main window on the hardware KORVALO_HARDWARE chooses.
/// `application` receives the application object the hooks create.
tStartupHooks DesktopStartupHooks(int &argc, char **argv, korvalo::InstanceLock &lock,
                                  std::unique_ptr<QApplication> &application);
