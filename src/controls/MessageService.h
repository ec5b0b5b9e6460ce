#pragma once

#include <QString>

#include <functional>

class QWidget;

/// The icon of a message box.
enum class MessageIcon {
    None,
    Information,
    Warning, ///< the exclamation mark
    Stop,    ///< the error (stop) icon
};

/// The buttons a message box offers.
enum class MessageButtons { Ok, YesNo };

/// The button that ended a message box.
enum class MessageAnswer { Ok, Yes, No };

/// One message box or question as the user meets it.
struct UserMessage {
    QString Caption{};
    /// Shown as typed, never as markup; '\r' (or '\n', or both) starts a new line.
    QString Text{};
    MessageIcon Icon = MessageIcon::None;
    MessageButtons Buttons = MessageButtons::Ok;
    /// The system beep sounds before the box shows.
    bool Beep = false;
};

/// The one way the program tells the user something or asks a Yes/No question, and the one
/// place of the system beep. Every window goes through it, so that a test sees each message
/// (caption, icon, text, buttons, beep) and answers it without a modal box:
///
///     if (!MessageService::Ask(this, {.Caption = QStringLiteral("Warning"), .Text = text,
///                                     .Icon = MessageIcon::Information, .Beep = true}))
///         return;
///
/// By default a message is a modal box: modal to its owner's window when it has an owner (the
/// tray icon and the help window stay usable, as with the main window's dialogs), to the whole
/// application otherwise. The box has a fixed size, wide enough for its caption, and its frame
/// offers no maximise button. It runs its own loop, so timers go on meanwhile; a caller that wants
/// them stopped (the main window's dialog protocol) stops them around the call.
class MessageService
{
public:
    /// Answers a message in place of the user: its beep (Message.Beep) and its box. Owner is
    /// the widget the box would belong to.
    using Answerer = std::function<MessageAnswer(QWidget *Owner, const UserMessage &Message)>;
    using Beeper = std::function<void()>;

    /// A Yes/No question (the buttons are set here); true for Yes. A box closed otherwise
    /// (Escape, or ended by the program) answers No.
    static bool Ask(QWidget *Owner, UserMessage Message);
    /// A message with an OK button (the buttons are set here).
    static void Tell(QWidget *Owner, UserMessage Message);
    /// The program's failure message (a file that cannot be read or written, ...): the beep,
    /// then Text with the caption "Warning", the error icon and OK.
    static void Failure(QWidget *Owner, const QString &Text);
    /// Any message: the beep first when it has one, then the box; or the answerer in their place.
    static MessageAnswer Show(QWidget *Owner, const UserMessage &Message);
    /// The system beep alone (an error that only beeps, a refused key).
    static void Beep();

    /// The box itself, without the beep: what Show uses when nothing replaces it. Tests that
    /// replace the answerer call it to meet the real box.
    static MessageAnswer ShowBox(QWidget *Owner, const UserMessage &Message);

    /// The least width of a box (its frame included) that shows Caption whole in the window
    /// manager's title bar: the caption's width in the title font (bold, as most frames draw
    /// it) with room for the frame's buttons and borders beside it.
    static int CaptionWidth(const QString &Caption);

    /// While it lives, messages go to its answerer (in place of their beep and box) and the
    /// other beeps to its beeper (in place of the system beep); an empty one leaves that part
    /// as it was. With a beeper alone, messages still show their box, after beeping through it.
    /// Its end brings back what was there before; replacements nest.
    class Replacement
    {
    public:
        explicit Replacement(Answerer Answer, Beeper Beep = {});
        ~Replacement();
        Replacement(const Replacement &) = delete;
        Replacement &operator=(const Replacement &) = delete;

    private:
        Answerer fPreviousAnswer;
        Beeper fPreviousBeep;
    };
};
