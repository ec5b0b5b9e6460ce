/*
 * Tests the preset list file. LoadPresetFile parses lines of number, frequency, band and name into
 * a tFavorites bank. On success it replaces the whole bank; on any refused line or file it leaves
 * the bank exactly as it was. PresetListBytes formats the used presets with a given decimal
 * separator, and SavePresetFile writes them to disk. Reader rows write their text into the
 * fixture's temporary folder, load it over the Sample bank, and then check one preset or an
 * unchanged bank.
 */
#include "data/PresetFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

bool WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

tFavorite Preset(const QString &name, double freq, tBand band, bool active = false)
{
    // Presets built here are always Used, and Active defaults to false, matching what a load gives
    // back.
    return {name, freq, band, active, true};
}

// A bank the tests expect to find untouched after a refused file.
tFavorites Sample()
{
    tFavorites bank = ClearedFavorites();
    // Entry 0 is set even though no file line can name it, so a successful load must visibly clear
    // it.
    bank[0] = Preset("entry zero", 90.0, bFM);
    bank[2] = Preset("Two", 99.9, bFM, true);
    return bank;
}

// Builds count valid lines n.(80+n),000.FM.Pn, each ended by CR LF, then appends extra; for n=100
// the line is 100.180,000.FM.P100.
QByteArray Lines(int count, const QByteArray &extra = {})
{
    QByteArray text;
    for (int n = 1; n <= count; ++n)
        text += QByteArray::number(n) + "." + QByteArray::number(80 + n) + ",000.FM.P" + QByteArray::number(n) + "\r\n";
    return text + extra;
}

} // namespace

class tst_PresetFile : public QObject {
    Q_OBJECT

private slots:
    void reader_data();
    void reader();
    void successReplacesTheWholeBank();
    void refusedFilesLeaveTheBank();
    void writerBytes();
    void roundTrip_data();
    void roundTrip();
    void failedSaveKeepsTheOldFile();

private:
    // One temporary folder shared by every slot; rows overwrite the same file names in turn.
    QTemporaryDir fDir;
};

void tst_PresetFile::reader_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("result");
    // result 0 equals lrOk and 1 marks a refused file; used is the number of Used entries after
    // the load.
    QTest::addColumn<int>("number"); // the preset checked on success
    QTest::addColumn<double>("freq");
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("used");

    const QString fifty = QString(50, u'n');
    // Number and frequency accept short forms, and the frequency's decimal mark may be ',' or '.',
    // so 87,5 and 087.500 both read 87.5.
    QTest::newRow("short forms, comma") << QByteArray("1.87,5.FM.X") << 0 << 1 << 87.5 << int(bFM) << "X" << 1;
    QTest::newRow("written form, point") << QByteArray("001.087.500.FM.X") << 0 << 1 << 87.5 << int(bFM) << "X" << 1;
    QTest::newRow("am, line end") << QByteArray("100.000,999.AM.Talk      \r\n") << 0 << 100 << 0.999 << int(bAM) << "Talk" << 1;
    // The band ends at the next '.', and the rest, dots included, is the name, trimmed of blanks.
    QTest::newRow("name with dots") << QByteArray("7.098.500.FM.  R.T.L. 2  ") << 0 << 7 << 98.5 << int(bFM) << "R.T.L. 2" << 1;
    QTest::newRow("empty name") << QByteArray("7.098.500.FM.") << 0 << 7 << 98.5 << int(bFM) << "" << 1;
    QTest::newRow("name of blanks") << QByteArray("7.098.500.FM.     ") << 0 << 7 << 98.5 << int(bFM) << "" << 1;
    // A 50-character name is cut to its first 40.
    QTest::newRow("name cut to 40") << "9.101.300.FM." + fifty.toUtf8() << 0 << 9 << 101.3 << int(bFM) << QString(40, u'n') << 1;
    // Lines may come in any order; each one sets the preset its number names.
    QTest::newRow("lf only, any order") << QByteArray("2.88,0.FM.B\n1.87,5.FM.A\n") << 0 << 2 << 88.0 << int(bFM) << "B" << 2;
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF" "1.87,5.FM.X\r\n") << 0 << 1 << 87.5 << int(bFM) << "X" << 1;
    // Only 100 lines count: the 101st is ignored even though it is not a preset line, while a bad
    // line among the first 100 refuses the file.
    QTest::newRow("101 lines") << Lines(100, "garbage\r\n") << 0 << 100 << 180.0 << int(bFM) << "P100" << 100;

    // Line ends: CR LF, LF and a lone CR each end a line, in any mix; no CR
    // stays in a name.
    QTest::newRow("cr only") << QByteArray("1.87,5.FM.A\r2.88,0.FM.B\r") << 0 << 2 << 88.0 << int(bFM) << "B" << 2;
    // Without a final end the last line still counts; this row checks the first name.
    QTest::newRow("cr only, first name") << QByteArray("1.87,5.FM.A\r2.88,0.FM.B") << 0 << 1 << 87.5 << int(bFM) << "A" << 2;
    QTest::newRow("mixed ends") << QByteArray("1.87,5.FM.A\r\n2.88,0.FM.B\r3.89,0.FM.C\n") << 0 << 3 << 89.0 << int(bFM) << "C" << 3;
    // Frequencies: only what the "000.000" writer gives back.
    QTest::newRow("largest written form") << QByteArray("1.999,999.FM.X") << 0 << 1 << 999.999 << int(bFM) << "X" << 1;
    // 8.75e1 parses as 87.5, so an exponent is accepted when the value lands in range.
    QTest::newRow("exponent in range") << QByteArray("1.8.75e1.FM.X") << 0 << 1 << 87.5 << int(bFM) << "X" << 1;

    QTest::newRow("no '.' after number") << QByteArray("5.087") << 1 << 0 << 0.0 << 0 << "" << 0;
    QTest::newRow("no band field") << QByteArray("5.087.500") << 1 << 0 << 0.0 << 0 << "" << 0;
    QTest::newRow("no '.' before name") << QByteArray("5.087.500.FM") << 1 << 0 << 0.0 << 0 << "" << 0;
    // A frequency with no fraction part is refused.
    QTest::newRow("integer frequency") << QByteArray("1.87.FM.X") << 1 << 0 << 0.0 << 0 << "" << 0;
    // A repeated preset number refuses the whole file.
    QTest::newRow("number twice") << QByteArray("3.087,5.FM.A\r\n3.088,0.FM.B\r\n") << 1 << 0 << 0.0 << 0 << "" << 0;
    // Two presets that share a frequency refuse the file even when their bands differ.
    QTest::newRow("frequency twice, other band") << QByteArray("3.087,5.FM.A\r\n4.087.500.AM.B\r\n") << 1 << 0 << 0.0 << 0 << "" << 0;
    QTest::newRow("frequency 000.000") << QByteArray("1.000,000.FM.X") << 1 << 0 << 0.0 << 0 << "" << 0;
    QTest::newRow("number 0") << QByteArray("0.087,500.FM.X") << 1 << 0 << 0.0 << 0 << "" << 0;
    QTest::newRow("number 101") << QByteArray("101.087,500.FM.X") << 1 << 0 << 0.0 << 0 << "" << 0;
    QTest::newRow("band lower case") << QByteArray("1.087,500.fm.X") << 1 << 0 << 0.0 << 0 << "" << 0;
    QTest::newRow("band with blank") << QByteArray("1.087,500.FM .X") << 1 << 0 << 0.0 << 0 << "" << 0;
    // The rows down to "nan" refuse infinity, hex, values of 1000 and over once rounded, signs
    // including minus zero, and NaN.
    QTest::newRow("not a number") << QByteArray("1.inf.0.FM.X") << 1 << 0 << 0.0 << 0 << "" << 0;
    QTest::newRow("hex float") << QByteArray("1.0x1p3,.FM.X") << 1 << 0 << 0.0 << 0 << "" << 0;
    QTest::newRow("1e308") << QByteArray("1.1.0e308.FM.X") << 1 << 0 << 0.0 << 0 << "" << 0;
    QTest::newRow("20 digits") << QByteArray("1.12345678901234567890,5.FM.X") << 1 << 0 << 0.0 << 0 << "" << 0;
    QTest::newRow("1000 MHz") << QByteArray("1.1000,000.FM.X") << 1 << 0 << 0.0 << 0 << "" << 0;
    // 999,9996 rounds to 1000.000 at three decimals, past the largest form 999.999.
    QTest::newRow("rounds to 1000") << QByteArray("1.999,9996.FM.X") << 1 << 0 << 0.0 << 0 << "" << 0;
    QTest::newRow("negative") << QByteArray("1.-87,5.FM.X") << 1 << 0 << 0.0 << 0 << "" << 0;
    QTest::newRow("minus zero") << QByteArray("1.-0,000.FM.X") << 1 << 0 << 0.0 << 0 << "" << 0;
    QTest::newRow("nan") << QByteArray("1.nan,0.FM.X") << 1 << 0 << 0.0 << 0 << "" << 0;
    // An empty file refuses, as does any blank line, even a final one.
    QTest::newRow("empty file") << QByteArray("") << 1 << 0 << 0.0 << 0 << "" << 0;
    QTest::newRow("blank line at the end") << QByteArray("1.87,5.FM.X\r\n\r\n") << 1 << 0 << 0.0 << 0 << "" << 0;
    QTest::newRow("blank line between") << QByteArray("1.87,5.FM.X\r\n\r\n2.88,0.FM.Y\r\n") << 1 << 0 << 0.0 << 0 << "" << 0;
    QTest::newRow("bad 100th line") << Lines(99, "x\r\n") << 1 << 0 << 0.0 << 0 << "" << 0;
}

void tst_PresetFile::reader()
{
    QFETCH(QByteArray, text);
    QFETCH(int, result);
    QFETCH(int, number);
    QFETCH(double, freq);
    QFETCH(int, band);
    QFETCH(QString, name);
    QFETCH(int, used);

    const QString path = fDir.filePath("list.kvp");
    QVERIFY(WriteAll(path, text));
    tFavorites bank = Sample();
    QCOMPARE(int(LoadPresetFile(path, bank)), result);
    if (result != lrOk) {
        // On refusal the bank must still equal Sample entry for entry.
        QCOMPARE(bank, Sample());
        return;
    }
    const tFavorite &preset = bank[static_cast<std::size_t>(number)];
    QCOMPARE(preset, Preset(name, freq, tBand(band)));
    // Counting Used entries shows that a success clears every slot the file does not name.
    QCOMPARE(std::count_if(bank.begin(), bank.end(), [](const tFavorite &f) { return f.Used; }), used);
}

void tst_PresetFile::successReplacesTheWholeBank()
{
    const QString path = fDir.filePath("one.kvp");
    QVERIFY(WriteAll(path, "005.101,300.FM.News\r\n"));
    tFavorites bank = Sample();
    // Even a used, active entry that the file does not name is cleared by a successful load.
    bank[5] = Preset("Old", 95.0, bAM, true);
    QCOMPARE(LoadPresetFile(path, bank), lrOk);

    tFavorites expected = ClearedFavorites();
    expected[5] = Preset("News", 101.3, bFM);
    QCOMPARE(bank, expected);
}

void tst_PresetFile::refusedFilesLeaveTheBank()
{
    tFavorites bank = Sample();
    QCOMPARE(LoadPresetFile(fDir.filePath("missing.kvp"), bank), lrReadError);
    // A folder's path is a read error, like a missing file.
    QCOMPARE(LoadPresetFile(fDir.path(), bank), lrReadError);

    const QString big = fDir.filePath("big.kvp");
    // A file over a megabyte is refused as corrupt, although its one line would otherwise parse.
    QVERIFY(WriteAll(big, "1.87,5.FM." + QByteArray(1024 * 1024, 'x')));
    QCOMPARE(LoadPresetFile(big, bank), lrCorrupt);
    QCOMPARE(bank, Sample());
}

void tst_PresetFile::writerBytes()
{
    tFavorites bank = ClearedFavorites();
    // Entry 0 and the unused entry 50 are left out. Lines come in number order with a three-digit
    // number, the frequency as ddd,ddd, the band, and the name padded with blanks to 40
    // characters.
    bank[0] = Preset("never written", 90.0, bFM);
    bank[1] = Preset("City Radio", 87.5, bFM, true);
    bank[13] = Preset("News", 101.3, bFM);
    bank[100] = Preset("Talk", 0.999, bAM);
    bank[50] = tFavorite{"unused", 92.0, bFM, false, false};
    bank[60] = Preset(QString(45, u'L'), 104.0, bFM);

    const QByteArray comma = "001.087,500.FM.City Radio" + QByteArray(30, ' ') + "\r\n"
                             "013.101,300.FM.News" + QByteArray(36, ' ') + "\r\n"
                             "060.104,000.FM." + QByteArray(40, 'L') + "\r\n"
                             "100.000,999.AM.Talk" + QByteArray(36, ' ') + "\r\n";
    QCOMPARE(PresetListBytes(bank, u','), comma);
    QCOMPARE(PresetListBytes(bank, u'.'), QByteArray(comma).replace(',', '.'));
    // A separator that is neither: written with '.', so that it reads back.
    QCOMPARE(PresetListBytes(bank, QChar(0x066B)), QByteArray(comma).replace(',', '.'));
    // A bank with nothing used writes no bytes at all.
    QCOMPARE(PresetListBytes(ClearedFavorites(), u','), QByteArray());
}

void tst_PresetFile::roundTrip_data()
{
    QTest::addColumn<QChar>("sep");
    QTest::newRow("comma") << QChar(u',');
    QTest::newRow("point") << QChar(u'.');
}

void tst_PresetFile::roundTrip()
{
    QFETCH(QChar, sep);

    tFavorites bank = ClearedFavorites();
    // Blanks on both sides and a '.' inside the name check trimming and the name's dots on
    // read-back.
    bank[1] = Preset("  Radio. One  ", 87.5, bFM, true);
    // A name over 40 characters with non-ASCII letters must come back cut to 40 characters, not 40
    // bytes.
    bank[42] = Preset(QString::fromUtf8("Rádió Kossuth ünnepi műsor, hosszú névvel és még"), 107.925, bFM);
    bank[99] = Preset("", 0.531, bAM);
    // Index 100 checks the highest number, with an AM frequency below 10.
    bank[100] = Preset("Mitte", 1.62, bAM);

    // The reader finds the separator whatever the system uses, so a file
    // written under one separator reads back under the other.
    const QString path = fDir.filePath("trip.kvp");
    const SaveResult saved = SavePresetFile(path, bank, sep);
    QVERIFY2(saved.Ok, qPrintable(saved.Error));
    tFavorites read = Sample();
    QCOMPARE(LoadPresetFile(path, read), lrOk);

    tFavorites expected = bank;
    for (tFavorite &preset : expected) {
        // Expected names follow the reader: trim, cut to PresetNameLength, then trim again,
        // because the cut can leave trailing blanks. Active is never read back.
        preset.Name = preset.Name.trimmed().left(PresetNameLength).trimmed();
        preset.Active = false;
    }
    for (int n = 0; n <= 100; ++n) {
        QCOMPARE(read[n].Used, expected[n].Used);
        QCOMPARE(read[n].Name, expected[n].Name);
        // Frequencies compare through SameFrequency instead of ==, since they passed through
        // three-decimal text.
        QVERIFY(SameFrequency(read[n].Freq, expected[n].Freq));
        QCOMPARE(read[n].Band, expected[n].Band);
        QVERIFY(!read[n].Active);
    }
    QCOMPARE(read[42].Name.size(), 40);
}

void tst_PresetFile::failedSaveKeepsTheOldFile()
{
    tFavorites bank = ClearedFavorites();
    bank[1] = Preset("One", 87.5, bFM);

    const QString plain = fDir.filePath("plain");
    QVERIFY(WriteAll(plain, "old"));
    // A regular file in place of the folder fails the save with an error text and keeps that
    // file's bytes.
    const SaveResult refused = SavePresetFile(plain + "/list.kvp", bank, u'.');
    QVERIFY(!refused.Ok);
    QVERIFY(!refused.Error.isEmpty());
    QCOMPARE(ReadAll(plain), QByteArray("old"));

    const QString folder = fDir.filePath("folder.kvp");
    QVERIFY(QDir(fDir.path()).mkpath("folder.kvp/inside"));
    // A folder at the target name refuses the save and keeps its contents.
    QVERIFY(!SavePresetFile(folder, bank, u'.').Ok);
    QVERIFY(QFileInfo(folder + "/inside").isDir());

    const QString path = fDir.filePath("kept.kvp");
    QVERIFY(WriteAll(path, "001.090.000.FM.Kept\r\n"));
    QVERIFY(SavePresetFile(path, bank, u'.').Ok);
    // The old file is replaced entirely, with '.' as the separator and blanks padding the name to
    // 40.
    QCOMPARE(ReadAll(path), "001.087.500.FM.One" + QByteArray(37, ' ') + "\r\n");
}

QTEST_GUILESS_MAIN(tst_PresetFile)
#include "tst_PresetFile.moc"
