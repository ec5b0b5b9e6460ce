#pragma once

// Shared fixture of the window-shell tests (layouts, tray, colours): the main
// window rig (tst_tdmain_support.h), with the notification area's presence
// chosen by the test and the tray clicks on a clock it moves by hand.

#include "tst_tdmain_support.h"

#include "mainwindow/TrayClickFilter.h"

#include <QAction>
#include <QSystemTrayIcon>

#include <functional>
#include <memory>

/// Time the test moves by hand; a pending timeout fires when its time is reached.
class HandClock final : public TrayClickFilter::Clock
{
public:
    struct State {
        qint64 Now = 1000;
        qint64 Due = -1;
        std::function<void()> OnTimeout;
    };
    explicit HandClock(std::shared_ptr<State> state) : fState(std::move(state)) {}

    qint64 NowMs() const override { return fState->Now; }
    void Start(int ms, std::function<void()> onTimeout) override
    {
        fState->Due = fState->Now + ms;
        fState->OnTimeout = std::move(onTimeout);
    }
    void Stop() override { fState->Due = -1; }

private:
    std::shared_ptr<State> fState;
};

/// The window rig with the notification area's presence chosen by the test
/// and the tray clicks on a clock it moves by hand.
struct WindowRig : tdMainRig {
    explicit WindowRig(const QByteArray &Ini) : tdMainRig(Ini)
    {
        Configure = [this](tdMainServices &services) {
            services.TrayAvailable = [this] { return HasTray; };
            services.MakeTrayClock = [this] { return std::make_unique<HandClock>(Clock); };
        };
    }

    template <typename T = QWidget> T *Find(const char *Name) const
    {
        return Window->findChild<T *>(QString::fromLatin1(Name));
    }
    QAction *Item(const char *Name) const { return Find<QAction>(Name); }

    /// One press of the tray icon, as the platform reports a left click.
    void PressTray() { tdMainProbe::TrayIcon(*Window)->activated(QSystemTrayIcon::Trigger); }
    /// The clock moves on by ms; a click waiting for its interval may come out.
    void Advance(qint64 ms)
    {
        Clock->Now += ms;
        if (Clock->Due >= 0 && Clock->Now >= Clock->Due) {
            Clock->Due = -1;
            Clock->OnTimeout();
        }
    }

    std::shared_ptr<HandClock::State> Clock = std::make_shared<HandClock::State>();
    bool HasTray = true;
};

/// A settings file for a configured Radiotrack on its first port, with more
/// keys of its section and more sections.
inline QByteArray RadiotrackIni(const QByteArray &Configuration = {}, const QByteArray &More = {})
{
    return "[Configuration]\nHardware=1\nPort=1\n" + Configuration + More;
}
