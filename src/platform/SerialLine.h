#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

namespace korvalo {

/// One serial line COM1..COM8 at 9600 8N1, as the serial receivers need it.
class SerialLine
{
public:
    virtual ~SerialLine() = default;

    /// Chooses COMn (1..8) for the next connect().
    virtual void setPortNumber(int comNumber) = 0;
    virtual int portNumber() const = 0;
    /// Opens the chosen line exclusively; false when it is busy or missing.
    virtual bool connect() = 0;
    /// Drops DTR and RTS and closes; harmless on a closed line.
    virtual void disconnect() = 0;
    virtual bool isConnected() const = 0;
    /// Sends every byte; false when the line is closed or the write fails.
    virtual bool send(const std::uint8_t *data, std::size_t size) = 0;
    /// Reads one byte, waiting at most timeoutMs; false on time-out, and at
    /// once when the line is lost.
    virtual bool readByte(std::uint8_t &byte, int timeoutMs = 200) = 0;
    /// The line hung up or failed (an adapter unplugged, the far end of a
    /// pseudo-terminal closed): every read and send fails at once until the
    /// line is connected again.
    virtual bool lineLost() const { return false; }
    /// What ended a lost line, in words ("hang-up", "end of file", or the
    /// error's own text); empty while it is not lost.
    virtual QString lostCause() const { return {}; }
    /// Discards the bytes that have arrived and not been read.
    virtual void flushInput() = 0;
    virtual void setDtr(bool on) = 0;
    virtual void setRts(bool on) = 0;
};

} // namespace korvalo
