/*
 * Tests tdSnooze, a sleep dialog whose public Minutes field fills the sMinutes spin box when shown
 * and is read back from it on OK. Values outside 1..120 come out clamped, and Cancel leaves
 * Minutes as handed in. The optional constructor argument is a help hook given a topic name.
 * WhenFocused runs a callback with the focused widget, so the typing tests act once exec has shown
 * the dialog and its field holds the focus.
 */
#include "dialogs/tdSnooze.h"
#include "tst_focus_support.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <functional>

class tst_tdsnooze : public QObject
{
    Q_OBJECT

private slots:
    void showsItsTexts();
    void opensOnTheHandedMinutes_data();
    void opensOnTheHandedMinutes();
    void okGivesTheChoiceAndCancelNothing();
    void typedMinutesAreTakenWhole_data();
    void typedMinutesAreTakenWhole();
    void helpOpensTheSleepTopic();
};

void tst_tdsnooze::showsItsTexts()
{
    tdSnooze dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Sleep"));
    QCOMPARE(dialog.findChild<QGroupBox *>()->title(), QStringLiteral("Turno off radio after"));
    QCOMPARE(dialog.findChild<QLabel *>("LMinutes")->text(), QStringLiteral("Minutes"));
    QCOMPARE(dialog.findChild<QPushButton *>("btHelp")->text(), QStringLiteral("Help"));
    QCOMPARE(dialog.findChild<QPushButton *>("btCancel")->text(), QStringLiteral("Cancel"));
    auto *ok = dialog.findChild<QPushButton *>("btOk");
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QVERIFY(ok->isDefault());
    dialog.show();
    QVERIFY(!dialog.grab().isNull());   // it paints
}

void tst_tdsnooze::opensOnTheHandedMinutes_data()
{
    QTest::addColumn<int>("handed");
    QTest::addColumn<int>("shown");
    QTest::newRow("default sleep time") << 20 << 20;
    QTest::newRow("last choice") << 45 << 45;
    QTest::newRow("upper limit") << 120 << 120;
    // 0 shows as 1 and 500 as 120, so the shown range is 1..120.
    QTest::newRow("below the range") << 0 << 1;
    QTest::newRow("above the range") << 500 << 120;
}

void tst_tdsnooze::opensOnTheHandedMinutes()
{
    QFETCH(int, handed);
    QFETCH(int, shown);
    tdSnooze dialog;
    dialog.Minutes = handed;
    dialog.show();
    QCOMPARE(dialog.findChild<QSpinBox *>("sMinutes")->value(), shown);
    // OK without a change hands back what was shown.
    dialog.findChild<QPushButton *>("btOk")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.Minutes, shown);
}

void tst_tdsnooze::okGivesTheChoiceAndCancelNothing()
{
    {
        tdSnooze dialog;
        dialog.show();
        auto *spin = dialog.findChild<QSpinBox *>("sMinutes");
        spin->selectAll();
        QTest::keyClicks(spin, QStringLiteral("120"));
        // Return inside the spin box fires OK, because it is the default button.
        QTest::keyClick(spin, Qt::Key_Return);   // the default button
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Minutes, 120);
    }
    {
        tdSnooze dialog;
        dialog.Minutes = 45;
        dialog.show();
        dialog.findChild<QSpinBox *>("sMinutes")->setValue(90);
        dialog.findChild<QPushButton *>("btCancel")->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Cancel discards the 90 set in the spin box.
        QCOMPARE(dialog.Minutes, 45);
    }
}

void tst_tdsnooze::typedMinutesAreTakenWhole_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byEnter"); // else a click on OK
    QTest::addColumn<QString>("shown"); // the text while it stands
    QTest::addColumn<int>("minutes");
    // Up to three digits stand as typed even above the maximum, such as "150" or "999". The
    // minutes still come out as 120, whether by OK or Enter.
    QTest::newRow("above the range, OK") << "150" << false << "150" << 120;
    QTest::newRow("above the range, Enter") << "150" << true << "150" << 120;
    QTest::newRow("three nines") << "999" << false << "999" << 120;
    // The field takes at most three characters, so "1500" stands as "150".
    QTest::newRow("a fourth digit is refused") << "1500" << true << "150" << 120;
    // "0" stands as typed but yields the minimum of 1.
    QTest::newRow("below the range") << "0" << false << "0" << 1;
    QTest::newRow("in range") << "45" << true << "45" << 45;
    QTest::newRow("one digit") << "7" << false << "7" << 7;
}

void tst_tdsnooze::typedMinutesAreTakenWhole()
{
    QFETCH(QString, typed);
    QFETCH(bool, byEnter);
    QFETCH(QString, shown);
    QFETCH(int, minutes);
    tdSnooze dialog;
    QString standing;
    WhenFocused(dialog, [&](QWidget *focus) {
        // As the user meets it: the minutes are the field with the focus, their text selected.
        auto *spin = dialog.findChild<QSpinBox *>("sMinutes");
        // The callback acts only when the spin box holds the focus and ignores any other focused
        // widget.
        if (focus != spin)
            return;
        QTest::keyClicks(focus, typed);
        // The text is captured before accepting, because acceptance may rewrite it into range.
        standing = spin->text();
        if (byEnter)
            QTest::keyClick(focus, Qt::Key_Return);
        else
            QTest::mouseClick(dialog.findChild<QPushButton *>("btOk"), Qt::LeftButton);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(standing, shown);
    QCOMPARE(dialog.Minutes, minutes);
}

void tst_tdsnooze::helpOpensTheSleepTopic()
{
    QStringList topics;
    tdSnooze dialog([&topics](const QString &topic) { topics << topic; });
    dialog.findChild<QPushButton *>("btHelp")->click();
    QCOMPARE(topics, QStringList{QStringLiteral("Sleep_function")});
    // Built without a hook, Help simply has nothing to call.
    tdSnooze noHelp;
    noHelp.findChild<QPushButton *>("btHelp")->click();   // an empty hook does nothing
}

QTEST_MAIN(tst_tdsnooze)
#include "tst_tdsnooze.moc"
