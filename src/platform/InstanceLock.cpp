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

/// A fallback folder in /tmp is only used when it is a real folder of ours
/// that nobody else can write into.
bool privateFolder(const QByteArray &path)
{
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 0077) == 0;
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
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime;
    const QString fallback = QStringLiteral("/tmp/korvalo-%1").arg(::getuid());
    return privateFolder(QFile::encodeName(fallback)) ? fallback : QString();
}

InstanceLock::Result InstanceLock::tryAcquire()
{
    if (fFd >= 0)
        return Result::Acquired;
    if (fPath.isEmpty())
        return Result::Unavailable;
    const QByteArray name = QFile::encodeName(fPath);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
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
