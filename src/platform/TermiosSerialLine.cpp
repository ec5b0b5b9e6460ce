#include "platform/TermiosSerialLine.h"

#include <QDeadlineTimer>
#include <QFile>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace korvalo {

namespace {

constexpr int kFirstCom = 1;
constexpr int kLastCom = 8;
constexpr int kSendTimeoutMs = 500;

/// Opens the device without becoming its controlling terminal and takes the
/// exclusive lock; -1 when it is missing, not a terminal or held elsewhere.
int openExclusive(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (!::isatty(fd) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

/// A UART node that no hardware stands behind reports PORT_UNKNOWN; devices
/// without the query (pseudo-terminals, USB adapters) count as present.
bool hardwarePresent(int fd)
{
    serial_struct info{};
    if (::ioctl(fd, TIOCGSERIAL, &info) != 0)
        return true;
    return info.type != PORT_UNKNOWN;
}

bool setLineSettings(int fd)
{
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0)
        return false;
    ::cfmakeraw(&tio);
    tio.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    tio.c_cflag |= CS8 | CLOCAL | CREAD | HUPCL;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (::cfsetispeed(&tio, B9600) != 0 || ::cfsetospeed(&tio, B9600) != 0)
        return false;
    return ::tcsetattr(fd, TCSANOW, &tio) == 0;
}

/// What a poll that reports the line gone saw; POLLHUP wins, since a line
/// that hung up may report an error too.
const char *pollCause(short revents)
{
    if (revents & POLLHUP)
        return "hang-up";
    if (revents & POLLNVAL)
        return "the line is not open";
    return "line error";
}

} // namespace

TermiosSerialLine::~TermiosSerialLine() { disconnect(); }

QString TermiosSerialLine::devicePath(int comNumber)
{
    if (comNumber < kFirstCom || comNumber > kLastCom)
        return {};
    const QString overridden = qEnvironmentVariable(qPrintable(QStringLiteral("KORVALO_COM%1").arg(comNumber)));
    if (!overridden.isEmpty())
        return overridden;
    return QStringLiteral("/dev/ttyS%1").arg(comNumber - 1);
}

bool TermiosSerialLine::connect()
{
    if (fFd >= 0)
        return true;
    const QString path = devicePath(fComNumber);
    if (path.isEmpty())
        return false;
    const int fd = openExclusive(path);
    if (fd < 0)
        return false;
    // TIOCEXCL keeps other (unprivileged) openers out while the flock keeps
    // out those that honour it; a pseudo-terminal may refuse neither.
    ::ioctl(fd, TIOCEXCL);
    if (!hardwarePresent(fd) || !setLineSettings(fd)) {
        ::close(fd);
        return false;
    }
    ::tcflush(fd, TCIOFLUSH);
    fFd = fd;
    fLost = false;
    fLostCause.clear();
    return true;
}

void TermiosSerialLine::disconnect()
{
    if (fFd < 0)
        return;
    // DTR and RTS power the receivers: drop them even where HUPCL would not.
    setModemLine(TIOCM_DTR, false);
    setModemLine(TIOCM_RTS, false);
    ::ioctl(fFd, TIOCNXCL);
    ::close(fFd); // also releases the flock
    fFd = -1;
    fLost = false;
    fLostCause.clear();
}

bool TermiosSerialLine::lose(const char *cause, int error)
{
    if (fLost)
        return false;
    // errno only where a call failed: after a hang-up or an end of file it
    // holds whatever an earlier call left there.
    fLostCause = error != 0 ? QStringLiteral("%1: %2").arg(QLatin1String(cause), QString::fromLocal8Bit(std::strerror(error)))
                            : QLatin1String(cause);
    fLost = true;
    qWarning("Serial COM%d: the line is lost (%s)", fComNumber, qPrintable(fLostCause));
    return false;
}

bool TermiosSerialLine::send(const std::uint8_t *data, std::size_t size)
{
    if (fFd < 0 || fLost)
        return false;
    // A line that hung up may still take bytes into its buffer.
    pollfd state{fFd, POLLOUT, 0};
    if (::poll(&state, 1, 0) > 0 && (state.revents & (POLLHUP | POLLERR | POLLNVAL)))
        return lose(pollCause(state.revents));
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fFd, data + done, size - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            return lose("write error", errno);
        pollfd p{fFd, POLLOUT, 0};
        const int ready = ::poll(&p, 1, kSendTimeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)))
            return lose(pollCause(p.revents));
        if (ready <= 0)
            return false;
    }
    return true;
}

bool TermiosSerialLine::readByte(std::uint8_t &byte, int timeoutMs)
{
    if (fFd < 0 || fLost)
        return false;
    QDeadlineTimer deadline(std::max(timeoutMs, 0));
    bool announced = false; // poll said there is something to read
    for (;;) {
        const ssize_t n = ::read(fFd, &byte, 1);
        if (n == 1)
            return true;
        if (n < 0 && errno == EINTR)
            continue;
        // A raw line without VMIN answers 0 (or EAGAIN) when it is empty; a
        // 0 after poll announced data is the end of the line, as is an error.
        if (n < 0 && errno != EAGAIN)
            return lose("read error", errno);
        if (n == 0 && announced)
            return lose("end of file");
        if (announced || deadline.hasExpired())
            return false;
        pollfd p{fFd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(deadline.remainingTime()));
        if (ready < 0 && errno == EINTR)
            continue; // a signal: wait for what is left of the time
        if (ready <= 0)
            return false;
        if (p.revents & (POLLHUP | POLLERR | POLLNVAL))
            return lose(pollCause(p.revents));
        announced = true; // read it without a second wait
    }
}

void TermiosSerialLine::flushInput()
{
    // A lost line has nothing left to discard.
    if (fFd >= 0 && !fLost && ::tcflush(fFd, TCIFLUSH) != 0)
        qWarning("Serial COM%d: cannot discard received data (errno %d)", fComNumber, errno);
}

void TermiosSerialLine::setDtr(bool on) { setModemLine(TIOCM_DTR, on); }
void TermiosSerialLine::setRts(bool on) { setModemLine(TIOCM_RTS, on); }

void TermiosSerialLine::setModemLine(int line, bool on)
{
    if (fFd < 0)
        return;
    // Tried on a lost line too (a line error may leave the receiver powered),
    // but a line that hung up refusing it is no news.
    if (::ioctl(fFd, on ? TIOCMBIS : TIOCMBIC, &line) == 0 || fLost)
        return;
    // Pseudo-terminals and some adapters have no modem lines.
    if (errno != ENOTTY && errno != EINVAL)
        qWarning("Serial COM%d: cannot set a modem line (errno %d)", fComNumber, errno);
}

bool TermiosSerialLine::probe(int comNumber)
{
    const QString path = devicePath(comNumber);
    if (path.isEmpty())
        return false;
    const int fd = openExclusive(path);
    if (fd < 0)
        return false;
    const bool present = hardwarePresent(fd);
    ::close(fd);
    return present;
}

} // namespace korvalo
