#pragma once

#include "platform/SerialLine.h"

namespace korvalo {

/// A serial line to the process's simulated receiver on COMn. Every event
/// shows in the trace: "com 3 open", "com 3 send ..", "com 3 dtr 1", "com 3
/// flush", and on disconnect "com 3 dtr 0", "com 3 rts 0", "com 3 close".
/// A read that finds no byte lets its time-out pass on the simulated clock.
class SimulatedSerialLine : public SerialLine
{
public:
    SimulatedSerialLine() = default;
    ~SimulatedSerialLine() override;

    SimulatedSerialLine(const SimulatedSerialLine &) = delete;
    SimulatedSerialLine &operator=(const SimulatedSerialLine &) = delete;

    void setPortNumber(int comNumber) override { fComNumber = comNumber; }
    int portNumber() const override { return fComNumber; }
    bool connect() override;
    void disconnect() override;
    bool isConnected() const override { return fConnected; }
    bool send(const std::uint8_t *data, std::size_t size) override;
    bool readByte(std::uint8_t &byte, int timeoutMs = 200) override;
    void flushInput() override;
    void setDtr(bool on) override;
    void setRts(bool on) override;

    /// Tests: COMn is held by another program (or released again).
    static void setPortBusy(int comNumber, bool busy);
    static void clearBusyPorts();
    /// Free: 1..8, not busy and not held by a line of this process.
    static bool portFree(int comNumber);

private:
    int fComNumber = 0;
    bool fConnected = false;
    bool fDtr = false;
    bool fRts = false;
};

} // namespace korvalo
