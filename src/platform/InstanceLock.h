#pragma once

#include <QString>

namespace korvalo {

/// The single-instance marker, two locks held for the life of the object; the
/// kernel drops them when the process ends, however it ends.
/// - The session's: an flock on a lock file in a folder only this user owns
///   and writes ($XDG_RUNTIME_DIR, else a private folder of the user's in
///   /tmp, else one in ~/.cache). A link or a foreign file in the lock file's
///   place is replaced, so only a lock another instance holds makes a start end.
/// - The user folder's: a name in the system's abstract socket namespace made
///   from the folder's canonical path, so that two programs on one settings
///   folder find each other whatever their runtime folders, also before the
///   first save has made the folder and when nobody may write in it. A name
///   that another user holds does not count (the program then runs).
class InstanceLock
{
public:
    explicit InstanceLock(const QString &name = QStringLiteral("korvalo"));
    ~InstanceLock();

    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    enum class Result { Acquired, HeldElsewhere, Unavailable };
    /// Takes the session's lock and, when a user folder is given, the folder's.
    /// Acquired: no other instance holds either, and at least one was taken.
    /// HeldElsewhere: another instance runs in this session or on this folder
    /// (nothing is then held). Unavailable: neither lock can be had (the caller
    /// decides; the program then runs rather than refuse the user).
    Result tryAcquire(const QString &userFolder = {});
    bool isHeld() const { return fFd >= 0 || fFolderFd >= 0; }
    bool holdsFolder() const { return fFolderFd >= 0; }
    QString path() const { return fPath; }

    static QString lockDirectory();
    /// The abstract socket name of a user folder's lock (without its leading NUL).
    static QByteArray folderLockName(const QString &name, const QString &userFolder);

private:
    /// The folder's path with every link resolved, as far as it exists; what does not exist
    /// yet is appended as written (cleaned).
    static QString canonicalFolder(const QString &folder);

    Result acquireSession();
    Result acquireFolder(const QString &userFolder);

    QString fName;
    QString fPath;
    int fFd = -1;
    int fFolderFd = -1;
};

} // namespace korvalo
