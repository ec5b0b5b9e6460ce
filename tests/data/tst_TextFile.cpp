#include "data/TextFile.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

/// The one save function of the settings file, the station file, preset lists and scripts, on
/// a disk that takes only part of the bytes: the old file stays as it was, or is replaced whole.
class tst_TextFile : public QObject
{
    Q_OBJECT

private slots:
    void saveCutShortByTheFileSizeLimit_data();
    void saveCutShortByTheFileSizeLimit();
    void saveOnAFullFilesystem();
};

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

/// Text of that many bytes, no two lines alike, so that a cut or a shift shows.
QByteArray Lines(qsizetype size, char tag)
{
    QByteArray bytes;
    for (int line = 0; bytes.size() < size; ++line)
        bytes += tag + QByteArray::number(line) + "=some value\r\n";
    bytes.truncate(size);
    return bytes;
}

QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

struct ChildSave {
    bool Ok = false;
    QString Error;
    bool Ended = false; ///< the child ended by itself, not by a signal
};

/// WriteFileAtomically in a child process whose files may not grow past Limit bytes, SIGXFSZ
/// ignored: a write past the limit takes what fits and then fails with EFBIG, as on a full disk.
ChildSave SaveInChild(const QString &path, const QByteArray &bytes, rlim_t limit)
{
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipe[0]);
        const FileSizeLimit full(limit);
        if (!full.Set())
            ::_exit(2);
        const SaveResult saved = WriteFileAtomically(path, bytes);
        const QByteArray error = saved.Error.toUtf8();
        [[maybe_unused]] const ssize_t told = ::write(pipe[1], error.constData(), static_cast<size_t>(error.size()));
        ::_exit(saved.Ok ? 0 : 1);
    }
    ::close(pipe[1]);
    ChildSave result;
    QByteArray error;
    char buffer[256];
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0)
            error.append(buffer, got);
        else if (errno != EINTR)
            break;
    }
    ::close(pipe[0]);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
        return {};
    result.Ended = WIFEXITED(status) && WEXITSTATUS(status) <= 1;
    result.Ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    result.Error = QString::fromUtf8(error);
    return result;
}

} // namespace

void tst_TextFile::saveCutShortByTheFileSizeLimit_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("saved");
    // Up to 16 KiB the bytes used to sit in a buffer that was flushed only at the rename.
    QTest::newRow("100 bytes, 50 fit") << 100 << 50 << false;
    QTest::newRow("100 bytes, none fit") << 100 << 0 << false;
    QTest::newRow("20 KiB, 8 KiB fit") << 20 * 1024 << 8 * 1024 << false;
    QTest::newRow("20 KiB, all but one byte fit") << 20 * 1024 << 20 * 1024 - 1 << false;
    QTest::newRow("20 KiB, all fit") << 20 * 1024 << 20 * 1024 << true;
}

void tst_TextFile::saveCutShortByTheFileSizeLimit()
{
    QFETCH(int, size);
    QFETCH(int, limit);
    QFETCH(bool, saved);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Korvalo.ini"));
    const QByteArray old = Lines(300, 'o');
    QVERIFY(WriteAll(path, old));
    const QByteArray replacement = Lines(size, 'n');

    const ChildSave result = SaveInChild(path, replacement, static_cast<rlim_t>(limit));
    QVERIFY(result.Ended);
    QCOMPARE(result.Ok, saved);
    QCOMPARE(ReadAll(path), saved ? replacement : old);
    QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("Korvalo.ini")});
    if (!saved)
        QCOMPARE(result.Error, qt_error_string(EFBIG));
}

void tst_TextFile::saveOnAFullFilesystem()
{
    // A small filesystem of its own, filled up: a save that finds no room, or room for part of
    // its bytes, keeps the old file; one that finds room enough replaces it.
    if (::geteuid() != 0)
        QSKIP("mounting a small tmpfs needs root; the file size limit stands in for a full disk");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString disk = dir.filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkdir(disk));
    const QByteArray mountPoint = QFile::encodeName(disk);
    if (::mount("tmpfs", mountPoint.constData(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=64k,mode=0700") != 0)
        QSKIP(qPrintable(QStringLiteral("the system refused to mount a tmpfs: ") + qt_error_string(errno)));
    struct Unmount {
        QByteArray Path;
        ~Unmount() { ::umount2(Path.constData(), MNT_DETACH); }
    } unmount{mountPoint};

    const QString path = QDir(disk).filePath(QStringLiteral("Korvalo.ini"));
    const QByteArray old = Lines(300, 'o');
    QVERIFY(WriteAll(path, old));
    // The filler takes every block that is left.
    const QByteArray fillerPath = QFile::encodeName(QDir(disk).filePath(QStringLiteral("filler")));
    const int filler = ::open(fillerPath.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    QVERIFY(filler >= 0);
    const QByteArray block(4096, 'f');
    off_t filled = 0;
    for (ssize_t written; (written = ::write(filler, block.constData(), block.size())) > 0;)
        filled += written;
    QCOMPARE(errno, ENOSPC);
    const QStringList entries{QStringLiteral("Korvalo.ini"), QStringLiteral("filler")};

    const SaveResult none = WriteFileAtomically(path, Lines(100, 'n'));
    QVERIFY(!none.Ok);
    QCOMPARE(none.Error, qt_error_string(ENOSPC));
    QCOMPARE(ReadAll(path), old);
    QCOMPARE(Entries(disk), entries);

    // One page free: a save larger than that is cut short part-way.
    QCOMPARE(::ftruncate(filler, filled - 4096), 0);
    const SaveResult part = WriteFileAtomically(path, Lines(20 * 1024, 'n'));
    QVERIFY(!part.Ok);
    QCOMPARE(ReadAll(path), old);
    QCOMPARE(Entries(disk), entries);

    const QByteArray fits = Lines(100, 'n');
    const SaveResult whole = WriteFileAtomically(path, fits);
    QVERIFY2(whole.Ok, qPrintable(whole.Error));
    QCOMPARE(ReadAll(path), fits);
    QCOMPARE(Entries(disk), entries);
    ::close(filler);
}

QTEST_GUILESS_MAIN(tst_TextFile)
#include "tst_TextFile.moc"
