#include "support/DynamicSection.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// The Debian package of this build, as `cpack -G DEB` makes it: lintian finds no error and no
// warning in it, and its programs look for their libraries in the package's own folder only.
class tst_package : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lintianFindsNothing();
    void librariesFromTheOwnFolderOnly();

private:
    QString run(const QString &program, const QStringList &arguments, int &exitCode) const;

    QTemporaryDir fOutput;
    QTemporaryDir fScratch; ///< the tools' TMPDIR: lintian leaves its cache files behind
    QString fPackage;
};

QString tst_package::run(const QString &program, const QStringList &arguments, int &exitCode) const
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), fScratch.path());
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    exitCode = -1;
    if (process.waitForFinished(540000) && process.exitStatus() == QProcess::NormalExit)
        exitCode = process.exitCode();
    return QString::fromLocal8Bit(process.readAll());
}

void tst_package::initTestCase()
{
    if (!QString::fromLatin1(KORVALO_INSTALL_PREFIX).contains(QRegularExpression(QStringLiteral("^/usr/?$"))))
        QSKIP("the build folder is configured for " KORVALO_INSTALL_PREFIX ", the package needs -DCMAKE_INSTALL_PREFIX=/usr");
    for (const char *tool : {"dpkg-deb", "dpkg-shlibdeps"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            QSKIP("dpkg-dev is not installed");
    }
    QVERIFY(fOutput.isValid() && fScratch.isValid());
    int exitCode = 0;
    const QString said = run(QStringLiteral(KORVALO_CPACK),
                             {"-G", "DEB", "--config", KORVALO_BUILD_DIR "/CPackConfig.cmake", "-B", fOutput.path()}, exitCode);
    QVERIFY2(exitCode == 0, qPrintable(said));
    const QStringList packages = QDir(fOutput.path()).entryList({QStringLiteral("*.deb")}, QDir::Files);
    QCOMPARE(packages.size(), 1);
    fPackage = QDir(fOutput.path()).filePath(packages.first());
}

void tst_package::lintianFindsNothing()
{
    if (QStandardPaths::findExecutable(QStringLiteral("lintian")).isEmpty())
        QSKIP("lintian is not installed");
    int exitCode = 0;
    const QString said = run(QStringLiteral("lintian"), {"--display-info", "--no-tag-display-limit", fPackage}, exitCode);
    QStringList found;
    // The optimised builds bind at load; whether a function is fortified lintian can only guess
    // from the names a binary calls (a copy of a size the compiler cannot see stays unfortified).
    const bool optimised = QStringLiteral(KORVALO_BUILD_TYPE).contains(QRegularExpression(QStringLiteral("Rel")));
    for (const QString &line : said.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("E: ")) || line.startsWith(QLatin1String("W: ")) ||
            (optimised && line.contains(QLatin1String(" hardening-")) &&
             !line.contains(QLatin1String("hardening-no-fortify-functions"))))
            found << line;
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    QVERIFY2(exitCode == 0, qPrintable(said));
}

void tst_package::librariesFromTheOwnFolderOnly()
{
    const QString unpacked = QDir(fOutput.path()).filePath(QStringLiteral("unpacked"));
    int exitCode = 0;
    const QString said = run(QStringLiteral("dpkg-deb"), {"-x", fPackage, unpacked}, exitCode);
    QVERIFY2(exitCode == 0, qPrintable(said));
    int checked = 0;
    for (const QString &binary : DynamicSection::linkedFiles(unpacked)) {
        for (const QString &entry : DynamicSection::searchPath(binary)) {
            // Installed under /usr the libraries are always found from the executable's own folder.
            QVERIFY2(entry.startsWith(QLatin1String("$ORIGIN")), qPrintable(binary + ": " + entry));
        }
        ++checked;
    }
    QCOMPARE(checked, 9); // the executable and its eight libraries
}

QTEST_GUILESS_MAIN(tst_package)
#include "tst_package.moc"
