/*
 * Turns the process's command line into an early answer, then drives start-up through the injected
 * hooks. tCommandLine::Read parses the arguments with a parser that also knows the toolkit's
 * options, so only unknown options are refused, and AnswerCommandLine maps that result to printed
 * text and an exit code. Run then checks for another instance, records the system flags, starts
 * the application object, checks port access on the NT family and runs the main window. A
 * PortAccessDenied escaping the window becomes the driver warning, and any other exception becomes
 * an error message with exit code 1. UseProcessCommandLine fills the hooks' arguments and printers
 * from argv and stdio, and m_flags is the only state ProgramMain keeps itself.
 */
#include "mainwindow/ProgramMain.h"

#include "mainwindow/ApplicationExceptions.h"
#include "platform/PortIo.h"
#include "radio/RadioUnits.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <cstdio>

namespace {

/// The options the application object takes out of the command line itself
/// (QGuiApplication, QApplication and the X11 platform), by whether a value follows.
const char *const ToolkitOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry",
    "qwindowicon", "icon", "qwindowtitle", "title", "session", "display", "name", "visual",
    "style", "stylesheet", "qmljsdebugger"};
// Registered without a value name, so a word that follows one of these stays a positional
// argument, such as \CONFIGURE.
const char *const ToolkitFlags[] = {"reverse", "testability", "dograb", "nograb", "widgetcount"};

// At most 79 columns a line, for a terminal of 80.
const char *const Usage = R"(Usage: korvalo [option...] [\CONFIGURE]

Korvalo is a desktop tuner for FM/AM radio receivers attached to the PC: ISA
radio cards driven through their I/O ports, receivers on a serial line, and the
sound card's mixer for the volume of the line the receiver is wired to.

Options:
  -h, --help      show this help and exit
  -v, --version   show the version and exit
  \CONFIGURE      open the setup dialog at start, even with complete settings
                  (in any letter case; quote it in a shell: '\CONFIGURE')
  The toolkit's own options work too, e.g. -platform NAME, -display DISPLAY,
  -style NAME.

Environment:
  KORVALO_HARDWARE=simulated|real
                  simulated ports, serial receivers, mixer and tone, or the
                  real ones (unset: real)
  KORVALO_HARDWARE_TRACE=FILE
                  the simulated back ends append one line per port access,
                  pause, serial event, mixer write and tone to FILE
  KORVALO_SIM_STATIONS=FILE
                  the simulated receivers' station table, in place of the
                  built-in one
  KORVALO_COMn=PATH
                  n = 1..8: COMn opens PATH instead of /dev/ttyS(n-1)
  KORVALO_MIXER=DEVICE
                  the ALSA mixer device of the sound-card lines (default hw:0)
  KORVALO_TONE=DEVICE
                  the ALSA playback device of the beeps (default: default)
  KORVALO_HOME=DIR
                  the user folder, made at the first save when it is not there

Files:
  The settings Korvalo.ini, the station file Korvalo.db and the script
  editor's NoName.Kvs live in the user folder: KORVALO_HOME when set;
  otherwise the executable's folder when it holds a Korvalo.ini that can be
  written; otherwise $XDG_CONFIG_HOME/korvalo (~/.config/korvalo). The help
  Korvalo.html and the tips Korvalo.txt are looked for in the user folder,
  beside the executable, then in the install's share/korvalo.
)";

} // namespace

tCommandLine tCommandLine::Read(const QStringList &arguments)
{
    tCommandLine result;
    // With not even the program's name there is nothing to parse, and the default Action, Run, is
    // returned.
    if (arguments.isEmpty())
        return result;
    QCommandLineParser parser;
    // The toolkit's options are single-dash words (-platform), and so are ours spelt short.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Under ParseAsLongOptions the short names match single-dash words too, so -h, -help and
    // --help all set this option.
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    // The value name makes the parser take the next argument (or the text after '=') as the
    // option's value, so in "-display :0" the ":0" is not read as a positional argument.
    for (const char *name : ToolkitOptionsWithValue)
        parser.addOption(QCommandLineOption(QLatin1String(name), QString(), QStringLiteral("value")));
    for (const char *name : ToolkitFlags)
        parser.addOption(QCommandLineOption(QLatin1String(name)));
    // An unknown option or a value option missing its value fails here. Help is tested before
    // version, so "-h -v" prints only the usage.
    if (!parser.parse(arguments)) {
        result.Action = tCommandLineAction::Refused;
        result.Error = parser.errorText();
    } else if (parser.isSet(help)) {
        result.Action = tCommandLineAction::Usage;
    } else if (parser.isSet(version)) {
        result.Action = tCommandLineAction::Version;
    }
    return result;
}

QString tCommandLine::UsageText()
{
    return QString::fromUtf8(Usage);
}

QString tCommandLine::VersionText()
{
    // KORVALO_VERSION is pasted into the literal at compile time, giving one line such as "korvalo
    // X\n".
    return QStringLiteral("korvalo " KORVALO_VERSION "\n");
}

void UseProcessCommandLine(tStartupHooks &hooks, int argc, char **argv)
{
    // Cleared first, so a second call replaces the arguments instead of appending to them.
    hooks.Arguments.clear();
    for (int i = 0; i < argc; ++i)
        hooks.Arguments << QString::fromLocal8Bit(argv[i]);
    // Each printer flushes after every write, so text on stdout and stderr comes out in call order
    // and is not lost when the process exits right after.
    auto print = [](FILE *stream) {
        return [stream](const QString &text) {
            std::fputs(text.toLocal8Bit().constData(), stream);
            std::fflush(stream);
        };
    };
    hooks.PrintOut = print(stdout);
    hooks.PrintError = print(stderr);
}

ProgramMain::ProgramMain(tStartupHooks hooks) : m_hooks(std::move(hooks)) {}

std::optional<int> ProgramMain::AnswerCommandLine()
{
    const tCommandLine line = tCommandLine::Read(m_hooks.Arguments);
    switch (line.Action) {
    case tCommandLineAction::Run:
        return std::nullopt;
    case tCommandLineAction::Usage:
        m_hooks.PrintOut(tCommandLine::UsageText());
        return 0;
    case tCommandLineAction::Version:
        m_hooks.PrintOut(tCommandLine::VersionText());
        return 0;
    case tCommandLineAction::Refused:
        // The parser's error, a blank line, then the whole usage, all on stderr; exit code 2 marks
        // a usage error.
        m_hooks.PrintError(QStringLiteral("korvalo: %1\n\n").arg(line.Error) + tCommandLine::UsageText());
        return 2;
    }
    // Reached only when Action holds a value outside the four enumerators.
    return std::nullopt;
}

bool ProgramMain::HardwareNeedsPorts() const
{
    return ModelNeedsPorts(m_hooks.ReadHardware());
}

/// False when the program must end: the card needs port access and it
/// cannot be had.
bool ProgramMain::CheckPortDriver()
{
    const int hardware = m_hooks.ReadHardware();
    // Stored whether or not the card needs ports, so the main window sees whether access was
    // granted.
    m_flags.GiveIOLoaded = m_hooks.PortAccessGranted(hardware);
    if (ModelNeedsPorts(hardware) && !m_flags.GiveIOLoaded) {
        m_hooks.ShowWarning(tStartupWarning::GiveIO);
        return false;
    }
    return true;
}

int ProgramMain::Run()
{
    // --help and --version answer before anything else, the lock included.
    if (const std::optional<int> answered = AnswerCommandLine())
        return *answered;
    // Nothing, not even the application object, before the instance check.
    if (m_hooks.OtherInstanceRuns())
        return 0;
    // The system flags are read before StartApplication, and StartApplication runs before any
    // warning, since warnings are shown modally.
    m_flags.WinNTFlag = m_hooks.IsWinNT4();
    m_flags.Win95Flag = m_hooks.IsWin95();
    // Only CheckPortDriver sets this flag, so on the Windows 95 family it stays false.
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
        // std::current_exception lets the error text be worked out from an exception of any type.
        m_hooks.ShowApplicationError(ApplicationExceptions::ApplicationErrorText(std::current_exception()));
        return 1;
    }
}
