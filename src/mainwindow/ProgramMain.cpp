#include "mainwindow/ProgramMain.h"

#include "mainwindow/ApplicationExceptions.h"
#include "platform/PortIo.h"
#include "radio/RadioUnits.h"

ProgramMain::ProgramMain(tStartupHooks hooks) : m_hooks(std::move(hooks)) {}

bool ProgramMain::HardwareNeedsPorts() const
{
    return ModelNeedsPorts(m_hooks.ReadHardware());
}

/// False when the program must end: the card needs port access and it
/// cannot be had.
bool ProgramMain::CheckPortDriver()
{
    const int hardware = m_hooks.ReadHardware();
    m_flags.GiveIOLoaded = m_hooks.PortAccessGranted(hardware);
    if (ModelNeedsPorts(hardware) && !m_flags.GiveIOLoaded) {
        m_hooks.ShowWarning(tStartupWarning::GiveIO);
        return false;
    }
    return true;
}

int ProgramMain::Run()
{
    // Nothing, not even the application object, before the instance check.
    if (m_hooks.OtherInstanceRuns())
        return 0;
    m_flags.WinNTFlag = m_hooks.IsWinNT4();
    m_flags.Win95Flag = m_hooks.IsWin95();
    m_flags.GiveIOLoaded = false;
    m_hooks.StartApplication();
    if (!m_flags.WinNTFlag && !m_flags.Win95Flag) {
        m_hooks.ShowWarning(tStartupWarning::CannotStart);
        return 0;
    }
    if (m_flags.WinNTFlag && !CheckPortDriver())
        return 0;
    try {
        return m_hooks.RunMainWindow(m_flags);
    } catch (const korvalo::PortAccessDenied &) {
        m_hooks.ShowWarning(tStartupWarning::GiveIO);
        return 0;
    } catch (...) {
        m_hooks.ShowApplicationError(ApplicationExceptions::ApplicationErrorText(std::current_exception()));
        return 1;
    }
}
