/*
 * Tests start-up cleanup of saves cut short, checking `StaleSaveFiles::isLeftover` and
 * `StaleSaveFiles::remove` against the program's own file names from `ownFiles`. `remove` scans a
 * folder and returns the names it deleted. Only files older than the time it is given, named after
 * one of the own files, are candidates. The tests build folders of lookalike names, links, folders
 * and recent files to pin down what must stay.
 */
#include "platform/StaleSaveFiles.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

#include <unistd.h>

using namespace korvalo;

/// What start-up removes of a save that was cut short, and everything it
/// must leave alone.
class tst_StaleSaveFiles : public QObject
{
    Q_OBJECT

private slots:
    void theSaversOwnNameIsALeftover();
    void onlyOldLeftoversOfTheProgramsFilesGo();
    void aMissingFolderIsNoError();
};

namespace {

// An hour before the tests run, so files stamped with it are older than any lock time passed to
// `remove`.
const QDateTime Old = QDateTime::currentDateTime().addSecs(-3600);

// Returns false if opening, writing every byte or setting the time fails, so a broken setup fails
// the test instead of passing quietly.
bool makeFile(const QString &path, const QByteArray &bytes, const QDateTime &changed)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    return file.setFileTime(changed, QFileDevice::FileModificationTime);
}

} // namespace

void tst_StaleSaveFiles::theSaversOwnNameIsALeftover()
{
    // The temporary name the saver's engine makes for the settings and the
    // station file, left behind as a kill between link and rename leaves it.
    QTemporaryDir dir;
    for (const QString &name : StaleSaveFiles::ownFiles()) {
        // Using the own name as the template gives that name plus a random suffix, as a cut-short
        // save leaves it.
        QTemporaryFile temporary(dir.filePath(name));
        temporary.setAutoRemove(false);
        QVERIFY(temporary.open());
        const QString leftover = QFileInfo(temporary.fileName()).fileName();
        QVERIFY2(StaleSaveFiles::isLeftover(leftover, StaleSaveFiles::ownFiles()), qPrintable(leftover));
        // Dating the temporary an hour back makes it old enough for `remove` to take.
        QVERIFY(temporary.setFileTime(Old, QFileDevice::FileModificationTime));
    }
    // A finished save leaves nothing of the kind.
    QSaveFile saved(dir.filePath(QStringLiteral("Korvalo.db")));
    QVERIFY(saved.open(QIODevice::WriteOnly));
    saved.write("[Archive]\r\nRows=0\r\n");
    QVERIFY(saved.commit());
    // One leftover per own name is removed; the committed `Korvalo.db` is not a leftover.
    QCOMPARE(StaleSaveFiles::remove(dir.path(), StaleSaveFiles::ownFiles(), QDateTime::currentDateTime()).size(), 2);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Korvalo.db")});
}

void tst_StaleSaveFiles::onlyOldLeftoversOfTheProgramsFilesGo()
{
    QTemporaryDir dir;
    QTemporaryDir outside;
    const QDateTime now = QDateTime::currentDateTime();
    const QByteArray full(64 * 1024, 'x');
    struct Entry {
        const char *name;
        bool removed;
    };
    // Only the exact own name, a dot and six ASCII letters goes: a digit, five or seven letters, a
    // dash, other case, another extension, a prefix or suffix, or a non-ASCII letter each keep the
    // file.
    const Entry plain[] = {
        {"Korvalo.db.AbCdEf", true},   {"Korvalo.ini.QwErTy", true},  {"Korvalo.db.ZZZZZZ", true},
        {"Korvalo.db", false},         {"Korvalo.ini", false},        {"Korvalo.db.AbCdE1", false},
        {"Korvalo.db.AbCdE", false},   {"Korvalo.db.AbCdEfg", false}, {"Korvalo.db-AbCdEf", false},
        {"korvalo.db.AbCdEf", false},  {"Korvalo.DB.AbCdEf", false},  {"Korvalo.kvp.AbCdEf", false},
        {"My.kvs.AbCdEf", false},      {"xKorvalo.db.AbCdEf", false}, {"Korvalo.db.AbCdEf.bak", false},
        {"Korvalo.db.ÄbCdEf", false},
    };
    for (const Entry &e : plain)
        QVERIFY(makeFile(dir.filePath(QString::fromUtf8(e.name)), full, Old));
    // A leftover name on something that is no leftover of ours.
    QVERIFY(makeFile(dir.filePath(QStringLiteral("Korvalo.ini.NewOne")), full, now.addSecs(60))); // after the lock
    QVERIFY(makeFile(outside.filePath(QStringLiteral("precious")), full, Old));
    QVERIFY(QFile::link(outside.filePath(QStringLiteral("precious")), dir.filePath(QStringLiteral("Korvalo.db.LinkTo"))));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Korvalo.db.Folder")));
    QVERIFY(makeFile(dir.filePath(QStringLiteral("Korvalo.db.Folder/inside")), full, Old));
    QVERIFY(makeFile(dir.filePath(QStringLiteral("Korvalo.ini.Second")), full, Old));
    // A hard link gives the file a second name outside the folder; the test expects `remove` to
    // keep it.
    QVERIFY(::link(QFile::encodeName(dir.filePath(QStringLiteral("Korvalo.ini.Second"))).constData(),
                   QFile::encodeName(outside.filePath(QStringLiteral("second name"))).constData())
            == 0);

    QStringList removed = StaleSaveFiles::remove(dir.path(), StaleSaveFiles::ownFiles(), now);
    // Sorted before comparing so the check does not depend on the order `remove` reports the names
    // in.
    removed.sort();
    QCOMPARE(removed, (QStringList{QStringLiteral("Korvalo.db.AbCdEf"), QStringLiteral("Korvalo.db.ZZZZZZ"),
                                   QStringLiteral("Korvalo.ini.QwErTy")}));
    for (const Entry &e : plain)
        QVERIFY2(QFileInfo::exists(dir.filePath(QString::fromUtf8(e.name))) != e.removed, e.name);
    for (const char *kept : {"Korvalo.ini.NewOne", "Korvalo.db.LinkTo", "Korvalo.db.Folder/inside", "Korvalo.ini.Second"})
        QVERIFY2(QFileInfo(dir.filePath(QString::fromLatin1(kept))).exists(), kept);
    QCOMPARE(QFileInfo(outside.filePath(QStringLiteral("precious"))).size(), full.size());
}

void tst_StaleSaveFiles::aMissingFolderIsNoError()
{
    QTemporaryDir dir;
    // A folder that does not exist yields an empty list, not a failure.
    QVERIFY(StaleSaveFiles::remove(dir.filePath(QStringLiteral("none")), StaleSaveFiles::ownFiles(),
                                   QDateTime::currentDateTime())
                .isEmpty());
}

QTEST_GUILESS_MAIN(tst_StaleSaveFiles)
#include "tst_stalesavefiles.moc"
