#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <utility>

/// The program's one policy for errors that escape an event handler: no exception crosses Qt's
/// event loop. Every slot, timer and event handler runs through Guarded (the application object's
/// notify catches the rest); an error that escapes goes to the application's exception handler.
/// The main window installs its handler (BeepOnException: a beep) once it is set up; before that
/// (the first-run setup) and when no window is there, the error's message is shown and the
/// program goes on. Either way the error is logged under "korvalo.exceptions" (at the info
/// level, off unless QT_LOGGING_RULES turns it on: the user meets only the beep).
namespace ApplicationExceptions {

struct Description {
    QString ClassName; ///< the error's class, as the program names it
    QString Message;   ///< its message (the radio card's errors have none)
};

Description Describe(const std::exception_ptr &error);

using Handler = std::function<void(const std::exception_ptr &)>;
/// An empty handler restores the default one (the message).
void SetHandler(Handler handler);
/// Logs the error and hands it to the installed handler; nothing escapes from here either.
void Handle(const std::exception_ptr &error) noexcept;

} // namespace ApplicationExceptions

/// Runs a slot, timer or event handler so that no exception leaves it for the event loop: the
/// handler is abandoned where the error stood and the error goes to ApplicationExceptions::Handle.
///
///     connect(ui->btOk, &QPushButton::clicked, this, [this] { Guarded([this] { btOkClick(); }); });
template <typename F> void Guarded(F &&handler) noexcept
{
    try {
        std::forward<F>(handler)();
    } catch (...) {
        ApplicationExceptions::Handle(std::current_exception());
    }
}
