/*
 * Tests tdAskName, the dialog holding a single station-name edit, and AskStationName, which opens
 * it modally over an offered name. AskStationName returns the text on OK and std::nullopt on
 * Cancel. Prompts are answered by zero-delay timers queued before each call. These fire once the
 * modal loop runs and find the dialog as the active modal widget.
 */
#include "dialogs/tdAskName.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// Answers the next modal prompt: types text into sName and presses the named button.
void AnswerPrompt(const QString &text, const char *button)
{
    // A zero timer fires only after AskStationName has entered its modal loop, which is when
    // activeModalWidget returns the prompt. A failing QVERIFY here returns only from the lambda.
    QTimer::singleShot(0, [text, button] {
        auto *dialog = qobject_cast<tdAskName *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->findChild<QLineEdit *>("sName")->setText(text);
        QTest::mouseClick(dialog->findChild<QPushButton *>(button), Qt::LeftButton);
    });
}

} // namespace

class tst_tdaskname : public QObject
{
    Q_OBJECT

private slots:
    void showsItsTexts();
    void holdsFortyCharacters();
    void okGivesTheTextAndCancelNothing();
    void dropsControlCharacters();
};

void tst_tdaskname::showsItsTexts()
{
    tdAskName dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Asking for station name"));
    QCOMPARE(dialog.findChild<QLabel *>("LName")->text(), QStringLiteral("Station name"));
    QCOMPARE(dialog.findChild<QPushButton *>("btCancel")->text(), QStringLiteral("Cancel"));
    auto *ok = dialog.findChild<QPushButton *>("btOk");
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QVERIFY(ok->isDefault());
    auto *edit = dialog.findChild<QLineEdit *>("sName");
    QVERIFY(edit->font().bold());
}

void tst_tdaskname::holdsFortyCharacters()
{
    tdAskName dialog;
    const QString fifty(50, u'x');
    dialog.SetStationName(fifty);
    // Names longer than 40 characters are cut to 40, both when set in code and when typed.
    QCOMPARE(dialog.StationName(), QString(40, u'x'));
    auto *edit = dialog.findChild<QLineEdit *>("sName");
    edit->clear();
    QTest::keyClicks(edit, fifty);
    QCOMPARE(edit->text().size(), 40);
}

void tst_tdaskname::okGivesTheTextAndCancelNothing()
{
    AnswerPrompt(QStringLiteral("  Radio One "), "btOk");
    // The text comes back exactly as typed, with leading and trailing spaces kept.
    QCOMPARE(AskStationName(nullptr, QStringLiteral("Old")), QStringLiteral("  Radio One "));

    AnswerPrompt(QStringLiteral("Radio Two"), "btCancel");
    QCOMPARE(AskStationName(nullptr, QStringLiteral("Old")), std::nullopt);

    // The name to edit is offered.
    QString offered;
    QTimer::singleShot(0, [&offered] {
        auto *dialog = qobject_cast<tdAskName *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        offered = dialog->findChild<QLineEdit *>("sName")->text();
        dialog->accept();
    });
    QCOMPARE(AskStationName(nullptr, QStringLiteral("Old")), QStringLiteral("Old"));
    QCOMPARE(offered, QStringLiteral("Old"));
}

void tst_tdaskname::dropsControlCharacters()
{
    tdAskName dialog;
    dialog.SetStationName(QStringLiteral("Radio\r\nOne\t&\x7f Two"));
    // CR, LF, tab and \x7f are removed, while & and the space stay.
    QCOMPARE(dialog.StationName(), QStringLiteral("RadioOne& Two"));
}

QTEST_MAIN(tst_tdaskname)
#include "tst_tdaskname.moc"
