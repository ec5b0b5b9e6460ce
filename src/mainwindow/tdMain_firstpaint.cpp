// The first paint at start-up: the window is shown and drawn, in the look its settings give it,
// before the card opens. The card's open, its signal tests and the start-up tune all pause (a
// serial receiver's open and status time-outs, a signal test's settling time), and would
// otherwise keep a blank window on the screen.

#include "mainwindow/tdMain.h"

#include "mainwindow/TuningPanel.h"
#include "mainwindow/VolumeController.h"
#include "radio/TRadioCard.h"
#include "ui_tdMain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QWindow>


namespace {

// How long start-up waits for the desktop to map the window before going on without the paint.
constexpr qint64 MapWaitMs = 500;
// How often it looks for the desktop's expose meanwhile, in microseconds.
constexpr unsigned long MapPollUs = 250;

} // namespace

void tdMain::PaintFirst()
{
    if (StartMinimized)
        return;   // started minimised or in the tray: nothing to paint
    // The look ApplyLoadedSettings gives the window, taken from the settings alone. The card is
    // still closed, so nothing here reaches it; ApplyLoadedSettings applies all of it again once
    // the card is open.
    ApplyAlwaysOnTop();
    ApplyDisplayType();
    ApplyPanelColours();
    UpdateStateIndicators();
    ShowSignalState(0);   // not known until the open card is asked
    UpdateAllGlyphs(false);   // the preset buttons come with their row below
    SetupSliders();
    // The slider shows the stored volume, which the card takes right after its open (the open
    // itself sends the card's own volume).
    fTuningPanel->Volume().SetupVolumeSlider(fStoredVolume);
    UpdateBandButtons();
    ShowPresetRow(VisibleRow);
    ShowStepCaption();
    UpdateStepItems();
    UpdateCapabilityItems();
    UpdateSignalItems();
    RestoreApp();

    QWindow *window = windowHandle();
    if (!window)
        return;
    // The desktop maps the window a moment after show(). Until it has, only what the window
    // system sends is taken (its expose paints the window): no input and no timer, so no command
    // runs before the start-up is complete.
    const QEventLoop::ProcessEventsFlags onlyTheWindowSystem =
        QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;
    // The expose that makes the window exposed paints it whole and flushes it.
    QElapsedTimer waited;
    waited.start();
    while (!window->isExposed() && waited.elapsed() < MapWaitMs) {
        QCoreApplication::processEvents(onlyTheWindowSystem);
        // A short nap: the expose is painted the moment it is taken, so the nap is what it waits.
        if (!window->isExposed())
            QThread::usleep(MapPollUs);
    }
}
