#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvalo {

bool openRegularFile(QFile &File)
{
    if (File.isOpen() || !QFileInfo(File.fileName()).isFile())
        return false;
    const QByteArray name = QFile::encodeName(File.fileName());
    int fd = -1;
    do {
        // O_NONBLOCK: should a pipe have taken the file's place, the open
        // returns at once instead of waiting for a writer.
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    // A regular file never makes a read wait; the flag goes all the same, so
    // that no read can end early with EAGAIN.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0
        || !File.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool writeAll(int Fd, const char *Data, std::size_t Size)
{
    while (Size > 0) {
        const ssize_t written = ::write(Fd, Data, Size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        Data += written;
        Size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool nobodyMayWrite(const QFileInfo &Info)
{
    constexpr QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return !(Info.permissions() & anyWrite);
}

bool mayBeWritten(const QFileInfo &Info) { return Info.exists() && Info.isWritable() && !nobodyMayWrite(Info); }

} // namespace korvalo
