// The main window's folders: a new user's folder made by the first save, a save onto a full
// disk, and the help and the tips found where an installed program ships them.

#include "tst_tdmain_support.h"

#include "../data/support/FileSizeLimit.h"

#include "dialogs/HelpWindow.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>


class tst_tdmain_folders : public QObject
{
    Q_OBJECT

private slots:
    void firstSaveMakesTheUserFolder_data();
    void firstSaveMakesTheUserFolder();
    void fullDiskKeepsTheSettingsFile_data();
    void fullDiskKeepsTheSettingsFile();
    void helpAndTipsFromTheInstall();
};

namespace {

QString SourceFile(const char *name)
{
    return QFINDTESTDATA(QStringLiteral("../../src/resources/") + QLatin1String(name));
}

} // namespace

void tst_tdmain_folders::firstSaveMakesTheUserFolder_data()
{
    QTest::addColumn<bool>("fileInPlace");
    QTest::newRow("not there yet") << false;
    QTest::newRow("a file in its place") << true;
}

void tst_tdmain_folders::firstSaveMakesTheUserFolder()
{
    // A new user's first run: the folder (~/.config/korvalo, or a KORVALO_HOME not there yet)
    // is made, for the user alone, by the first save; a file in its place is reported and kept,
    // and the window stays open with its settings.
    QFETCH(bool, fileInPlace);
    tdMainRig rig({});
    const QString folder = rig.Dir.filePath(QStringLiteral("config/korvalo"));
    if (fileInPlace) {
        QVERIFY(QDir().mkpath(rig.Dir.filePath(QStringLiteral("config"))));
        QFile mine(folder);
        QVERIFY(mine.open(QIODevice::WriteOnly));
        mine.write("mine");
    }
    rig.Configure = [&](tdMainServices &services) { services.ProgramFolder = folder; };
    rig.OnDialog = [](QDialog &) { return int(QDialog::Accepted); }; // the first-run setup
    QVERIFY(rig.Start());
    QCOMPARE(rig.Dialogs, QStringList{"tdSetup"});
    QCOMPARE(QFileInfo(folder).isDir(), false); // nothing made before the save
    rig.W().close();
    const QString ini = folder + QStringLiteral("/Korvalo.ini");
    if (fileInPlace) {
        QCOMPARE(rig.Errors, QStringList{QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(ini)});
        QVERIFY(rig.Exits.isEmpty());
        QVERIFY(rig.W().isVisible());
        QCOMPARE(rig.Card().Model(), mRadioTrack);
        QFile mine(folder);
        QVERIFY(mine.open(QIODevice::ReadOnly));
        QCOMPARE(mine.readAll(), QByteArray("mine"));
        return;
    }
    QCOMPARE(rig.Exits, QList<int>{0});
    QFile saved(ini);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains("Hardware=1\r\nPort=1\r\n"));
    constexpr QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                          | QFile::WriteOther | QFile::ExeOther;
    for (const QString &level : {rig.Dir.filePath(QStringLiteral("config")), folder})
        QCOMPARE(QFileInfo(level).permissions() & others, QFile::Permissions());
}

void tst_tdmain_folders::fullDiskKeepsTheSettingsFile_data()
{
    QTest::addColumn<bool>("sessionEnd");
    QTest::newRow("File > Exit") << false;
    QTest::newRow("the session ends") << true;
}

void tst_tdmain_folders::fullDiskKeepsTheSettingsFile()
{
    // The disk takes the first bytes of the new settings file and no more. File > Exit says so
    // and the window stays open, playing; the end of the session ends the program all the same.
    // Either way the old file is there as it was, and nothing beside it.
    QFETCH(bool, sessionEnd);
    tdMainRig rig(CardIni(1, 1) + "ShutDown=0\nTipOfTheDay=0\n[Keep]\nMine=1\n");
    QVERIFY(rig.Start());
    const QByteArray old = rig.Ini();
    const QString ini = rig.IniPath();
    const QString expected = QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(ini) + QLatin1Char('\n')
                             + qt_error_string(EFBIG);
    {
        const FileSizeLimit full(64);
        QVERIFY(full.Set());
        if (sessionEnd) {
            QTest::ignoreMessage(QtWarningMsg, qPrintable(expected));
            rig.W().SessionEnding();
        } else {
            rig.W().close();
        }
    }
    QCOMPARE(rig.Ini(), old);
    QCOMPARE(QDir(rig.Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Korvalo.ini")});
    if (sessionEnd) {
        QVERIFY(rig.Errors.isEmpty());
        QCOMPARE(rig.Exits, QList<int>{0});
        QVERIFY(!rig.Card().Opened());
        return;
    }
    QCOMPARE(rig.Errors, QStringList{expected});
    QVERIFY(rig.Exits.isEmpty());
    QVERIFY(rig.W().isVisible());
    QVERIFY(rig.Card().Opened()); // switched off by the exit policy, then on again
    // With room again the next exit saves.
    rig.W().close();
    QCOMPARE(rig.Exits, QList<int>{0});
    QVERIFY(rig.Ini().contains("[Presets]\r\n"));
    QVERIFY(rig.Ini().contains("Mine=1"));
}

void tst_tdmain_folders::helpAndTipsFromTheInstall()
{
    // An installed program with a user folder of its own that holds only the settings: the
    // help and the tips come from the install's data folder (<prefix>/share/korvalo).
    tdMainRig rig(CardIni(1, 1) + "TipOfTheDay=1\n");
    QTemporaryDir install;
    const QString data = install.filePath(QStringLiteral("share/korvalo"));
    QVERIFY(QDir().mkpath(data) && QDir().mkpath(install.filePath(QStringLiteral("bin"))));
    QVERIFY(QFile::copy(SourceFile("Korvalo.html"), data + QStringLiteral("/Korvalo.html")));
    QFile tips(data + QStringLiteral("/Korvalo.txt"));
    QVERIFY(tips.open(QIODevice::WriteOnly));
    tips.write("The one tip of the install.\n");
    tips.close();
    rig.Configure = [&](tdMainServices &services) {
        services.ProgramFolder = korvalo::ProgramFolder(korvalo::ProgramFolder::Places{
            rig.Dir.path(), install.filePath(QStringLiteral("bin")), QString(), {data}});
    };
    QString tip;
    rig.OnDialog = [&](QDialog &dialog) {
        dialog.show(); // the tip is drawn as the window shows
        tip = dialog.findChild<QLabel *>(QStringLiteral("Tip"))->text();
        return int(QDialog::Accepted);
    };
    QVERIFY(rig.Start());
    QCOMPARE(tip, QStringLiteral("The one tip of the install."));
    rig.Command(QStringLiteral("tsmHelpTopics"));
    QVERIFY(rig.Errors.isEmpty());
    HelpWindow *help = rig.W().Help();
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->Browser()->source().toLocalFile(), data + QStringLiteral("/Korvalo.html"));
    QCOMPARE(help->Topic(), QStringLiteral("Welcome"));
    help->close();
}

QTEST_MAIN(tst_tdmain_folders)
#include "tst_tdmain_folders.moc"
