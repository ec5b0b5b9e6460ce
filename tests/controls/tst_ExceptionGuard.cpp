/*
 * Drives Guarded with lambdas that throw a standard error, a card error or a plain int, and checks
 * where each one ends up: in the installed ApplicationExceptions handler, in the default message
 * box, in the beep or in the exceptions log. init installs a MessageService replacement that
 * records every message as one line and counts beeps, so no real box comes up. cleanup clears the
 * handler and ends the replacement, so that each test starts without a handler.
 */
#include "controls/ExceptionGuard.h"
#include "controls/MessageService.h"
#include "radio/RadioErrors.h"

#include <QLoggingCategory>
#include <QTest>

#include <optional>
#include <stdexcept>

/// The one guard of every handler: nothing escapes it, and what it catches goes to the
/// application's exception handler, or, with none installed, shows its message.
class tst_ExceptionGuard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyErrorReachesTheHandler_data();
    void everyErrorReachesTheHandler();
    void withoutAHandlerTheMessageIsShown_data();
    void withoutAHandlerTheMessageIsShown();
    void aFailingHandlerEndsInTheBeep();
    void theErrorIsLoggedWhenAsked();

private:
    // Kept optional so that init can build a fresh replacement for each test and cleanup can end
    // it with reset.
    std::optional<MessageService::Replacement> fMessages;
    QStringList fShown;
    int fBeeps = 0;
};

void tst_ExceptionGuard::init()
{
    fShown.clear();
    fBeeps = 0;
    fMessages.emplace(
        [this](QWidget *Owner, const UserMessage &M) {
            // The first arg fills %1 and %2, and each later arg fills the lowest marker left. A
            // stop message with a beep and no owner ends in "stop|beep|free".
            fShown << QStringLiteral("%1|%2|%3|%4|%5")
                          .arg(M.Caption, M.Text)
                          .arg(M.Icon == MessageIcon::Stop ? "stop" : "other")
                          .arg(M.Beep ? "beep" : "quiet")
                          .arg(Owner ? "owned" : "free");
            return MessageAnswer::Ok;
        },
        [this] { ++fBeeps; });
}

void tst_ExceptionGuard::cleanup()
{
    // Handlers set by the tests capture their locals by reference, so a handler left installed
    // would reach dead variables in the next test.
    ApplicationExceptions::SetHandler(nullptr);
    fMessages.reset();
}

void tst_ExceptionGuard::everyErrorReachesTheHandler_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("described");
    // kind picks what the lambda throws, and described is the ClassName|Message pair the handler
    // must get; the message part is empty for the card error and for the int.
    QTest::newRow("a standard error") << 0 << "std::runtime_error|early";
    QTest::newRow("a card error, without a message") << 1 << "ePortNotFound|";
    QTest::newRow("not an exception class at all") << 2 << "int|";
}

void tst_ExceptionGuard::everyErrorReachesTheHandler()
{
    QFETCH(int, kind);
    QFETCH(QString, described);
    QStringList handled;
    ApplicationExceptions::SetHandler([&handled](const std::exception_ptr &error) {
        const ApplicationExceptions::Description d = ApplicationExceptions::Describe(error);
        handled << d.ClassName + QLatin1Char('|') + d.Message;
    });
    bool after = false;
    Guarded([&] {
        if (kind == 0)
            throw std::runtime_error("early");
        if (kind == 1)
            throw ePortNotFound();
        // A value that is not an exception still reaches the handler, and the assignment after the
        // throw can never run.
        throw 7;
        after = true;
    });
    QCOMPARE(handled, QStringList{described});
    QVERIFY(!after); // the handler is abandoned where the error stood
    // With a handler installed, nothing reaches the box or the beeper.
    QVERIFY(fShown.isEmpty());
    QCOMPARE(fBeeps, 0);

    // A handler that ends well reaches nobody.
    Guarded([&] { after = true; });
    QVERIFY(after);
    QCOMPARE(handled.size(), 1);
}

void tst_ExceptionGuard::withoutAHandlerTheMessageIsShown_data()
{
    QTest::addColumn<bool>("withMessage");
    QTest::addColumn<QString>("shown");
    // Without a handler the expected box has the program's caption, a stop icon and a beep, and no
    // owner; it shows the class name when the error has no message.
    QTest::newRow("its message") << true << "Korvalo|Unable to write to x.ini|stop|beep|free";
    QTest::newRow("its class when it has none") << false << "Korvalo|ePortAlreayOpen|stop|beep|free";
}

void tst_ExceptionGuard::withoutAHandlerTheMessageIsShown()
{
    QFETCH(bool, withMessage);
    QFETCH(QString, shown);
    Guarded([withMessage] {
        if (withMessage)
            throw std::runtime_error("Unable to write to x.ini");
        throw ePortAlreayOpen();
    });
    QCOMPARE(fShown, QStringList{shown});
    // An installed handler, once removed again, leaves the default.
    ApplicationExceptions::SetHandler([](const std::exception_ptr &) {});
    ApplicationExceptions::SetHandler(nullptr);
    fShown.clear();
    Guarded([] { throw ePortAlreayOpen(); });
    QCOMPARE(fShown.size(), 1);
}

void tst_ExceptionGuard::aFailingHandlerEndsInTheBeep()
{
    // The handler's own exception must not escape Guarded; what remains is a beep with no box.
    ApplicationExceptions::SetHandler([](const std::exception_ptr &) { throw std::runtime_error("no box"); });
    Guarded([] { throw std::runtime_error("early"); });
    QCOMPARE(fBeeps, 1);
    QVERIFY(fShown.isEmpty());
}

namespace {

QStringList gLogged;

void Record(QtMsgType, const QMessageLogContext &Context, const QString &Text)
{
    // Only the exceptions category is kept, so other Qt output cannot change gLogged's size.
    if (QLatin1String(Context.category) == QLatin1String("korvalo.exceptions"))
        gLogged << Text;
}

} // namespace

void tst_ExceptionGuard::theErrorIsLoggedWhenAsked()
{
    // A handler that beeps makes every Guarded call countable through fBeeps, whether it is logged
    // or not.
    ApplicationExceptions::SetHandler([](const std::exception_ptr &) { MessageService::Beep(); });
    gLogged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(Record);
    // Quiet by default: the user meets the beep alone.
    Guarded([] { throw std::runtime_error("quiet"); });
    // Info logging of the exceptions category is off by default, so only this second error is
    // logged: two beeps and one log line naming ePortNotFound.
    QLoggingCategory::setFilterRules(QStringLiteral("korvalo.exceptions.info=true"));
    Guarded([] { throw ePortNotFound(); });
    // The filter rules and the message handler are restored before the checks, so a failing
    // QCOMPARE leaves neither of them installed.
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);
    QCOMPARE(fBeeps, 2);
    QCOMPARE(gLogged.size(), 1);
    QVERIFY2(gLogged[0].contains(QLatin1String("ePortNotFound")), qPrintable(gLogged[0]));
}

QTEST_MAIN(tst_ExceptionGuard)
#include "tst_ExceptionGuard.moc"
