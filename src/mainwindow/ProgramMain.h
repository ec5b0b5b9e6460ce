#pragma once

#include <QString>

#include <functional>

/// The two warnings start-up can show before the main window exists.
enum class tStartupWarning { CannotStart, GiveIO };

/// What start-up learns and leaves for the rest of the program.
struct tStartupFlags {
    bool WinNTFlag = false;    ///< NT family, version 4 or higher (port access needs a privilege)
    bool Win95Flag = false;    ///< Windows 95 family, version 4 or higher
    bool GiveIOLoaded = false; ///< port access can be granted
};

/// Everything start-up does to the outside world, so that each of its ends
/// can be reached in a test. ProgramMain calls them in its fixed order.
struct tStartupHooks {
    /// Another instance holds the single-instance marker.
    std::function<bool()> OtherInstanceRuns;
    /// Creates the application object and gives it its title.
    std::function<void()> StartApplication;
    std::function<bool()> IsWinNT4;
    std::function<bool()> IsWin95;
    /// [Configuration] Hardware of the settings file (0 when absent).
    std::function<int()> ReadHardware;
    /// Can port access be granted for the card with that settings-file number
    /// (any card's ports for a number that is no I/O-port card)?
    std::function<bool(int hardware)> PortAccessGranted;
    /// Shows a warning modally.
    std::function<void(tStartupWarning)> ShowWarning;
    /// Creates the main window with the flags and runs the message loop;
    /// answers the loop's exit code. Errors of the construction escape it.
    std::function<int(const tStartupFlags &)> RunMainWindow;
    /// The last-chance message of an error that ends the program.
    std::function<void(const QString &)> ShowApplicationError;
};

/// The program's start-up, in its order: a second instance ends at once;
/// an unsupported system gets the cannot-start warning; an I/O-port card
/// without port access gets the driver warning; then the main window is
/// created and the message loop runs. A port access refused while the window
/// is created shows the driver warning too (exit code 0); any other error
/// escaping the creation ends the program with an error message and exit
/// code 1.
class ProgramMain
{
public:
    explicit ProgramMain(tStartupHooks hooks);

    /// The process exit code.
    int Run();
    const tStartupFlags &Flags() const { return m_flags; }

    /// Whether the stored card number needs direct port access.
    bool HardwareNeedsPorts() const;

private:
    bool CheckPortDriver();

    tStartupHooks m_hooks;
    tStartupFlags m_flags;
};
