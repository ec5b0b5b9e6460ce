#pragma once

namespace korvalo {

/// SIGTERM, SIGHUP and SIGINT from the first instant of main: until the
/// main window's session-end watcher takes them over (and again once it is
/// gone), each ends the process at once with exit code 0. Before the window
/// exists nothing has been read or changed that a save would keep, and the
/// system releases the instance lock with the process.
class EarlySignalExit
{
public:
    static void install();
    /// The handler: the trace's pending lines written, the process ends with exit code 0 at
    /// once. The session-end watcher ends the same way when the window does not answer.
    static void endAtOnce(int signal);
    /// Whether the signal's handler is the one install() set.
    static bool installedFor(int signal);
};

} // namespace korvalo
