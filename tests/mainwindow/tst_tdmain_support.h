#pragma once

#include "mainwindow/tdMain.h"
#include "platform/HardwareTrace.h"
#include "platform/RecordingPauser.h"
#include "platform/SimulatedMixer.h"
#include "platform/StationTable.h"
#include "radio/TRadioCard.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

/// The real main window on the simulated hardware, started from a settings
/// file of the test's own, with the dialogs, beeps and exit caught.
struct tdMainRig {
    explicit tdMainRig(const QByteArray &Ini)
    {
        korvalo::SimulatedMixer::instance().reset();
        QFile f(Dir.filePath(QStringLiteral("Korvalo.ini")));
        if (f.open(QIODevice::WriteOnly))
            f.write(Ini);
    }
    ~tdMainRig()
    {
        Window.reset();
        korvalo::HardwareTrace::stopCapture();
        korvalo::StationTable::resetActive();
    }

    /// Builds and starts the window; false when the start failed.
    bool Start()
    {
        tdMainServices services;
        services.ProgramFolder = Dir.path();
        services.GiveIOLoaded = true;
        services.RunDialog = [this](QDialog &dialog) {
            Dialogs << QString::fromLatin1(dialog.metaObject()->className());
            return OnDialog ? OnDialog(dialog) : int(QDialog::Rejected);
        };
        services.Beep = [this] { ++Beeps; };
        services.ShowError = [this](const QString &text) { Errors << text; };
        services.Exit = [this](int code) { Exits << code; };
        services.MakeCard = [] {
            tRadioBackends backends = tRadioBackends::FromHardware();
            backends.Pauser = std::make_unique<korvalo::RecordingPauser>();
            return std::make_unique<TRadioCard>(std::move(backends));
        };
        if (Configure)
            Configure(services);
        Window = std::make_unique<tdMain>(std::move(services));
        return Window->Start();
    }

    tdMain &W() { return *Window; }
    TRadioCard &Card() { return *Window->RadioCard; }
    template <typename T = QAbstractButton> T *Find(const QString &Name) const
    {
        return Window->findChild<T *>(Name);
    }
    QAction *Item(const QString &Name) const { return Window->findChild<QAction *>(Name); }
    /// The object names of a menu's items, in menu order.
    QStringList ItemNames(const QString &Menu) const
    {
        QStringList names;
        for (const QAction *a : Find<QMenu>(Menu)->actions())
            names << a->objectName();
        return names;
    }

    /// The port writes the simulated card got since the capture started.
    static int PortWrites()
    {
        return int(korvalo::HardwareTrace::captured().filter(QRegularExpression(QStringLiteral("^out "))).size());
    }

    QTemporaryDir Dir;
    std::unique_ptr<tdMain> Window;
    std::function<int(QDialog &)> OnDialog; ///< answers every dialog; none: Rejected
    std::function<void(tdMainServices &)> Configure; ///< more services of the test's own
    QStringList Dialogs;
    QStringList Errors;
    QList<int> Exits;
    int Beeps = 0;
};

/// A settings file for a configured card (settings-file model number and port).
inline QByteArray CardIni(int Hardware, int Port)
{
    return QStringLiteral("[Configuration]\nHardware=%1\nPort=%2\n").arg(Hardware).arg(Port).toLatin1();
}
