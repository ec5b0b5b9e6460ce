/*
 * Checks the tuner's display helpers as plain values, with no window shown. ReadoutFor turns a
 * frequency into six readout characters and a point flag, and BandDisplayFor gives a band's scale
 * labels, unit and positions at a window width. FrequencySliderRange and VolumePercent give slider
 * units and percentages. VolumeSlider keeps its range when given unusable levels.
 */
#include "mainwindow/BandScale.h"
#include "mainwindow/Readout.h"
#include "mainwindow/VolumeSlider.h"

#include <QtTest>

/// The pure displays of the tuner: readout digits, band scale, volume slider.
class tst_readout : public QObject
{
    Q_OBJECT

private slots:
    void readout_data();
    void readout();
    void readoutClampsToTheBand();
    void bandScale_data();
    void bandScale();
    void scaledPositions();
    void frequencySliderRange();
    void percent_data();
    void percent();
    void volumeSliderKeepsRangeWithoutLevels();
};

void tst_readout::readout_data()
{
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<bool>("point");
    // The frequency is shown times 1000 in six positions with leading zeros blanked: 87.5 becomes
    // 87500, shown as " 87500".
    QTest::newRow("FM 87.5") << 87.5 << 87.0 << 108.0 << " 87500" << true;
    QTest::newRow("FM 108.0") << 108.0 << 87.0 << 108.0 << "108000" << true;
    QTest::newRow("Japan 76.05") << 76.05 << 76.0 << 91.0 << " 76050" << true;
    QTest::newRow("AM 1.08") << 1.08 << 0.531 << 1.62 << "  1080" << true;
    // The point is off only in this row, the one frequency below 1; 0.531 shows as 531 after three
    // blanks.
    QTest::newRow("AM 0.531") << 0.531 << 0.531 << 1.62 << "   531" << false;
    QTest::newRow("AM 1.62") << 1.62 << 0.531 << 1.62 << "  1620" << true;
    // "0" after a blank position is only blanked while the blanks run.
    QTest::newRow("FM 100.05") << 100.05 << 87.0 << 108.0 << "100050" << true;
}

void tst_readout::readout()
{
    QFETCH(double, frequency);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(QString, digits);
    QFETCH(bool, point);
    // ReadoutFor also takes the band's limits, which clamp the frequency, as the next test shows.
    const ReadoutDigits r = ReadoutFor(frequency, min, max);
    QString shown;
    // Digits is a sequence of QChar, joined into a string for the comparison.
    for (QChar c : r.Digits)
        shown += c;
    QCOMPARE(shown, digits);
    QCOMPARE(r.Point, point);
}

void tst_readout::readoutClampsToTheBand()
{
    // 150 is above the FM maximum of 108, so the readout shows 108000.
    const ReadoutDigits r = ReadoutFor(150.0, 87.0, 108.0);
    QCOMPARE(QString(r.Digits.data(), 6), QStringLiteral("108000"));
}

void tst_readout::bandScale_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<bool>("japan");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("fmControls");
    // AM labels run from 531 to 1620 kHz in steps of 99, twelve in all.
    QTest::newRow("AM") << int(bAM) << false
                        << QStringList{"531", "630", "729", "828", "927", "1026", "1125", "1224",
                                       "1323", "1422", "1521", "1620"}
                        << "kHz" << false;
    // The Japan flag changes only FM: AM gives the same twelve labels.
    QTest::newRow("AM ignores Japan") << int(bAM) << true
                                      << QStringList{"531", "630", "729", "828", "927", "1026",
                                                     "1125", "1224", "1323", "1422", "1521", "1620"}
                                      << "kHz" << false;
    // FM runs from 87 to 108 in steps of 3, eight labels. Japanese FM runs from 76 to 91, six
    // labels.
    QTest::newRow("FM") << int(bFM) << false
                        << QStringList{"87", "90", "93", "96", "99", "102", "105", "108"} << "MHz"
                        << true;
    QTest::newRow("Japanese FM") << int(bFM) << true
                                 << QStringList{"76", "79", "82", "85", "88", "91"} << "MHz" << true;
}

void tst_readout::bandScale()
{
    QFETCH(int, band);
    QFETCH(bool, japan);
    QFETCH(QStringList, labels);
    QFETCH(QString, unit);
    QFETCH(bool, fmControls);
    // 623 is the design width, at which positions come out unscaled.
    const BandDisplay d = BandDisplayFor(tBand(band), japan, 623);
    QStringList shown;
    // Labels beyond the band's count exist but are hidden, so only the visible ones are collected.
    for (const ScaleLabel &l : d.Labels)
        if (l.Visible)
            shown << l.Text;
    QCOMPARE(shown, labels);
    // The visible labels are the first ones: Freq01 onwards.
    for (int i = 0; i < labels.size(); ++i)
        QVERIFY(d.Labels[i].Visible);
    QCOMPARE(d.UnitLabel, unit);
    QCOMPARE(d.BandLabel, band == bAM ? QStringLiteral("AM") : QStringLiteral("FM"));
    QCOMPARE(d.FMControls, fmControls);
}

void tst_readout::scaledPositions()
{
    // At the design width positions are the design units themselves.
    const BandDisplay fm = BandDisplayFor(bFM, false, 623);
    // FM labels are 38 units apart from a left edge of 3, so the eighth sits at 269.
    QCOMPARE(fm.JumpLeft, 196);
    QCOMPARE(fm.Labels[7].Left, 3 + 38 * 7);
    QCOMPARE(BandDisplayFor(bAM, false, 623).JumpLeft, 71);
    // Japanese FM has fewer labels spaced 53 apart, so the sixth sits at 268, nearly where FM's
    // eighth does.
    QCOMPARE(BandDisplayFor(bFM, true, 623).Labels[5].Left, 3 + 53 * 5);
    // A wider window scales them: 196 x 1246 / 623 = 392; 253 x 400 / 623 = 162.4 -> 162.
    QCOMPARE(BandDisplayFor(bFM, false, 1246).JumpLeft, 392);
    QCOMPARE(ScaledX(253, 400), 162);
    QCOMPARE(ScaledX(3, 500), 2); // 2.41
}

void tst_readout::frequencySliderRange()
{
    // Slider units are kHz: AM from 0.531 to 1.62 MHz gives 531 to 1620, and the step of 0.009 MHz
    // gives 9.
    const SliderRange am = FrequencySliderRange(bAM, 0.531, 1.62, 0.009);
    QCOMPARE(am.Minimum, 531);
    QCOMPARE(am.Maximum, 1620);
    QCOMPARE(am.Increment, 9);
    // FM gets an increment of 1000, that is 1 MHz, although the step passed is the same 0.009.
    const SliderRange fm = FrequencySliderRange(bFM, 76.0, 91.0, 0.009);
    QCOMPARE(fm.Minimum, 76000);
    QCOMPARE(fm.Maximum, 91000);
    QCOMPARE(fm.Increment, 1000);
}

void tst_readout::percent_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("text");
    QTest::newRow("half") << 128 << 256 << "50%";
    // 144 of 256 is 56.25%, shown as 56%.
    QTest::newRow("144") << 144 << 256 << "56%";
    QTest::newRow("12.5 rounds away from zero") << 32 << 256 << "13%";
    QTest::newRow("full") << 256 << 256 << "100%";
    // A maximum of 0 must still give 0%.
    QTest::newRow("no maximum") << 0 << 0 << "0%";
}

void tst_readout::percent()
{
    QFETCH(int, value);
    QFETCH(int, max);
    QFETCH(QString, text);
    QCOMPARE(VolumePercent(value, max), text);
}

void tst_readout::volumeSliderKeepsRangeWithoutLevels()
{
    VolumeSlider s;
    s.SetMaximum(256);
    s.SetIncrement(16);
    // A value above the maximum is held at 256.
    s.SetValue(300);
    QCOMPARE(s.Value(), 256);
    // A route without levels: maximum 0 and step 0 are refused.
    s.SetMaximum(0);
    s.SetIncrement(0);
    // With the refused settings ignored, 128 of the kept 256 reads as 50%.
    s.SetValue(128);
    QCOMPARE(s.Maximum(), 256);
    QCOMPARE(s.Increment(), 16);
    QCOMPARE(s.Percent(), QStringLiteral("50%"));
    // A maximum below minimum + increment is refused too.
    s.SetMaximum(10);
    QCOMPARE(s.Maximum(), 256);
}

QTEST_GUILESS_MAIN(tst_readout)
#include "tst_readout.moc"
