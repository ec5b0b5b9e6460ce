#include "controls/MessageService.h"
#include "mainwindow/ApplicationExceptions.h"
#include "radio/RadioErrors.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace {

/// A receiver whose event handler throws, as a handler that forgot its guard would.
class Thrower : public QObject
{
public:
    int Handled = 0;

protected:
    bool event(QEvent *Event) override
    {
        if (Event->type() == QEvent::User) {
            ++Handled;
            throw ePortNotFound();
        }
        return QObject::event(Event);
    }
};

} // namespace

/// The application object is the last line against errors: one that escapes an event handler
/// ends in the application's exception handler (the main window's beep, or the message before
/// it is set up), and the program goes on.
class tst_korvaloapplication : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void anEscapedErrorEndsInTheHandler();
    void withoutTheWindowTheMessageIsShown();
};

void tst_korvaloapplication::cleanup()
{
    ApplicationExceptions::SetHandler(nullptr);
}

void tst_korvaloapplication::anEscapedErrorEndsInTheHandler()
{
    int beeps = 0;
    const MessageService::Replacement quiet([](QWidget *, const UserMessage &) { return MessageAnswer::Ok; },
                                            [&beeps] { ++beeps; });
    QStringList handled;
    ApplicationExceptions::SetHandler([&handled](const std::exception_ptr &error) {
        handled << ApplicationExceptions::Describe(error).ClassName;
        MessageService::Beep();
    });

    // An event handler, reached by a posted event and by one sent directly.
    Thrower thrower;
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QTRY_COMPARE(thrower.Handled, 1);
    QEvent sent(QEvent::User);
    QVERIFY(!QCoreApplication::sendEvent(&thrower, &sent));
    QCOMPARE(thrower.Handled, 2);

    // A slot run by a timer's event.
    QTimer::singleShot(0, &thrower, [] { throw std::runtime_error("from a slot"); });
    QTRY_COMPARE(handled.size(), 3);
    QCOMPARE(handled, (QStringList{"ePortNotFound", "ePortNotFound", "std::runtime_error"}));
    QCOMPARE(beeps, 3);

    // The program goes on: the loop still delivers, and the receiver still takes events.
    bool later = false;
    QTimer::singleShot(0, &thrower, [&later] { later = true; });
    QTRY_VERIFY(later);
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QTRY_COMPARE(thrower.Handled, 3);
    QCOMPARE(beeps, 4);
}

void tst_korvaloapplication::withoutTheWindowTheMessageIsShown()
{
    QStringList shown;
    const MessageService::Replacement answer([&shown](QWidget *, const UserMessage &m) {
        shown << m.Caption + QLatin1Char('|') + m.Text;
        return MessageAnswer::Ok;
    });
    QTimer::singleShot(0, this, [] { throw std::runtime_error("Unable to write to x.ini"); });
    QTRY_COMPARE(shown, QStringList{"Korvalo|Unable to write to x.ini"});
}

int main(int argc, char **argv)
{
    KorvaloApplication application(argc, argv);
    tst_korvaloapplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_korvaloapplication.moc"
