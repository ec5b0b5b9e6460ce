// The first paint at start-up: the window stands drawn before the card's start-up tune and signal
// tests, whose pauses (a signal test's settling time, a serial receiver's status time-out) would
// otherwise keep a blank window on the screen.

#include "mainwindow/tdMain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QWindow>

namespace {

// How long start-up waits for the desktop to map the window before going on without the paint.
constexpr qint64 MapWaitMs = 500;

} // namespace

void tdMain::PaintFirst()
{
    if (!isVisible())
        return;   // started minimised or in the tray: nothing to paint
    QWindow *window = windowHandle();
    if (!window)
        return;
    // The desktop maps the window a moment after show(). Until it has, only what the window
    // system sends is taken (its expose paints the window): no input and no timer, so no command
    // runs before the start-up is complete.
    const QEventLoop::ProcessEventsFlags onlyTheWindowSystem =
        QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;
    QElapsedTimer waited;
    waited.start();
    while (!window->isExposed() && waited.elapsed() < MapWaitMs) {
        QCoreApplication::processEvents(onlyTheWindowSystem);
        if (!window->isExposed())
            QThread::msleep(1);
    }
    if (window->isExposed())
        repaint();   // drawn and flushed now, whatever the expose left pending
}
