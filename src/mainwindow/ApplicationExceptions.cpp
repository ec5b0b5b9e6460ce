/*
 * Builds the last-chance message for an error, adding a closing full stop to a non-empty message
 * that lacks one, and catches any exception a receiver throws during event delivery so it goes to
 * Handle instead of the event loop.
 */
#include "mainwindow/ApplicationExceptions.h"

namespace ApplicationExceptions {

QString ApplicationErrorText(const std::exception_ptr &error)
{
    const Description d = Describe(error);
    QString message = d.Message;
    if (!message.isEmpty() && !message.endsWith(QLatin1Char('.')))
        message += QLatin1Char('.');
    return QStringLiteral("Exception %1 in module korvalo at 00000000.\n%2").arg(d.ClassName, message);
}

} // namespace ApplicationExceptions

KorvaloApplication::KorvaloApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool KorvaloApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ApplicationExceptions::Handle(std::current_exception());
        // After Handle has dealt with the error, the event counts as not handled.
        return false;
    }
}
