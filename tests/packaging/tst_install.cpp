#include "resources/Glyphs.h"
#include "support/DynamicSection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <functional>

// `cmake --install` of this build into a temporary prefix, as a user installs it: the files where
// a desktop looks for them, the desktop entry and the AppStream file as their validators see
// them, and the installed program started by a new user (offscreen, on simulated hardware) and
// ended by the desktop's SIGTERM.
class tst_install : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void installsTheFiles();
    void iconsInEverySize();
    void validators_data();
    void validators();
    void menuCategories();
    void librarySearchPaths_data();
    void librarySearchPaths();
    void commandLineWithoutADisplay_data();
    void commandLineWithoutADisplay();
    void firstStartOfANewUser();
    void savesInTheUsersConfigFolder();

private:
    QString prefixed(const QString &relative) const { return QDir(fPrefix.path()).filePath(relative); }
    QString in(const QString &relative) const { return QDir(fHome.path()).filePath(relative); }
    /// Starts the installed program for a user whose folders are in fHome.
    bool start(QProcess &process);
    /// Sends SIGTERM and waits for the end; true when it ended with 0.
    static bool terminate(QProcess &process);
    /// Waits (at most a minute: start-up under the sanitizers is slow) for done().
    static bool waitFor(const std::function<bool()> &done);
    static QByteArray readFile(const QString &path);

    QTemporaryDir fPrefix;
    QTemporaryDir fHome;
};

namespace {

const QString Bin = QStringLiteral(KORVALO_INSTALL_BINDIR);
const QString Data = QStringLiteral(KORVALO_INSTALL_DATADIR);
const QString Lib = QStringLiteral(KORVALO_INSTALL_LIBDIR);

} // namespace

QByteArray tst_install::readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool tst_install::waitFor(const std::function<bool()> &done)
{
    for (int i = 0; i < 6000; ++i) {
        if (done())
            return true;
        QTest::qWait(10);
    }
    return false;
}

void tst_install::initTestCase()
{
    QVERIFY(fPrefix.isValid() && fHome.isValid());
    QProcess install;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DESTDIR"));
    install.setProcessEnvironment(env);
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(KORVALO_CMAKE),
                  {QStringLiteral("--install"), QStringLiteral(KORVALO_BUILD_DIR), QStringLiteral("--prefix"), fPrefix.path()});
    QVERIFY(install.waitForFinished(120000));
    QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0, install.readAll().constData());
    for (const char *folder : {"home", "config", "data", "runtime"})
        QVERIFY(QDir(fHome.path()).mkdir(QLatin1String(folder)));
    QVERIFY(QFile::setPermissions(in("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void tst_install::installsTheFiles()
{
    QVERIFY(QFileInfo(prefixed(Bin + "/korvalo")).isExecutable());
    for (const char *name : {"Korvalo.html", "Korvalo.txt"}) {
        const QString shipped = prefixed(Data + "/korvalo/" + QLatin1String(name));
        QVERIFY2(QFileInfo(shipped).isFile(), qPrintable(shipped));
        QCOMPARE(readFile(shipped), readFile(QFINDTESTDATA(QStringLiteral("../../src/resources/") + QLatin1String(name))));
    }
    QVERIFY(QFileInfo(prefixed(Data + "/applications/korvalo.desktop")).isFile());
    QVERIFY(QFileInfo(prefixed(Data + "/metainfo/korvalo.metainfo.xml")).isFile());
    const QStringList libraries = QDir(prefixed(Lib)).entryList({QStringLiteral("libkorvalo_*.so")}, QDir::Files);
    QCOMPARE(libraries.size(), 8);
    for (const QString &file : {Data + "/man/man1/korvalo.1.gz", Data + "/doc/korvalo/copyright", Data + "/doc/korvalo/changelog.gz"})
        QVERIFY2(QFileInfo(prefixed(file)).isFile(), qPrintable(file));
    QVERIFY(readFile(prefixed(Data + "/doc/korvalo/copyright")).contains("License: GPL-3.0-or-later"));
}

void tst_install::iconsInEverySize()
{
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString icon = prefixed(QStringLiteral("%1/icons/hicolor/%2x%2/apps/korvalo.png").arg(Data).arg(size));
        // The picture the window and the tray draw, pixel for pixel.
        const QImage installed(icon, "PNG");
        QVERIFY2(!installed.isNull(), qPrintable(icon));
        QCOMPARE(installed.convertToFormat(QImage::Format_ARGB32),
                 AppIconImageAt(false, size).convertToFormat(QImage::Format_ARGB32));
    }
}

void tst_install::validators_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("desktop entry") << "desktop-file-validate" << QStringList{prefixed(Data + "/applications/korvalo.desktop")};
    QTest::newRow("AppStream") << "appstreamcli"
                               << QStringList{"validate", "--no-net", "--pedantic",
                                              prefixed(Data + "/metainfo/korvalo.metainfo.xml")};
}

void tst_install::validators()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    if (QStandardPaths::findExecutable(program).isEmpty())
        QSKIP("the validator is not installed");
    QProcess validator;
    validator.setProcessChannelMode(QProcess::MergedChannels);
    validator.start(program, arguments);
    QVERIFY(validator.waitForFinished(60000));
    const QByteArray said = validator.readAll();
    QVERIFY2(validator.exitStatus() == QProcess::NormalExit && validator.exitCode() == 0, said.constData());
    QVERIFY2(!said.contains("error"), said.constData());
}

void tst_install::menuCategories()
{
    // The menu places the program where the software centre says it is: among the tuners.
    const QByteArray entry = readFile(prefixed(Data + "/applications/korvalo.desktop"));
    QVERIFY(entry.contains("\nCategories=AudioVideo;Audio;Tuner;\n"));
    const QString metainfo = QString::fromUtf8(readFile(prefixed(Data + "/metainfo/korvalo.metainfo.xml")));
    QStringList categories;
    static const QRegularExpression category(QStringLiteral("<category>([^<]*)</category>"));
    for (const QRegularExpressionMatch &match : category.globalMatch(metainfo))
        categories << match.captured(1);
    QCOMPARE(categories, (QStringList{"AudioVideo", "Audio", "Tuner"}));
}

void tst_install::librarySearchPaths_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("build tree") << QStringLiteral(KORVALO_BUILD_DIR);
    QTest::newRow("installed tree") << fPrefix.path();
}

void tst_install::librarySearchPaths()
{
    // An empty or relative entry is looked up from the current folder, for a program given the
    // port capability too: a library planted there would run with it.
    QFETCH(QString, folder);
    int own = 0;
    for (const QString &binary : DynamicSection::linkedFiles(folder)) {
        for (const QString &entry : DynamicSection::searchPath(binary))
            QVERIFY2(DynamicSection::isFixedEntry(entry), qPrintable(binary + ": \"" + entry + '"'));
        const QString name = QFileInfo(binary).fileName();
        if (name == QLatin1String("korvalo") || (name.startsWith(QLatin1String("libkorvalo_")) && name.endsWith(QLatin1String(".so"))))
            ++own;
    }
    QCOMPARE(own, 9); // the executable and its eight libraries were among them
}

void tst_install::commandLineWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("error");
    QTest::newRow("--version") << QStringList{"--version"} << 0 << QByteArray("korvalo " KORVALO_VERSION "\n") << QByteArray();
    QTest::newRow("-h") << QStringList{"-h"} << 0 << QByteArray("Usage: korvalo") << QByteArray();
    QTest::newRow("unknown option") << QStringList{"--tune=98.5"} << 2 << QByteArray()
                                    << QByteArray("korvalo: Unknown option 'tune'.\n\nUsage: korvalo");
}

void tst_install::commandLineWithoutADisplay()
{
    // No display, no platform named: the answer comes before the toolkit would look for one.
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, error);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "KORVALO_HOME"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("HOME"), in("home"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), in("config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), in("runtime"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(prefixed(Bin + "/korvalo"), arguments);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), exitCode);
    const QByteArray printed = process.readAllStandardOutput();
    const QByteArray printedError = process.readAllStandardError();
    QVERIFY2(out.endsWith('\n') ? printed == out : printed.startsWith(out), printed.constData());
    QVERIFY2(printedError.startsWith(error) && (!error.isEmpty() || printedError.isEmpty()), printedError.constData());
    QCOMPARE(QDir(in("config")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

bool tst_install::start(QProcess &process)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Nothing but the installed tree itself tells the program where its libraries and files are.
    for (const char *name : {"KORVALO_HOME", "LD_LIBRARY_PATH", "XDG_CONFIG_DIRS"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("HOME"), in("home"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), in("config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), in("data"));
    env.insert(QStringLiteral("XDG_DATA_DIRS"), in("data"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), in("runtime"));
    env.insert(QStringLiteral("KORVALO_HARDWARE"), QStringLiteral("simulated"));
    env.insert(QStringLiteral("KORVALO_HARDWARE_TRACE"), in("trace"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QFile::remove(in("trace"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(in("home"));
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(prefixed(Bin + "/korvalo"), {});
    return process.waitForStarted();
}

bool tst_install::terminate(QProcess &process)
{
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void tst_install::firstStartOfANewUser()
{
    // No settings anywhere: the program starts from the install and waits in its first-run
    // setup; ended there, it leaves the user's folders as they were.
    QProcess process;
    QVERIFY(start(process));
    const QString wchan = QStringLiteral("/proc/%1/wchan").arg(process.processId());
    QVERIFY(waitFor([&] { return readFile(wchan).contains("poll") || process.state() != QProcess::Running; }));
    QCOMPARE(process.state(), QProcess::Running);
    QVERIFY(terminate(process));
    QCOMPARE(QDir(in("config")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QVERIFY(!QFileInfo::exists(in("home/.config/korvalo")) && !QFileInfo::exists(in("home/Korvalo.ini")));
}

void tst_install::savesInTheUsersConfigFolder()
{
    // Set up once (as the first-run setup leaves it), the program runs on the installed
    // libraries and writes its settings to $XDG_CONFIG_HOME/korvalo at the end of the session.
    const QString folder = in("config/korvalo");
    QVERIFY(QDir().mkpath(folder));
    QFile settings(folder + "/Korvalo.ini");
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[Configuration]\r\nHardware=1\r\nPort=1\r\nTipOfTheDay=0\r\n");
    settings.close();

    QProcess process;
    QVERIFY(start(process));
    QVERIFY(waitFor([&] { return readFile(in("trace")).contains("out ") || process.state() != QProcess::Running; }));
    QCOMPARE(process.state(), QProcess::Running);
    // Its own libraries are the installed ones.
    QStringList libraries;
    for (const QByteArray &line : readFile(QStringLiteral("/proc/%1/maps").arg(process.processId())).split('\n')) {
        const int at = line.indexOf('/');
        if (at >= 0 && line.contains("libkorvalo_"))
            libraries << QFileInfo(QString::fromLocal8Bit(line.mid(at))).canonicalPath();
    }
    libraries.removeDuplicates();
    QCOMPARE(libraries, QStringList{QFileInfo(prefixed(Lib)).canonicalFilePath()});
    QVERIFY(terminate(process));
    const QByteArray saved = readFile(folder + "/Korvalo.ini");
    for (const char *section : {"[WinPos]", "[Audio]", "[Frequency]", "[Configuration]", "[Presets]"})
        QVERIFY2(saved.contains(section), section);
    QVERIFY(!QFileInfo::exists(in("home/.config/korvalo")) && !QFileInfo::exists(in("home/Korvalo.ini")));
}

QTEST_GUILESS_MAIN(tst_install)
#include "tst_install.moc"
