#include "mainwindow/tdMain.h"

#include "mainwindow/KeyCommandTarget.h"
#include "mainwindow/KeyDispatcher.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>

#include <array>
#include <memory>

// Keyboard commands: every character typed on the window, whichever of its
// controls has the focus, runs the command the key string gives it once per
// press, and still reaches the control as before.

/// The window's commands as the key dispatcher calls them.
class tdMain::KeyTarget final : public KeyCommandTarget
{
public:
    explicit KeyTarget(tdMain &Window) : w(Window) {}

    void Volume_Up() override { w.Volume_Up(); }
    void Volume_Down() override { w.Volume_Down(); }
    void Volume_0() override { w.Volume_0(); }
    void Volume_Mixer() override { w.Volume_Mixer(); }
    void Volume_Mute() override { w.Volume_Mute(); }
    void Actions_TunePrev() override { w.Actions_TunePrev(); }
    void Actions_TuneNext() override { w.Actions_TuneNext(); }
    void Actions_StepDec() override { w.Actions_StepDec(); }
    void Actions_StepInc() override { w.Actions_StepInc(); }
    void Actions_Sleep() override { w.Actions_Sleep(); }
    void Actions_Alarm() override { w.Actions_Alarm(); }
    void Actions_ScanPrev() override { w.Actions_ScanPrev(); }
    void Actions_ScanNext() override { w.Actions_ScanNext(); }
    void Actions_StopScan() override { w.Actions_StopScan(); }
    void Stations_EditPresets() override { w.Stations_EditPresets(); }
    void Options_Settings() override { w.Options_Settings(); }
    void Stations_Organize() override { w.Stations_Organize(); }
    void Actions_Prog() override { w.Actions_Prog(); }
    void File_Exit() override { w.File_Exit(); }
    void Actions_Jump() override { w.Actions_Jump(); }
    void Display_AlwaysOnTop() override { w.Display_AlwaysOnTop(); }
    void Display_Minimal() override { w.Display_Minimal(); }
    void Display_MinTuner() override { w.Display_MinTuner(); }
    void Display_MinPresets() override { w.Display_MinPresets(); }
    void Actions_Stereo() override { w.Actions_Stereo(); }
    void Display_Complete() override { w.Display_Complete(); }
    void Stations_Clear() override { w.Stations_Clear(); }
    void Stations_ClearAll() override { w.Stations_ClearAll(); }
    void Stations_Memory() override { w.Stations_Memory(); }
    void Stations_Rename() override { w.Stations_Rename(); }
    void Help_Topics() override { w.Help_Topics(); }
    void Help_About() override { w.Help_About(); }
    void File_LoadScript() override { w.File_LoadScript(); }
    void File_LoadPresets() override { w.File_LoadPresets(); }
    void Display_MinVolBtn() override { w.Display_MinVolBtn(); }
    void Display_MinVolBtnPre() override { w.Display_MinVolBtnPre(); }
    void Stations_Scanner() override { w.Stations_Scanner(); }
    void Options_SetSignalStrenght() override { w.Options_SetSignalStrenght(); }

private:
    tdMain &w;
};

/// Watches the key presses of the window. Qt hands a press to the window's
/// focused control (the window itself when none has the focus) and, when the
/// control ignores it, offers the same event to each of its parents: the
/// press is decided on where it arrives first, at the focused control, and
/// never on its way up.
///
/// The command runs from a queued call, after the press has been delivered:
/// a command that opens a modal window must not run its loop while the press
/// is still travelling (its parents would be offered it again when the loop
/// returns), and the control gets the key before the command runs. Every
/// press typed by hand runs its command. A held key auto-repeats faster than
/// a card may tune (a RadioTrack pauses 160 ms a step): a repeat that arrives
/// while the same command is still queued or running is dropped, so that a
/// held key runs its command back to back and stops within one step of the
/// release, and a key typed after it runs at once.
/// Nothing is consumed: the control still handles the key as it would.
class tdMain::KeyFilter final : public QObject
{
public:
    explicit KeyFilter(tdMain &Window) : QObject(&Window), w(Window)
    {
        qApp->installEventFilter(this);
        // Whenever the window is active and no control has the focus, its
        // first control takes it, as after the start, so that a typed key
        // reaches a control. (Checked once the change is over.)
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            if (!now)
                QMetaObject::invokeMethod(this, [this] { FocusFirstControlIfNone(); }, Qt::QueuedConnection);
        });
    }
    ~KeyFilter() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() != QEvent::KeyPress || Watched != FirstReceiver() || Blocked())
            return false;
        auto *key = static_cast<QKeyEvent *>(Event);
        const QChar typed = TypedCharacter(*key);
        if (typed.isNull())
            return false;
        if (auto *bar = qobject_cast<QMenuBar *>(Watched)) {
            // The menu bar has the focus while the user walks its menus. It
            // keeps it after its keyboard mode when no control had it before:
            // then no control has the focus, and the first takes it and the key.
            if (bar->activeAction())
                return false;
            return HandToFirstControl(*key);
        }
        const tKeyCommand command = KeyDispatcher::CommandOfKey(typed, w.KeyboardCommands);
        if (command == cmNone)
            return false;
        int &busy = fBusy[static_cast<std::size_t>(command)];
        if (key->isAutoRepeat() && busy > 0)
            return false;
        ++busy;
        QMetaObject::invokeMethod(
            this,
            [this, typed, &busy] {
                // A window opened meanwhile (by a key typed just before) has the keys now.
                if (!Blocked())
                    Guarded([&] { w.KeyPress(typed); });
                --busy;
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    /// The character a press types, or a null one. A key held with Ctrl, Alt
    /// or Meta is a shortcut or a mnemonic, not a typed character; Shift and
    /// the keypad give the character they type.
    static QChar TypedCharacter(const QKeyEvent &Key)
    {
        if (Key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return {};
        const QChar typed = KeyDispatcher::TypedCharacter(Key.text());
        return typed.isPrint() ? typed : QChar();
    }

    /// The first control of the window that Tab reaches, as the window's
    /// activation chooses it; none when none is shown and enabled.
    QWidget *FirstControl() const
    {
        for (QWidget *c = w.nextInFocusChain(); c && c != &w; c = c->nextInFocusChain()) {
            if (c->window() == &w && c->isVisibleTo(&w) && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus))
                return c;
        }
        return nullptr;
    }

    void FocusFirstControlIfNone()
    {
        if (w.isActiveWindow() && !QApplication::focusWidget())
            if (QWidget *first = FirstControl())
                first->setFocus(Qt::OtherFocusReason);
    }

    /// Gives the focus to the first control and the press to it (false when
    /// there is none): it goes on from there as if typed into it.
    bool HandToFirstControl(const QKeyEvent &Key)
    {
        QWidget *first = FirstControl();
        if (!first)
            return false;
        first->setFocus(Qt::OtherFocusReason);
        const std::unique_ptr<QKeyEvent> press(Key.clone());
        QApplication::sendEvent(first, press.get());
        return true;
    }

    /// Where Qt delivers the window's key presses first.
    QWidget *FirstReceiver() const
    {
        QWidget *focus = w.focusWidget();
        return focus ? focus : &w;
    }

    /// No command runs behind an open menu, nor while a modal window is up.
    bool Blocked() const
    {
        if (QApplication::activePopupWidget())
            return true;
        const QWidget *modal = QApplication::activeModalWidget();
        return modal && modal != &w;
    }

    tdMain &w;
    /// Per command: its presses queued or running.
    std::array<int, KeyStringLength> fBusy{};
};

void tdMain::InstallKeyDispatch()
{
    fKeyTarget = std::make_shared<KeyTarget>(*this);
    fKeyCommands = fKeyTarget;
    if (Services.KeyCommands)
        fKeyCommands = Services.KeyCommands(*fKeyTarget);
    // The dispatcher reads the string on every key: a new one holds at once.
    fKeys = std::make_shared<KeyDispatcher>(KeyboardCommands, *fKeyCommands);
    fKeyFilter = new KeyFilter(*this);
}

void tdMain::ApplyKeyboardCommands()
{
    // The setup's keys page gives only valid strings and the settings reader
    // mends the file's; this keeps a string set any other way from leaving
    // keys that run two commands.
    if (!IsValidKeyString(KeyboardCommands))
        KeyboardCommands = DefaultKeys();
}

tKeyCommand tdMain::KeyPress(QChar Key)
{
    return fKeys ? fKeys->KeyPress(Key) : cmNone;
}
