#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

/// The two warnings start-up can show before the main window exists.
enum class tStartupWarning { CannotStart, GiveIO };

/// What start-up learns and leaves for the rest of the program.
struct tStartupFlags {
    bool WinNTFlag = false;    ///< NT family, version 4 or higher (port access needs a privilege)
    bool Win95Flag = false;    ///< Windows 95 family, version 4 or higher
    bool GiveIOLoaded = false; ///< port access can be granted
};

/// What the command line asks for before anything else is done.
enum class tCommandLineAction { Run, Usage, Version, Refused };

/// The command line as start-up reads it, before the application object exists (so that
/// --help and --version need no display). The window's own switch `\CONFIGURE` is an argument
/// the window reads itself; the toolkit's options (-platform, -display, -style, ...) are left to
/// the application object; anything else that looks like an option is refused.
struct tCommandLine {
    tCommandLineAction Action = tCommandLineAction::Run;
    QString Error; ///< for Refused: what was wrong, as the parser words it

    /// `arguments` as the process got them, the program's name first.
    static tCommandLine Read(const QStringList &arguments);
    /// --help's text: what the program is, its options, environment and files.
    static QString UsageText();
    /// --version's line.
    static QString VersionText();
};

/// Everything start-up does to the outside world, so that each of its ends
/// can be reached in a test. ProgramMain calls them in its fixed order.
struct tStartupHooks {
    /// The process's command line, the program's name first; empty: nothing to read.
    QStringList Arguments;
    /// Writes text to standard output and to standard error.
    std::function<void(const QString &)> PrintOut;
    std::function<void(const QString &)> PrintError;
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

/// The start-up hooks' command line and output from the process's own: argv and stdio.
void UseProcessCommandLine(tStartupHooks &hooks, int argc, char **argv);

/// The program's start-up, in its order: --help and --version are answered
/// (exit code 0) and an unknown option is refused with the usage (exit code 2)
/// before anything else; a second instance ends at once;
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
    /// The exit code when the command line ends the program before it starts.
    std::optional<int> AnswerCommandLine();

    tStartupHooks m_hooks;
    tStartupFlags m_flags;
};
