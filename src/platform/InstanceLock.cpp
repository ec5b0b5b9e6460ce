#include "platform/InstanceLock.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvalo {

namespace {

/// A folder of this user's that nobody else may write into (no symlink).
bool ownedPrivately(const QByteArray &path)
{
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 0022) == 0;
}

/// A folder made (or found) for the lock alone: no one else may even look in.
bool privateFolder(const QByteArray &path)
{
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    return ownedPrivately(path) && ::lstat(path.constData(), &st) == 0 && (st.st_mode & 0077) == 0;
}

/// The lock file, opened without following a link; a link or anything but a
/// plain file of ours in its place (the folder is ours alone) is replaced.
int openLockFile(const QByteArray &name)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
        struct stat st {};
        if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid())
            return fd;
        if (fd >= 0)
            ::close(fd);
        if (::unlink(name.constData()) != 0 && errno != ENOENT)
            return -1;
    }
    return -1;
}

} // namespace

InstanceLock::InstanceLock(const QString &name)
{
    const QString folder = lockDirectory();
    if (!folder.isEmpty())
        fPath = QDir(folder).filePath(name + QStringLiteral(".lock"));
}

InstanceLock::~InstanceLock()
{
    if (fFd >= 0)
        ::close(fFd);
}

QString InstanceLock::lockDirectory()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && ownedPrivately(QFile::encodeName(runtime)))
        return runtime;
    // korvalo-<uid> in the temporary folder (TMPDIR, or /tmp), unless someone
    // else took that name first; then a folder in the user's home.
    const QString fallback = QDir(QDir::tempPath()).filePath(QStringLiteral("korvalo-%1").arg(::getuid()));
    if (privateFolder(QFile::encodeName(fallback)))
        return fallback;
    const QString home = QDir::homePath();
    const QString cache = home + QStringLiteral("/.cache");
    if (!ownedPrivately(QFile::encodeName(home)))
        return {};
    (void)::mkdir(QFile::encodeName(cache).constData(), 0700);
    const QString inHome = cache + QStringLiteral("/korvalo");
    return ownedPrivately(QFile::encodeName(cache)) && privateFolder(QFile::encodeName(inHome)) ? inHome : QString();
}

InstanceLock::Result InstanceLock::tryAcquire()
{
    if (fFd >= 0)
        return Result::Acquired;
    if (fPath.isEmpty())
        return Result::Unavailable;
    const int fd = openLockFile(QFile::encodeName(fPath));
    if (fd < 0)
        return Result::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? Result::HeldElsewhere : Result::Unavailable;
    }
    fFd = fd;
    return Result::Acquired;
}

} // namespace korvalo
