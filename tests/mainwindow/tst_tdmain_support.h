#pragma once

#include "controls/MessageService.h"
#include "mainwindow/tdMain.h"
#include "tdMainProbe.h"
#include "platform/HardwareTrace.h"
#include "platform/RecordingPauser.h"
#include "platform/SimulatedMixer.h"
#include "platform/SimulatedSerialLine.h"
#include "platform/StationTable.h"
#include "radio/TRadioCard.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <functional>
#include <memory>

/// The real main window on the simulated hardware, started from a settings
/// file of the test's own, with the dialogs, the messages, the beeps and the
/// exit caught: every test of the window builds its services here.
struct tdMainRig {
    explicit tdMainRig(const QByteArray &Ini)
    {
        korvalo::SimulatedMixer::instance().reset();
        korvalo::SimulatedSerialLine::clearBusyPorts();
        QFile f(IniPath());
        if (f.open(QIODevice::WriteOnly))
            f.write(Ini);
    }
    ~tdMainRig()
    {
        Window.reset();
        korvalo::SimulatedMixer::instance().reset();
        korvalo::SimulatedSerialLine::clearBusyPorts();
        korvalo::HardwareTrace::stopCapture();
        korvalo::StationTable::resetActive();
    }

    /// Builds the window (not started).
    tdMain &Make()
    {
        tdMainServices services;
        services.ProgramFolder = Dir.path();
        services.GiveIOLoaded = true;
        services.RunDialog = [this](QDialog &dialog) {
            Dialogs << QString::fromLatin1(dialog.metaObject()->className());
            return OnDialog ? OnDialog(dialog) : int(QDialog::Rejected);
        };
        services.Exit = [this](int code) { Exits << code; };
        services.MakeCard = [] {
            tRadioBackends backends = tRadioBackends::FromHardware();
            backends.Pauser = std::make_unique<korvalo::RecordingPauser>();
            return std::make_unique<TRadioCard>(std::move(backends));
        };
        if (Configure)
            Configure(services);
        Window = std::make_unique<tdMain>(std::move(services));
        return *Window;
    }

    /// Builds and starts the window; false when the start failed.
    bool Start()
    {
        Make();
        return Window->Start();
    }

    /// The help document and the tips beside the settings file, as the program ships them.
    void CopyHelpFiles()
    {
        for (const char *name : {"Korvalo.html", "Korvalo.txt"})
            QFile::copy(QFINDTESTDATA(QStringLiteral("../../src/resources/") + QLatin1String(name)),
                        Dir.filePath(QLatin1String(name)));
    }

    tdMain &W() { return *Window; }
    TRadioCard &Card() { return tdMainProbe::Card(*Window); }
    template <typename T = QAbstractButton> T *Find(const QString &Name) const
    {
        return Window->findChild<T *>(Name);
    }
    QAction *Item(const QString &Name) const { return Window->findChild<QAction *>(Name); }
    /// Runs a command as the user does: a button's click or a menu item.
    void Command(const QString &Name)
    {
        if (auto *button = Find<QAbstractButton>(Name))
            button->click();
        else
            Item(Name)->trigger();
    }
    /// The object names of a menu's items, in menu order.
    QStringList ItemNames(const QString &Menu) const
    {
        QStringList names;
        for (const QAction *a : Find<QMenu>(Menu)->actions())
            names << a->objectName();
        return names;
    }
    /// The first item of the tray icon's menu as it is now ("Exit" while a dialog is open).
    QAction *TrayExit() const
    {
        QMenu *menu = tdMainProbe::TrayIcon(*Window)->contextMenu();
        return menu && !menu->actions().isEmpty() ? menu->actions().first() : nullptr;
    }

    QString IniPath() const { return Dir.filePath(QStringLiteral("Korvalo.ini")); }
    QByteArray Ini() const
    {
        QFile f(IniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    /// The settings file cannot be written (its place is a folder), or can again.
    void BlockIni(bool blocked)
    {
        if (blocked) {
            QFile::remove(IniPath());
            QDir(Dir.path()).mkdir(QStringLiteral("Korvalo.ini"));
        } else {
            QDir(Dir.path()).rmdir(QStringLiteral("Korvalo.ini"));
        }
    }

    /// What the dialog protocol changes, as it is now.
    struct Protocol {
        std::array<bool, 4> Timers{}; ///< Clock, Test, Beeper, TSleep
        bool DialogOpen = false;
        QMenu *TrayMenu = nullptr;
        bool Minimized = false;
    };
    Protocol State() const
    {
        const tdMain &w = *Window;
        return {{tdMainProbe::Clock(w).Enabled(), tdMainProbe::Test(w).Enabled(), tdMainProbe::Beeper(w).Enabled(), tdMainProbe::TSleep(w).Enabled()},
                Fields(w).DialogOpen,
                tdMainProbe::TrayIcon(w)->contextMenu(),
                Fields(w).Minimized};
    }

    /// The port writes the simulated card got since the capture started.
    static int PortWrites()
    {
        return int(korvalo::HardwareTrace::captured().filter(QRegularExpression(QStringLiteral("^out "))).size());
    }

    QTemporaryDir Dir;
    std::unique_ptr<tdMain> Window;
    std::function<int(QDialog &)> OnDialog; ///< answers every dialog; none: Rejected
    /// Answers every message box and question; none: No to a question.
    std::function<MessageAnswer(QWidget *Owner, const UserMessage &Message)> OnMessage;
    std::function<void(tdMainServices &)> Configure; ///< more services of the test's own
    QStringList Dialogs;
    QList<UserMessage> Messages; ///< every message box and question, in order
    QStringList Errors;          ///< the texts of the messages with OK alone
    QList<int> Exits;
    int Beeps = 0; ///< every beep, those of the messages included

private:
    const MessageService::Replacement fMessages{
        [this](QWidget *owner, const UserMessage &message) {
            Messages << message;
            if (message.Beep)
                ++Beeps;
            if (message.Buttons == MessageButtons::Ok)
                Errors << message.Text;
            if (OnMessage)
                return OnMessage(owner, message);
            return message.Buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
        },
        [this] { ++Beeps; }};
};

/// A settings file for a configured card (settings-file model number and port).
inline QByteArray CardIni(int Hardware, int Port)
{
    return QStringLiteral("[Configuration]\nHardware=%1\nPort=%2\n").arg(Hardware).arg(Port).toLatin1();
}
