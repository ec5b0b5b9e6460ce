#pragma once

// Shared fixture of the window-shell tests (layouts, tray, colours): the real
// main window on the simulated hardware, started from a settings file of the
// test's own, with the beeps and dialogs caught, the notification area's
// presence chosen by the test and the tray clicks on a clock it moves by hand.

#include "mainwindow/TrayClickFilter.h"
#include "mainwindow/tdMain.h"
#include "platform/HardwareTrace.h"
#include "platform/RecordingPauser.h"
#include "platform/SimulatedMixer.h"
#include "radio/TRadioCard.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QFile>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QtTest>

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

struct WindowRig {
    explicit WindowRig(const QByteArray &Ini)
    {
        korvalo::SimulatedMixer::instance().reset();
        QFile f(Dir.filePath(QStringLiteral("Korvalo.ini")));
        if (f.open(QIODevice::WriteOnly))
            f.write(Ini);
    }
    ~WindowRig()
    {
        Window.reset();
        korvalo::SimulatedMixer::instance().reset();
        korvalo::HardwareTrace::stopCapture();
    }

    /// Builds the window (not started).
    tdMain &Make()
    {
        tdMainServices services;
        services.ProgramFolder = Dir.path();
        services.GiveIOLoaded = true;
        services.RunDialog = [this](QDialog &dialog) {
            Dialogs << QString::fromLatin1(dialog.metaObject()->className());
            return int(QDialog::Rejected);
        };
        services.Beep = [this] { ++Beeps; };
        services.ShowError = [this](const QString &text) { Errors << text; };
        services.Exit = [](int) {};
        services.MakeCard = [] {
            tRadioBackends backends = tRadioBackends::FromHardware();
            backends.Pauser = std::make_unique<korvalo::RecordingPauser>();
            return std::make_unique<TRadioCard>(std::move(backends));
        };
        services.TrayAvailable = [this] { return HasTray; };
        services.MakeTrayClock = [this] { return std::make_unique<HandClock>(Clock); };
        Window = std::make_unique<tdMain>(std::move(services));
        return *Window;
    }

    /// Builds and starts the window; false when the start failed.
    bool Start()
    {
        Make();
        return Window->Start();
    }

    tdMain &W() { return *Window; }
    TRadioCard &Card() { return *Window->RadioCard; }
    template <typename T = QWidget> T *Find(const char *Name) const
    {
        return Window->findChild<T *>(QString::fromLatin1(Name));
    }
    QAction *Item(const char *Name) const { return Find<QAction>(Name); }

    /// One press of the tray icon, as the platform reports a left click.
    void PressTray() { Window->TrayIcon->activated(QSystemTrayIcon::Trigger); }
    /// The clock moves on by ms; a click waiting for its interval may come out.
    void Advance(qint64 ms)
    {
        Clock->Now += ms;
        if (Clock->Due >= 0 && Clock->Now >= Clock->Due) {
            Clock->Due = -1;
            Clock->OnTimeout();
        }
    }

    QTemporaryDir Dir;
    std::unique_ptr<tdMain> Window;
    std::shared_ptr<HandClock::State> Clock = std::make_shared<HandClock::State>();
    bool HasTray = true;
    QStringList Dialogs;
    QStringList Errors;
    int Beeps = 0;
};

/// A settings file for a configured Radiotrack on its first port, with more
/// keys of its section and more sections.
inline QByteArray RadiotrackIni(const QByteArray &Configuration = {}, const QByteArray &More = {})
{
    return "[Configuration]\nHardware=1\nPort=1\n" + Configuration + More;
}
