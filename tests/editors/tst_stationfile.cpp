/*
 * Checks how the station organizer tree is written to and read from the Archive section of an
 * INI-like file. WriteArchive replaces that section in existing bytes with a Rows count and one
 * RowN line per node in pre-order. Each line holds kind, ID, parent ID, band letter, fixed-width
 * frequency and name. ReadArchive rebuilds an OrganizerModel from such text, inserting each row as
 * its parent's first child, and Shape flattens a tree into comparable strings. StationFile adds
 * the file on disk and a size limit, and its read results carry Ok and an error text.
 */
#include "data/NumberText.h"
#include "editors/StationFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

/// Each node as "depth:text" in pre-order, root left out, with the record for stations.
QStringList Shape(const OrganizerModel &model)
{
    QStringList out;
    // PreOrder starts at the root, which has no parent and is skipped, so depth 1 is a child of
    // the root.
    for (const OrganizerNode *node : model.PreOrder()) {
        if (!node->Parent)
            continue;
        int depth = 0;
        // Depth is the number of ancestors counted up to the root.
        for (const OrganizerNode *p = node->Parent; p; p = p->Parent)
            ++depth;
        QString line = QString::number(depth) + u':' + node->Text + u'#' + QString::number(node->Record->ID);
        if (const tStation *s = node->Station())
            line += u'@' + FormatFrequency(s->Freq, u'.') + (s->Band == bAM ? QStringLiteral("K") : QStringLiteral("M"));
        out << line;
    }
    return out;
}

} // namespace

class tst_StationFile : public QObject {
    Q_OBJECT

private slots:
    void writesRowsInPreOrder();
    void roundTrip_data();
    void roundTrip();
    void readRules_data();
    void readRules();
    void conversionErrors_data();
    void conversionErrors();
    void duplicateIDsTakeTheFirstInPreOrder();
    void fileOnDisk();
    void sizeLimit();
};

void tst_StationFile::writesRowsInPreOrder()
{
    OrganizerModel model;
    // tFolder(0, 3) and tStation(3, 4, ...) take parent ID then own ID, matching the written rows
    // "1 3 0" and "2 4 3".
    OrganizerNode &classical =
        model.InsertFirstChild(model.Root(), QStringLiteral("Classical"), std::make_shared<tFolder>(0, 3));
    model.InsertFirstChild(classical, QStringLiteral("Morning news"), std::make_shared<tStation>(3, 4, bFM, 98.5));
    // Talk becomes the root's first child after Classical, so pre-order puts it on Row1.
    model.InsertFirstChild(model.Root(), QStringLiteral("Talk"), std::make_shared<tStation>(0, 7, bAM, 0.531));
    // The old Archive section is replaced whole, stale Row9 included, while the Other section
    // before it is kept.
    const QByteArray file = "[Other]\r\nKey=1\r\n[Archive]\r\nRows=9\r\nRow9=junk\r\n";
    // A row holds kind, ID, parent ID, band letter (X for a folder), the frequency with three
    // digits on each side of the separator, then the name, so 0.531 is written as 000.531.
    QCOMPARE(StationFile::WriteArchive(file, model, u'.'), QByteArray("[Other]\r\nKey=1\r\n[Archive]\r\nRows=3\r\n"
                                        "Row1=2 7 0 K 000.531 Talk\r\n"
                                        "Row2=1 3 0 X 000.000 Classical\r\n"
                                        "Row3=2 4 3 M 098.500 Morning news\r\n"));
}

void tst_StationFile::roundTrip_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("readBack");
    QTest::addColumn<QChar>("sep");
    QTest::newRow("plain") << "Jazz" << "Jazz" << QChar(u'.');
    QTest::newRow("empty name") << "" << "" << QChar(u'.');
    QTest::newRow("trailing blanks lost") << "Jazz  " << "Jazz" << QChar(u'.');
    QTest::newRow("inner and leading blanks kept") << "  Big  band" << "  Big  band" << QChar(u'.');
    QTest::newRow("comma separator") << "Rock" << "Rock" << QChar(u',');
    QTest::newRow("ini-like characters") << "a=b;c,\"d\"" << "a=b;c,\"d\"" << QChar(u'.');
}

void tst_StationFile::roundTrip()
{
    QFETCH(QString, name);
    QFETCH(QString, readBack);
    QFETCH(QChar, sep);
    OrganizerModel model;
    OrganizerNode &folder = model.InsertFirstChild(model.Root(), name, std::make_shared<tFolder>(0, 5));
    model.InsertFirstChild(folder, name, std::make_shared<tStation>(5, 17, bFM, 101.35));
    model.InsertFirstChild(folder, QStringLiteral("AM"), std::make_shared<tStation>(5, 2, bAM, 1.62));
    // The same separator is used for writing here and for reading below.
    const QByteArray file = StationFile::WriteArchive({}, model, sep);

    OrganizerModel back;
    QVERIFY(StationFile::ReadArchive(file, back, sep));
    // Count includes the root: the root, the folder and two stations.
    QCOMPARE(back.Count(), std::size_t{4});
    const OrganizerNode *readFolder = back.FindByID(5);
    const OrganizerNode *readStation = back.FindByID(17);
    const OrganizerNode *readAM = back.FindByID(2);
    QVERIFY(readFolder && readStation && readAM);
    QCOMPARE(readFolder->Text, readBack);
    QVERIFY(readFolder->IsFolder() && readFolder->Parent == &back.Root());
    QCOMPARE(readStation->Text, readBack);
    QCOMPARE(readStation->Parent, readFolder);
    QCOMPARE(readStation->Station()->Freq, 101.35);
    QCOMPARE(readStation->Station()->Band, bFM);
    QCOMPARE(readAM->Station()->Band, bAM);
    QCOMPARE(readAM->Station()->Freq, 1.62);
    // NextID equals the highest ID read, 17 here.
    QCOMPARE(back.NextID(), 17);
}

void tst_StationFile::readRules_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<QStringList>("shape");
    QTest::addColumn<int>("nextID");
    // Every row below reads successfully. A missing section, or a Rows value that is not a number,
    // gives an empty tree and NextID 0.
    QTest::newRow("no section") << QByteArray("[Other]\r\nRows=2\r\n") << QStringList{} << 0;
    QTest::newRow("rows not a number")
        << QByteArray("Rows=abc\r\nRow1=1 1 0 X 000.000 A\r\n") << QStringList{} << 0;
    // Only Row1 to RowN are looked at, where N is Rows, and a missing or empty row is passed over.
    QTest::newRow("missing and empty rows skipped")
        << QByteArray("Rows=3\r\nRow2=\r\nRow3=1 4 0 X 000.000 A\r\n") << QStringList{"1:A#4"} << 4;
    QTest::newRow("rows beyond Rows ignored")
        << QByteArray("Rows=1\r\nRow1=1 4 0 X 000.000 A\r\nRow2=1 9 0 X 000.000 B\r\n")
        << QStringList{"1:A#4"} << 4;
    // With Rows at the int maximum, only the row that is present is taken and the read still
    // succeeds.
    QTest::newRow("huge Rows reads the rows present")
        << QByteArray("Rows=2147483647\r\nRow2147483647=1 4 0 X 000.000 A\r\n") << QStringList{"1:A#4"} << 4;
    // A row whose parent is not yet known is dropped, and so are the rows below it: S names parent
    // 5 before F (ID 5) is read, and T hangs under the dropped S. Dropped IDs do not count toward
    // NextID.
    QTest::newRow("parent in a later row drops the row and its branch")
        << QByteArray("Rows=3\r\nRow1=2 6 5 M 098.500 S\r\nRow2=1 5 0 X 000.000 F\r\nRow3=2 7 6 M 090.000 T\r\n")
        << QStringList{"1:F#5"} << 5;
    // Kinds other than 1 (folder) and 2 (station) are dropped.
    QTest::newRow("other kinds dropped")
        << QByteArray("Rows=2\r\nRow1=3 8 0 X 000.000 Q\r\nRow2=1 2 0 X 000.000 F\r\n") << QStringList{"1:F#2"} << 2;
    // A row naming a station as its parent is dropped, here F under S.
    QTest::newRow("a station holds no nodes")
        << QByteArray("Rows=2\r\nRow1=2 3 0 M 090.000 S\r\nRow2=1 4 3 X 000.000 F\r\n")
        << QStringList{"1:S#3@090.000M"} << 3;
    // A k, like K, gives AM; other letters such as Q, and the pair KM, give FM.
    QTest::newRow("band letters")
        << QByteArray("Rows=3\r\nRow1=2 1 0 k 000.531 a\r\nRow2=2 2 0 Q 090.000 b\r\nRow3=2 3 0 KM 090.000 c\r\n")
        << QStringList{"1:c#3@090.000M", "1:b#2@090.000M", "1:a#1@000.531K"} << 3;
    // Without a blank and a name after the frequency, the row reads with an empty name.
    QTest::newRow("no blank after the frequency: empty name")
        << QByteArray("Rows=1\r\nRow1=1 2 0 X 000.000\r\n") << QStringList{"1:#2"} << 2;
    // Each row is inserted as its parent's first child, so later siblings come first and C stands
    // above B.
    QTest::newRow("new rows go first")
        << QByteArray("Rows=3\r\nRow1=1 1 0 X 000.000 A\r\nRow2=1 2 1 X 000.000 B\r\nRow3=1 3 1 X 000.000 C\r\n")
        << QStringList{"1:A#1", "2:C#3", "2:B#2"} << 3;
}

void tst_StationFile::readRules()
{
    QFETCH(QByteArray, archive);
    QFETCH(QStringList, shape);
    QFETCH(int, nextID);
    // Rows without a section header get [Archive] put in front; the no-section case starts with [
    // and is left as it is.
    const QByteArray text = archive.startsWith('[') ? archive : "[Archive]\r\n" + archive;
    OrganizerModel model;
    QVERIFY(StationFile::ReadArchive(text, model, u'.'));
    QCOMPARE(Shape(model), shape);
    QCOMPARE(model.NextID(), nextID);
}

void tst_StationFile::conversionErrors_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("error");
    // Any bad field fails the whole read, even after a good Row1, and the error quotes the text
    // that failed.
    QTest::newRow("id") << QByteArray("1 a 0 X 000.000 N") << "'a' is not a valid integer value";
    QTest::newRow("kind") << QByteArray("x 1 0 X 000.000 N") << "'x' is not a valid integer value";
    // 4294967296 does not fit in 32 bits, so it is reported like a non-number.
    QTest::newRow("parent out of range")
        << QByteArray("1 1 4294967296 X 000.000 N") << "'4294967296' is not a valid integer value";
    // With fields missing, the whole row is quoted as the failed integer.
    QTest::newRow("fields missing") << QByteArray("1 3 0 X") << "'1 3 0 X' is not a valid integer value";
    // The frequency is read only with the separator passed in, '.' here, so 098,500 fails.
    QTest::newRow("other separator") << QByteArray("2 1 0 M 098,500 N") << "'098,500' is not a valid floating point value";
    QTest::newRow("nan") << QByteArray("2 1 0 M nan N") << "'nan' is not a valid floating point value";
    // It would be written back as 000.inf, which no reader takes.
    QTest::newRow("not written back") << QByteArray("2 1 0 M 1e308 N") << "'1e308' is not a valid floating point value";
}

void tst_StationFile::conversionErrors()
{
    QFETCH(QByteArray, row);
    QFETCH(QString, error);
    OrganizerModel model;
    const StationFile::ReadResult result =
        StationFile::ReadArchive("[Archive]\r\nRows=2\r\nRow1=1 9 0 X 000.000 ok\r\nRow2=" + row + "\r\n",
                                 model, u'.');
    QVERIFY(!result.Ok);
    QCOMPARE(result.Error, error);
}

void tst_StationFile::duplicateIDsTakeTheFirstInPreOrder()
{
    // B is read later but becomes the root's first child, so it is found first.
    OrganizerModel model;
    QVERIFY(StationFile::ReadArchive(
        "[Archive]\r\nRows=3\r\nRow1=1 5 0 X 000.000 A\r\nRow2=1 5 0 X 000.000 B\r\n"
        "Row3=2 6 5 M 090.000 S\r\n",
        model, u'.'));
    QCOMPARE(Shape(model), (QStringList{"1:B#5", "2:S#6@090.000M", "1:A#5"}));

    // Here the first 5 stays first: the second one lies below C, which stands after it.
    OrganizerModel nested;
    QVERIFY(StationFile::ReadArchive(
        "[Archive]\r\nRows=4\r\nRow1=1 6 0 X 000.000 C\r\nRow2=1 5 0 X 000.000 A\r\n"
        "Row3=1 5 6 X 000.000 B\r\nRow4=2 7 5 M 090.000 S\r\n",
        nested, u'.'));
    QCOMPARE(Shape(nested), (QStringList{"1:A#5", "2:S#7@090.000M", "1:C#6", "2:B#5"}));
}

void tst_StationFile::sizeLimit()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Korvalo.db"));
    // head holds one folder row without its name; fileOf pads the name with n so the whole file is
    // exactly size bytes, counting the closing CRLF.
    const QByteArray head = "[Archive]\r\nRows=1\r\nRow1=1 1 0 X 000.000 ";
    auto fileOf = [&](qint64 size) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(head + QByteArray(size - head.size() - 2, 'n') + "\r\n");
    };
    auto onDisk = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    // At the limit the file reads, one byte past it the organizer must not open.
    fileOf(4096);
    OrganizerModel at;
    // The second argument is the byte limit. A file of exactly 4096 bytes is read, giving the root
    // plus one folder.
    QVERIFY(StationFile(path, 4096).Read(at, u'.'));
    QCOMPARE(at.Count(), std::size_t{2});
    fileOf(4097);
    OrganizerModel past;
    const StationFile::ReadResult refused = StationFile(path, 4096).Read(past, u'.');
    QVERIFY(!refused.Ok);
    // Past the limit, Read fails with an error naming the path.
    QCOMPARE(refused.Error, path + " is too large");

    // The writer refuses what its reader would refuse, and the old file stays.
    fileOf(4000);
    const QByteArray before = onDisk();
    StationFile station(path, 4096);
    OrganizerModel model;
    QVERIFY(station.Read(model, u'.'));
    // A 200-character name pushes the 4000-byte file past 4096, so Write fails and the file keeps
    // its bytes.
    model.InsertFirstChild(model.Root(), QString(200, u'x'), std::make_shared<tFolder>(0, 2));
    const SaveResult saved = station.Write(model, u'.');
    QVERIFY(!saved.Ok);
    QCOMPARE(onDisk(), before);

    // The real limit is far above a settings file's (1 MiB): such a file writes and reads back.
    OrganizerModel big;
    for (int i = 1; i <= 3; ++i)
        big.InsertFirstChild(big.Root(), QString(600 * 1024, QChar(u'a' + i)), std::make_shared<tStation>(0, i, bFM, 98.5));
    QVERIFY(StationFile(path).Write(big, u'.'));
    QVERIFY(QFileInfo(path).size() > 1024 * 1024);
    OrganizerModel back;
    QVERIFY(StationFile(path).Read(back, u'.'));
    back.Sort(); // read rows go first, so the order turns round until the sort
    big.Sort();
    QCOMPARE(Shape(back), Shape(big));
}

void tst_StationFile::fileOnDisk()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Korvalo.db"));
    OrganizerModel empty;
    // A file that is not there reads as a success with only the root.
    QVERIFY(StationFile(path).Read(empty, u'.'));
    QCOMPARE(empty.Count(), std::size_t{1});

    const QByteArray corrupt = "[Archive]\r\nRows=1\r\nRow1=1 a 0 X 000.000 N\r\n";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(corrupt);
    }
    OrganizerModel model;
    // A conversion error fails the read and leaves the file's bytes as they were.
    QVERIFY(!StationFile(path).Read(model, u'.'));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), corrupt);
    file.close();

    StationFile station(path);
    OrganizerModel fresh;
    QVERIFY(!station.Read(fresh, u'.'));
    OrganizerModel written;
    written.InsertFirstChild(written.Root(), QStringLiteral("F"), std::make_shared<tFolder>(0, 1));
    // A StationFile whose read failed can still write, and the new tree replaces the corrupt file.
    QVERIFY(station.Write(written, u'.'));
    OrganizerModel back;
    QVERIFY(StationFile(path).Read(back, u'.'));
    QCOMPARE(Shape(back), QStringList{"1:F#1"});
}

QTEST_GUILESS_MAIN(tst_StationFile)
#include "tst_stationfile.moc"
