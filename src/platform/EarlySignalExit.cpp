/*
 * Installs one handler that flushes the trace and ends the process at once, and checks whether a
 * signal still uses that handler.
 */
#include "platform/EarlySignalExit.h"

#include "platform/HardwareTrace.h"

#include <csignal>
#include <initializer_list>
#include <unistd.h>

namespace korvalo {

void EarlySignalExit::endAtOnce(int)
{
    // _exit runs no atexit handlers or static destructors from inside the signal handler.
    HardwareTrace::flushFromSignal();
    ::_exit(0);
}

void EarlySignalExit::install()
{
    struct sigaction action = {};
    action.sa_handler = endAtOnce;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
}

bool EarlySignalExit::installedFor(int signal)
{
    struct sigaction current = {};
    return ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == endAtOnce;
}

} // namespace korvalo
