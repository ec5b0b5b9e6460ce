#pragma once

#include "controls/ExceptionGuard.h"

#include <QApplication>
#include <QString>

#include <exception>

/// The program's last line against errors that escape an event handler (the policy is
/// controls/ExceptionGuard's): the window's own handlers are guarded; this catches the rest.
namespace ApplicationExceptions {

/// "Exception <class> in module korvalo at 00000000.\n<message>": the last-chance
/// message of an error that ends the program.
QString ApplicationErrorText(const std::exception_ptr &error);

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
