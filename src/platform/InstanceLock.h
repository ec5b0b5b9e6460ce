#pragma once

#include <QString>

namespace korvalo {

/// The single-instance marker: an flock on a lock file in a folder only this
/// user owns and writes ($XDG_RUNTIME_DIR, else a private folder of the
/// user's in /tmp, else one in ~/.cache), held for the life of the object. A
/// link or a foreign file in the lock file's place is replaced, so only a
/// lock another instance holds makes a start end. The kernel drops it when the process
/// ends, however it ends.
class InstanceLock
{
public:
    explicit InstanceLock(const QString &name = QStringLiteral("korvalo"));
    ~InstanceLock();

    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    enum class Result { Acquired, HeldElsewhere, Unavailable };
    /// Acquired: this is the only instance. HeldElsewhere: another instance
    /// runs. Unavailable: no lock file can be made (the caller decides; the
    /// program then runs rather than refuse the user).
    Result tryAcquire();
    bool isHeld() const { return fFd >= 0; }
    QString path() const { return fPath; }

    static QString lockDirectory();

private:
    QString fPath;
    int fFd = -1;
};

} // namespace korvalo
