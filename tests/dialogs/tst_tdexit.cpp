/*
 * Tests tdExit, the question asked on power-off, which has three answer buttons. When its boolean
 * constructor argument is true, only Yes is disabled. Each button, and the window's close box,
 * ends exec with its own result code. Escape does nothing: the dialog stays open and its parent
 * window receives no key press.
 */
#include "dialogs/tdExit.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

class tst_tdexit : public QObject
{
    Q_OBJECT

private slots:
    void showsItsTexts();
    void yesOnlyForCardsThatKeepPlaying();
    void eachAnswerHasItsResult_data();
    void eachAnswerHasItsResult();
    void escapeAnswersNothing();
};

void tst_tdexit::showsItsTexts()
{
    tdExit dialog(false);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Power-off message"));
    auto *question = dialog.findChild<QLabel *>("LQuestion");
    QCOMPARE(question->text(), QStringLiteral("Do you want the music to be in background ?"));
    QVERIFY(question->font().bold());
    QCOMPARE(dialog.findChild<QPushButton *>("btYes")->text(), QStringLiteral("&Yes"));
    QCOMPARE(dialog.findChild<QPushButton *>("btNo")->text(), QStringLiteral("&No"));
    QCOMPARE(dialog.findChild<QPushButton *>("btNoExit")->text(), QStringLiteral("Not &exit"));
    QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    dialog.show();
    QVERIFY(!dialog.grab().isNull());   // it paints
}

void tst_tdexit::yesOnlyForCardsThatKeepPlaying()
{
    tdExit ioCard(false);
    QVERIFY(ioCard.findChild<QPushButton *>("btYes")->isEnabled());
    tdExit serialReceiver(true);
    QVERIFY(!serialReceiver.findChild<QPushButton *>("btYes")->isEnabled());
    QVERIFY(serialReceiver.findChild<QPushButton *>("btNo")->isEnabled());
    QVERIFY(serialReceiver.findChild<QPushButton *>("btNoExit")->isEnabled());
}

void tst_tdexit::eachAnswerHasItsResult_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("result");
    QTest::newRow("keep playing") << "btYes" << 6;
    QTest::newRow("switch off") << "btNo" << 7;
    QTest::newRow("do not exit") << "btNoExit" << 3;
    // Closing through the close box gives 2, a code distinct from every button's.
    QTest::newRow("close box") << "close" << 2;
}

void tst_tdexit::eachAnswerHasItsResult()
{
    QFETCH(QString, answer);
    QFETCH(int, result);
    tdExit dialog(false);
    QTimer::singleShot(0, &dialog, [&dialog, answer] {
        if (answer == QLatin1String("close"))
            dialog.close();
        else
            QTest::mouseClick(dialog.findChild<QPushButton *>(answer), Qt::LeftButton);
    });
    QCOMPARE(dialog.exec(), result);
}

void tst_tdexit::escapeAnswersNothing()
{
    // The question waits for a choice: Escape, typed on whatever holds the
    // focus, neither closes it nor passes on to the window behind it.
    QWidget owner;
    int ownerKeys = 0;
    // Counts key presses delivered to owner itself. Returning false lets each event go on as
    // usual, so the counting changes nothing.
    struct KeyCounter : QObject {
        int &count;
        explicit KeyCounter(int &c) : count(c) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::KeyPress)
                ++count;
            return false;
        }
    } counter(ownerKeys);
    owner.installEventFilter(&counter);
    owner.show();
    // owner is shown and passed as the dialog's parent, and its counter must stay at zero through
    // both Escapes.
    tdExit dialog(false, &owner);
    bool openAfterEscape = false;
    QTimer::singleShot(0, &dialog, [&] {
        QWidget *focus = QApplication::focusWidget();
        // Escape goes first to whatever holds focus, or to the dialog if nothing does, and then to
        // the dialog itself.
        QTest::keyClick(focus ? focus : &dialog, Qt::Key_Escape);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        // Visibility is recorded before Not exit is clicked; that click is what ends exec with
        // mrAbort.
        openAfterEscape = dialog.isVisible();
        QTest::mouseClick(dialog.findChild<QPushButton *>("btNoExit"), Qt::LeftButton);
    });
    // A ten-second fallback rejects the dialog, so a stuck test ends with a failed comparison and
    // does not hang.
    QTimer::singleShot(10000, &dialog, [&dialog] { dialog.done(QDialog::Rejected); });
    QCOMPARE(dialog.exec(), int(tdExit::mrAbort));
    QVERIFY(openAfterEscape);
    QCOMPARE(ownerKeys, 0);
}

QTEST_MAIN(tst_tdexit)
#include "tst_tdexit.moc"
