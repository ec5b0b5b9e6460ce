/*
 * Unit tests for IniFile that feed raw bytes in and check the exact bytes that come back out.
 * FromText loads text through SetContents without a file, and each slot then checks lookups, typed
 * reads, writes and erasures against what Contents returns. Data-driven slots pair a _data table
 * with a runner that takes one row at a time. The file slots use a QTemporaryDir and the
 * WriteAll/ReadAll helpers to set up the disk. They check that Load reports Missing, TooLarge or
 * Unreadable, and that a refused Save leaves the old bytes in place.
 */
#include "data/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Builds a document from bytes with no file behind it, so parsing and Contents can be checked
// without touching the disk.
IniFile FromText(const QByteArray &text)
{
    IniFile ini;
    ini.SetContents(text);
    return ini;
}

// Returns a marker instead of empty bytes when the file cannot be opened, so a missing file never
// equals an expected empty content.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// True only if the file opened and every byte was written; a short write counts as failure, so the
// caller's QVERIFY stops the test before it checks anything.
bool WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class tst_IniFile : public QObject {
    Q_OBJECT

private slots:
    void lookup_data();
    void lookup();
    void integers_data();
    void integers();
    void writeReplacesTheFirstLineAndAddsInsideTheSection();
    void rewriteKeepsOtherSectionsByteForByte();
    void eraseSectionLeavesTheOthers();
    void valueCannotStartAnotherLine();
    void windows1252AndBom();
    void lineEndsKeptByteForByte_data();
    void lineEndsKeptByteForByte();
    void deletedKeysLeaveTheIndexWhole();
    void rewrittenKeyIsDeletedWithItsDuplicates();
    void loadReportsMissingAndTooLarge();
    void saveRoundTrip();
    void refusedSaveReportsAndLeavesTheOldFile();
};

void tst_IniFile::lookup_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("value");

    // One sample serves every lookup row. It holds padded names, an empty value, punctuation that
    // must stay literal, a second '=', a ';' line, a key repeated in other case, a second
    // lower-case [configuration] section and a key under [Other].
    const QByteArray sample = "[Configuration]\r\nHardware=3\r\n  Port  =  780  \r\nEmpty=\r\n"
                              "Keys=a,b;c\"d\\e\r\nSplit=a=b\r\n;Comment=1\r\nTwice=first\r\nTWICE=second\r\n"
                              "[Other]\r\nX=1\r\n[configuration]\r\nLate=1\r\nHardware=9\r\n";
    QTest::newRow("plain") << sample << "Configuration" << "Hardware" << true << "3";
    QTest::newRow("mixed case") << sample << "CONFIGURATION" << "hardware" << true << "3";
    QTest::newRow("blanks trimmed") << sample << "Configuration" << "Port" << true << "780";
    QTest::newRow("present but empty") << sample << "Configuration" << "Empty" << true << "";
    QTest::newRow("absent") << sample << "Configuration" << "Missing" << false << "";
    QTest::newRow("kept literally") << sample << "Configuration" << "Keys" << true << "a,b;c\"d\\e";
    QTest::newRow("first '=' splits") << sample << "Configuration" << "Split" << true << "a=b";
    QTest::newRow("comment is no key") << sample << "Configuration" << ";Comment" << false << "";
    // Twice and TWICE fold to one key, and the row expects the value of its first line, not the
    // later one.
    QTest::newRow("first duplicate key") << sample << "Configuration" << "twice" << true << "first";
    // Late exists only in the second, lower-case copy of the section, so only the first section of
    // a name is searched.
    QTest::newRow("first duplicate section") << sample << "Configuration" << "Late" << false << "";
    QTest::newRow("key of another section") << sample << "Other" << "Hardware" << false << "";
    QTest::newRow("lf only") << QByteArray("[A]\nK=v\n") << "a" << "k" << true << "v";
    QTest::newRow("no final line end") << QByteArray("[A]\r\nK=v") << "A" << "K" << true << "v";
    // A line before the first header belongs to no section, so [A] must not see K.
    QTest::newRow("key before any section") << QByteArray("K=v\r\n[A]\r\n") << "A" << "K" << false << "";
    // Lines that are not plain ASCII are told by their decoded text: a no-break space of
    // Windows-1252 is a blank like any other, and names fold beyond ASCII.
    QTest::newRow("windows-1252 blanks") << QByteArray("[S]\r\n\xA0Key\xA0=\xA0v\xA0\r\n") << "S" << "key" << true << "v";
    // A no-break space before the bracket still leaves a section header.
    QTest::newRow("section after a windows-1252 blank") << QByteArray("\xA0[S]\r\nK=v\r\n") << "s" << "K" << true << "v";
    QTest::newRow("utf-8 name") << QByteArray("[S]\r\nCaf\xC3\xA9=1\r\n") << "S" << QString::fromUtf8("CAFÉ") << true << "1";
    // A no-break space before ';' still makes a comment line, not a key named ';K'.
    QTest::newRow("windows-1252 comment") << QByteArray("[S]\r\n\xA0;K=v\r\n") << "S" << "K" << false << "";
}

// The three read paths must agree. ReadString falls back to the passed default only when the key
// is absent, so an empty present value must not turn into "default".
void tst_IniFile::lookup()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(bool, present);
    QFETCH(QString, value);

    const IniFile ini = FromText(text);
    QCOMPARE(ini.KeyExists(section, key), present);
    QCOMPARE(ini.Value(section, key).has_value(), present);
    QCOMPARE(ini.ReadString(section, key, QStringLiteral("default")), present ? value : QStringLiteral("default"));
}

// Every row reads with defaults 99 and true, so a value that does not parse shows up as 99 and
// true, as in all the bad rows below.
void tst_IniFile::integers_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("integer");
    QTest::addColumn<bool>("boolean");

    QTest::newRow("decimal") << QByteArray("12") << 12 << true;
    QTest::newRow("negative") << QByteArray(" -7 ") << -7 << true;
    // Zero is the only row where ReadBool gives false; other parsed values such as -7 or 31 read
    // as true.
    QTest::newRow("zero") << QByteArray("0") << 0 << false;
    QTest::newRow("hex") << QByteArray("0x1F") << 31 << true;
    QTest::newRow("hex upper") << QByteArray("0X1f") << 31 << true;
    QTest::newRow("empty") << QByteArray("") << 99 << true;
    QTest::newRow("letters") << QByteArray("abc") << 99 << true;
    QTest::newRow("trailing letters") << QByteArray("12abc") << 99 << true;
    QTest::newRow("decimal point") << QByteArray("1.5") << 99 << true;
    QTest::newRow("two signs") << QByteArray("--1") << 99 << true;
    // 4294967296 is one past the unsigned 32-bit range, so it must fail to parse instead of
    // wrapping.
    QTest::newRow("too large") << QByteArray("4294967296") << 99 << true;
}

void tst_IniFile::integers()
{
    QFETCH(QByteArray, value);
    QFETCH(int, integer);
    QFETCH(bool, boolean);

    // Each row's value is spliced into a one-key document under section S.
    const IniFile ini = FromText("[S]\r\nK=" + value + "\r\n");
    QCOMPARE(ini.ReadInteger("S", "K", 99), integer);
    QCOMPARE(ini.ReadBool("S", "K", true), boolean);
    // Absent keys must return the default whatever it is, checked here with defaults opposite to
    // those used above.
    QCOMPARE(ini.ReadInteger("S", "Absent", 99), 99);
    QCOMPARE(ini.ReadBool("S", "Absent", false), false);
}

void tst_IniFile::writeReplacesTheFirstLineAndAddsInsideTheSection()
{
    // k=1 and K=2 are one key on two lines. Writing A/K replaces only the first line and renames
    // it K, while K=2 stays. N goes after the last key line of [A], before the blank line and the
    // comment that lead into [B]. X=1, which had no line end, gets CR LF before Flag is added, and
    // the missing [C] is appended at the end.
    IniFile ini = FromText("[A]\r\nk=1\r\nK=2\r\n\r\n; about B\r\n[B]\r\nX=1");
    ini.WriteString("a", "K", "new");
    ini.WriteInteger("A", "N", -4);
    ini.WriteBool("B", "Flag", true);
    ini.WriteString("C", "Y", " spaced ");
    QCOMPARE(ini.Contents(), QByteArray("[A]\r\nK=new\r\nK=2\r\nN=-4\r\n\r\n; about B\r\n[B]\r\nX=1\r\nFlag=1\r\n"
                                        "[C]\r\nY= spaced \r\n"));
    // Value trims blanks from the stored text, while RawValue returns it as written.
    QCOMPARE(ini.Value("C", "Y"), QString("spaced"));
    QCOMPARE(ini.RawValue("C", "Y"), QString(" spaced "));
    QCOMPARE(ini.Sections(), QStringList({"A", "B", "C"}));
    // Keys lists each key once under the name on its first line, which the write renamed to K.
    QCOMPARE(ini.Keys("a"), QStringList({"K", "N"}));
}

void tst_IniFile::rewriteKeepsOtherSectionsByteForByte()
{
    // The foreign part uses LF ends, a comment, blanks around the name and '=', and a ';' inside a
    // value; none of it may change when the other sections are erased and rebuilt.
    const QByteArray foreign = "; kept by hand\n[Foreign]\n  Odd Key = odd value ;not a comment\n\nLF=only\n";
    const QByteArray original = foreign + "[Presets]\r\nList=1,\r\nStation01=M 101.500 One\r\n"
                                + "[Configuration]\r\nHardware=1\r\nUnknown=x\r\n";
    IniFile ini = FromText(original);
    // An erased section is recreated at the end. Presets first lands after Configuration; then
    // Configuration, erased and written again, lands after Presets, giving the expected order.
    ini.EraseSection("Presets");
    ini.WriteString("Presets", "List", "");
    ini.EraseSection("Configuration");
    ini.WriteInteger("Configuration", "Hardware", 7);

    QCOMPARE(ini.Contents(), foreign + "[Presets]\r\nList=\r\n[Configuration]\r\nHardware=7\r\n");
    // A ';' after value text is part of the value; only a line starting with ';' is a comment.
    QCOMPARE(ini.Value("Foreign", "odd key"), QString("odd value ;not a comment"));
}

void tst_IniFile::eraseSectionLeavesTheOthers()
{
    // [a] repeats [A] in other case, and erasing A is expected to remove both copies with their
    // keys.
    IniFile ini = FromText("[A]\r\nX=1\r\n[B]\r\nY=2\r\n[a]\r\nZ=3\r\n[C]\r\nW=4\r\n");
    ini.EraseSection("A");
    QCOMPARE(ini.Contents(), QByteArray("[B]\r\nY=2\r\n[C]\r\nW=4\r\n"));
    QVERIFY(!ini.SectionExists("a"));
    ini.DeleteKey("B", "y");
    // Deleting the only key of B leaves its header, so the section still exists.
    QCOMPARE(ini.Contents(), QByteArray("[B]\r\n[C]\r\nW=4\r\n"));
    QVERIFY(ini.SectionExists("B"));
}

void tst_IniFile::valueCannotStartAnotherLine()
{
    IniFile ini;
    // The CR LF inside the value must not create lines that parse as a new section or key;
    // afterwards only Presets exists.
    ini.WriteString("Presets", "Station01", "M 101.500 Bad\r\n[Configuration]\r\nHardware=3");
    QCOMPARE(ini.Sections(), QStringList({"Presets"}));
    QVERIFY(!ini.KeyExists("Configuration", "Hardware"));
}

void tst_IniFile::windows1252AndBom()
{
    // Each line has its own encoding: one Windows-1252 line does not turn
    // the UTF-8 lines around it into mojibake, and untouched lines are
    // written back in the bytes they were read in.
    const QByteArray mixed = "[S]\r\nName=Caf\xE9 \x80\r\nOther=Caf\xC3\xA9\r\n[Foreign]\r\nX=\xE9t\xE9\r\n";
    // Name holds Windows-1252 bytes and Other holds UTF-8. Each line is decoded on its own, so
    // both read as the same word.
    IniFile ansi = FromText(mixed);
    QCOMPARE(ansi.Value("S", "Name"), QString::fromUtf8("Café €"));
    QCOMPARE(ansi.Value("S", "Other"), QString::fromUtf8("Café"));
    QCOMPARE(ansi.Value("Foreign", "X"), QString::fromUtf8("été"));
    // Until something is written, Contents returns the exact bytes that were read.
    QCOMPARE(ansi.Contents(), mixed);
    // The rewritten line is stored as UTF-8, while the untouched [Foreign] line keeps its
    // Windows-1252 bytes.
    ansi.WriteString("S", "Name", QString::fromUtf8("Café €"));
    QCOMPARE(ansi.Contents(), QByteArray("[S]\r\nName=Caf\xC3\xA9 \xE2\x82\xAC\r\nOther=Caf\xC3\xA9\r\n"
                                         "[Foreign]\r\nX=\xE9t\xE9\r\n"));

    // A leading byte order mark must not become part of the first section name, and it must still
    // lead the output.
    const IniFile utf8 = FromText("\xEF\xBB\xBF[S]\r\nName=Caf\xC3\xA9\r\n");
    QCOMPARE(utf8.Sections(), QStringList({"S"}));
    QCOMPARE(utf8.Value("S", "Name"), QString::fromUtf8("Café"));
    QVERIFY(utf8.Contents().startsWith("\xEF\xBB\xBF[S]"));
}

void tst_IniFile::lineEndsKeptByteForByte_data()
{
    QTest::addColumn<QByteArray>("text");
    // Only K's line changes, and it always ends with CR LF, whatever end it had before.
    QTest::addColumn<QByteArray>("rewritten"); // after K is written anew
    QTest::newRow("crlf") << QByteArray("[A]\r\nK=v\r\n[F]\r\nX=1\r\n") << QByteArray("[A]\r\nK=w\r\n[F]\r\nX=1\r\n");
    QTest::newRow("lf") << QByteArray("[A]\nK=v\n[F]\nX=1\n") << QByteArray("[A]\nK=w\r\n[F]\nX=1\n");
    QTest::newRow("lone cr") << QByteArray("[A]\rK=v\r[F]\rX=1\r") << QByteArray("[A]\rK=w\r\n[F]\rX=1\r");
    QTest::newRow("mixed") << QByteArray("[A]\rK=v\n[F]\r\nX=1\r") << QByteArray("[A]\rK=w\r\n[F]\r\nX=1\r");
    // When the last line has no end, rewriting it adds CR LF.
    QTest::newRow("no end at all") << QByteArray("[F]\r\nX=1\r\n[A]\r\nK=v") << QByteArray("[F]\r\nX=1\r\n[A]\r\nK=w\r\n");
    // Blank lines come in every end form. A CR comes right before the CR LF after K=v, so the
    // value stops at that first CR and the next end stays as its own blank line.
    QTest::newRow("blank lines") << QByteArray("\r\n\r[A]\n\nK=v\r\r\n[F]\r\nX=1\n\n")
                                 << QByteArray("\r\n\r[A]\n\nK=w\r\n\r\n[F]\r\nX=1\n\n");
}

void tst_IniFile::lineEndsKeptByteForByte()
{
    // Every form ends a line (no CR stays in a value), and rewriting one key
    // leaves every other byte, the last line's CR or missing end included.
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, rewritten);
    IniFile ini = FromText(text);
    QCOMPARE(ini.RawValue("A", "K"), QString("v"));
    QCOMPARE(ini.RawValue("F", "X"), QString("1"));
    QCOMPARE(ini.Contents(), text);
    ini.WriteString("A", "K", "w");
    QCOMPARE(ini.Contents(), rewritten);
}

void tst_IniFile::deletedKeysLeaveTheIndexWhole()
{
    // Deleting and adding keys in one section, many times over, finds each
    // key where a fresh read of the result finds it.
    IniFile ini = FromText("[S]\r\nA=1\r\nB=2\r\nA=dup\r\n; about T\r\n[T]\r\nC=3\r\n");
    // Lower-case names delete A together with its duplicate line A=dup.
    ini.DeleteKey("s", "a");
    ini.WriteString("S", "D", "4");
    ini.WriteString("S", "A", "5");
    ini.DeleteKey("S", "B");
    ini.WriteString("T", "E", "");
    // The layout shows the index held through each deletion: S's new keys follow its last
    // remaining key line and come before the comment about T.
    QCOMPARE(ini.Contents(), QByteArray("[S]\r\nD=4\r\nA=5\r\n; about T\r\n[T]\r\nC=3\r\nE=\r\n"));
    // Reparsing the output and checking both documents alike shows the in-memory index matches a
    // fresh read.
    const IniFile again = FromText(ini.Contents());
    for (const IniFile *doc : std::initializer_list<const IniFile *>{&ini, &again}) {
        QCOMPARE(doc->Keys("S"), QStringList({"D", "A"}));
        QCOMPARE(doc->Value("S", "A"), QString("5"));
        QVERIFY(!doc->KeyExists("S", "B"));
        QCOMPARE(doc->Value("T", "E"), QString(""));
        // An empty value still counts as present; an absent key gives no value at all.
        QVERIFY(!doc->Value("T", "F").has_value());
    }
}

void tst_IniFile::rewrittenKeyIsDeletedWithItsDuplicates()
{
    // The first line of a key rewritten stays the key's: deleting the key
    // afterwards takes every line of it, the rewritten one and the later ones.
    IniFile ini = FromText("[S]\r\nK=1\r\nX=0\r\nk=2\r\nK =3\r\n[T]\r\nK=4\r\n");
    ini.WriteString("S", "K", "new");
    QCOMPARE(ini.Value("S", "k"), QString("new"));
    // This removes all three lines in S, so the rewritten first line must still count as one of
    // the key's lines.
    ini.DeleteKey("s", "K");
    QCOMPARE(ini.Contents(), QByteArray("[S]\r\nX=0\r\n[T]\r\nK=4\r\n"));
    ini.WriteString("S", "K", "again");
    // Writing the key again after the delete appends it at the end of S, after X.
    QCOMPARE(ini.Contents(), QByteArray("[S]\r\nX=0\r\nK=again\r\n[T]\r\nK=4\r\n"));
}

void tst_IniFile::loadReportsMissingAndTooLarge()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    IniFile missing(dir.filePath("none.ini"));
    // An absent path is reported as Missing, and the document stays empty.
    QCOMPARE(missing.Load(), IniFile::LoadStatus::Missing);
    QVERIFY(missing.Sections().isEmpty());

    const QString big = dir.filePath("big.ini");
    // MaxFileSize blanks after a valid prefix put the file over the limit by the length of that
    // prefix. TooLarge must load nothing, so S/K stays unseen.
    QVERIFY(WriteAll(big, "[S]\r\nK=1\r\n" + QByteArray(IniFile::MaxFileSize, ' ')));
    IniFile large(big);
    QCOMPARE(large.Load(), IniFile::LoadStatus::TooLarge);
    QVERIFY(!large.KeyExists("S", "K"));

    IniFile folder(dir.path());
    // A folder's path cannot be read as a file and is reported Unreadable.
    QCOMPARE(folder.Load(), IniFile::LoadStatus::Unreadable);
}

void tst_IniFile::saveRoundTrip()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("Korvalo.ini");
    // The LF ends and the blanks around '=' in the existing file must survive Save untouched,
    // while the new section is appended with CR LF.
    QVERIFY(WriteAll(path, "[Keep]\nA = 1\n"));
    IniFile ini(path);
    QCOMPARE(ini.Load(), IniFile::LoadStatus::Loaded);
    // The value holds ',', ';', a quote and a backslash, to show they are written and read back
    // literally.
    ini.WriteString("Configuration", "KeyboardCommands", "UD0,;\"\\");
    const SaveResult saved = ini.Save();
    QVERIFY2(saved.Ok, qPrintable(saved.Error));
    QCOMPARE(ReadAll(path), QByteArray("[Keep]\nA = 1\n[Configuration]\r\nKeyboardCommands=UD0,;\"\\\r\n"));

    IniFile again(path);
    QCOMPARE(again.Load(), IniFile::LoadStatus::Loaded);
    // Lower-case names check that lookups after the round trip still ignore case.
    QCOMPARE(again.Value("configuration", "keyboardcommands"), QString("UD0,;\"\\"));
}

void tst_IniFile::refusedSaveReportsAndLeavesTheOldFile()
{
    // A file whose folder is a plain file, a read-only file (also for root, for
    // whom permissions refuse nothing) and a name taken by a folder are refused.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A regular file used as the folder makes the target path impossible to create.
    const QString notAFolder = dir.filePath("plain");
    QVERIFY(WriteAll(notAFolder, "old"));
    IniFile inside(notAFolder + "/Korvalo.ini");
    inside.WriteInteger("S", "K", 1);
    const SaveResult refused = inside.Save();
    QVERIFY(!refused.Ok);
    QVERIFY(!refused.Error.isEmpty());
    QCOMPARE(ReadAll(notAFolder), QByteArray("old"));

    const QString readOnly = dir.filePath("readonly.ini");
    QVERIFY(WriteAll(readOnly, "[S]\r\nK=old\r\n"));
    // Only read bits are set on the file, and Save must still be refused even when the process
    // runs as root.
    QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    IniFile locked(readOnly);
    QCOMPARE(locked.Load(), IniFile::LoadStatus::Loaded);
    locked.WriteString("S", "K", "new");
    QVERIFY(!locked.Save().Ok);
    QCOMPARE(ReadAll(readOnly), QByteArray("[S]\r\nK=old\r\n"));

    const QString taken = dir.filePath("taken");
    // A folder with a child takes the target name. The refused Save must leave the folder and its
    // child in place.
    QVERIFY(QDir(dir.path()).mkpath("taken/child"));
    IniFile onFolder(taken);
    onFolder.WriteInteger("S", "K", 1);
    QVERIFY(!onFolder.Save().Ok);
    QVERIFY(QFileInfo(taken + "/child").isDir());
}

QTEST_GUILESS_MAIN(tst_IniFile)
#include "tst_IniFile.moc"
