/*
 * Tests tdJumpTo, the dialog that picks a band and a frequency through a text edit and a slider
 * kept in step. The slider counts kHz, so 98.3 MHz is 98300, and both controls snap to a grid of
 * steps counted from the band's low limit. The dialog keeps a separate value per band in FMValue
 * and AMValue. Only OK copies the band and its value into Band and Frequency. Card builds the
 * starting card description, Find gathers the controls by object name, and Type replaces the
 * edit's text through keystrokes.
 */
#include "dialogs/tdJumpTo.h"

#include "controls/TFloatEdit.h"
#include "radio/TRadioCard.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QtTest>

namespace {

// A 0.025 MHz FM model with AM, tuned to FM 98.3.
tCardBands Card()
{
    // FMMin and FMMax keep their defaults, which the slider shows as 87000 to 108000.
    tCardBands card;
    card.FMStep = 0.025;
    card.Band = bFM;
    card.Frequency = 98.3;
    return card;
}

struct Controls {
    TFloatEdit *freq;
    QSlider *slider;
    QToolButton *fm;
    QToolButton *am;
    QPushButton *ok;
};

Controls Find(const tdJumpTo &dialog)
{
    return {dialog.findChild<TFloatEdit *>("Freq"), dialog.findChild<QSlider *>("sFreq"),
            dialog.findChild<QToolButton *>("btFM"), dialog.findChild<QToolButton *>("btAM"),
            dialog.findChild<QPushButton *>("btOk")};
}

// Select-all followed by Backspace empties the edit first, so the typed text replaces the old
// value instead of adding to it.
void Type(TFloatEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

} // namespace

class tst_tdjumpto : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void showsItsTexts();
    void opensOnTheCardsBandAndFrequency();
    void japaneseFMSpansItsRange();
    void readsTheRadioCard();
    void eachBandKeepsItsValue();
    void typingSnapsToTheGrid_data();
    void typingSnapsToTheGrid();
    void slidingSnapsTheEdit();
    void cancelHandsNothingBack();
};

void tst_tdjumpto::initTestCase()
{
    // Fixes the separator to a dot, so the numbers typed and shown below do not depend on the
    // machine's locale.
    TFloatEdit::setDefaultDecimalSeparator(u'.');
}

void tst_tdjumpto::showsItsTexts()
{
    QStringList topics;
    tdJumpTo dialog(Card(), [&topics](const QString &t) { topics << t; });
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Jump to"));
    QCOMPARE(dialog.objectName(), QStringLiteral("dJumpTo"));
    QCOMPARE(dialog.findChild<QGroupBox *>()->title(), QStringLiteral("Set frequency"));
    QCOMPARE(dialog.findChild<QLabel *>("LFrequency")->text(), QStringLiteral("Frequency"));
    QCOMPARE(dialog.findChild<QLabel *>("LFreq")->text(), QStringLiteral("MHz"));
    const Controls c = Find(dialog);
    QCOMPARE(c.fm->text(), QStringLiteral("fm"));
    QCOMPARE(c.am->text(), QStringLiteral("am"));
    QCOMPARE(c.ok->text(), QStringLiteral("Ok"));
    QVERIFY(c.ok->isDefault());
    QCOMPARE(dialog.findChild<QPushButton *>("btCancel")->text(), QStringLiteral("Cancel"));
    QCOMPARE(c.freq->Digits(), 3);
    QCOMPARE(c.freq->ErrorMessage(), QStringLiteral("[No Text]"));
    QVERIFY(c.freq->font().bold());
    dialog.findChild<QPushButton *>("btHelp")->click();
    QCOMPARE(topics, QStringList{QStringLiteral("Tuning_radio_frequency")});
    dialog.show();
    // The edit holds focus once the dialog is shown, so typing starts on the frequency.
    QCOMPARE(dialog.focusWidget(), c.freq);
}

void tst_tdjumpto::opensOnTheCardsBandAndFrequency()
{
    tCardBands fmOnly = Card();
    fmOnly.HasAM = false;
    tdJumpTo dialog(fmOnly);
    const Controls c = Find(dialog);
    QCOMPARE(dialog.Band, bFM);
    QVERIFY(c.fm->isChecked() && !c.am->isChecked());
    QVERIFY(!c.am->isEnabled());
    QCOMPARE(c.slider->minimum(), 87000);
    QCOMPARE(c.slider->maximum(), 108000);
    QCOMPARE(c.slider->singleStep(), 25);
    QCOMPARE(c.slider->value(), 98300);
    QCOMPARE(c.freq->text(), QStringLiteral("98.300"));
    // Seven characters fit "108.000", and five fit the AM "1.620".
    QCOMPARE(c.freq->maxLength(), 7);
    QCOMPARE(dialog.FMValue, 98.3);
    // The band the card is not on starts at that band's low limit.
    QCOMPARE(dialog.AMValue, AMLowLimit);

    tCardBands onAM = Card();
    onAM.Band = bAM;
    onAM.Frequency = 0.999;
    tdJumpTo am(onAM);
    const Controls a = Find(am);
    QCOMPARE(am.Band, bAM);
    QVERIFY(a.am->isChecked() && !a.fm->isChecked());
    QCOMPARE(a.slider->minimum(), 531);
    QCOMPARE(a.slider->maximum(), 1620);
    QCOMPARE(a.slider->singleStep(), 9);
    QCOMPARE(a.slider->value(), 999);
    QCOMPARE(a.freq->maxLength(), 5);
    QCOMPARE(am.FMValue, FMLowLimit);
    QCOMPARE(am.findChild<QLabel *>("LFreq")->text(), QStringLiteral("MHz"));
}

void tst_tdjumpto::japaneseFMSpansItsRange()
{
    tCardBands japan = Card();
    japan.FMMin = JapanFMLowLimit;
    japan.FMMax = JapanFMHighLimit;
    japan.Frequency = 80.0;
    tdJumpTo dialog(japan);
    const Controls c = Find(dialog);
    QCOMPARE(c.slider->minimum(), 76000);
    QCOMPARE(c.slider->maximum(), 91000);
    // 95 lies above the Japanese top limit and is clamped to 91 on OK.
    Type(c.freq, QStringLiteral("95"));
    c.ok->click();
    QCOMPARE(dialog.Frequency, 91.0);
}

void tst_tdjumpto::readsTheRadioCard()
{
    TRadioCard card;
    card.SetModel(mWizard);
    card.SetJapaneseFM(true);
    tdJumpTo dialog(tCardBands::FromCard(card));
    const Controls c = Find(dialog);
    QCOMPARE(dialog.Band, card.Band());
    QCOMPARE(c.slider->minimum(), 76000);
    QCOMPARE(c.slider->maximum(), 91000);
    // The step, range and AM button state all come from the card through tCardBands::FromCard.
    QCOMPARE(c.slider->singleStep(), 50);
    QCOMPARE(c.am->isEnabled(), card.HasAM());
}

void tst_tdjumpto::eachBandKeepsItsValue()
{
    tdJumpTo dialog(Card());
    dialog.show();
    const Controls c = Find(dialog);
    Type(c.freq, QStringLiteral("101.2"));
    QCOMPARE(c.slider->value(), 101200);
    QTest::mouseClick(c.am, Qt::LeftButton);
    QCOMPARE(dialog.Band, bAM);
    // Switching band shows that band's own value. AM has not been set yet, so it starts at its low
    // limit.
    QCOMPARE(c.freq->text(), QStringLiteral("0.531"));
    QCOMPARE(c.slider->value(), 531);
    Type(c.freq, QStringLiteral("1.2"));
    QCOMPARE(c.slider->value(), 1197);   // 0.531 + 74 x 0.009
    QTest::mouseClick(c.fm, Qt::LeftButton);
    QCOMPARE(dialog.Band, bFM);
    QCOMPARE(c.freq->text(), QStringLiteral("101.200"));
    QCOMPARE(c.slider->value(), 101200);
    QTest::mouseClick(c.am, Qt::LeftButton);
    // AM kept its snapped 1.197 while FM was shown.
    QCOMPARE(c.freq->text(), QStringLiteral("1.197"));
    c.ok->click();
    QCOMPARE(dialog.Band, bAM);
    QCOMPARE(dialog.Frequency, 1.197);
}

void tst_tdjumpto::typingSnapsToTheGrid_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("slider");
    QTest::addColumn<double>("frequency");
    // The grid starts at 87000 in 25 kHz steps. 98.312 is (98312 - 87000) / 25 = 452.48 steps,
    // rounded to 452, giving 98300. 98.3125 is exactly 452.5 and rounds to the even 452. 98.313 is
    // 452.52 and rounds up to 453, giving 98325. Values outside the band clamp to its limits.
    QTest::newRow("between grid points") << "98.312" << 98300 << 98.3;
    QTest::newRow("halfway rounds to even") << "98.3125" << 98300 << 98.3;
    QTest::newRow("just past halfway") << "98.313" << 98325 << 98.325;
    QTest::newRow("above the band") << "120" << 108000 << 108.0;
    QTest::newRow("below the band") << "50" << 87000 << 87.0;
}

void tst_tdjumpto::typingSnapsToTheGrid()
{
    QFETCH(QString, typed);
    QFETCH(int, slider);
    QFETCH(double, frequency);
    tdJumpTo dialog(Card());
    dialog.show();
    const Controls c = Find(dialog);
    Type(c.freq, typed);
    QCOMPARE(c.slider->value(), slider);
    QTest::keyClick(c.freq, Qt::Key_Return);   // Enter in the edit is OK
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.Band, bFM);
    QCOMPARE(dialog.Frequency, frequency);
}

void tst_tdjumpto::slidingSnapsTheEdit()
{
    tdJumpTo dialog(Card());
    const Controls c = Find(dialog);
    // 98312 is 452.48 steps past 87000, so the edit and FMValue snap to step 452, which is 98.300.
    // One single step then adds 25 kHz.
    c.slider->setValue(98312);
    QCOMPARE(c.freq->text(), QStringLiteral("98.300"));
    QCOMPARE(dialog.FMValue, 98.3);
    c.slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(c.freq->text(), QStringLiteral("98.325"));
    c.ok->click();
    QCOMPARE(dialog.Frequency, 98.325);
}

void tst_tdjumpto::cancelHandsNothingBack()
{
    tdJumpTo dialog(Card());
    dialog.show();
    const Controls c = Find(dialog);
    Type(c.freq, QStringLiteral("105"));
    dialog.findChild<QPushButton *>("btCancel")->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Frequency stays 0.0 because only OK writes it, so the typed 105 is dropped.
    QCOMPARE(dialog.Frequency, 0.0);
}

QTEST_MAIN(tst_tdjumpto)
#include "tst_tdjumpto.moc"
