#include "dialogs/tdSnooze.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

class tst_tdsnooze : public QObject
{
    Q_OBJECT

private slots:
    void showsItsTexts();
    void opensOnTheHandedMinutes_data();
    void opensOnTheHandedMinutes();
    void okGivesTheChoiceAndCancelNothing();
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
}

void tst_tdsnooze::opensOnTheHandedMinutes_data()
{
    QTest::addColumn<int>("handed");
    QTest::addColumn<int>("shown");
    QTest::newRow("default sleep time") << 20 << 20;
    QTest::newRow("last choice") << 45 << 45;
    QTest::newRow("upper limit") << 120 << 120;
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
        QCOMPARE(dialog.Minutes, 45);
    }
}

void tst_tdsnooze::helpOpensTheSleepTopic()
{
    QStringList topics;
    tdSnooze dialog([&topics](const QString &topic) { topics << topic; });
    dialog.findChild<QPushButton *>("btHelp")->click();
    QCOMPARE(topics, QStringList{QStringLiteral("Sleep_function")});
    tdSnooze noHelp;
    noHelp.findChild<QPushButton *>("btHelp")->click();   // an empty hook does nothing
}

QTEST_MAIN(tst_tdsnooze)
#include "tst_tdsnooze.moc"
