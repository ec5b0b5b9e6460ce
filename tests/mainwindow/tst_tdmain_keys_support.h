#pragma once

// Shared fixture of the typed-key tests: the real main window with its real
// modal windows, keys typed as a keyboard types them, the modal windows
// answered from inside their own loops, and the keys' commands counted.

#include "tst_tdmain_support.h"

#include "data/KeyTable.h"
#include "mainwindow/KeyCommandTarget.h"
#include "mainwindow/KeyDispatcher.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include <array>
#include <memory>

/// Counts the commands the keys run, in order, then runs each on the window.
class CountingCommands final : public KeyCommandTarget
{
public:
    CountingCommands(KeyCommandTarget &Window, std::array<int, KeyStringLength> &Runs, QList<tKeyCommand> &Order)
        : fWindow(Window), fRuns(Runs), fOrder(Order)
    {
    }

    void Volume_Up() override { Ran(cmVolumeUp); }
    void Volume_Down() override { Ran(cmVolumeDown); }
    void Volume_0() override { Ran(cmVolumeTo0); }
    void Volume_Mixer() override { Ran(cmMixer); }
    void Volume_Mute() override { Ran(cmMuteOnOff); }
    void Actions_TunePrev() override { Ran(cmDecFreq); }
    void Actions_TuneNext() override { Ran(cmIncFreq); }
    void Actions_StepDec() override { Ran(cmDecStep); }
    void Actions_StepInc() override { Ran(cmIncStep); }
    void Actions_Sleep() override { Ran(cmSleepOnOff); }
    void Actions_Alarm() override { Ran(cmAlarmOnOff); }
    void Actions_ScanPrev() override { Ran(cmScanLeft); }
    void Actions_ScanNext() override { Ran(cmScanRight); }
    void Actions_StopScan() override { Ran(cmStopScan); }
    void Stations_EditPresets() override { Ran(cmEditFavs); }
    void Options_Settings() override { Ran(cmSetup); }
    void Stations_Organize() override { Ran(cmOrganize); }
    void Actions_Prog() override { Ran(cmProgr); }
    void File_Exit() override { Ran(cmExit); }
    void Actions_Jump() override { Ran(cmJump); }
    void Display_AlwaysOnTop() override { Ran(cmOnTop); }
    void Display_Minimal() override { Ran(cmMinimal); }
    void Display_MinTuner() override { Ran(cmMinimalTuner); }
    void Display_MinPresets() override { Ran(cmMinimalFavs); }
    void Actions_Stereo() override { Ran(cmStereo); }
    void Display_Complete() override { Ran(cmComplete); }
    void Stations_Clear() override { Ran(cmClear); }
    void Stations_ClearAll() override { Ran(cmClearAll); }
    void Stations_Memory() override { Ran(cmMemory); }
    void Stations_Rename() override { Ran(cmRename); }
    void Help_Topics() override { Ran(cmHelp); }
    void Help_About() override { Ran(cmAbout); }
    void File_LoadScript() override { Ran(cmLoadScript); }
    void File_LoadPresets() override { Ran(cmLoadPresets); }
    void Display_MinVolBtn() override { Ran(cmMinimalVolBtn); }
    void Display_MinVolBtnPre() override { Ran(cmMinimalVolBtnPre); }
    void Stations_Scanner() override { Ran(cmScanner); }
    void Options_SetSignalStrenght() override { Ran(cmSignalStrenght); }

private:
    void Ran(tKeyCommand Cmd)
    {
        ++fRuns[static_cast<std::size_t>(Cmd)];
        fOrder << Cmd;
        KeyDispatcher::Run(Cmd, fWindow);
    }

    KeyCommandTarget &fWindow;
    std::array<int, KeyStringLength> &fRuns;
    QList<tKeyCommand> &fOrder;
};

/// Types one key into Target as a keyboard does. "u" is the key alone;
/// "Shift+>", "Ctrl+u", "Alt+m" and "Keypad++" press the modifier first and
/// release it last; "Held:u:3" holds the key for three auto-repeats (each a
/// release and a new press, as the keyboard sends them, all at once, as a
/// busy program gets them); "Escape", "Return";
/// "CloseBox" closes Target's window as its title bar's close box does.
inline void Type(QWidget *Target, const QString &Key)
{
    if (Key == QLatin1String("Escape")) {
        QTest::keyClick(Target, Qt::Key_Escape);
    } else if (Key == QLatin1String("Return")) {
        QTest::keyClick(Target, Qt::Key_Return);
    } else if (Key == QLatin1String("CloseBox")) {
        Target->window()->close();
    } else if (Key.startsWith(QLatin1String("Held:"))) {
        const QStringList parts = Key.split(QLatin1Char(':'));
        const QString text = parts.at(1);
        const auto key = static_cast<Qt::Key>(text.toUpper().at(0).unicode());
        auto send = [&](QEvent::Type type, bool repeat) {
            QKeyEvent event(type, key, Qt::NoModifier, text, repeat);
            QApplication::sendEvent(Target, &event);
        };
        send(QEvent::KeyPress, false);
        for (int i = 0; i < parts.at(2).toInt(); ++i) {
            send(QEvent::KeyRelease, true);
            send(QEvent::KeyPress, true);
        }
        send(QEvent::KeyRelease, false);
    } else {
        static const std::pair<const char *, Qt::KeyboardModifier> Modifiers[] = {
            {"Shift+", Qt::ShiftModifier},
            {"Ctrl+", Qt::ControlModifier},
            {"Alt+", Qt::AltModifier},
            {"Keypad+", Qt::KeypadModifier}};
        QString rest = Key;
        Qt::KeyboardModifiers modifiers;
        for (const auto &[prefix, modifier] : Modifiers) {
            const QLatin1String p(prefix);
            if (rest.size() > p.size() && rest.startsWith(p)) {
                modifiers |= modifier;
                rest = rest.mid(p.size());
            }
        }
        const char c = rest.at(0).toLatin1();
        // keyPress presses Shift first, keyRelease lets it go last.
        QTest::keyPress(Target, c, modifiers);
        QTest::keyRelease(Target, c, modifiers);
    }
}

/// Answers the modal windows from inside their own loops, as the user does:
/// types the next answer into the open modal window's focused control once
/// that window is active, Escape once the answers are used up. A window still open after
/// many ticks is ended, so that no failed check leaves one open.
class ModalAnswerer final : public QObject
{
public:
    ModalAnswerer()
    {
        connect(&fTick, &QTimer::timeout, this, &ModalAnswerer::Tick);
        fTick.start(10);
    }

    QStringList Answers; ///< typed one by one into the modal window open then
    QStringList Met;     ///< the class of each modal window met, in order
    int Ended = 0;       ///< windows that ignored their answers and were ended here

private:
    void Tick()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (!fKnown.contains(modal)) {
            fKnown << modal;
            Met << QString::fromLatin1(modal->metaObject()->className());
            fTicks = 0;
            fSince.invalidate();
        }
        if (++fTicks > 600) {
            ++Ended;
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->done(QDialog::Rejected);
            else
                modal->close();
            return;
        }
        // The user types once the window is there and has the keyboard, and
        // clicks into it first when it has not (the main window, restored
        // after the dialog before, may keep the keyboard here).
        if (QApplication::activeWindow() != modal) {
            if (fTicks % 10 == 0)
                modal->activateWindow();
            return;
        }
        // A user's pace within one window: a button that a mnemonic or the
        // keyboard presses shows itself down for 100 ms before it clicks.
        if (fSince.isValid() && !fSince.hasExpired(250))
            return;
        fSince.start();
        const QString answer = Answers.isEmpty() ? QStringLiteral("Escape") : Answers.takeFirst();
        Type(modal->focusWidget() ? modal->focusWidget() : modal, answer);
    }

    QTimer fTick;
    QList<QPointer<QWidget>> fKnown;
    int fTicks = 0;
    QElapsedTimer fSince; ///< since the last answer to the window open now
};

/// Counts the typed characters a control receives.
class PressCounter final : public QObject
{
public:
    explicit PressCounter(QWidget *Control) : QObject(Control) { Control->installEventFilter(this); }
    int Presses = 0;

protected:
    bool eventFilter(QObject *, QEvent *Event) override
    {
        if (Event->type() == QEvent::KeyPress && !static_cast<QKeyEvent *>(Event)->text().isEmpty())
            ++Presses;
        return false;
    }
};

/// Presets 1 and 3 used, 3 the current one.
inline const QByteArray Radio = CardIni(1, 1) +
                         "[Frequency]\nFrequency=M 094.000\n[Audio]\nVolume=128\n"
                         "[Presets]\nCurrent=3\nList=1,3,\nStation01=M 088.000 One\nStation03=M 101.500 Three\n";

/// A started window with the real modal windows (dialogs, message boxes, file
/// dialogs), the keys' commands counted on their way to the window.
struct KeyRig : tdMainRig {
    explicit KeyRig(const QByteArray &Ini) : tdMainRig(Ini)
    {
        Configure = [this](tdMainServices &s) {
            s.RunDialog = nullptr; // shown modally, as the program shows them
            s.OpenFile = nullptr;
            s.KeyCommands = [this](KeyCommandTarget &window) {
                return std::make_unique<CountingCommands>(window, Runs, Order);
            };
        };
        OnMessage = [](QWidget *owner, const UserMessage &message) { return MessageService::ShowBox(owner, message); };
    }
    ~KeyRig()
    {
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    }

    QWidget *Control(const QString &Name) { return Name.isEmpty() ? &W() : Find<QWidget>(Name); }
    /// Gives Name the focus (the form itself for none) and answers its press counter.
    PressCounter *Focus(const QString &Name)
    {
        QWidget *control = Control(Name);
        if (Name.isEmpty()) {
            if (QWidget *focus = W().focusWidget())
                focus->clearFocus();
        } else {
            control->setFocus();
        }
        return new PressCounter(control);
    }
    /// Types Keys (separated by blanks) into the control that has the focus,
    /// and lets their commands run and the windows they open close (a seek
    /// they start may go on).
    bool Type(const QString &Keys)
    {
        for (const QString &key : Keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            QWidget *focus = W().focusWidget();
            ::Type(focus ? focus : &W(), key);
        }
        QTest::qWait(20);
        return QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 30000);
    }
    /// The commands that ran, with the number of runs, as "cmJump" or "cmVolumeUp x2".
    QStringList Ran() const
    {
        QStringList ran;
        for (int c = 0; c < KeyStringLength; ++c) {
            if (Runs[c] > 0)
                ran << CommandName(tKeyCommand(c)) + (Runs[c] > 1 ? QStringLiteral(" x%1").arg(Runs[c]) : QString());
        }
        return ran;
    }

    std::array<int, KeyStringLength> Runs{};
    QList<tKeyCommand> Order; ///< every command run, in order
    ModalAnswerer Answerer;
};
