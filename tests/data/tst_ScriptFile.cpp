/*
 * Tests the script file reader and writer through real files in a temporary folder. The reader
 * table feeds raw bytes to LoadScriptFile and fixes its rules for line ends, the title, time
 * limits, keywords and each action's field ranges. writerBytes pins the exact bytes
 * ScriptFileBytes makes for both decimal separators, and roundTrip saves with SaveScriptFile and
 * loads the file back. Every load starts from a filled optional, so a refused file must visibly
 * empty it.
 */
#include "data/ScriptFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// True only when the file opened and every byte was written. WriteOnly truncates, so a path reused
// row after row never keeps bytes from the previous case.
bool WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

tScript Script(const QString &title, std::vector<zAction> actions)
{
    return tScript{title, std::move(actions)};
}

// Seconds stay at zero, which matches the four-digit hhmm times a script file holds.
zAction At(int h, int m, zAction::tDetails details) { return zAction{QTime(h, m), std::move(details)}; }

} // namespace

// Registers tScript with the meta-type system so it can be a QTest column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(tScript)

class tst_ScriptFile : public QObject {
    Q_OBJECT

private slots:
    void reader_data();
    void reader();
    void missingFileGivesNoScript();
    void writerBytes();
    void roundTrip_data();
    void roundTrip();
    void failedSaveIsReported();

private:
    // One folder serves every case, and each case writes its own file name inside it. The folder
    // and its contents go away when the test object is destroyed.
    QTemporaryDir fDir;
};

void tst_ScriptFile::reader_data()
{
    // The expected result is a plain integer code. Rows expecting 1 carry an empty script, because
    // a refused file yields none.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<tScript>("expected");

    const tScript none;
    const tScript off = Script("Title", {At(23, 30, zOff{})});
    // A title line with no action lines is refused.
    QTest::newRow("title only") << QByteArray(";Title") << 1 << none;
    QTest::newRow("one action") << QByteArray(";Title\r\nOff.2330") << 0 << off;
    // A final line end is optional, and LF-only and CR-only files read the same as CRLF ones.
    QTest::newRow("final line end") << QByteArray(";Title\r\nOff.2330\r\n") << 0 << off;
    QTest::newRow("lf only with bom") << QByteArray("\xEF\xBB\xBF;Title\nOff.2330\n") << 0 << off;
    QTest::newRow("cr only") << QByteArray(";Title\rOff.2330\r") << 0 << off;
    // The lone CR after a CRLF makes an empty line between actions, which is accepted. An empty
    // line after the last action is refused (next two rows).
    QTest::newRow("mixed ends")
        << QByteArray(";T\rMute on.0600\r\n\rMute off.0601\n") << 0
        << Script("T", {At(6, 0, zMuteOn{}), At(6, 1, zMuteOff{})});
    QTest::newRow("cr only, blank line at the end") << QByteArray(";Title\rOff.2330\r\r") << 1 << none;
    QTest::newRow("blank line at the end") << QByteArray(";Title\r\nOff.2330\r\n\r\n") << 1 << none;
    QTest::newRow("blank line between")
        << QByteArray(";T\r\nMute on.0600\r\n   \r\nMute off.0601\r\n") << 0
        << Script("T", {At(6, 0, zMuteOn{}), At(6, 1, zMuteOff{})});
    // A file that does not start with a ';' title line is refused, as is an empty file.
    QTest::newRow("no title line") << QByteArray("Off.2330\r\n") << 1 << none;
    QTest::newRow("empty file") << QByteArray("") << 1 << none;
    // Blanks before ';' and at the end of the title are dropped, but the blank right after ';' is
    // kept, giving " Morning".
    QTest::newRow("title keeps inner blank") << QByteArray("  ; Morning  \r\nOff.2330") << 0
                                             << Script(" Morning", {At(23, 30, zOff{})});
    // 0000 is refused while 0001 loads, and 2400 and 1260 are out of range.
    QTest::newRow("at 0000") << QByteArray(";T\r\nMute on.0000") << 1 << none;
    QTest::newRow("at 0001") << QByteArray(";T\r\nMute on.0001") << 0 << Script("T", {At(0, 1, zMuteOn{})});
    QTest::newRow("hour 24") << QByteArray(";T\r\nOff.2400") << 1 << none;
    QTest::newRow("minute 60") << QByteArray(";T\r\nOff.1260") << 1 << none;
    // The time must be exactly four digits. A keyword-only action must end right after it, so ".5"
    // after Mute on refuses the line, as does a three-digit time.
    QTest::newRow("five characters after keyword") << QByteArray(";T\r\nMute on.0700.5") << 1 << none;
    QTest::newRow("three-digit time") << QByteArray(";T\r\nBeep.700.1.1.1") << 1 << none;
    // Keywords match as whole names, so "Mute" alone and "Off " with a blank match none. Case does
    // not matter, as the lower-case beep row shows.
    QTest::newRow("unknown keyword") << QByteArray(";T\r\nMute.0700") << 1 << none;
    QTest::newRow("blank in keyword") << QByteArray(";T\r\nOff .0700") << 1 << none;
    QTest::newRow("no dot") << QByteArray(";T\r\nOff") << 1 << none;
    // Beep takes count, frequency and length in that order, and all three are required. 1, 20000
    // and 1000 load, but a count of 51 is refused.
    QTest::newRow("beep") << QByteArray(";T\r\nbeep.0700.3.5000.300") << 0 << Script("T", {At(7, 0, zBeep{3, 5000, 300})});
    QTest::newRow("beep at the limits") << QByteArray(";T\r\nBeep.0700.1.20000.1000") << 0
                                        << Script("T", {At(7, 0, zBeep{1, 20000, 1000})});
    QTest::newRow("beep count 51") << QByteArray(";T\r\nBeep.0700.51.5000.300") << 1 << none;
    QTest::newRow("beep without length") << QByteArray(";T\r\nBeep.0700.3.5000") << 1 << none;
    // Volume 0 loads, 21 is refused (20 loads in the round trip), and an empty value is refused.
    QTest::newRow("volume 0") << QByteArray(";T\r\nVolume.0700.0") << 0 << Script("T", {At(7, 0, zVolume{0})});
    QTest::newRow("volume 21") << QByteArray(";T\r\nVolume.0700.21") << 1 << none;
    QTest::newRow("volume empty") << QByteArray(";T\r\nVolume.0700.") << 1 << none;
    // Preset 100 loads, 0 is refused, and the stereo field is required.
    QTest::newRow("preset 100") << QByteArray(";T\r\nPreset.0700.100.ST") << 0 << Script("T", {At(7, 0, zPreset{100, true})});
    QTest::newRow("preset 0") << QByteArray(";T\r\nPreset.0700.0.ST") << 1 << none;
    QTest::newRow("preset without stereo") << QByteArray(";T\r\nPreset.0700.13") << 1 << none;
    // Either separator works. With a point, the frequency spans two dot-separated fields, and
    // "087.500" still reads as 87.5.
    QTest::newRow("jump, comma") << QByteArray(";T\r\nJump to.0700.087,500.FM.ST") << 0
                                 << Script("T", {At(7, 0, zJumpTo{87.5, bFM, true})});
    QTest::newRow("jump, point") << QByteArray(";T\r\nJump to.0700.087.500.FM.ST") << 0
                                 << Script("T", {At(7, 0, zJumpTo{87.5, bFM, true})});
    // An AM frequency uses the same three-plus-three digit form, here 000.999 for 0.999, and MN
    // gives mono.
    QTest::newRow("jump on AM") << QByteArray(";T\r\nJump to.0700.000.999.AM.MN") << 0
                                << Script("T", {At(7, 0, zJumpTo{0.999, bAM, false})});
    QTest::newRow("jump without band") << QByteArray(";T\r\nJump to.0700.087.500") << 1 << none;
    // Lower-case "fm" is accepted as the band, but lower-case "st" leaves Stereo false.
    QTest::newRow("jump, lower case") << QByteArray(";T\r\njump to.0700.087,500.fm.st") << 0
                                      << Script("T", {At(7, 0, zJumpTo{87.5, bFM, false})});
    QTest::newRow("jump, blank before band") << QByteArray(";T\r\nJump to.0700.087,500. FM.ST") << 0
                                             << Script("T", {At(7, 0, zJumpTo{87.5, bAM, true})});
    // An unknown band name is refused, as are the frequency texts in the next rows: a huge
    // exponent, a minus sign, nan, inf and a 20-digit integer part.
    QTest::newRow("jump, bad band") << QByteArray(";T\r\nJump to.0700.087,500.UKW.ST") << 1 << none;
    QTest::newRow("jump, 1e308") << QByteArray(";T\r\nJump to.0700.1,0e308.FM.ST") << 1 << none;
    QTest::newRow("jump, minus zero") << QByteArray(";T\r\nJump to.0700.-0,000.FM.ST") << 1 << none;
    QTest::newRow("jump, nan") << QByteArray(";T\r\nJump to.0700.nan,0.FM.ST") << 1 << none;
    QTest::newRow("jump, 20 digits") << QByteArray(";T\r\nJump to.0700.12345678901234567890,0.FM.ST") << 1 << none;
    // Integer fields refuse 20-digit values as well.
    QTest::newRow("volume, 20 digits") << QByteArray(";T\r\nVolume.0700.12345678901234567890") << 1 << none;
    QTest::newRow("beep count, 20 digits") << QByteArray(";T\r\nBeep.0700.12345678901234567891.1.1") << 1 << none;
    QTest::newRow("jump, not a number") << QByteArray(";T\r\nJump to.0700.inf.0.FM.ST") << 1 << none;
}

void tst_ScriptFile::reader()
{
    QFETCH(QByteArray, text);
    QFETCH(int, result);
    QFETCH(tScript, expected);

    const QString path = fDir.filePath("script.kvs");
    QVERIFY(WriteAll(path, text));
    // The optional starts filled, so each row also proves the load replaces it: a refused file
    // must leave it empty and never keep "previous".
    std::optional<tScript> script = tScript{"previous", {}};
    QCOMPARE(int(LoadScriptFile(path, script)), result);
    // A script comes back exactly when the code equals lrOk.
    QCOMPARE(script.has_value(), result == lrOk);
    if (script)
        QVERIFY(*script == expected);
}

void tst_ScriptFile::missingFileGivesNoScript()
{
    std::optional<tScript> script = tScript{"previous", {}};
    // A missing file reports lrReadError and empties the optional.
    QCOMPARE(LoadScriptFile(fDir.filePath("NoName.Kvs"), script), lrReadError);
    QVERIFY(!script);

    const QString big = fDir.filePath("big.kvs");
    // The reader table accepts a short blank line between title and action, so this 1 MiB blank
    // line is refused as lrCorrupt only for its length.
    QVERIFY(WriteAll(big, ";T\r\n" + QByteArray(1024 * 1024, ' ') + "\r\nOff.2330\r\n"));
    script = tScript{};
    QCOMPARE(LoadScriptFile(big, script), lrCorrupt);
    QVERIFY(!script);
}

void tst_ScriptFile::writerBytes()
{
    // The writer is handed the preset bank; entry 13 is set to the FM station the Preset line
    // refers to.
    tFavorites presets = ClearedFavorites();
    presets[13] = {"News", 101.3, bFM, false, true};
    const tScript weekday = Script("  Weekday ", {At(6, 45, zMuteOff{}),
                                                  At(6, 46, zJumpTo{98.5, bFM, true}),
                                                  At(7, 0, zBeep{3, 5000, 300}),
                                                  At(7, 5, zVolume{12}),
                                                  At(18, 0, zPreset{13, false}),
                                                  At(23, 30, zOff{})});
    // The title's outer blanks are dropped and times are four digits. The frequency has three
    // integer and three decimal digits, stereo is written ST or MN, and every line, the last
    // included, ends in CRLF.
    const QByteArray comma = ";Weekday\r\n"
                             "Mute off.0645\r\n"
                             "Jump to.0646.098,500.FM.ST\r\n"
                             "Beep.0700.3.5000.300\r\n"
                             "Volume.0705.12\r\n"
                             "Preset.1800.13.MN\r\n"
                             "Off.2330\r\n";
    QCOMPARE(ScriptFileBytes(weekday, presets, u','), comma);
    // Only the frequency text depends on the separator; every other byte stays the same.
    QCOMPARE(ScriptFileBytes(weekday, presets, u'.'), QByteArray(comma).replace("098,500", "098.500"));
}

void tst_ScriptFile::roundTrip_data()
{
    QTest::addColumn<QChar>("sep");
    QTest::newRow("comma") << QChar(u',');
    QTest::newRow("point") << QChar(u'.');
}

void tst_ScriptFile::roundTrip()
{
    QFETCH(QChar, sep);

    tFavorites presets = ClearedFavorites();
    // Preset 5 is on AM and preset 100 on FM, so the round trip covers a preset on each band.
    presets[5] = {"Talk", 0.999, bAM, false, true};
    presets[100] = {"Pop", 104.0, bFM, false, true};
    // The actions sit at the limits the reader accepts: minute 0001, count 50, frequency 20000,
    // length 1000, volume 20, preset 100 and 2359.
    const tScript written = Script(" Every day", {At(0, 1, zMuteOn{}),
                                                  At(6, 0, zMuteOff{}),
                                                  At(6, 1, zBeep{50, 20000, 1000}),
                                                  At(6, 2, zVolume{20}),
                                                  At(6, 3, zJumpTo{107.925, bFM, true}),
                                                  At(6, 4, zJumpTo{1.62, bAM, true}),
                                                  At(6, 5, zPreset{5, true}),
                                                  At(6, 6, zPreset{100, true}),
                                                  At(23, 59, zOff{})});

    // Written under one separator, read whatever the system's is.
    const QString path = fDir.filePath("trip.kvs");
    // The separator comes from the data row, so a file written with either one must read back the
    // same.
    const SaveResult saved = SaveScriptFile(path, written, presets, sep);
    QVERIFY2(saved.Ok, qPrintable(saved.Error));
    std::optional<tScript> read;
    QCOMPARE(LoadScriptFile(path, read), lrOk);

    tScript expected = written;
    expected.Title = "Every day";                            // the leading blank is lost
    expected.Actions[5].As<zJumpTo>()->Stereo = false;      // an AM jump comes back mono
    expected.Actions[6].As<zPreset>()->Stereo = false;      // so does a preset on AM
    QVERIFY(*read == expected);
}

void tst_ScriptFile::failedSaveIsReported()
{
    const QString plain = fDir.filePath("plain");
    QVERIFY(WriteAll(plain, "old"));
    // The target lies under a plain file, so it cannot be created, and the save must fail with an
    // error text. SaveScriptFile is called here without a separator argument.
    const SaveResult refused = SaveScriptFile(plain + "/NoName.Kvs", Script("T", {At(1, 0, zOff{})}), ClearedFavorites());
    QVERIFY(!refused.Ok);
    QVERIFY(!refused.Error.isEmpty());
}

QTEST_GUILESS_MAIN(tst_ScriptFile)
#include "tst_ScriptFile.moc"
