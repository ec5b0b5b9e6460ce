/*
 * Wires a program's serial calls to the simulated receiver with the same COM number: sends go to
 * its parser, reads take its replies, and DTR and RTS drive its power. Two process-wide sets
 * decide whether a port may be opened: ports tests mark busy, and ports another line holds. Every
 * call other than connect does nothing until connect succeeds, and disconnect lowers both lines
 * before releasing the port.
 */
#include "platform/SimulatedSerialLine.h"

#include "platform/HardwareTrace.h"
#include "platform/SimulatedClock.h"
#include "platform/SimulatedReceiver.h"

#include <set>

namespace korvalo {

namespace {

std::set<int> &busyPorts()
{
    static std::set<int> ports;
    return ports;
}

std::set<int> &heldPorts()
{
    static std::set<int> ports;
    return ports;
}

} // namespace

SimulatedSerialLine::~SimulatedSerialLine() { disconnect(); }

bool SimulatedSerialLine::connect()
{
    if (fConnected)
        return true;
    // Fails for numbers outside 1..8, busy ports, and ports another line holds.
    if (!portFree(fComNumber))
        return false;
    heldPorts().insert(fComNumber);
    fConnected = true;
    // Both lines start low, so the receiver stays unpowered until the program raises both.
    fDtr = fRts = false;
    SimulatedReceiver::on(fComNumber).setLines(false, false);
    HardwareTrace::com(fComNumber, QStringLiteral("open"));
    return true;
}

void SimulatedSerialLine::disconnect()
{
    if (!fConnected)
        return;
    // Lowering both lines unpowers the receiver and drops any partial command; its mute and
    // channel remain.
    setDtr(false);
    setRts(false);
    HardwareTrace::com(fComNumber, QStringLiteral("close"));
    heldPorts().erase(fComNumber);
    fConnected = false;
}

bool SimulatedSerialLine::send(const std::uint8_t *data, std::size_t size)
{
    if (!fConnected)
        return false;
    HardwareTrace::comBytes(fComNumber, "send", data, size);
    SimulatedReceiver::on(fComNumber).receive(data, size);
    return true;
}

bool SimulatedSerialLine::readByte(std::uint8_t &byte, int timeoutMs)
{
    if (!fConnected)
        return false;
    if (SimulatedReceiver::on(fComNumber).takeReply(byte))
        return true;
    // With no reply waiting, the simulated clock waits out the whole timeout before reporting
    // nothing.
    SimulatedClock::wait(timeoutMs);
    return false;
}

void SimulatedSerialLine::flushInput()
{
    if (!fConnected)
        return;
    HardwareTrace::com(fComNumber, QStringLiteral("flush"));
    SimulatedReceiver::on(fComNumber).discardReplies();
}

void SimulatedSerialLine::setDtr(bool on)
{
    if (!fConnected)
        return;
    fDtr = on;
    HardwareTrace::com(fComNumber, on ? QStringLiteral("dtr 1") : QStringLiteral("dtr 0"));
    // Both lines are passed each time because the receiver is powered only while both are up.
    SimulatedReceiver::on(fComNumber).setLines(fDtr, fRts);
}

void SimulatedSerialLine::setRts(bool on)
{
    if (!fConnected)
        return;
    fRts = on;
    HardwareTrace::com(fComNumber, on ? QStringLiteral("rts 1") : QStringLiteral("rts 0"));
    SimulatedReceiver::on(fComNumber).setLines(fDtr, fRts);
}

void SimulatedSerialLine::setPortBusy(int comNumber, bool busy)
{
    if (busy)
        busyPorts().insert(comNumber);
    else
        busyPorts().erase(comNumber);
}

void SimulatedSerialLine::clearBusyPorts() { busyPorts().clear(); }

bool SimulatedSerialLine::portFree(int comNumber)
{
    return comNumber >= 1 && comNumber <= 8 && !busyPorts().count(comNumber)
           && !heldPorts().count(comNumber);
}

} // namespace korvalo
