/*
 * Tests the small shared helpers, mostly through data tables that fix exact outputs, including
 * what each helper does with empty, out-of-range or malformed input. The OS family case forces the
 * platform's version answer through SystemInfo::setForTesting and clears the override at its end.
 * The records case checks the constructor field order and the cleared favorite bank.
 */
#include "data/CapabilityReport.h"
#include "data/ColorTable.h"
#include "data/NumberText.h"
#include "data/SystemCheck.h"
#include "data/TimeText.h"
#include "data/VolumeLineText.h"
#include "data/tFavorite.h"
#include "data/tStation.h"
#include "platform/SystemInfo.h"

#include <QtTest>

class tst_SharedHelpers : public QObject {
    Q_OBJECT

private slots:
    void frequencyText_data();
    void frequencyText();
    void sameFrequency();
    void paddedNumbers();
    void decimals_data();
    void decimals();
    void times_data();
    void times();
    void capabilityReport_data();
    void capabilityReport();
    void colorsStayInsideTheirTables();
    void volumeLineNames();
    void systemFamilies_data();
    void systemFamilies();
    void systemFamiliesOfThePlatformsAnswer();
    void records();
};

void tst_SharedHelpers::frequencyText_data()
{
    QTest::addColumn<double>("mhz");
    QTest::addColumn<QString>("point");
    QTest::addColumn<QString>("comma");

    // FormatFrequency shows three decimals and pads the integer part to three digits without
    // cutting wider values, so 1234.5 keeps all four.
    QTest::newRow("fm") << 87.5 << "087.500" << "087,500";
    QTest::newRow("am") << 0.531 << "000.531" << "000,531";
    QTest::newRow("top") << 108.0 << "108.000" << "108,000";
    QTest::newRow("four digits") << 1234.5 << "1234.500" << "1234,500";
    // At the third decimal, 0.0005 is expected as 000.001 and 87.5004 as 087.500.
    QTest::newRow("half rounds up") << 0.0005 << "000.001" << "000,001";
    QTest::newRow("below half") << 87.5004 << "087.500" << "087,500";
    QTest::newRow("zero") << 0.0 << "000.000" << "000,000";
}

void tst_SharedHelpers::frequencyText()
{
    QFETCH(double, mhz);
    QFETCH(QString, point);
    QFETCH(QString, comma);
    QCOMPARE(FormatFrequency(mhz, u'.'), point);
    QCOMPARE(FormatFrequency(mhz, u','), comma);
}

void tst_SharedHelpers::sameFrequency()
{
    // In these cases two values count as the same when their three-decimal texts match: 87.5004
    // gives 087.500 like 87.5, while 87.5006 gives 087.501.
    QVERIFY(SameFrequency(87.5, 87.5004));
    QVERIFY(!SameFrequency(87.5, 87.5006));
    QVERIFY(SameFrequency(0.531, 0.531));
    QVERIFY(!SameFrequency(0.531, 0.54));
}

void tst_SharedHelpers::paddedNumbers()
{
    // TwoDigits keeps two digits only, so 100 yields 00. ZeroPad pads to the width but never cuts,
    // and width 0 leaves the number as it is.
    QCOMPARE(TwoDigits(100), QString("00"));
    QCOMPARE(TwoDigits(1), QString("01"));
    QCOMPARE(TwoDigits(42), QString("42"));
    QCOMPARE(ZeroPad(100, 3), QString("100"));
    QCOMPARE(ZeroPad(100, 2), QString("100"));
    QCOMPARE(ZeroPad(7, 3), QString("007"));
    QCOMPARE(ZeroPad(5, 0), QString("5"));
    QCOMPARE(CharString(u'x', 3), QString("xxx"));
    // A negative count yields an empty string.
    QCOMPARE(CharString(u'x', -1), QString());
}

void tst_SharedHelpers::decimals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");

    // ParseDecimalAnySeparator takes either separator, outer blanks, a sign and an exponent. Every
    // row marked invalid must give no value, including inf, nan, hex floats, overflow and trailing
    // letters.
    QTest::newRow("comma") << "87,5" << true << 87.5;
    QTest::newRow("point") << "087.500" << true << 87.5;
    QTest::newRow("integer") << "7" << true << 7.0;
    QTest::newRow("blanks around") << " 98.5 " << true << 98.5;
    QTest::newRow("sign") << "-1.5" << true << -1.5;
    QTest::newRow("exponent") << "1e2" << true << 100.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("inf") << "inf" << false << 0.0;
    QTest::newRow("nan") << "nan" << false << 0.0;
    QTest::newRow("hex float") << "0x1p3" << false << 0.0;
    QTest::newRow("overflow") << "1e999" << false << 0.0;
    QTest::newRow("two separators") << "1,5.0" << false << 0.0;
    QTest::newRow("letters") << "87.5MHz" << false << 0.0;
    QTest::newRow("inner blank") << "8 7" << false << 0.0;
    QTest::newRow("bare exponent") << "1e" << false << 0.0;
    QTest::newRow("separator only") << "." << false << 0.0;
}

void tst_SharedHelpers::decimals()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);

    const std::optional<double> parsed = ParseDecimalAnySeparator(text);
    QCOMPARE(parsed.has_value(), valid);
    if (valid)
        QCOMPARE(*parsed, value);

    // With one given separator the other is refused.
    QCOMPARE(ParseDecimal(QString(text).replace(u',', u'.'), u'.').has_value(), valid);
    if (text.contains(u','))
        QVERIFY(!ParseDecimal(text, u'.'));
}

void tst_SharedHelpers::times_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTime>("time");

    // ParseTimeText accepts a colon or a dot and optional seconds. Hour 24, minute 60, no
    // separator, empty text and letters give no time, and IsTimeText must agree in each row.
    QTest::newRow("colon") << "06:30" << QTime(6, 30);
    QTest::newRow("dot") << "6.30" << QTime(6, 30);
    QTest::newRow("seconds") << "23:59:59" << QTime(23, 59, 59);
    QTest::newRow("hour 24") << "24:00" << QTime();
    QTest::newRow("minute 60") << "12:60" << QTime();
    QTest::newRow("no separator") << "0630" << QTime();
    QTest::newRow("empty") << "" << QTime();
    QTest::newRow("letters") << "6:3a" << QTime();
}

void tst_SharedHelpers::times()
{
    QFETCH(QString, text);
    QFETCH(QTime, time);

    const std::optional<QTime> parsed = ParseTimeText(text);
    QCOMPARE(IsTimeText(text), time.isValid());
    QCOMPARE(parsed.value_or(QTime()), time);
    if (time.isValid()) {
        QCOMPARE(HourOfTime(*parsed), time.hour());
        QCOMPARE(MinuteOfTime(*parsed), time.minute());
    }
    // ColonsToDots changes the string in place and replaces every colon, not just the first.
    QString dotted = QStringLiteral("06:30:00");
    ColonsToDots(dotted);
    QCOMPARE(dotted, QString("06.30.00"));
}

void tst_SharedHelpers::capabilityReport_data()
{
    QTest::addColumn<bool>("volume");
    QTest::addColumn<bool>("mute");
    QTest::addColumn<bool>("soundCard");
    QTest::addColumn<QString>("report");

    // The report is four sentences joined by a lone CR, with none after the last. The final
    // sentence says where volume can be set, chosen from the flags.
    QTest::newRow("everything") << true << true << true
                                << "Your radio card can control volume sound.\r"
                                   "Your radio card can mute/unmute.\r"
                                   "A sound cards is installed in your computer.\r"
                                   "You can set volume sound with radio card or sound card.";
    QTest::newRow("mute only, no sound card") << false << true << false
                                              << "Your radio card can't control volume sound.\r"
                                                 "Your radio card can mute/unmute.\r"
                                                 "In your computer no sound cards are installed.\r"
                                                 "You can set volume sound only through the radio card.";
    QTest::newRow("sound card only") << false << false << true
                                     << "Your radio card can't control volume sound.\r"
                                        "Your radio card can't mute/unmute.\r"
                                        "A sound cards is installed in your computer.\r"
                                        "You can set volume sound only through the sound card.";
    QTest::newRow("nothing") << false << false << false
                             << "Your radio card can't control volume sound.\r"
                                "Your radio card can't mute/unmute.\r"
                                "In your computer no sound cards are installed.\r"
                                "You can set volume sound only through the speakers.";
}

void tst_SharedHelpers::capabilityReport()
{
    QFETCH(bool, volume);
    QFETCH(bool, mute);
    QFETCH(bool, soundCard);
    QFETCH(QString, report);
    QCOMPARE(CapabilityReport(volume, mute, soundCard), report);
}

void tst_SharedHelpers::colorsStayInsideTheirTables()
{
    // Each of the eight display choices, passed through DimColorIndex, must give the entry listed
    // at its position.
    const int dimmed[] = {8, 8, 1, 3, 2, 6, 4, 5};
    for (int choice = 0; choice < 8; ++choice)
        QCOMPARE(DimColorIndex(DisplayColorIndex(choice)), dimmed[choice]);
    // ColorOfIndex still has an entry at 15; the wild numbers below, 16 among them, all give
    // 0xFF000000.
    QCOMPARE(ColorOfIndex(9), 0xFFFF0000u);
    QCOMPARE(ColorOfIndex(7), 0xFFC0C0C0u);
    QCOMPARE(ColorOfIndex(15), 0xFFFFFFFFu);

    // Numbers from a damaged settings file.
    for (const int wild : {-1, 16, 255, -1000, 1 << 30}) {
        QCOMPARE(ColorOfIndex(wild), 0xFF000000u);
        QCOMPARE(DisplayColorIndex(wild), 15);
        QCOMPARE(DimColorIndex(wild), 8);
    }
    // DisplayColorIndex treats 8 like the wild numbers, while DimColorIndex returns 0 and 8 as
    // given.
    QCOMPARE(DisplayColorIndex(8), 15);
    QCOMPARE(DimColorIndex(8), 8);
    QCOMPARE(DimColorIndex(0), 0);
}

void tst_SharedHelpers::volumeLineNames()
{
    // A name must match exactly, case and trailing blanks included; anything else, empty text too,
    // gives vlNone.
    QCOMPARE(TextToVolumeLine("Radio card"), vlNative);
    QCOMPARE(TextToVolumeLine("Line In"), vlLineIn);
    QCOMPARE(TextToVolumeLine("Microphone"), vlMicIn);
    QCOMPARE(TextToVolumeLine("Compact disk"), vlCd);
    QCOMPARE(TextToVolumeLine("line in"), vlNone);
    QCOMPARE(TextToVolumeLine("Line In "), vlNone);
    QCOMPARE(TextToVolumeLine(""), vlNone);
}

void tst_SharedHelpers::systemFamilies_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("platform");
    QTest::addColumn<int>("major");
    QTest::addColumn<bool>("win95");
    QTest::addColumn<bool>("nt4");

    // A failed query makes both tests false whatever the numbers. IsWinNT4 holds for platform 2
    // from major 4 up, 10 included, but not major 3. IsWin95 holds only for platform 1 with major
    // 4 in these rows.
    QTest::newRow("95") << true << 1 << 4 << true << false;
    QTest::newRow("NT 4") << true << 2 << 4 << false << true;
    QTest::newRow("NT 10") << true << 2 << 10 << false << true;
    QTest::newRow("major 3") << true << 2 << 3 << false << false;
    QTest::newRow("other family") << true << 0 << 4 << false << false;
    QTest::newRow("query failed") << false << 2 << 4 << false << false;
}

void tst_SharedHelpers::systemFamilies()
{
    QFETCH(bool, ok);
    QFETCH(int, platform);
    QFETCH(int, major);
    QFETCH(bool, win95);
    QFETCH(bool, nt4);
    const tOsVersion version{ok, platform, major};
    QCOMPARE(IsWin95(version), win95);
    QCOMPARE(IsWinNT4(version), nt4);
}

void tst_SharedHelpers::systemFamiliesOfThePlatformsAnswer()
{
    using korvalo::SystemInfo;
    // Without an override, the machine running the tests is expected to report an NT-family
    // version of major 4 or higher.
    QVERIFY(IsWinNT4(CurrentOsVersion()));   // what this system reports
    // While set, the override replaces what CurrentOsVersion returns.
    SystemInfo::setForTesting(SystemInfo::Version{SystemInfo::Family::Windows95, 4});
    QVERIFY(IsWin95(CurrentOsVersion()) && !IsWinNT4(CurrentOsVersion()));
    SystemInfo::setForTesting(SystemInfo::Version{SystemInfo::Family::WindowsNT, 3});
    QVERIFY(!IsWin95(CurrentOsVersion()) && !IsWinNT4(CurrentOsVersion()));
    SystemInfo::setForTesting(SystemInfo::Version{SystemInfo::Family::Other, 6});
    QVERIFY(!IsWin95(CurrentOsVersion()) && !IsWinNT4(CurrentOsVersion()));
    // Clearing the override hands CurrentOsVersion back to the platform's own answer for anything
    // run after it.
    SystemInfo::setForTesting(std::nullopt);
}

void tst_SharedHelpers::records()
{
    // The constructor takes parent ID, ID, band and frequency in that order and marks the record
    // as a station.
    const tStation station(0, 5, bAM, 0.999);
    QCOMPARE(station.Kind, tFolder::StationKind);
    QCOMPARE(station.ParentID, 0);
    QCOMPARE(station.ID, 5);
    QCOMPARE(station.Band, bAM);
    QCOMPARE(tFolder(3, 4).Kind, tFolder::FolderKind);

    const tFavorite cleared = tFavorite::Cleared();
    QVERIFY(cleared.Name.isEmpty() && cleared.Freq == 0.0 && cleared.Band == bFM && !cleared.Active && !cleared.Used);
    const tFavorites bank = ClearedFavorites();
    // The bank has 101 entries, so index 100, which the script tests use, exists, and each entry
    // starts equal to tFavorite::Cleared().
    QCOMPARE(bank.size(), std::size_t(101));
    QVERIFY(std::all_of(bank.begin(), bank.end(), [&](const tFavorite &f) { return f == cleared; }));
}

QTEST_GUILESS_MAIN(tst_SharedHelpers)
#include "tst_SharedHelpers.moc"
