#pragma once

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>

/// The program's last line against errors that escape an event handler: the
/// main window installs its handler (a beep) once it is set up; before that,
/// and when no window is there, the error's message is shown and the program
/// goes on. The window's own handlers are guarded; this catches the rest.
namespace ApplicationExceptions {

struct Description {
    QString ClassName; ///< the error's class, as the program names it
    QString Message;   ///< its message (the radio card's errors have none)
};

Description Describe(const std::exception_ptr &error);

/// "Exception <class> in module korvalo at 00000000.\n<message>": the last-chance
/// message of an error that ends the program.
QString ApplicationErrorText(const std::exception_ptr &error);

using Handler = std::function<void(const std::exception_ptr &)>;
/// An empty handler restores the default one.
void SetHandler(Handler handler);
void Handle(const std::exception_ptr &error);

} // namespace ApplicationExceptions

/// The application object: no exception that escapes a receiver reaches
/// Qt's event loop.
class KorvaloApplication : public QApplication
{
    Q_OBJECT

public:
    KorvaloApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
