/*
 * Tests reading and writing of the settings file: defaults when the file is absent, a full round
 * trip through Save and the three read steps, per-key range and fallback rules taken from a data
 * table, keeping hand-written text on a save, the section layout of a first save, and refused
 * writes. Every read starts from Defaults and then calls ReadPart1, ReadPart2 with the FM step,
 * and LoadIniPresets, in that order. The helper read runs the same steps on in-memory text. A
 * failed Save throws eSettingsWrite, whose message names the path in native separators. The
 * refused cases also check that nothing on disk changed.
 */
#include "data/IniFile.h"
#include "data/KeyTable.h"
#include "data/SettingsFile.h"
#include "radio/RadioUnits.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

/// The settings file Korvalo.ini: reading with its range rules, writing the
/// seven sections, and the refused write.
class tst_settingsfile : public QObject
{
    Q_OBJECT

private slots:
    void defaultsAreWhatAMissingFileReads();
    void roundTripOfEverySetting();
    void reading_data();
    void reading();
    void foreignSectionSurvivesASave();
    void writesEverySectionOnAFirstRun();
    void refusedWrite_data();
    void refusedWrite();
    void readOnlyFileStaysAsItWas();

private:
    static tSettings read(const QByteArray &ini, double fmStep);
};

// Feeds the text to an IniFile instead of a file on disk, so each table row needs no temporary
// folder. fmStep goes to ReadPart2, which scales the stored TuneStep count by it. Example: with
// fmStep 0.025 a stored 4 reads as 0.1.
tSettings tst_settingsfile::read(const QByteArray &text, double fmStep)
{
    IniFile ini;
    ini.SetContents(text);
    // Starting from Defaults lets every key the text lacks keep its default value. Presets are
    // loaded last, after both parts.
    tSettings s = SettingsFile::Defaults();
    SettingsFile::ReadPart1(ini, s);
    SettingsFile::ReadPart2(ini, s, fmStep);
    SettingsFile::LoadIniPresets(ini, s);
    return s;
}

// A missing file must read like an empty one, and ReadHardware must report card 0 for it.
void tst_settingsfile::defaultsAreWhatAMissingFileReads()
{
    QTemporaryDir dir;
    const SettingsFile file = SettingsFile::InFolder(dir.path());
    tSettings s = SettingsFile::Defaults();
    file.ReadPart1(s);
    file.ReadPart2(s, 0.025);
    file.LoadIniPresets(s);
    tSettings expected;
    // Every field but TuneStep stays at its default. TuneStep takes the FM step that was passed to
    // ReadPart2, since no stored count exists.
    expected.TuneStep = 0.025;
    QVERIFY(s == expected);
    QVERIFY(SettingsFile::Defaults() == tSettings{});
    QCOMPARE(file.ReadHardware(), 0);
}

// Every field is set to a value inside its read range, so reading back must return the same
// struct. Presets 1 and 100 test both ends of the preset numbering.
void tst_settingsfile::roundTripOfEverySetting()
{
    tSettings s;
    s.X = -12;
    s.Y = 345;
    s.Volume = 144;
    s.AlarmStation = 100;
    s.AlarmHour = 7;
    s.AlarmMinute = 5;
    s.LastBand = bAM;
    s.LastFrequency = 1.08;
    s.TuneStep = 0.1;
    s.Model = mRadioMan;
    s.Hardware = 4;
    s.Port = 7;
    s.VolumeLine = vlCd;
    s.CheckIfTuned = true;
    s.CheckIfTunedSec = 9;
    s.CheckIfTunedST = 1;
    s.JapaneseFM = true;
    s.KeyboardCommands = QStringLiteral(" D0XM-+,.SA<>!EIOPQJT123ZCRLYKH678945BF"); // a blank first key
    s.LastStation = false;
    s.StartMinimized = true;
    s.TipOfTheDay = true;
    s.ShutDown = 0;
    s.Background = 15;
    s.Foreground = 1;
    s.Style = 3;
    s.ColorGenericButton = 7;
    s.ColorFavAssButtonFM = 6;
    s.ColorFavAssButtonAM = 5;
    s.ColorFavNotAssButton = 1;
    s.ColorPanel = 12;
    s.ColorText = 3;
    s.ColorFlag = 0;
    s.LaunchAlarm = true;
    s.StartMuted = true;
    s.ForceStereoOff = true;
    s.HideMainForm = false;
    s.DoubleClick = 250;
    s.DisplayType = 5;
    s.AlwaysOnTop = true;
    s.CurrentPreset = 12;
    s.Presets[1] = {QStringLiteral("Radio One"), 101.5, bFM, false, true};
    s.Presets[12] = {QString(), 99.05, bFM, false, true}; // no name
    s.Presets[37] = {QStringLiteral("Talk, news; more"), 0.531, bAM, false, true};
    s.Presets[100] = {QStringLiteral("Last"), 87.5, bFM, false, true};

    QTemporaryDir dir;
    const SettingsFile file = SettingsFile::InFolder(dir.path());
    // Save takes the FM step so it can store TuneStep as a count of steps, the inverse of the
    // read.
    file.Save(s, 0.025);

    tSettings back = SettingsFile::Defaults();
    file.ReadPart1(back);
    file.ReadPart2(back, 0.025);
    file.LoadIniPresets(back);
    QCOMPARE(back.KeyboardCommands, s.KeyboardCommands);
    // TuneStep comes back as 4 × 0.025, which need not equal 0.1 bit for bit. It is checked with a
    // tolerance and then copied, so the whole-struct comparison covers only the other fields.
    QVERIFY(std::abs(back.TuneStep - s.TuneStep) < 1e-9);
    back.TuneStep = s.TuneStep;
    QVERIFY(back == s);

    IniFile ini(file.FileName());
    QCOMPARE(ini.Load(), IniFile::LoadStatus::Loaded);
    // Used preset numbers are listed in ascending order, each followed by a comma.
    QCOMPARE(ini.Value(QStringLiteral("Presets"), QStringLiteral("List")), QStringLiteral("1,12,37,100,"));
    // Frequencies are written with the system's decimal separator.
    const QChar sep = SystemDecimalSeparator();
    // Preset 100 is stored under Station00. The value is the band letter (M for FM), the frequency
    // padded to three integer and three decimal digits, a blank, then the name.
    QCOMPARE(ini.RawValue(QStringLiteral("Presets"), QStringLiteral("Station00")), QStringLiteral("M 087") + sep + QStringLiteral("500 Last"));
    // A preset with no name still keeps the blank after its frequency.
    QCOMPARE(ini.RawValue(QStringLiteral("Presets"), QStringLiteral("Station12")), QStringLiteral("M 099") + sep + QStringLiteral("050 "));
    // Stored as a count of FM steps: 0.1 / 0.025 = 4.
    QCOMPARE(ini.Value(QStringLiteral("Frequency"), QStringLiteral("TuneStep")), QStringLiteral("4"));
    // The alarm is written as zero-padded hours:minutes, here 7 and 5 giving 07:05.
    QCOMPARE(ini.Value(QStringLiteral("Alarm"), QStringLiteral("Time")), QStringLiteral("07:05"));
}

void tst_settingsfile::reading_data()
{
    // 'what' chooses which fields reading() formats, and 'expected' is that text. This lets one
    // table check rules for many different keys.
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<double>("fmStep");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("expected");

    // K marks AM, and 000.999 reads as 0.999.
    QTest::newRow("AM frequency") << QByteArray("[Frequency]\nFrequency=K 000.999\n") << 0.025 << "frequency" << "AM 0.999";
    // A band letter with no number, or a number with no letter, reads as FM 0. Only a key that is
    // absent keeps the default FM 87.
    QTest::newRow("band letter alone") << QByteArray("[Frequency]\nFrequency=M\n") << 0.025 << "frequency" << "FM 0";
    QTest::newRow("absent frequency") << QByteArray() << 0.025 << "frequency" << "FM 87";
    // Section and key names match without regard to case. An empty value counts as present and
    // gives FM 0.
    QTest::newRow("empty frequency") << QByteArray("[frequency]\nfrequency=\n") << 0.025 << "frequency" << "FM 0";
    QTest::newRow("no band letter") << QByteArray("[Frequency]\nFrequency=101.5\n") << 0.025 << "frequency" << "FM 0";
    // A comma is taken as the decimal separator here too.
    QTest::newRow("comma frequency") << QByteArray("[Frequency]\nFrequency=M 101,500\n") << 0.025 << "frequency" << "FM 101.5";
    // The result is the count times fmStep. 4 gives 0.1 and 40 gives 1, but 41 would give 1.025
    // and falls back to fmStep.
    QTest::newRow("tune step 4") << QByteArray("[Frequency]\nTuneStep=4\n") << 0.025 << "tunestep" << "0.1";
    QTest::newRow("tune step 40") << QByteArray("[Frequency]\nTuneStep=40\n") << 0.025 << "tunestep" << "1";
    QTest::newRow("tune step 41") << QByteArray("[Frequency]\nTuneStep=41\n") << 0.025 << "tunestep" << "0.025";
    // The bound is on the product, not on the count: 200 × 0.005 = 1 is kept.
    QTest::newRow("tune step 200 fine") << QByteArray("[Frequency]\nTuneStep=200\n") << 0.005 << "tunestep" << "1";
    // Zero and negative counts fall back to the fmStep that was passed.
    QTest::newRow("tune step 0") << QByteArray("[Frequency]\nTuneStep=0\n") << 0.025 << "tunestep" << "0.025";
    QTest::newRow("tune step -3") << QByteArray("[Frequency]\nTuneStep=-3\n") << 0.05 << "tunestep" << "0.05";
    // DisplayType is kept only within 0..5, and anything else becomes 0. A hexadecimal value is
    // accepted.
    QTest::newRow("display type 6") << QByteArray("[DisplayMode]\nDisplayType=6\n") << 0.025 << "displaytype" << "0";
    QTest::newRow("display type -1") << QByteArray("[DisplayMode]\nDisplayType=-1\n") << 0.025 << "displaytype" << "0";
    QTest::newRow("display type hex") << QByteArray("[DisplayMode]\nDisplayType=0x3\n") << 0.025 << "displaytype" << "3";
    // A key string one character short, or one that gives a key twice, is replaced by
    // DefaultKeyString in full. A blank as a key is allowed, and the CRLF line end is not taken
    // into the value.
    QTest::newRow("key string of 38") << QByteArray("[Configuration]\nKeyboardCommands=UD0XM-+,.SA<>!EIOPQJT123ZCRLYKH678945B\n")
                                      << 0.025 << "keys" << QString::fromLatin1(DefaultKeyString);
    QTest::newRow("key given twice") << QByteArray("[Configuration]\nKeyboardCommands=UU0XM-+,.SA<>!EIOPQJT123ZCRLYKH678945BF\n")
                                     << 0.025 << "keys" << QString::fromLatin1(DefaultKeyString);
    QTest::newRow("blank last key") << QByteArray("[Configuration]\r\nKeyboardCommands=UD0XM-+,.SA<>!EIOPQJT123ZCRLYKH678945B \r\n")
                                    << 0.025 << "keys" << "UD0XM-+,.SA<>!EIOPQJT123ZCRLYKH678945B ";
    // Current above the highest preset number resets to 0.
    QTest::newRow("current 101") << QByteArray("[Presets]\nCurrent=101\n") << 0.025 << "current" << "0";
    // The last list entry needs no trailing comma. A station value that ends right after its
    // frequency gives an empty name.
    QTest::newRow("list without last comma")
        << QByteArray("[Presets]\nList=1,5,12\nStation01=M 101.500 One\nStation05=M 090.000 Five\nStation12=K 001.080\n")
        << 0.025 << "presets" << "1=FM 101.5 One|5=FM 90 Five|12=AM 1.08 ";
    // List entries are trimmed. Entries that are not numbers, and 101, are skipped. Preset 100 is
    // read from Station00.
    QTest::newRow("odd list entries")
        << QByteArray("[Presets]\nList= 3, x,101,100,\nStation03=M 095.000 Three\nStation00=M 100.000 Hundred\n")
        << 0.025 << "presets" << "3=FM 95 Three|100=FM 100 Hundred";
    // Comma decimals are accepted whatever the system separator is.
    QTest::newRow("comma decimals on a point system")
        << QByteArray("[Presets]\nList=1,\nStation01=M 101,500 X\n") << 0.025 << "presets" << "1=FM 101.5 X";
    // Each station value here is dropped, so no preset is marked used. The first has no blank
    // after its band letter.
    QTest::newRow("unreadable presets skipped")
        << QByteArray("[Presets]\nList=1,2,3,4,5,6,7,\nStation01=M101.500\nStation02=M 000.000 Zero\nStation03=M abc Bad\n"
                      "Station04=M 0.0004 Tiny\nStation05=M 1e308 Huge\nStation06=M -0 Neg\nStation07=M nan NaN\n")
        << 0.025 << "presets" << "";
    // A station key that the List does not name is not read.
    QTest::newRow("unlisted preset ignored")
        << QByteArray("[Presets]\nList=\nStation01=M 101.500 One\n") << 0.025 << "presets" << "";
    // A point between hours and minutes is accepted. reading() prints minutes without padding.
    QTest::newRow("alarm 7.05") << QByteArray("[Alarm]\nTime=7.05\nStation=3\n") << 0.025 << "alarm" << "7:5 at 3";
    // An impossible time and a station above the preset range each fall back, to 6:30 and to 0.
    QTest::newRow("alarm 24:00") << QByteArray("[Alarm]\nTime=24:00\nStation=101\n") << 0.025 << "alarm" << "6:30 at 0";
    // A port outside the chosen card's list resets to 0, while card 3 accepts port 8. An unknown
    // card resets to 0 and the port is kept.
    QTest::newRow("port beyond the card's list") << QByteArray("[Configuration]\nHardware=1\nPort=3\n") << 0.025 << "card" << "1/0";
    QTest::newRow("serial port 8") << QByteArray("[Configuration]\nHardware=3\nPort=8\n") << 0.025 << "card" << "3/8";
    QTest::newRow("unknown card") << QByteArray("[Configuration]\nHardware=9\nPort=1\n") << 0.025 << "card" << "0/1";
    // Out-of-range values reset to the numbers shown, while ColorPanel 15 is in range and kept.
    QTest::newRow("colours out of range") << QByteArray("[Configuration]\nColorFlag=8\nColorText=15\nColorPanel=15\nStyle=4\n")
                                          << 0.025 << "colours" << "5 7 15 2";
    // The three preset-button colours are pairwise different, or all three take their defaults;
    // the generic button may share any of them.
    QTest::newRow("preset colours apart") << QByteArray("[Configuration]\nColorGenericButton=5\nColorFavAssButtonFM=5\n"
                                                        "ColorFavAssButtonAM=6\nColorFavNotAssButton=7\n")
                                          << 0.025 << "buttons" << "5 5 6 7";
    // Three equal preset colours all reset to 2, 0, 4. The generic button keeps 3.
    QTest::newRow("three equal preset colours") << QByteArray("[Configuration]\nColorGenericButton=3\nColorFavAssButtonFM=3\n"
                                                              "ColorFavAssButtonAM=3\nColorFavNotAssButton=3\n")
                                                << 0.025 << "buttons" << "3 2 0 4";
    // A clash between just two of the three also resets all three, and the absent generic colour
    // stays at its default.
    QTest::newRow("FM and AM colours equal") << QByteArray("[Configuration]\nColorFavAssButtonFM=6\nColorFavAssButtonAM=6\n"
                                                           "ColorFavNotAssButton=1\n")
                                             << 0.025 << "buttons" << "4 2 0 4";
    // A value that equals another preset colour's default counts as a clash: 2 against the FM
    // default 2.
    QTest::newRow("one key equal to another's default") << QByteArray("[Configuration]\nColorFavNotAssButton=2\n")
                                                        << 0.025 << "buttons" << "4 2 0 4";
    // Any nonzero number reads as true.
    QTest::newRow("boolean any nonzero") << QByteArray("[Configuration]\nStartMuted=7\nHideMainForm=0\n") << 0.025 << "options" << "muted visible";
    // Volume 300 resets to 0, a CheckIfTunedSec of 0 to 2, VolumeLine 5 to 1, and ShutDown 3 to 2.
    QTest::newRow("volume and interval ranges") << QByteArray("[Audio]\nVolume=300\n[Configuration]\nCheckIfTunedSec=0\nVolumeLine=5\nShutDown=3\n")
                                                << 0.025 << "ranges" << "0 2 1 2";
}

// If 'what' matches no branch, actual stays empty, so a mistyped row fails unless it expects an
// empty string.
void tst_settingsfile::reading()
{
    QFETCH(QByteArray, ini);
    QFETCH(double, fmStep);
    QFETCH(QString, what);
    QFETCH(QString, expected);
    const tSettings s = read(ini, fmStep);
    QString actual;
    if (what == QLatin1String("frequency")) {
        // Default QString::number formatting prints 87 and 0.999 without trailing zeros, matching
        // the table.
        actual = (s.LastBand == bAM ? QStringLiteral("AM ") : QStringLiteral("FM ")) + QString::number(s.LastFrequency);
    } else if (what == QLatin1String("tunestep")) {
        // Ten significant digits hide the rounding of count × step, so 4 × 0.025 prints as 0.1.
        actual = QString::number(s.TuneStep, 'g', 10);
    } else if (what == QLatin1String("displaytype")) {
        actual = QString::number(s.DisplayType);
    } else if (what == QLatin1String("keys")) {
        actual = s.KeyboardCommands;
    } else if (what == QLatin1String("current")) {
        actual = QString::number(s.CurrentPreset);
    } else if (what == QLatin1String("presets")) {
        QStringList used;
        // Presets are indexed from 1 to MaxPreset, and index 0 is not shown.
        for (int n = 1; n <= MaxPreset; ++n) {
            const tFavorite &p = s.Presets[n];
            if (p.Used)
                used << QStringLiteral("%1=%2 %3 %4").arg(n).arg(p.Band == bAM ? "AM" : "FM").arg(p.Freq).arg(p.Name);
        }
        actual = used.join(QLatin1Char('|'));
    } else if (what == QLatin1String("alarm")) {
        actual = QStringLiteral("%1:%2 at %3").arg(s.AlarmHour).arg(s.AlarmMinute).arg(s.AlarmStation);
    } else if (what == QLatin1String("card")) {
        actual = QStringLiteral("%1/%2").arg(s.Hardware).arg(s.Port);
    } else if (what == QLatin1String("colours")) {
        actual = QStringLiteral("%1 %2 %3 %4").arg(s.ColorFlag).arg(s.ColorText).arg(s.ColorPanel).arg(s.Style);
    } else if (what == QLatin1String("buttons")) {
        actual = QStringLiteral("%1 %2 %3 %4").arg(s.ColorGenericButton).arg(s.ColorFavAssButtonFM)
                     .arg(s.ColorFavAssButtonAM).arg(s.ColorFavNotAssButton);
    } else if (what == QLatin1String("options")) {
        actual = QString::fromLatin1(s.StartMuted ? "muted" : "playing") + (s.HideMainForm ? " hidden" : " visible");
    } else if (what == QLatin1String("ranges")) {
        actual = QStringLiteral("%1 %2 %3 %4").arg(s.Volume).arg(s.CheckIfTunedSec).arg(s.VolumeLine).arg(s.ShutDown);
    }
    QCOMPARE(actual, expected);
}

// Lines before the first rewritten section, such as the hand comment and [Mine], must stay at the
// start byte for byte with their CRLF ends. The Presets section is written anew.
void tst_settingsfile::foreignSectionSurvivesASave()
{
    QTemporaryDir dir;
    const SettingsFile file = SettingsFile::InFolder(dir.path());
    const QByteArray before = "; written by hand\r\n[Mine]\r\n; keep me\r\nA=1,2;3\r\n\r\n[Presets]\r\n; old comment\r\nStation07=M 090.000 Old\r\nUnknown=1\r\n";
    {
        QFile f(file.FileName());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    // Default settings have no presets, so the old Station07, the unknown key and the section
    // comment must all be gone.
    file.Save(tSettings{}, 0.025);
    QFile f(file.FileName());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray after = f.readAll();
    QVERIFY(after.startsWith("; written by hand\r\n[Mine]\r\n; keep me\r\nA=1,2;3\r\n"));
    QVERIFY(!after.contains("old comment"));
    QVERIFY(!after.contains("Unknown"));
    QVERIFY(!after.contains("Station07"));
}

void tst_settingsfile::writesEverySectionOnAFirstRun()
{
    QTemporaryDir dir;
    const SettingsFile file = SettingsFile::InFolder(dir.path());
    file.Save(tSettings{}, 0.025);
    IniFile ini(file.FileName());
    QCOMPARE(ini.Load(), IniFile::LoadStatus::Loaded);
    // All seven sections are written in this order even when every value is a default.
    QCOMPARE(ini.Sections(), (QStringList{"WinPos", "Audio", "Alarm", "Frequency", "Configuration", "DisplayMode", "Presets"}));
    // With no preset used, Presets holds only Current and an empty List.
    QCOMPARE(ini.Keys(QStringLiteral("Presets")), (QStringList{"Current", "List"}));
    QCOMPARE(ini.Value(QStringLiteral("Presets"), QStringLiteral("List")), QString());
    QCOMPARE(ini.Keys(QStringLiteral("Configuration")).size(), 27);
}

void tst_settingsfile::refusedWrite_data()
{
    QTest::addColumn<QString>("where");
    // A missing folder is made by the save (the user's folder on a first run); not under a file.
    QTest::newRow("missing folder under a file") << "afile/missing/Korvalo.ini";
    QTest::newRow("folder is a file") << "afile/Korvalo.ini";
    QTest::newRow("settings name is a folder") << "adir";
}

void tst_settingsfile::refusedWrite()
{
    QFETCH(QString, where);
    QTemporaryDir dir;
    {
        QFile f(dir.filePath(QStringLiteral("afile")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("untouched");
    }
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("adir")));
    const QString path = dir.filePath(where);
    // Built straight on the path instead of through InFolder, so the path can point at a file or a
    // folder.
    const SettingsFile file(path);
    try {
        file.Save(tSettings{}, 0.025);
        QFAIL("the save went through");
    } catch (const eSettingsWrite &e) {
        QCOMPARE(QString::fromStdString(e.what()), QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(path));
    }
    // The refused save must leave the blocking file and the folder as they were, with no partial
    // file inside the folder.
    QFile f(dir.filePath(QStringLiteral("afile")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("untouched"));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("adir"))).isDir());
    QVERIFY(QDir(dir.filePath(QStringLiteral("adir"))).isEmpty());
}

void tst_settingsfile::readOnlyFileStaysAsItWas()
{
    // A file without write permission is refused for everyone, its owner and
    // an administrator included, as a read-only file is.
    QTemporaryDir dir;
    const SettingsFile file = SettingsFile::InFolder(dir.path());
    const QByteArray before = "[Configuration]\r\nHardware=2\r\nPort=1\r\n";
    {
        QFile f(file.FileName());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    // Only read bits are left, so opening the file for writing fails.
    QVERIFY(QFile::setPermissions(file.FileName(), QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther));
    tSettings s;
    s.Model = mRadionMaru; // card number 5
    try {
        file.Save(s, 0.025);
        QFAIL("the save went through");
    } catch (const eSettingsWrite &e) {
        QCOMPARE(QString::fromStdString(e.what()), QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(file.FileName()));
    }
    QFile f(file.FileName());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    // No temporary or second file is left beside the settings file after the refusal.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Korvalo.ini"});
}

QTEST_GUILESS_MAIN(tst_settingsfile)
#include "tst_settingsfile.moc"
