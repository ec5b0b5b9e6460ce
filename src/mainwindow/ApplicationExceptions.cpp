#include "mainwindow/ApplicationExceptions.h"

#include "controls/MessageService.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {

ApplicationExceptions::Handler &currentHandler()
{
    static ApplicationExceptions::Handler handler;
    return handler;
}

QString demangled(const std::type_info &type)
{
    int status = 0;
    const std::unique_ptr<char, void (*)(void *)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : type.name());
}

void showDefault(const std::exception_ptr &error)
{
    const ApplicationExceptions::Description d = ApplicationExceptions::Describe(error);
    MessageService::Tell(nullptr, {.Caption = QStringLiteral("Korvalo"),
                                   .Text = d.Message.isEmpty() ? d.ClassName : d.Message,
                                   .Icon = MessageIcon::Stop,
                                   .Beep = true});
}

} // namespace

namespace ApplicationExceptions {

Description Describe(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return {demangled(typeid(e)), QString::fromLocal8Bit(e.what())};
    } catch (...) {
        const std::type_info *type = abi::__cxa_current_exception_type();
        return {type ? demangled(*type) : QStringLiteral("unknown"), QString()};
    }
}

QString ApplicationErrorText(const std::exception_ptr &error)
{
    const Description d = Describe(error);
    QString message = d.Message;
    if (!message.isEmpty() && !message.endsWith(QLatin1Char('.')))
        message += QLatin1Char('.');
    return QStringLiteral("Exception %1 in module korvalo at 00000000.\n%2").arg(d.ClassName, message);
}

void SetHandler(Handler handler)
{
    currentHandler() = std::move(handler);
}

void Handle(const std::exception_ptr &error)
{
    if (currentHandler())
        currentHandler()(error);
    else
        showDefault(error);
}

} // namespace ApplicationExceptions

KorvaloApplication::KorvaloApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool KorvaloApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ApplicationExceptions::Handle(std::current_exception());
        return false;
    }
}
