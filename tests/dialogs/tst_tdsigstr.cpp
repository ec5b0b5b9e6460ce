/*
 * Checks tdSigStr, a dialog with a 0..3 slider, OK, Cancel and Help buttons, and a public Strength
 * field. The optional constructor argument is a help hook that receives a topic name. SetStrength
 * clamps its argument into the slider's range and sets both Strength and the slider without
 * emitting valueChanged. Moving the slider through an action updates Strength at once, and exec
 * keeps that value when accepted.
 */
#include "dialogs/tdSigStr.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

class tst_tdsigstr : public QObject
{
    Q_OBJECT

private slots:
    void showsItsTexts();
    void setStrengthClampsQuietly_data();
    void setStrengthClampsQuietly();
    void sliderGivesTheStrength();
};

void tst_tdsigstr::showsItsTexts()
{
    QStringList topics;
    // The hook collects every topic that Help asks for.
    tdSigStr dialog([&topics](const QString &t) { topics << t; });
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Signal strenght"));
    QCOMPARE(dialog.findChild<QGroupBox *>()->title(), QStringLiteral("Set the signal strenght"));
    QCOMPARE(dialog.findChild<QLabel *>("LWeak")->text(), QStringLiteral("Weak"));
    QCOMPARE(dialog.findChild<QLabel *>("LStrong")->text(), QStringLiteral("Strong"));
    QCOMPARE(dialog.findChild<QPushButton *>("btCancel")->text(), QStringLiteral("Cancel"));
    QCOMPARE(dialog.findChild<QPushButton *>("btOk")->text(), QStringLiteral("OK"));
    auto *slider = dialog.findChild<QSlider *>("SStrenght");
    QCOMPARE(slider->minimum(), 0);
    QCOMPARE(slider->maximum(), 3);
    QVERIFY(slider->tickPosition() != QSlider::NoTicks);
    QCOMPARE(dialog.Strength, 0);
    QCOMPARE(slider->value(), 0);
    dialog.findChild<QPushButton *>("btHelp")->click();
    QCOMPARE(topics, QStringList{QStringLiteral("Set_Signal_Strenght")});
    dialog.show();
}

void tst_tdsigstr::setStrengthClampsQuietly_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("strength");
    QTest::newRow("in range") << 2 << 2;
    // 7 is clamped down to the maximum 3, and -2 up to the minimum 0.
    QTest::newRow("above") << 7 << 3;
    QTest::newRow("below") << -2 << 0;
}

void tst_tdsigstr::setStrengthClampsQuietly()
{
    QFETCH(int, level);
    QFETCH(int, strength);
    tdSigStr dialog;
    // Starting at 1 makes every row move the slider. A zero valueChanged count therefore shows the
    // signal is held back, not that the value stayed put.
    dialog.SetStrength(1);
    auto *slider = dialog.findChild<QSlider *>("SStrenght");
    QSignalSpy moved(slider, &QSlider::valueChanged);
    dialog.SetStrength(level);
    QCOMPARE(dialog.Strength, strength);
    QCOMPARE(slider->value(), strength);
    QCOMPARE(moved.count(), 0);
}

void tst_tdsigstr::sliderGivesTheStrength()
{
    tdSigStr dialog;
    dialog.SetStrength(3);
    auto *slider = dialog.findChild<QSlider *>("SStrenght");
    // One single step down from 3 gives 2, and Strength follows without OK.
    slider->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(dialog.Strength, 2);
    // The zero-delay timer fires inside exec's event loop and clicks OK there; otherwise exec
    // would block the test.
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.findChild<QPushButton *>("btOk")->click(); });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(dialog.Strength, 2);
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.findChild<QPushButton *>("btCancel")->click(); });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
}

QTEST_MAIN(tst_tdsigstr)
#include "tst_tdsigstr.moc"
