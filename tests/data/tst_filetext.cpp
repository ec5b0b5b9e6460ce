#include "data/IniFile.h"
#include "data/OrganizerModel.h"
#include "data/PresetFile.h"
#include "data/ScriptFile.h"
#include "data/SettingsFile.h"
#include "data/StationFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

/// Names and titles as the files hold them, through every real reader and
/// writer: the preset list, the script's title, the presets of Korvalo.ini
/// and the station file. Each line is decoded in its own encoding, control
/// characters read as blanks, and what a writer writes reads back to the
/// same text, so that a second save writes the same bytes as the first.
class tst_filetext : public QObject
{
    Q_OBJECT

private slots:
    void namesThroughEveryReaderAndWriter_data();
    void namesThroughEveryReaderAndWriter();
};

namespace {

const QByteArray Utf8Neighbour("Gr\xc3\xbc\xc3\x9f" "e");   // "Grüße" in UTF-8
const QByteArray Cp1252Neighbour("Caf\xe9");                 // "Café" in Windows-1252
const QStringList Neighbours{QStringLiteral("Gr\u00fc\u00dfe"), QStringLiteral("Caf\u00e9")};

/// One file format: a file holding Name (and, where the format has room, the two
/// neighbours above, on lines of their own), the names it reads back in that
/// order, and the file its writer makes of those names.
struct Format {
    QString Title;
    std::function<QByteArray(const QByteArray &Name)> File;
    std::function<QStringList(const QString &Path)> Read;
    std::function<void(const QString &Path, const QStringList &Names)> Write;
    bool HasNeighbours = true;
    bool CutsAt40 = false;
};

QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The station file's reader and writer with a small limit, which keeps the test quick under
// the sanitizers (a read asks for a buffer as large as the limit).
constexpr qint64 StationFileLimit = 1024 * 1024;

QList<Format> Formats()
{
    Format list;
    list.Title = QStringLiteral("preset list");
    list.CutsAt40 = true;
    list.File = [](const QByteArray &name) {
        return "001.087.500.FM." + name + "\r\n002.088.000.FM." + Utf8Neighbour + "\r\n003.089.000.FM."
               + Cp1252Neighbour + "\r\n";
    };
    list.Read = [](const QString &path) {
        tFavorites bank = ClearedFavorites();
        if (LoadPresetFile(path, bank) != lrOk)
            return QStringList{QStringLiteral("<refused>")};
        QStringList names;
        for (const tFavorite &preset : bank) {
            if (preset.Used)
                names << preset.Name;
        }
        return names;
    };
    list.Write = [](const QString &path, const QStringList &names) {
        tFavorites bank = ClearedFavorites();
        for (int i = 0; i < names.size(); ++i)
            bank[i + 1] = tFavorite{names[i], 87.5 + i * 0.5, bFM, false, true};
        QVERIFY(SavePresetFile(path, bank, u'.').Ok);
    };

    Format script;
    script.Title = QStringLiteral("script title");
    script.HasNeighbours = false;
    script.File = [](const QByteArray &name) { return ";" + name + "\r\nOff.2330\r\n"; };
    script.Read = [](const QString &path) {
        std::optional<tScript> read;
        if (LoadScriptFile(path, read) != lrOk)
            return QStringList{QStringLiteral("<refused>")};
        return QStringList{read->Title};
    };
    script.Write = [](const QString &path, const QStringList &names) {
        const tScript written{names.first(), {zAction::Create(akOff, QTime(23, 30), tCardDefaults{})}};
        QVERIFY(SaveScriptFile(path, written, ClearedFavorites(), u'.').Ok);
    };

    Format ini;
    ini.Title = QStringLiteral("Korvalo.ini presets");
    ini.File = [](const QByteArray &name) {
        return "[Presets]\r\nList=1,2,3,\r\nStation01=M 087.500 " + name + "\r\nStation02=M 088.000 " + Utf8Neighbour
               + "\r\nStation03=M 089.000 " + Cp1252Neighbour + "\r\n";
    };
    ini.Read = [](const QString &path) {
        tSettings s = SettingsFile::Defaults();
        SettingsFile(path).LoadIniPresets(s);
        return QStringList{s.Presets[1].Name, s.Presets[2].Name, s.Presets[3].Name};
    };
    ini.Write = [](const QString &path, const QStringList &names) {
        tSettings s = SettingsFile::Defaults();
        for (int i = 0; i < names.size(); ++i)
            s.Presets[i + 1] = tFavorite{names[i], 87.5 + i * 0.5, bFM, false, true};
        IniFile file(path);
        QCOMPARE(file.Load(), IniFile::LoadStatus::Loaded);
        SettingsFile::Write(file, s, 0.05);
        QVERIFY(file.Save().Ok);
    };

    Format stations;
    stations.Title = QStringLiteral("station file");
    stations.File = [](const QByteArray &name) {
        return "[Archive]\r\nRows=3\r\nRow1=2 1 0 M 087.500 " + name + "\r\nRow2=2 2 0 M 088.000 " + Utf8Neighbour
               + "\r\nRow3=2 3 0 M 089.000 " + Cp1252Neighbour + "\r\n";
    };
    stations.Read = [](const QString &path) {
        OrganizerModel model;
        if (!StationFile(path, StationFileLimit).Read(model, u'.'))
            return QStringList{QStringLiteral("<refused>")};
        QStringList names;
        for (const std::int32_t id : {1, 2, 3}) {
            const OrganizerNode *node = model.FindByID(id);
            names << (node ? node->Text : QStringLiteral("<missing>"));
        }
        return names;
    };
    stations.Write = [](const QString &path, const QStringList &names) {
        OrganizerModel model;
        for (int i = int(names.size()) - 1; i >= 0; --i)
            model.InsertFirstChild(model.Root(), names[i], std::make_shared<tStation>(0, i + 1, bFM, 87.5 + i * 0.5));
        QVERIFY(StationFile(path, StationFileLimit).Write(model, u'.').Ok);
    };
    return {list, script, ini, stations};
}

} // namespace

void tst_filetext::namesThroughEveryReaderAndWriter_data()
{
    QTest::addColumn<QByteArray>("name");  // as the files hold it
    QTest::addColumn<QString>("read");     // what every reader gives
    QTest::addColumn<QString>("listed");   // what the preset list gives (40 characters at most)
    const QByteArray x39(39, 'x');
    const QString X39(39, u'x');
    auto row = [](const char *title, const QByteArray &name, const QString &read, const QString &listed = {}) {
        QTest::newRow(title) << name << read << (listed.isNull() ? read : listed);
    };
    row("UTF-8", "M\xc3\xbcnchen \xe2\x82\xac", QStringLiteral("M\u00fcnchen \u20ac"));
    row("Windows-1252 among UTF-8 lines", "\x93Hits\x94 \x80 M\xfc" "nchen",
        QStringLiteral("\u201cHits\u201d \u20ac M\u00fcnchen"));
    row("NUL", QByteArray("a\0b", 3), QStringLiteral("a b"));
    row("tab, escape and DEL", "a\tb\x1b" "c\x7f" "d", QStringLiteral("a b c d"));
    row("control character among UTF-8", "\xc3\xa9\x01\xc3\xa9", QStringLiteral("\u00e9 \u00e9"));
    row("no-break space at the cut", x39 + "\xc2\xa0tail", X39 + QStringLiteral("\u00a0tail"), X39);
    row("Windows-1252 no-break space at the cut", x39 + "\xa0tail", X39 + QStringLiteral("\u00a0tail"), X39);
    row("em space at the cut", x39 + "\xe2\x80\x83" "y", X39 + QStringLiteral("\u2003y"), X39);
    row("ideographic space at the cut", "\xc3\xa9" + QByteArray(38, 'x') + "\xe3\x80\x80" "end",
        QStringLiteral("\u00e9") + QString(38, u'x') + QStringLiteral("\u3000end"),
        QStringLiteral("\u00e9") + QString(38, u'x'));
    row("tab at the cut", x39 + "\tz", X39 + QStringLiteral(" z"), X39);
    row("surrogate pair at the cut", x39 + "\xf0\x9f\x93\xbb", X39 + QStringLiteral("\U0001F4FB"), X39);
}

void tst_filetext::namesThroughEveryReaderAndWriter()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, read);
    QFETCH(QString, listed);
    QTemporaryDir dir;
    for (const Format &format : Formats()) {
        const QString path = dir.filePath(format.Title);
        QVERIFY(Put(path, format.File(name)));
        const QStringList names = format.Read(path);
        QStringList expected{format.CutsAt40 ? listed : read};
        if (format.HasNeighbours)
            expected += Neighbours;
        QVERIFY2(names == expected, qPrintable(format.Title + QStringLiteral(": read ") + names.join(u'|')));

        // What the writer makes of it reads back the same, and a second save changes nothing.
        format.Write(path, names);
        const QByteArray first = Contents(path);
        QVERIFY2(format.Read(path) == names, qPrintable(format.Title + QStringLiteral(": written ") + first));
        format.Write(path, format.Read(path));
        QVERIFY2(Contents(path) == first, qPrintable(format.Title + QStringLiteral(": second save ") + Contents(path)));
    }

    // The preset list from a name of any length (one from Korvalo.ini, or typed):
    // the cut reads back as written.
    const Format list = Formats().first();
    const QString path = dir.filePath(QStringLiteral("from the bank.kvp"));
    list.Write(path, {read});
    const QByteArray first = Contents(path);
    QCOMPARE(list.Read(path), QStringList{listed});
    list.Write(path, list.Read(path));
    QCOMPARE(Contents(path), first);
}

QTEST_GUILESS_MAIN(tst_filetext)
#include "tst_filetext.moc"
