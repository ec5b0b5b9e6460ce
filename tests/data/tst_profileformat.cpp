/*
 * Feeds the same bytes to IniFile and to StationFileLines and checks that both agree. They must
 * agree on the BOM, the Rows value, the numbered row keys of the Archive section with their
 * values, and every non-Archive section the station reader keeps. CompareReaders holds all these
 * checks. The named rows cover known cases, while sameOnGeneratedFiles runs 500 files built from a
 * fixed seed and prints the first one that fails.
 */
#include "data/IniFile.h"
#include "data/StationFileLines.h"
#include "data/TextFile.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

#include <map>

// The settings file and the station file read the same format: the same bytes through IniFile
// and through the station file's one-pass reader must give the same sections, keys and values.

namespace {

/// The value of one row key as the station file's reader leaves it: trimmed, decoded.
QString RowValue(const StationFileLines &lines, const StationFileLines::RowKey &key)
{
    // A non-negative Text is an index into the reader's decoded texts; otherwise the raw bytes are
    // decoded and trimmed here.
    if (key.Text >= 0)
        return lines.Texts[static_cast<std::size_t>(key.Text)];
    return DecodeLine(key.Raw.toByteArray()).trimmed();
}

/// Every section but the "Archive" ones, with its keys and values, as IniFile reads them.
QStringList Outline(const IniFile &ini)
{
    QStringList outline;
    for (const QString &section : ini.Sections()) {
        // Case-folded, so "[archive]" and "[ARCHIVE]" are skipped too, as the station reader does
        // not keep them.
        if (section.toCaseFolded() == u"archive")
            continue;
        outline << u'[' + section + u']';
        for (const QString &key : ini.Keys(section))
            outline << key + u'=' + *ini.RawValue(section, key);
    }
    return outline;
}

/// One line of a file made of the pieces that the format's rules turn on.
QByteArray RandomLine(QRandomGenerator &random)
{
    // Leading blanks include a Windows-1252 no-break byte, a UTF-8 no-break space and an em space,
    // to test how each reader treats a blank from another encoding before a line.
    static const QList<QByteArray> lead{"", " ", "\t", "\xA0", "\xC2\xA0", "\xE2\x80\x83"};
    static const QList<QByteArray> body{
        "[Archive]", "[archive]", "[ ARCHIVE ]", "[Archive", "[Other]", "[other] x", "[]", "[Caf\xE9]", "[Gr\xC3\xBC\xC3\x9F]",
        "Rows=3", "ROWS = 2 ", "rows=", "Rows=1 ; no comment", "Row1=2 1 0 M 101.300 One", "row1=1 2 0 X 000.000 Dup",
        "ROW2 = 2 3 2 K 000.530 Caf\xE9", "Row3=2 4 0 M 088.000 Gr\xC3\xBC\xC3\x9F", "Row01=1 5 0 X 000.000 Zero",
        "Row-1=x", "Row+1=x", "Row1 1=x", "Row\xEF\xBC\x91=x", "Row\xC5\xBF=x", "ROW\xC5\xBF=4", "Ro\xE9=x", "Key=1",
        "K\xE9y=\xE9", "=no name", " = still none", ";Row1=commented", "; comment", "no equals", "Row2", "Split=a=b",
        "Row4=\xE9\xC3\xA9", "Row5=  padded  ", "Row999999999999999999=big", "Row1234567890123456789=too big"};
    // bounded(n) returns 0 to n-1, so every piece can be picked.
    return lead[random.bounded(lead.size())] + body[random.bounded(body.size())];
}

QByteArray RandomFile(QRandomGenerator &random)
{
    static const QList<QByteArray> ends{"\r\n", "\n", "\r", "\r\r\n", "\n\r"};
    // About one file in six starts with a BOM.
    QByteArray bytes = random.bounded(6) == 0 ? QByteArray(Utf8Bom.data(), Utf8Bom.size()) : QByteArray();
    // One to thirteen lines; the last line gets a line end only half the time.
    const int lines = random.bounded(1, 14);
    for (int i = 0; i < lines; ++i) {
        bytes += RandomLine(random);
        if (i + 1 < lines || random.bounded(2) == 0)
            bytes += ends[random.bounded(ends.size())];
    }
    return bytes;
}

} // namespace

class tst_ProfileFormat : public QObject {
    Q_OBJECT

private slots:
    void sameSectionsKeysAndValues_data();
    void sameSectionsKeysAndValues();
    void sameOnGeneratedFiles();

private:
    void CompareReaders(const QByteArray &bytes);
};

void tst_ProfileFormat::CompareReaders(const QByteArray &bytes)
{
    IniFile ini;
    ini.SetContents(bytes);
    const StationFileLines lines(bytes);

    QCOMPARE(lines.Bom, bytes.startsWith(Utf8Bom));
    QCOMPARE(lines.Rows, ini.Value("Archive", "Rows"));

    // The row keys of the first Archive section: "Row" and a number without leading zeros.
    static const QRegularExpression rowKey(QStringLiteral("^row([1-9][0-9]{0,17})$"));
    std::map<std::int64_t, QString> expected;
    for (const QString &key : ini.Keys("Archive")) {
        const QRegularExpressionMatch match = rowKey.match(key.toCaseFolded());
        if (match.hasMatch())
            expected.emplace(match.captured(1).toLongLong(), *ini.Value("Archive", key));
    }
    std::map<std::int64_t, QString> found;
    for (const StationFileLines::RowKey &key : lines.RowKeys)
        QVERIFY2(found.emplace(key.Number, RowValue(lines, key)).second, "a row number twice");
    QCOMPARE(found, expected);

    // What the station file keeps outside the Archive sections reads as the same sections.
    IniFile kept;
    // The station reader's kept bytes, read again by IniFile, must outline the same as the
    // original file.
    kept.SetContents(lines.Kept);
    QCOMPARE(Outline(kept), Outline(ini));
}

void tst_ProfileFormat::sameSectionsKeysAndValues_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("the organizer's own") << QByteArray("[Archive]\r\nRows=2\r\nRow1=1 1 0 X 000.000 F\r\nRow2=2 2 1 M 101.300 S\r\n");
    QTest::newRow("names in any case, first wins")
        << QByteArray("[ARCHIVE]\r\nrows=1\r\nROWS=9\r\nrow1=first\r\nRow1=second\r\n[archive]\r\nRow2=later section\r\n");
    QTest::newRow("foreign sections around")
        << QByteArray("; head\r\nTop=1\r\n[Other]\r\nKey = a=b \r\n[Archive]\r\nRows=1\r\nRow1=x\r\n[Tail]\r\nT=\r\n");
    QTest::newRow("comments, blanks and no name")
        << QByteArray("[Archive]\r\n;Rows=5\r\n  ; Row1=c\r\n=v\r\n   \r\nRows\r\n Rows = 3 \r\n");
    QTest::newRow("led by a blank of another alphabet")
        << QByteArray("[Archive]\r\n\xC2\xA0Rows=4\r\n\xA0Row1=cp1252\r\n\xE2\x80\x83[Other]\r\nK=v\r\n");
    QTest::newRow("each line in its own encoding")
        << QByteArray("[Archive]\r\nRow1=Caf\xE9\r\nRow2=Gr\xC3\xBC\xC3\x9F\r\nK\xE9y=\xE9\r\nRow\xC5\xBF=fold\r\n");
    QTest::newRow("row numbers that are none")
        << QByteArray("[Archive]\r\nRow0=a\r\nRow01=b\r\nRow+1=c\r\nRow 1=d\r\nRow\xEF\xBC\x91=e\r\nRow1234567890123456789=f\r\n");
    QTest::newRow("every line end, a BOM, no final end")
        << QByteArray("\xEF\xBB\xBF[Archive]\rRows=2\nRow1=a\r\n\rRow2=b");
    QTest::newRow("an unclosed section header") << QByteArray("[Archive\r\nRows=1\r\n[Other\r\nK=v");
}

void tst_ProfileFormat::sameSectionsKeysAndValues()
{
    QFETCH(QByteArray, bytes);
    CompareReaders(bytes);
}

void tst_ProfileFormat::sameOnGeneratedFiles()
{
    // A fixed seed makes each run test the same 500 files.
    QRandomGenerator random(20261217);
    for (int i = 0; i < 500; ++i) {
        const QByteArray bytes = RandomFile(random);
        CompareReaders(bytes);
        // Stops at the first failure so that only the offending file is printed.
        if (QTest::currentTestFailed()) {
            qWarning() << "the file:" << bytes;
            return;
        }
    }
}

QTEST_GUILESS_MAIN(tst_ProfileFormat)

#include "tst_profileformat.moc"
