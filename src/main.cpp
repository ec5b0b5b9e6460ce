#include "mainwindow/DesktopStartup.h"
#include "mainwindow/ProgramMain.h"
#include "platform/InstanceLock.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    korvalo::InstanceLock lock;
    std::unique_ptr<QApplication> application;
    ProgramMain program(DesktopStartupHooks(argc, argv, lock, application));
    return program.Run();
}
