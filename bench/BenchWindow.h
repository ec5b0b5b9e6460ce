#pragma once

// What the benchmarks that show a window share: the simulated hardware and a platform to draw
// on, and a settled window before the clock starts.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

namespace bench {

/// The simulated hardware, and the offscreen platform when the session has no display; called
/// before the application object is made.
inline void UseSimulatedWindow()
{
    qputenv("KORVALO_HARDWARE", "simulated");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

/// Runs the event loop for Ms milliseconds: the window shown, mapped and painted.
inline void Settle(int Ms)
{
    QElapsedTimer shown;
    shown.start();
    while (shown.elapsed() < Ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace bench
