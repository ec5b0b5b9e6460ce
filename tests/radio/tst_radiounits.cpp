/*
 * Checks the pure helpers of RadioUnits against rows of inputs and expected results. They cover
 * snapping a frequency to a channel grid, its fixed-width and readable text, half-to-even rounding
 * into int, the number-to-enum conversions used for settings, band letters, COM port numbering and
 * the standard device-capability table. Each test fetches a row from its _data function and
 * compares one call's result, so a failing row names its exact input.
 */
#include "radio/RadioUnits.h"

#include <QRegularExpression>
#include <QtTest>

#include <limits>

/// The radio card's unit functions: frequency grid and text, settings-file
/// conversions and the model table.
class tst_radiounits : public QObject
{
    Q_OBJECT

private slots:
    void roundFrequency_data();
    void roundFrequency();
    void frequencyText_data();
    void frequencyText();
    void frequencyTextOfValuesOutOfRange_data();
    void frequencyTextOfValuesOutOfRange();
    void peopleFrequencyText_data();
    void peopleFrequencyText();
    void roundHalfToEven_data();
    void roundHalfToEven();
    void modelNumbers_data();
    void modelNumbers();
    void modelNeedsPorts_data();
    void modelNeedsPorts();
    void volumeLineNumbers_data();
    void volumeLineNumbers();
    void bands_data();
    void bands();
    void comPorts();
    void modelTable_data();
    void modelTable();
};

void tst_radiounits::roundFrequency_data()
{
    QTest::addColumn<double>("f");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("expected");
    // (87.013 - 87.0) / 0.025 = 0.52 rounds to 1.
    QTest::newRow("87.013 snaps up") << 87.013 << 0.025 << 87.0 << 108.0 << 87.025;
    // (87.04 - 87)/0.025 = 1.6, which rounds to 2, giving 87.05.
    QTest::newRow("87.04") << 87.04 << 0.025 << 87.0 << 108.0 << 87.05;
    // Values outside the band clamp to the nearest edge.
    QTest::newRow("below band") << 86.2 << 0.025 << 87.0 << 108.0 << 87.0;
    QTest::newRow("above band") << 120.0 << 0.025 << 87.0 << 108.0 << 108.0;
    // 1.25/0.5 = 2.5 ties to the even 2, giving 1.0. 1.75/0.5 = 3.5 ties to 4, giving 2.0.
    QTest::newRow("tie 2.5 to even") << 1.25 << 0.5 << 0.0 << 10.0 << 1.0;
    QTest::newRow("tie 3.5 to even") << 1.75 << 0.5 << 0.0 << 10.0 << 2.0;
    // The grid starts at min: (0.600 - 0.531)/0.009 is about 7.67, which rounds to 8, and 0.531 +
    // 8 * 0.009 = 0.603.
    QTest::newRow("AM 0.600") << 0.600 << 0.009 << 0.531 << 1.62 << 0.603;
    // (100.0012 - 87)/0.005 = 2600.24, which rounds to 2600, giving 100.0.
    QTest::newRow("Zoltrix grid") << 100.0012 << 0.005 << 87.0 << 108.0 << 100.0;
    // With step 0 there is no snapping; only the clamp applies.
    QTest::newRow("no step clamps only") << 120.0 << 0.0 << 87.0 << 108.0 << 108.0;
}

void tst_radiounits::roundFrequency()
{
    QFETCH(double, f);
    QFETCH(double, step);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, expected);
    // QCOMPARE on doubles is fuzzy, so grid sums such as 87.0 + 0.025 match in spite of binary
    // error.
    QCOMPARE(RoundFrequency(f, step, min, max), expected);
}

void tst_radiounits::frequencyText_data()
{
    QTest::addColumn<double>("f");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<QString>("expected");
    // The text is clamped first, then printed with at least three zero-padded integer digits and
    // three decimals: 120 gives 108.000.
    QTest::newRow("FM") << 87.5 << 87.0 << 108.0 << "087.500";
    QTest::newRow("clamped") << 120.0 << 87.0 << 108.0 << "108.000";
    QTest::newRow("AM") << 0.531 << 0.531 << 1.62 << "000.531";
    QTest::newRow("grid value") << 87.0 + 1 * 0.025 << 87.0 << 108.0 << "087.025";
    // The text rounds halves away from zero, unlike the grid.
    QTest::newRow("decimal tie") << 87.0125 << 87.0 << 108.0 << "087.013";
    // 0.0625 is exact in binary, so 000.063 shows the away-from-zero rule without float noise.
    QTest::newRow("exact binary tie") << 0.0625 << 0.0 << 1.0 << "000.063";
}

void tst_radiounits::frequencyText()
{
    QFETCH(double, f);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(QString, expected);
    QCOMPARE(FrequencyText(f, min, max, QLatin1Char('.')), expected);
    // Each row runs again with a comma; only the separator changes.
    QString comma = expected;
    comma.replace(QLatin1Char('.'), QLatin1Char(','));
    QCOMPARE(FrequencyText(f, min, max, QLatin1Char(',')), comma);
}

void tst_radiounits::frequencyTextOfValuesOutOfRange_data()
{
    // Whatever the value, the text is digits that the readers take back:
    // never "inf", "nan" or the wrapped sign of an overflowed integer.
    QTest::addColumn<double>("mhz");
    QTest::addColumn<QString>("unclamped");
    QTest::addColumn<QString>("inFM"); // clamped to 87.0 .. 108.0
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("negative") << -87.5 << "-087.500" << "087.000";
    // -0.0004 rounds to zero and prints with no minus sign.
    QTest::newRow("rounds to zero") << -0.0004 << "000.000" << "087.000";
    // 1e19 does not fit in a long long, yet all its digits are printed.
    QTest::newRow("beyond long long") << 1e19 << "10000000000000000000.000" << "108.000";
    QTest::newRow("beyond long long, negative") << -1e19 << "-10000000000000000000.000" << "087.000";
    // 1e308 has too many digits to list, so the empty expected text selects the pattern check
    // below.
    QTest::newRow("near the largest double") << 1e308 << "" << "108.000";
    // Unclamped, the infinities and NaN print 000.000. Clamped, NaN and minus infinity take the
    // bottom edge and plus infinity the top.
    QTest::newRow("infinity") << inf << "000.000" << "108.000";
    QTest::newRow("minus infinity") << -inf << "000.000" << "087.000";
    QTest::newRow("nan") << nan << "000.000" << "087.000";
}

void tst_radiounits::frequencyTextOfValuesOutOfRange()
{
    QFETCH(double, mhz);
    QFETCH(QString, unclamped);
    QFETCH(QString, inFM);
    const QString text = FormatFrequency(mhz, QLatin1Char('.'));
    if (unclamped.isEmpty())
        QVERIFY2(QRegularExpression(QStringLiteral("^-?[0-9]{3,}\\.[0-9]{3}$")).match(text).hasMatch(), qPrintable(text));
    else
        QCOMPARE(text, unclamped);
    QCOMPARE(FrequencyText(mhz, 87.0, 108.0, QLatin1Char('.')), inFM);
}

void tst_radiounits::peopleFrequencyText_data()
{
    QTest::addColumn<double>("mhz");
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("expected"); // '.' stands for the system's separator
    // AM is shown in whole kHz: 1.08 MHz gives 1080 kHz. FM is shown in MHz with trailing zeros
    // dropped: 87.500 gives 87.5, and a whole 100 keeps its separator as "100.".
    QTest::newRow("AM") << 1.08 << int(bAM) << "1080 kHz";
    QTest::newRow("AM bottom") << 0.531 << int(bAM) << "531 kHz";
    QTest::newRow("FM") << 87.5 << int(bFM) << "87.5 MHz";
    QTest::newRow("FM whole") << 100.0 << int(bFM) << "100. MHz";
    QTest::newRow("FM fine") << 87.025 << int(bFM) << "87.025 MHz";
    // A value no long long holds, which once came out as -9223372036854775808 kHz.
    QTest::newRow("AM beyond long long") << 1e19 << int(bAM) << "10000000000000000000000 kHz";
    // 1e19 MHz is 1e22 kHz, printed in full with its sign.
    QTest::newRow("AM beyond long long, negative") << -1e19 << int(bAM) << "-10000000000000000000000 kHz";
    // NaN comes out as 0 kHz.
    QTest::newRow("AM nan") << std::numeric_limits<double>::quiet_NaN() << int(bAM) << "0 kHz";
}

void tst_radiounits::peopleFrequencyText()
{
    QFETCH(double, mhz);
    QFETCH(int, band);
    QFETCH(QString, expected);
    // expected is edited in place, '.' becoming the system separator; rows with no '.' are
    // unchanged.
    QCOMPARE(PeopleFrequencyText(mhz, tBand(band)), expected.replace(QLatin1Char('.'), SystemDecimalSeparator()));
}

void tst_radiounits::roundHalfToEven_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("expected");
    const int top = std::numeric_limits<int>::max();
    const int bottom = std::numeric_limits<int>::min();
    // Ties go to the even neighbour: 0.5 gives 0, 1.5 gives 2, 2.5 gives 2, -2.5 gives -2.
    QTest::newRow("0.5") << 0.5 << 0;
    QTest::newRow("1.5") << 1.5 << 2;
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("-2.5") << -2.5 << -2;
    QTest::newRow("2.6") << 2.6 << 3;
    // 87.5 * 1000 is exactly 87500, as in a MHz-to-kHz conversion.
    QTest::newRow("kHz of 87.5") << 87.5 * 1000.0 << 87500;
    QTest::newRow("largest int") << double(top) << top;
    // Values beyond int, the infinities included, saturate at the int limits. NaN gives 0.
    QTest::newRow("above int") << 1e10 << top;
    QTest::newRow("below int") << -1e10 << bottom;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << top;
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << bottom;
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 0;
}

void tst_radiounits::roundHalfToEven()
{
    QFETCH(double, x);
    QFETCH(int, expected);
    QCOMPARE(RoundHalfToEven(x), expected);
}

void tst_radiounits::modelNumbers_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("model");
    // Settings numbers 1 to 8 name the models. Any other number, such as 0, 9 or -3, falls back to
    // mRadioTrack.
    QTest::newRow("0") << 0 << int(mRadioTrack);
    QTest::newRow("1") << 1 << int(mRadioTrack);
    QTest::newRow("2") << 2 << int(mRA300);
    QTest::newRow("7") << 7 << int(mZoltrix);
    QTest::newRow("8") << 8 << int(mAztech);
    QTest::newRow("9") << 9 << int(mRadioTrack);
    QTest::newRow("-3") << -3 << int(mRadioTrack);
}

void tst_radiounits::modelNumbers()
{
    QFETCH(int, number);
    QFETCH(int, model);
    QCOMPARE(int(NumberToModel(number)), model);
    // Only 1 to 8 round-trip. 0 and 9 map to mRadioTrack, whose number is 1.
    if (number >= 1 && number <= 8)
        QCOMPARE(ModelToNumber(NumberToModel(number)), number);
    // ModelCount agrees with the eight numbered models.
    QCOMPARE(ModelCount(), 8);
}

void tst_radiounits::modelNeedsPorts_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("needs");
    for (int n : {0, 3, 4, 5, 6, 9})
        QTest::addRow("%d", n) << n << false;
    // In modelNumbers, 1, 2, 7 and 8 are mRadioTrack, mRA300, mZoltrix and mAztech. In modelTable
    // these are the rows with connection 2 and hex port addresses.
    for (int n : {1, 2, 7, 8})
        QTest::addRow("%d", n) << n << true;
}

void tst_radiounits::modelNeedsPorts()
{
    QFETCH(int, number);
    QFETCH(bool, needs);
    QCOMPARE(ModelNeedsPorts(number), needs);
}

void tst_radiounits::volumeLineNumbers_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("line");
    // Numbers 0 to 4 keep their value as volume lines; any other number becomes vlNative.
    for (int n = 0; n <= 4; ++n)
        QTest::addRow("%d", n) << n << n;
    QTest::newRow("5") << 5 << int(vlNative);
    QTest::newRow("-1") << -1 << int(vlNative);
}

void tst_radiounits::volumeLineNumbers()
{
    QFETCH(int, number);
    QFETCH(int, line);
    QCOMPARE(int(NumberToVolumeLine(number)), line);
    // For 5 and -1 the round trip yields int(vlNative), so VolumeLineToNumber(vlNative) equals the
    // enum's own value.
    QCOMPARE(VolumeLineToNumber(NumberToVolumeLine(number)), line);
}

void tst_radiounits::bands_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("band");
    // Only the first character counts: 'K' or 'k' gives AM, and anything else, empty text or a
    // leading blank included, gives FM.
    QTest::newRow("empty") << "" << int(bFM);
    QTest::newRow("x") << "x" << int(bFM);
    QTest::newRow("k 87.5") << "k 87.5" << int(bAM);
    QTest::newRow("K") << "K" << int(bAM);
    QTest::newRow("M") << "M" << int(bFM);
    QTest::newRow("blank first") << " K" << int(bFM);
}

void tst_radiounits::bands()
{
    QFETCH(QString, text);
    QFETCH(int, band);
    QCOMPARE(int(LetterToBand(text)), band);
    // The letter BandLetter writes parses back to the same band.
    QCOMPARE(LetterToBand(BandLetter(tBand(band))), tBand(band));
    QCOMPARE(BandLetter(bAM), QStringLiteral("K"));
    QCOMPARE(BandLetter(bFM), QStringLiteral("M"));
}

void tst_radiounits::comPorts()
{
    // COM numbers start at 1 and indexes at 0: COM1 gives 0, COM16 gives 15.
    QCOMPARE(ComPortIndex(1), 0);
    QCOMPARE(ComPortIndex(16), 15);
    // Zero and negative COM numbers never exist.
    QVERIFY(!ComPortExists(0));
    QVERIFY(!ComPortExists(-1));
}

void tst_radiounits::modelTable_data()
{
    // Name, maker, volume step, FM step, AM step, bands (F, J, A),
    // flags (stereo indicator, volume, stereo, force mute, slow start),
    // connection, port count, default port, ports 1 and 2.
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("row");
    QTest::newRow("RadioTrack") << int(mRadioTrack)
                                << "Radiotrack|AimsLab|16|0.025|0|F..|SV...|2|2|1|30C|20C";
    QTest::newRow("RA300") << int(mRA300) << "RA300|Reveal|16|0.025|0|F..|SV...|2|2|1|30C|20C";
    // In these 8-port rows, ports 1 and 2 hold the values 1 and 2 and print as such.
    QTest::newRow("Wizard") << int(mWizard) << "Wizard Radio|Gemtek|0|0.05|0|FJ.|...MW|1|8|2|1|2";
    QTest::newRow("RadioMan") << int(mRadioMan) << "RadioMan|Gemtek|0|0.05|0.009|FJA|...MW|1|8|2|1|2";
    QTest::newRow("RadionMaru") << int(mRadionMaru)
                                << "RadionMaru|Justy|0|0.05|0.009|FJ.|...MW|1|8|2|1|2";
    QTest::newRow("Rajikoma") << int(mRajikoma) << "Rajikoma|Unit|0|0.05|0.009|FJA|...MW|1|8|2|1|2";
    QTest::newRow("Zoltrix") << int(mZoltrix)
                             << "Radio Plus 108|Zoltrix|16|0.005|0|F..|.VS..|2|2|1|30C|20C";
    QTest::newRow("Aztech") << int(mAztech)
                            << "FM radio card|Aztech/PB/Express|84|0.025|0|F..|SVS..|2|2|1|350|358";
}

void tst_radiounits::modelTable()
{
    QFETCH(int, model);
    QFETCH(QString, row);
    // The table is indexed by the enum's value, so the enum order and the table order must agree.
    const tDevCap c = StandardDevCaps()[static_cast<std::size_t>(model)];
    // A set flag prints as its letter and a clear one as '.'. Two flags share 'S', so only their
    // positions tell them apart.
    const auto flag = [](bool on, char letter) { return on ? QString(QLatin1Char(letter)) : QStringLiteral("."); };
    const QString actual =
        QStringList{c.Name, c.Maker, QString::number(c.VolumeStep), QString::number(c.FMStep),
                    QString::number(c.AMStep),
                    flag(c.HasFM, 'F') + flag(c.HasJapanFM, 'J') + flag(c.HasAM, 'A'),
                    flag(c.StereoIndicator, 'S') + flag(c.CanVolume, 'V') + flag(c.CanStereo, 'S')
                        + flag(c.ForceMuteOnExit, 'M') + flag(c.SlowStart, 'W'),
                    QString::number(c.Connection), QString::number(c.PortCount),
                    QString::number(c.DefaultPort), QString::number(c.Ports[1], 16).toUpper(),
                    QString::number(c.Ports[2], 16).toUpper()}
            .join(QLatin1Char('|'));
    QCOMPARE(actual, row);
    // Every model must allow muting and have no signal-test flag. LastPort must start at
    // DefaultPort, and slot 0 must be 0.
    QVERIFY(c.CanMute);
    QVERIFY(!c.SignalTest);
    QCOMPARE(c.LastPort, c.DefaultPort);
    QCOMPARE(c.Ports[0], std::int16_t(0));
    // Each of slots 1 to PortCount must hold a nonzero value.
    for (int i = 1; i <= c.PortCount; ++i)
        QVERIFY(c.Ports[static_cast<std::size_t>(i)] != 0);
}

QTEST_GUILESS_MAIN(tst_radiounits)
#include "tst_radiounits.moc"
