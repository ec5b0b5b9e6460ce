#include "platform/InstanceLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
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

/// The abstract socket address of that name.
struct AbstractAddress {
    sockaddr_un Address{};
    socklen_t Length = 0;

    explicit AbstractAddress(const QByteArray &name)
    {
        Address.sun_family = AF_UNIX;
        // sun_path[0] stays NUL: the name lives in no folder.
        const std::size_t size = std::min<std::size_t>(static_cast<std::size_t>(name.size()), sizeof Address.sun_path - 1);
        std::memcpy(Address.sun_path + 1, name.constData(), size);
        Length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + size);
    }
    const sockaddr *get() const { return reinterpret_cast<const sockaddr *>(&Address); }
};

enum class Holder { ThisUser, Other, Unknown };

/// Who listens on the name that could not be bound: the kernel tells a connected socket the
/// listener's user. A name bound but not yet listened on is asked again for a moment: the
/// holder may be between the two calls.
Holder heldBy(const AbstractAddress &address)
{
    for (int attempt = 0; attempt < 20; ++attempt) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0)
            return Holder::Unknown;
        const int connected = ::connect(fd, address.get(), address.Length);
        const int error = errno;
        ucred peer{};
        socklen_t size = sizeof peer;
        const bool known = connected == 0 && ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0;
        ::close(fd);
        if (known)
            return peer.uid == ::getuid() ? Holder::ThisUser : Holder::Other;
        if (connected != 0 && error != ECONNREFUSED)
            return Holder::Unknown;
        const timespec pause{0, 5'000'000};
        ::nanosleep(&pause, nullptr);
    }
    return Holder::Unknown;
}

} // namespace

InstanceLock::InstanceLock(const QString &name) : fName(name)
{
    const QString folder = lockDirectory();
    if (!folder.isEmpty())
        fPath = QDir(folder).filePath(name + QStringLiteral(".lock"));
}

InstanceLock::~InstanceLock()
{
    if (fFd >= 0)
        ::close(fFd);
    if (fFolderFd >= 0)
        ::close(fFolderFd);
}

QString InstanceLock::canonicalFolder(const QString &folder)
{
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    QString existing = clean;
    QString missing; // what is below `existing` and not there yet, each level after a '/'
    while (!QFileInfo::exists(existing)) {
        const QFileInfo info(existing);
        if (info.path() == existing)
            return clean;
        missing.prepend(u'/' + info.fileName());
        existing = info.path();
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    if (canonical.isEmpty())
        return clean;
    return canonical == QLatin1String("/") && !missing.isEmpty() ? missing : canonical + missing;
}

QByteArray InstanceLock::folderLockName(const QString &name, const QString &userFolder)
{
    const QByteArray path = QFile::encodeName(canonicalFolder(userFolder));
    return QFile::encodeName(name) + '-' + QByteArray::number(::getuid()) + '-'
           + QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex();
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

InstanceLock::Result InstanceLock::tryAcquire(const QString &userFolder)
{
    if (isHeld())
        return Result::Acquired;
    const Result session = acquireSession();
    if (session == Result::HeldElsewhere)
        return session;
    const Result folder = userFolder.isEmpty() ? Result::Unavailable : acquireFolder(userFolder);
    if (folder == Result::HeldElsewhere) {
        if (fFd >= 0)
            ::close(fFd);
        fFd = -1;
        return folder;
    }
    return session == Result::Acquired || folder == Result::Acquired ? Result::Acquired : Result::Unavailable;
}

InstanceLock::Result InstanceLock::acquireFolder(const QString &userFolder)
{
    const AbstractAddress address(folderLockName(fName, userFolder));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return Result::Unavailable;
    // Listening, so that a second instance can ask whose the name is; nobody is ever accepted.
    if (::bind(fd, address.get(), address.Length) == 0 && ::listen(fd, SOMAXCONN) == 0) {
        fFolderFd = fd;
        return Result::Acquired;
    }
    const int error = errno;
    ::close(fd);
    if (error != EADDRINUSE)
        return Result::Unavailable;
    return heldBy(address) == Holder::ThisUser ? Result::HeldElsewhere : Result::Unavailable;
}

InstanceLock::Result InstanceLock::acquireSession()
{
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
