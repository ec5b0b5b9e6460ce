/*
 * Tests the station archive, the [Archive] section that StationFile writes from an OrganizerModel
 * tree and reads back into one. Each row holds kind, ID, parent ID, band letter, frequency and
 * name, with 1 for folders and 2 for stations. Shape flattens a model into depth, text, ID and,
 * for stations, frequency and band, so whole trees compare as string lists. The cases cover
 * pre-order numbering, lenient read rules, conversion errors that fail a read, other sections kept
 * byte for byte, frequency text in both directions, order of equal names across read–sort–write,
 * and the file size limit.
 */
#include "data/NumberText.h"
#include "data/StationFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

/// Each node as "depth:text" in pre-order, root left out, with the record for stations.
QStringList Shape(const OrganizerModel &model)
{
    QStringList out;
    for (const OrganizerNode *node : model.PreOrder()) {
        // The root holds no row, so it is left out. Its children get depth 1.
        if (!node->Parent)
            continue;
        int depth = 0;
        for (const OrganizerNode *p = node->Parent; p; p = p->Parent)
            ++depth;
        // Every node has a Record, including folders, so its ID is always printed.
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
    void otherSectionsKeptByteForByte_data();
    void otherSectionsKeptByteForByte();
    void rowsInTheOrganizersFormReadAsAnyOther();
    void oddValuesWrittenAsRowText_data();
    void oddValuesWrittenAsRowText();
    void equalNamesKeepTheirOrderAcrossSaves();
    void fileOnDisk();
    void sizeLimit();
};

void tst_StationFile::writesRowsInPreOrder()
{
    // InsertFirstChild puts each new node in front of its siblings, so Talk, inserted last, comes
    // before Classical.
    OrganizerModel model;
    OrganizerNode &classical =
        model.InsertFirstChild(model.Root(), QStringLiteral("Classical"), std::make_shared<tFolder>(0, 3));
    model.InsertFirstChild(classical, QStringLiteral("Morning news"), std::make_shared<tStation>(3, 4, bFM, 98.5));
    model.InsertFirstChild(model.Root(), QStringLiteral("Talk"), std::make_shared<tStation>(0, 7, bAM, 0.531));
    const QByteArray file = "[Other]\r\nKey=1\r\n[Archive]\r\nRows=9\r\nRow9=junk\r\n";
    // Rows are numbered in pre-order, and the old Archive section with its stray Row9 is replaced.
    // The station under Classical carries 3, the folder's ID, as its parent. A folder is written
    // as X 000.000.
    QCOMPARE(StationFile::WriteArchive(file, model, u'.'), QByteArray("[Other]\r\nKey=1\r\n[Archive]\r\nRows=3\r\n"
                                        "Row1=2 7 0 K 000.531 Talk\r\n"
                                        "Row2=1 3 0 X 000.000 Classical\r\n"
                                        "Row3=2 4 3 M 098.500 Morning news\r\n"));
}

void tst_StationFile::roundTrip_data()
{
    // The name is the rest of the row after the frequency. Trailing blanks are lost on read, while
    // leading and inner blanks and characters such as = ; , and quotes survive.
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
    const QByteArray file = StationFile::WriteArchive({}, model, sep);

    OrganizerModel back;
    QVERIFY(StationFile::ReadArchive(file, back, sep));
    // The count includes the root: root, folder and two stations.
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
    // NextID is the highest ID among the nodes read, here 17.
    QCOMPARE(back.NextID(), 17);
}

void tst_StationFile::readRules_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<QStringList>("shape");
    QTest::addColumn<int>("nextID");
    // With no Archive section the read still succeeds, with an empty tree and NextID 0.
    QTest::newRow("no section") << QByteArray("[Other]\r\nRows=2\r\n") << QStringList{} << 0;
    // A Rows value that is not a number reads no rows at all.
    QTest::newRow("rows not a number")
        << QByteArray("Rows=abc\r\nRow1=1 1 0 X 000.000 A\r\n") << QStringList{} << 0;
    // Row1 is missing and Row2 is empty, and both are skipped without failing the read.
    QTest::newRow("missing and empty rows skipped")
        << QByteArray("Rows=3\r\nRow2=\r\nRow3=1 4 0 X 000.000 A\r\n") << QStringList{"1:A#4"} << 4;
    QTest::newRow("rows beyond Rows ignored")
        << QByteArray("Rows=1\r\nRow1=1 4 0 X 000.000 A\r\nRow2=1 9 0 X 000.000 B\r\n")
        << QStringList{"1:A#4"} << 4;
    // Only the row numbers up to Rows are looked up, and the single row with the largest number is
    // still read.
    QTest::newRow("huge Rows reads the rows present")
        << QByteArray("Rows=2147483647\r\nRow2147483647=1 4 0 X 000.000 A\r\n") << QStringList{"1:A#4"} << 4;
    // A parent must already be read when its child's row is read. Row1 names 5 before Row2 defines
    // it and is dropped, and Row3 goes with it because its parent 6 is gone.
    QTest::newRow("parent in a later row drops the row and its branch")
        << QByteArray("Rows=3\r\nRow1=2 6 5 M 098.500 S\r\nRow2=1 5 0 X 000.000 F\r\nRow3=2 7 6 M 090.000 T\r\n")
        << QStringList{"1:F#5"} << 5;
    // Kinds other than 1 and 2 are dropped.
    QTest::newRow("other kinds dropped")
        << QByteArray("Rows=2\r\nRow1=3 8 0 X 000.000 Q\r\nRow2=1 2 0 X 000.000 F\r\n") << QStringList{"1:F#2"} << 2;
    // The folder whose parent is a station is dropped, and NextID counts only kept nodes: 3, not
    // 4.
    QTest::newRow("a station holds no nodes")
        << QByteArray("Rows=2\r\nRow1=2 3 0 M 090.000 S\r\nRow2=1 4 3 X 000.000 F\r\n")
        << QStringList{"1:S#3@090.000M"} << 3;
    // Only a band letter of k or K alone means AM. Any other letter, or more than one, reads as
    // FM.
    QTest::newRow("band letters")
        << QByteArray("Rows=3\r\nRow1=2 1 0 k 000.531 a\r\nRow2=2 2 0 Q 090.000 b\r\nRow3=2 3 0 KM 090.000 c\r\n")
        << QStringList{"1:c#3@090.000M", "1:b#2@090.000M", "1:a#1@000.531K"} << 3;
    QTest::newRow("no blank after the frequency: empty name")
        << QByteArray("Rows=1\r\nRow1=1 2 0 X 000.000\r\n") << QStringList{"1:#2"} << 2;
    // Key names match without regard to case, and of two equal keys the first wins.
    QTest::newRow("keys without regard to case, the first of two")
        << QByteArray("ROWS=2\r\nrow1=1 4 0 X 000.000 A\r\nRow1=1 5 0 X 000.000 B\r\nRoW2=1 6 0 X 000.000 C\r\n")
        << QStringList{"1:C#6", "1:A#4"} << 6;
    // A second Archive section, whatever its case, is not read.
    QTest::newRow("only the first Archive section")
        << QByteArray("[Archive]\r\nRows=2\r\nRow1=1 4 0 X 000.000 A\r\n[archive]\r\nRow2=1 5 0 X 000.000 B\r\n")
        << QStringList{"1:A#4"} << 4;
    // Rows are taken by their number, not by where they stand in the text, so A is read before B
    // can use it as a parent.
    QTest::newRow("rows by number, not by place")
        << QByteArray("Rows=2\r\nRow2=1 5 4 X 000.000 B\r\nRow1=1 4 0 X 000.000 A\r\n")
        << QStringList{"1:A#4", "2:B#5"} << 5;
    // Rows may come after the rows it counts and may be hexadecimal with blanks around it.
    QTest::newRow("Rows last, in hexadecimal") << QByteArray("Row1=1 4 0 X 000.000 A\r\nRows= 0x1 \r\n")
                                               << QStringList{"1:A#4"} << 4;
    // The comment line is ignored, keys and values are trimmed, and lines without = are skipped.
    // Row02 and Row+2 do not match Row2, which is absent, so only A is read.
    QTest::newRow("comments, blanks, lines without = and leading zeros")
        << QByteArray(";Row1=1 9 0 X 000.000 Z\r\n  Row1 =  1 4 0 X 000.000 A  \r\nnoise\r\n\r\n"
                      "Row02=1 8 0 X 000.000 Y\r\nRow+2=1 7 0 X 000.000 W\r\nRows=2\r\n")
        << QStringList{"1:A#4"} << 4;
    QTest::newRow("LF and lone CR end lines")
        << QByteArray("Rows=2\nRow1=1 4 0 X 000.000 A\rRow2=1 5 0 X 000.000 B") << QStringList{"1:B#5", "1:A#4"} << 5;
    // Control characters become blanks. Valid UTF-8 is decoded as UTF-8, and a lone non-ASCII byte
    // is read as Windows-1252.
    QTest::newRow("UTF-8 and Windows-1252 names, controls blanked")
        << QByteArray("Rows=2\r\nRow1=1 4 0 X 000.000 Z\xC3\xBCrich\r\nRow2=1 5 0 X 000.000 K\xF6ln\tWest\r\n")
        << QStringList{QString::fromUtf8("1:K\xC3\xB6ln West#5"), QString::fromUtf8("1:Z\xC3\xBCrich#4")} << 5;
    // A no-break space counts as a blank when trimming keys and values.
    QTest::newRow("blanks of other alphabets around keys and values")
        << QByteArray("Rows=2\r\nRow1\xC2\xA0=1 4 0 X 000.000 A\xC2\xA0\r\nRow2=\xC2\xA0" "1 5 0 X 000.000 B\r\n")
        << QStringList{"1:B#5", "1:A#4"} << 5;
    // Trimming applies to section lines too, so [Other] closes the Archive section and Row1 is not
    // read.
    QTest::newRow("a section line led by such a blank")
        << QByteArray("Rows=1\r\n\xC2\xA0[Other]\r\nRow1=1 4 0 X 000.000 A\r\n") << QStringList{} << 0;
    // Signs, leading zeros, a bare 0 and exponents are accepted, and a negative ID is kept. NextID
    // is 5, the highest ID.
    QTest::newRow("numbers in other forms")
        << QByteArray("Rows=4\r\nRow1=+2 3 0 M +98.5 S\r\nRow2=2 4 0 M 0100.500 T\r\nRow3=1 -4 0 X 0 U\r\n"
                      "Row4=2 0005 0 K 1.62e0 V\r\n")
        << QStringList{"1:V#5@001.620K", "1:U#-4", "1:T#4@100.500M", "1:S#3@098.500M"} << 5;
    // Each read row becomes its parent's first child, so siblings come out in reverse: C before B.
    QTest::newRow("new rows go first")
        << QByteArray("Rows=3\r\nRow1=1 1 0 X 000.000 A\r\nRow2=1 2 1 X 000.000 B\r\nRow3=1 3 1 X 000.000 C\r\n")
        << QStringList{"1:A#1", "2:C#3", "2:B#2"} << 3;
}

void tst_StationFile::readRules()
{
    QFETCH(QByteArray, archive);
    QFETCH(QStringList, shape);
    QFETCH(int, nextID);
    // Rows that start with their own section header are used as they are. All others get an
    // Archive header in front.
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
    QTest::newRow("id") << QByteArray("1 a 0 X 000.000 N") << "'a' is not a valid integer value";
    QTest::newRow("kind") << QByteArray("x 1 0 X 000.000 N") << "'x' is not a valid integer value";
    // The parent value is one past the largest 32-bit unsigned number and is rejected as out of
    // range.
    QTest::newRow("parent out of range")
        << QByteArray("1 1 4294967296 X 000.000 N") << "'4294967296' is not a valid integer value";
    // With fields missing, the error quotes the whole row text.
    QTest::newRow("fields missing") << QByteArray("1 3 0 X") << "'1 3 0 X' is not a valid integer value";
    // The separator given to ReadArchive is a point, so a comma decimal fails here, unlike in the
    // settings file.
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
    // Row1 is valid, so the failure comes from the tested Row2 and the whole read reports it.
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

void tst_StationFile::otherSectionsKeptByteForByte_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("kept");
    // Lone CR, a non-ASCII byte, a semicolon inside a value, comments and blank lines must all
    // come out unchanged.
    const QByteArray sections = "[Other]\rKey = \xE9 ;not a comment\r\n;comment\r\n\r\n[Archived]\r\nRows=7\r\n";
    const QByteArray other = "top line\n" + sections;
    QTest::newRow("no section") << other << other;
    QTest::newRow("section first") << "[Archive]\r\nRows=1\r\nRow1=1 9 0 X 000.000 Old\r\n" + sections << sections;
    // An Archive section runs to the next section header, so its trailing text, comments and rows
    // are removed with it. The header matches without regard to case.
    QTest::newRow("section last, its comments go too") << other + "[ARCHIVE] tail\r\n;gone\r\nRows=0" << other;
    // Every Archive section is removed, including one led by blanks, and the other sections keep
    // their order.
    QTest::newRow("two sections") << other + "  [archive]\r\nRow1=x\r\n" + sections + "[Archive]\r\nRow2=y\r\n"
                                  << other + sections;
    // A line end is added to the last kept line so the new section starts on a line of its own.
    QTest::newRow("last kept line without a line end")
        << QByteArray("[Archive]\r\nRows=0\r\n[Other]\r\nKey=1") << QByteArray("[Other]\r\nKey=1\r\n");
    // A byte order mark at the start is kept in front.
    QTest::newRow("byte order mark")
        << QByteArray("\xEF\xBB\xBF[Archive]\r\nRows=0\r\n[Other]\r\nKey=1\r\n") << QByteArray("\xEF\xBB\xBF[Other]\r\nKey=1\r\n");
    QTest::newRow("nothing") << QByteArray() << QByteArray();
}

void tst_StationFile::otherSectionsKeptByteForByte()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, kept);
    OrganizerModel model;
    model.InsertFirstChild(model.Root(), QStringLiteral("F"), std::make_shared<tFolder>(0, 1));
    const QByteArray written = StationFile::WriteArchive(file, model, u'.');
    // The new Archive section is always appended after the kept text.
    QCOMPARE(written, kept + "[Archive]\r\nRows=1\r\nRow1=1 1 0 X 000.000 F\r\n");

    // The file on disk the same way, twice over, and the rows read back.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Korvalo.db"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
    }
    StationFile station(path);
    OrganizerModel read;
    // Reading first and then writing twice must give the same bytes each time, so a second write
    // is idempotent.
    QVERIFY(station.Read(read, u'.'));
    QVERIFY(station.Write(model, u'.'));
    QVERIFY(station.Write(model, u'.'));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), written);
}

void tst_StationFile::rowsInTheOrganizersFormReadAsAnyOther()
{
    // Frequencies in "000.000" form, read once as written and once in a form that goes by the
    // general rules (a sign in front), must give the same number, which writes back to the text.
    std::vector<int> values;
    // Every value below 0.500 is listed, then values a stride of 1009 thousandths apart, then the
    // largest, 999.999.
    for (int thousandths = 0; thousandths < 500; ++thousandths)
        values.push_back(thousandths);
    for (int thousandths = 500; thousandths < 1000000; thousandths += 1009)
        values.push_back(thousandths);
    values.push_back(999999);
    QByteArray file = "[Archive]\r\nRows=" + QByteArray::number(2 * values.size()) + "\r\n";
    QStringList texts;
    int row = 0;
    for (const int thousandths : values) {
        // For example 98500 becomes 098500, then 098,500 with the comma inserted after three
        // digits.
        const QByteArray text = QByteArray::number(thousandths).rightJustified(6, '0').insert(3, ',');
        texts << QString::fromLatin1(text);
        for (const char *sign : {"", "+"}) {
            ++row;
            // Each value gets two rows, an odd ID without a sign and the next even ID with a plus
            // sign.
            file += "Row" + QByteArray::number(row) + "=2 " + QByteArray::number(row) + " 0 M " + sign + text + " N\r\n";
        }
    }
    OrganizerModel model;
    QVERIFY(StationFile::ReadArchive(file, model, u','));
    QHash<int, const OrganizerNode *> byID;
    for (const OrganizerNode *node : model.PreOrder())
        byID.insert(node->Record->ID, node);
    // The extra entry is the root's record.
    QCOMPARE(byID.size(), 2 * texts.size() + 1);
    for (int i = 0; i < texts.size(); ++i) {
        const OrganizerNode *plain = byID.value(2 * i + 1);
        const OrganizerNode *general = byID.value(2 * i + 2);
        QVERIFY(plain && general && plain->Station() && general->Station());
        QCOMPARE(plain->Station()->Freq, general->Station()->Freq);
        // Formatting the number read with the same separator must give back the original text.
        QCOMPARE(FormatFrequency(plain->Station()->Freq, u','), texts[i]);
    }
}

void tst_StationFile::oddValuesWrittenAsRowText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("freq");
    QTest::addColumn<QChar>("sep");
    QTest::addColumn<QByteArray>("row");
    // A negative frequency keeps its sign and padding, and values of 1000 or more have more than
    // three integer digits.
    QTest::newRow("negative") << "Talk" << -1.5 << QChar(u'.') << QByteArray("2 7 0 M -001.500 Talk");
    QTest::newRow("above 1000 MHz") << "Far" << 12345.678 << QChar(u',') << QByteArray("2 7 0 M 12345,678 Far");
    // NaN is written as 000.000, and 0.0005 rounds up to 000.001.
    QTest::newRow("not a number") << "NaN" << qQNaN() << QChar(u'.') << QByteArray("2 7 0 M 000.000 NaN");
    // Line ends in a name are written as blanks, so a row can never break across lines.
    QTest::newRow("line ends in the name") << "a\r\nb" << 98.5 << QChar(u'.') << QByteArray("2 7 0 M 098.500 a  b");
    QTest::newRow("UTF-8 name") << QString::fromUtf8("Z\xC3\xBCrich") << 0.0005 << QChar(u'.')
                                << QByteArray("2 7 0 M 000.001 Z\xC3\xBCrich");
}

void tst_StationFile::oddValuesWrittenAsRowText()
{
    QFETCH(QString, name);
    QFETCH(double, freq);
    QFETCH(QChar, sep);
    QFETCH(QByteArray, row);
    OrganizerModel model;
    const OrganizerNode &node = model.InsertFirstChild(model.Root(), name, std::make_shared<tStation>(0, 7, bFM, freq));
    // RowText may keep CR and LF, so they are blanked before the comparison, while the archive
    // itself must already have blanks.
    QCOMPARE(StationFile::RowText(node, sep).replace(u'\r', u' ').replace(u'\n', u' ').toUtf8(), row);
    QCOMPARE(StationFile::WriteArchive({}, model, sep), "[Archive]\r\nRows=1\r\nRow1=" + row + "\r\n");
}

void tst_StationFile::equalNamesKeepTheirOrderAcrossSaves()
{
    // Siblings whose names are equal as names (case aside), folders and stations, at two levels.
    OrganizerModel model;
    OrganizerNode &jazz = model.InsertFirstChild(model.Root(), QStringLiteral("Jazz"), std::make_shared<tFolder>(0, 1));
    model.InsertFirstChild(model.Root(), QStringLiteral("JAZZ"), std::make_shared<tFolder>(0, 2));
    model.InsertFirstChild(model.Root(), QStringLiteral("Folder Name"), std::make_shared<tFolder>(0, 3));
    model.InsertFirstChild(model.Root(), QStringLiteral("Folder Name"), std::make_shared<tFolder>(0, 4));
    for (int id = 5; id <= 8; ++id)
        model.InsertFirstChild(jazz, QStringLiteral("Station Name"), std::make_shared<tStation>(1, id, bFM, 87.0 + id));
    model.InsertFirstChild(jazz, QStringLiteral("Blue"), std::make_shared<tStation>(1, 9, bAM, 0.999));
    // Sort runs before the first write, so the reference bytes are in sorted order.
    model.Sort();
    const QByteArray first = StationFile::WriteArchive({}, model, u'.');

    // As the organizer opens (read, then sort) and saves, twice over.
    QByteArray written = first;
    // Reading reverses siblings, and the sort after it must put equal names back in the same
    // order. Otherwise the second write would differ from the first.
    for (int round = 0; round < 2; ++round) {
        OrganizerModel back;
        QVERIFY(StationFile::ReadArchive(written, back, u'.'));
        back.Sort();
        QCOMPARE(Shape(back), Shape(model));
        written = StationFile::WriteArchive({}, back, u'.');
        QCOMPARE(written, first);
    }
}

void tst_StationFile::sizeLimit()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Korvalo.db"));
    const QByteArray head = "[Archive]\r\nRows=1\r\nRow1=1 1 0 X 000.000 ";
    // fileOf writes exactly size bytes: the head, a name of filler characters and CRLF.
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
    QVERIFY(StationFile(path, 4096).Read(at, u'.'));
    // Count 2 is the root plus the single folder.
    QCOMPARE(at.Count(), std::size_t{2});
    fileOf(4097);
    OrganizerModel past;
    const StationFile::ReadResult refused = StationFile(path, 4096).Read(past, u'.');
    QVERIFY(!refused.Ok);
    // A file one byte over the limit fails the read, and the error names the path.
    QCOMPARE(refused.Error, path + " is too large");

    // The writer refuses what its reader would refuse, and the old file stays.
    fileOf(4000);
    const QByteArray before = onDisk();
    StationFile station(path, 4096);
    OrganizerModel model;
    QVERIFY(station.Read(model, u'.'));
    // A 200-character name pushes the 4000-byte file past 4096 bytes, so the write is refused and
    // the old file stays.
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
    // A missing file reads as success with only the root.
    QVERIFY(StationFile(path).Read(empty, u'.'));
    QCOMPARE(empty.Count(), std::size_t{1});

    const QByteArray corrupt = "[Archive]\r\nRows=1\r\nRow1=1 a 0 X 000.000 N\r\n";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(corrupt);
    }
    OrganizerModel model;
    // A corrupt file fails the read and is left untouched.
    QVERIFY(!StationFile(path).Read(model, u'.'));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), corrupt);
    file.close();

    StationFile station(path);
    OrganizerModel fresh;
    // A failed Read on this object does not block a later Write, which replaces the corrupt file.
    QVERIFY(!station.Read(fresh, u'.'));
    OrganizerModel written;
    written.InsertFirstChild(written.Root(), QStringLiteral("F"), std::make_shared<tFolder>(0, 1));
    QVERIFY(station.Write(written, u'.'));
    OrganizerModel back;
    QVERIFY(StationFile(path).Read(back, u'.'));
    QCOMPARE(Shape(back), QStringList{"1:F#1"});
}

QTEST_GUILESS_MAIN(tst_StationFile)
#include "tst_stationfile.moc"
