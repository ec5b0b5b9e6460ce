/*
 * Tests how ProgramFolder chooses the folder for the user's own files and the search order for
 * shipped files, using temporary folders. init builds a fresh tree with home, user, bin, config
 * and data folders. It points HOME at the user folder and unsets KORVALO_HOME and XDG_CONFIG_HOME.
 * cleanup restores write permission on bin and unsets the variables again, so each case starts the
 * same way. Most cases build a ProgramFolder from Places with the executable folder replaced by
 * the test's bin folder, so the result depends only on what the case puts there and on the
 * environment. The helpers create files together with their parent folders and map relative names
 * into the tree.
 */
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace korvalo;

/// Where the user's files go and where the shipped files are found, on temporary folders: the
/// environment as a user sets it (KORVALO_HOME, XDG_CONFIG_HOME, HOME), and an executable folder
/// of the test's own in place of the test program's.
class tst_ProgramFolder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void userFolder_data();
    void userFolder();
    void shippedFiles_data();
    void shippedFiles();
    void dataFoldersComeFromTheInstallThenTheDesktop();
    void makeFolderFor_data();
    void makeFolderFor();
    void entryPointsFollowTheEnvironment();

private:
    // Creates the parent folders, then the file. Returns false if any step fails, a short write
    // included.
    static bool write(const QString &path, const QByteArray &bytes = "x");
    // Maps a relative name into the current case's temporary tree, which init replaces for every
    // case.
    QString in(const QString &relative) const { return fDir->filePath(relative); }

    // Held by pointer so that each init can delete the previous tree and create a new one.
    std::unique_ptr<QTemporaryDir> fDir;
};

namespace {

// Read and search for everyone but write for nobody, so nothing new can be created inside a folder
// with these permissions.
constexpr QFile::Permissions ReadOnlyFolder =
    QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
// The only permissions a folder made by makeFolderFor may carry; GroupOrOther lists every bit that
// must be absent.
constexpr QFile::Permissions OwnerAll = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions GroupOrOther = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                            | QFile::WriteOther | QFile::ExeOther;

} // namespace

bool tst_ProgramFolder::write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void tst_ProgramFolder::init()
{
    // Replacing the pointer deletes the previous tree; cleanup has already made bin writable again
    // so that removal succeeds.
    fDir = std::make_unique<QTemporaryDir>();
    QVERIFY(fDir->isValid());
    for (const char *folder : {"home", "user", "bin", "config", "data"})
        QVERIFY(QDir(fDir->path()).mkpath(QLatin1String(folder)));
    // HOME points into the tree, so the fallback HOME/.config/korvalo is a path the case can
    // check.
    qputenv("HOME", QFile::encodeName(in("user")));
    qunsetenv("KORVALO_HOME");
    qunsetenv("XDG_CONFIG_HOME");
}

void tst_ProgramFolder::cleanup()
{
    // The test's folders can be removed again.
    QFile::setPermissions(in("bin"), OwnerAll);
    qunsetenv("KORVALO_HOME");
    qunsetenv("XDG_CONFIG_HOME");
}

void tst_ProgramFolder::userFolder_data()
{
    QTest::addColumn<QString>("home");       // KORVALO_HOME: "" unset, "empty" set but empty, else a path in the test folder
    QTest::addColumn<QString>("executable"); // what the executable's folder holds
    QTest::addColumn<QString>("xdg");        // XDG_CONFIG_HOME: "" unset, else its value (a relative one as it stands)
    QTest::addColumn<QString>("expected");   // a path in the test folder

    // KORVALO_HOME wins even when a writable settings file sits beside the executable.
    QTest::newRow("KORVALO_HOME over a portable copy") << "home" << "settings" << "config" << "home";
    // The trailing "/./" is cleaned away.
    QTest::newRow("KORVALO_HOME, cleaned") << "home/./" << "nothing" << "config" << "home";
    // A folder that does not exist yet is still taken, and asking for it creates nothing.
    QTest::newRow("KORVALO_HOME not there yet") << "home/new" << "nothing" << "config" << "home/new";
    // An empty value falls through to XDG_CONFIG_HOME just as an unset one does.
    QTest::newRow("KORVALO_HOME empty counts as unset") << "empty" << "nothing" << "config" << "config/korvalo";
    // A settings file beside the executable makes the copy portable, so the user folder becomes
    // bin.
    QTest::newRow("portable copy") << "" << "settings" << "config" << "bin";
    QTest::newRow("no settings beside the executable") << "" << "nothing" << "config" << "config/korvalo";
    // A read-only settings file, or a folder that cannot be written, makes bin unfit, and XDG is
    // used instead.
    QTest::newRow("read-only settings beside it") << "" << "read-only settings" << "config" << "config/korvalo";
    QTest::newRow("settings in a read-only folder") << "" << "settings, folder read-only" << "config" << "config/korvalo";
    // A folder named Korvalo.ini is not a settings file.
    QTest::newRow("a folder named like the settings") << "" << "settings folder" << "config" << "config/korvalo";
    QTest::newRow("XDG_CONFIG_HOME unset") << "" << "nothing" << "" << "user/.config/korvalo";
    QTest::newRow("XDG_CONFIG_HOME unset, portable copy") << "" << "settings" << "" << "bin";
    // The base directory rules: a relative path there is invalid and ignored, whatever the
    // folder the program was started from.
    QTest::newRow("XDG_CONFIG_HOME relative") << "" << "nothing" << "relcfg" << "user/.config/korvalo";
    // A lone dot is relative as well, so it too is ignored.
    QTest::newRow("XDG_CONFIG_HOME dot") << "" << "nothing" << "." << "user/.config/korvalo";
}

void tst_ProgramFolder::userFolder()
{
    QFETCH(QString, home);
    QFETCH(QString, executable);
    QFETCH(QString, xdg);
    QFETCH(QString, expected);
    // "empty" sets the variable to zero bytes, which is different from leaving it unset.
    if (home == QLatin1String("empty"))
        qputenv("KORVALO_HOME", QByteArray());
    else if (!home.isEmpty())
        qputenv("KORVALO_HOME", QFile::encodeName(in(home)));
    // Only the value "config" is mapped into the tree. Other values are set verbatim, so relative
    // ones stay relative.
    if (xdg == QLatin1String("config"))
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(in(xdg)));
    else if (!xdg.isEmpty())
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(xdg));

    const QString settings = in("bin/Korvalo.ini");
    // The settings file is written for every row except the two that need none or need a folder
    // there instead.
    if (executable != QLatin1String("nothing") && executable != QLatin1String("settings folder"))
        QVERIFY(write(settings));
    if (executable == QLatin1String("read-only settings"))
        QVERIFY(QFile::setPermissions(settings, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    if (executable == QLatin1String("settings, folder read-only"))
        QVERIFY(QFile::setPermissions(in("bin"), ReadOnlyFolder));
    // mkpath on the file's own path creates a folder with the settings file's name.
    if (executable == QLatin1String("settings folder"))
        QVERIFY(QDir().mkpath(settings));

    // currentPlaces is read after the environment has been set, so it reflects these variables.
    // Only Executable is overridden.
    ProgramFolder::Places places = ProgramFolder::currentPlaces();
    places.Executable = in("bin");
    const ProgramFolder folder(places);
    QCOMPARE(folder.userFolder(), in(expected));
    // userFile joins the user folder and the name with a single slash.
    QCOMPARE(folder.userFile(QStringLiteral("Korvalo.db")), in(expected) + QStringLiteral("/Korvalo.db"));
    // Nothing is made by asking.
    QCOMPARE(QFileInfo::exists(in("config/korvalo")), false);
    QCOMPARE(QFileInfo::exists(in("user/.config")), false);
}

void tst_ProgramFolder::shippedFiles_data()
{
    QTest::addColumn<QStringList>("holding"); // the places that hold Korvalo.txt
    QTest::addColumn<QString>("expected");

    // The search order is the user folder, then the executable folder, then the data folders in
    // the given order.
    QTest::newRow("all three: the user's own") << QStringList{"home", "bin", "data/korvalo"} << "home";
    QTest::newRow("beside the executable and installed") << QStringList{"bin", "data/korvalo"} << "bin";
    QTest::newRow("installed only") << QStringList{"data/korvalo"} << "data/korvalo";
    QTest::newRow("the second data folder") << QStringList{"share/korvalo"} << "share/korvalo";
    // When no place holds the file, the answer is still its path in the user folder, even though
    // that file does not exist.
    QTest::newRow("nowhere: named in the user folder") << QStringList{} << "home";
}

void tst_ProgramFolder::shippedFiles()
{
    QFETCH(QStringList, holding);
    QFETCH(QString, expected);
    for (const QString &place : holding)
        QVERIFY(write(in(place + QStringLiteral("/Korvalo.txt"))));
    // A folder of that name is not the file.
    QVERIFY(QDir().mkpath(in("home/Korvalo.html")));
    QVERIFY(write(in("data/korvalo/Korvalo.html")));

    const ProgramFolder folder(ProgramFolder::Places{
        in("home"), in("bin"), in("config/korvalo"), {in("data/korvalo"), in("share/korvalo"), in("bin/")}});
    // "bin/" among the data folders cleans to bin, which is already listed, so it appears only
    // once. config/korvalo is not searched.
    QCOMPARE(folder.shippedFolders(),
             QStringList({in("home"), in("bin"), in("data/korvalo"), in("share/korvalo")}));
    QCOMPARE(folder.shippedFile(QStringLiteral("Korvalo.txt")), in(expected + QStringLiteral("/Korvalo.txt")));
    QCOMPARE(folder.shippedFile(QStringLiteral("Korvalo.html")), in("data/korvalo/Korvalo.html"));
}

void tst_ProgramFolder::dataFoldersComeFromTheInstallThenTheDesktop()
{
    // bin/korvalo finds <prefix>/share/korvalo first, then the desktop's data folders.
    qputenv("XDG_DATA_HOME", QFile::encodeName(in("data")));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(in("share1") + QLatin1Char(':') + in("share2")));
    // The variables are unset right after being read, before any comparison that could end the
    // case early.
    const QStringList data = ProgramFolder::currentPlaces().DataFolders;
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_DATA_DIRS");
    const QString executable = ProgramFolder::currentPlaces().Executable;
    QCOMPARE(executable, QCoreApplication::applicationDirPath());
    // The prefix folder beside the executable comes first, then XDG_DATA_HOME, then each
    // XDG_DATA_DIRS entry in order. Each of them has korvalo appended.
    QCOMPARE(data, QStringList({QDir::cleanPath(executable + QStringLiteral("/../share/korvalo")), in("data/korvalo"),
                                in("share1/korvalo"), in("share2/korvalo")}));

    // A relative $XDG_DATA_HOME would name a folder of the current one: ignored.
    qputenv("XDG_DATA_HOME", "relative/data");
    qputenv("XDG_DATA_DIRS", QFile::encodeName(in("share1")));
    // The relative XDG_DATA_HOME is dropped while XDG_DATA_DIRS still counts.
    const QStringList relative = ProgramFolder::currentPlaces().DataFolders;
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_DATA_DIRS");
    QCOMPARE(relative, QStringList({QDir::cleanPath(executable + QStringLiteral("/../share/korvalo")), in("share1/korvalo")}));
}

void tst_ProgramFolder::makeFolderFor_data()
{
    QTest::addColumn<QString>("place"); // what stands where the folder is to be
    QTest::addColumn<bool>("made");

    QTest::newRow("missing, and its parent") << "missing" << true;
    QTest::newRow("there already") << "folder" << true;
    QTest::newRow("a file in its place") << "file" << false;
    QTest::newRow("a file in its parent's place") << "file above" << false;
    QTest::newRow("a folder nobody may write") << "read-only" << false;
}

void tst_ProgramFolder::makeFolderFor()
{
    QFETCH(QString, place);
    QFETCH(bool, made);
    // In the "missing" row both bin/config and bin/config/korvalo have to be created.
    const QString folder = in("bin/config/korvalo");
    if (place == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(folder));
    if (place == QLatin1String("file"))
        QVERIFY(write(folder, "mine"));
    if (place == QLatin1String("file above"))
        QVERIFY(write(in("bin/config"), "mine"));
    if (place == QLatin1String("read-only"))
        QVERIFY(QFile::setPermissions(in("bin"), ReadOnlyFolder));

    // makeFolderFor receives a file path and makes the folder that holds it. It returns false when
    // a file blocks the way or bin cannot be written.
    QCOMPARE(ProgramFolder::makeFolderFor(folder + QStringLiteral("/Korvalo.ini")), made);
    QCOMPARE(QFileInfo(folder).isDir(), made);
    if (place == QLatin1String("missing")) {
        // Each level that was created has full owner access and no group or other bits at all.
        for (const QString &level : {in("bin/config"), folder}) {
            const QFile::Permissions mode = QFileInfo(level).permissions();
            QVERIFY2((mode & OwnerAll) == OwnerAll && !(mode & GroupOrOther), qPrintable(level));
        }
    }
    // A file standing in the way is left untouched, still holding "mine".
    if (place.startsWith(QLatin1String("file"))) {
        QFile kept(place == QLatin1String("file") ? folder : in("bin/config"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("mine"));
    }
}

void tst_ProgramFolder::entryPointsFollowTheEnvironment()
{
    // The trailing "/./" is cleaned here too, through the static entry points.
    qputenv("KORVALO_HOME", QFile::encodeName(in("home") + QStringLiteral("/./")));
    QCOMPARE(ProgramFolder::path(), in("home"));
    QCOMPARE(ProgramFolder::filePath(QStringLiteral("Korvalo.ini")), in("home/Korvalo.ini"));
    qunsetenv("KORVALO_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(in("config")));
    // The test program's folder holds no Korvalo.ini.
    QCOMPARE(ProgramFolder::path(), in("config/korvalo"));
    // A folder's path is a fixed user folder, where the shipped files are looked up too.
    const ProgramFolder fixed(in("home/."));
    QCOMPARE(fixed.userFolder(), in("home"));
    QCOMPARE(fixed.shippedFolders(), QStringList{in("home")});
    // A default-constructed ProgramFolder reports itself as null.
    QVERIFY(ProgramFolder().isNull());
}

QTEST_GUILESS_MAIN(tst_ProgramFolder)
#include "tst_programfolder.moc"
