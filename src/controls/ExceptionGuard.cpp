/*
 * Turns an exception that escaped an event handler into a log line and a reaction. Describe
 * rethrows the exception to read its demangled class and its message. Handle logs these, then
 * calls the handler stored by SetHandler, or shows a stop message with a beep when none is stored.
 * That handler lives in one function-local static that SetHandler and Handle share.
 */
#include "controls/ExceptionGuard.h"

#include "controls/MessageService.h"

#include <QLoggingCategory>

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {

Q_LOGGING_CATEGORY(lcExceptions, "korvalo.exceptions", QtWarningMsg)

ApplicationExceptions::Handler &currentHandler()
{
    static ApplicationExceptions::Handler handler;
    return handler;
}

QString demangled(const std::type_info &type)
{
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so the name is released with std::free. When
    // demangling fails, the raw type name is used instead.
    const std::unique_ptr<char, void (*)(void *)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : type.name());
}

void showDefault(const ApplicationExceptions::Description &d)
{
    // An error without a message shows its class name instead.
    MessageService::Tell(nullptr, {.Caption = QStringLiteral("Korvalo"),
                                   .Text = d.Message.isEmpty() ? d.ClassName : d.Message,
                                   .Icon = MessageIcon::Stop,
                                   .Beep = true});
}

} // namespace

namespace ApplicationExceptions {

Description Describe(const std::exception_ptr &error)
{
    if (!error)
        return {QStringLiteral("unknown"), QString()};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return {demangled(typeid(e)), QString::fromLocal8Bit(e.what())};
    } catch (...) {
        // For a thrown value that is not a std::exception, the ABI still reports its type. When no
        // type is reported, the class is "unknown".
        const std::type_info *type = abi::__cxa_current_exception_type();
        return {type ? demangled(*type) : QStringLiteral("unknown"), QString()};
    }
}

void SetHandler(Handler handler)
{
    currentHandler() = std::move(handler);
}

void Handle(const std::exception_ptr &error) noexcept
{
    try {
        const Description d = Describe(error);
        qCInfo(lcExceptions).noquote() << "an event handler was abandoned:" << d.ClassName << d.Message;
        if (currentHandler())
            currentHandler()(error);
        else
            showDefault(d);
    } catch (...) {
        // The handler failed in its turn (its message box could not be shown): the beep alone.
        try {
            MessageService::Beep();
        } catch (...) {
        }
    }
}

} // namespace ApplicationExceptions
