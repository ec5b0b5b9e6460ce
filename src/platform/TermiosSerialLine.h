#pragma once

#include "platform/SerialLine.h"

#include <QString>

namespace korvalo {

/// A serial line on /dev/ttyS(n-1), or on the path in KORVALO_COMn when that
/// is set: 9600 8N1 raw, no handshake, opened exclusively (TIOCEXCL and an
/// flock, so a second opener in this or another process is refused) and never
/// as the controlling terminal.
class TermiosSerialLine : public SerialLine
{
public:
    TermiosSerialLine() = default;
    ~TermiosSerialLine() override;

    TermiosSerialLine(const TermiosSerialLine &) = delete;
    TermiosSerialLine &operator=(const TermiosSerialLine &) = delete;

    void setPortNumber(int comNumber) override { fComNumber = comNumber; }
    int portNumber() const override { return fComNumber; }
    bool connect() override;
    void disconnect() override;
    bool isConnected() const override { return fFd >= 0; }
    bool send(const std::uint8_t *data, std::size_t size) override;
    bool readByte(std::uint8_t &byte, int timeoutMs = 200) override;
    bool lineLost() const override { return fLost; }
    QString lostCause() const override { return fLostCause; }
    void flushInput() override;
    void setDtr(bool on) override;
    void setRts(bool on) override;

    /// The device COMn names: KORVALO_COMn, else /dev/ttyS(n-1); empty for n
    /// outside 1..8.
    static QString devicePath(int comNumber);
    /// Can COMn be opened exclusively now? A port this program holds is not free.
    static bool probe(int comNumber);

private:
    void setModemLine(int line, bool on);
    /// End of file, a hang-up or an error on the line: it is lost. cause
    /// says which; an error passes its errno (0 for the other two).
    bool lose(const char *cause, int error = 0);

    int fComNumber = 0;
    int fFd = -1;
    bool fLost = false;
    QString fLostCause;
};

} // namespace korvalo
