/*
 * Keeps eight receivers in one static array indexed by COM number and turns the bytes a program
 * sends into their effects. Received bytes go into a buffer, and parse() consumes every complete
 * command in it, leaving a partial one for the next call. Tune commands set band and frequency,
 * mute commands the mute flag, and a status command queues a reply that the serial line reads byte
 * by byte through takeReply.
 */
#include "platform/SimulatedReceiver.h"

#include "platform/HardwareTrace.h"
#include "platform/StationTable.h"

#include <array>
#include <stdexcept>

namespace korvalo {

namespace {

constexpr char kStart = 0x1D;
constexpr char kHash = 0x23;
constexpr std::uint8_t kUnmute = 0x01, kMute = 0x02, kFmTune = 0x05, kStatus = 0x08,
                       kAmTune = 0x09;
constexpr int kPorts = 8;

std::array<SimulatedReceiver, kPorts> &receivers()
{
    static std::array<SimulatedReceiver, kPorts> all;
    return all;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

SimulatedReceiver &SimulatedReceiver::on(int comNumber)
{
    if (comNumber < 1 || comNumber > kPorts)
        throw std::out_of_range("no simulated receiver on that COM port");
    SimulatedReceiver &receiver = receivers()[static_cast<std::size_t>(comNumber - 1)];
    // Stored on each lookup so reply() traces under the right port.
    receiver.fComNumber = comNumber;
    return receiver;
}

void SimulatedReceiver::resetAll()
{
    for (int n = 1; n <= kPorts; ++n)
        on(n).reset();
}

void SimulatedReceiver::reset()
{
    fState = State{};
    // fState is reset too, so powered is false along with the lines.
    fDtr = fRts = fChatter = false;
    fPending.clear();
    fReplies.clear();
}

void SimulatedReceiver::setLines(bool dtr, bool rts)
{
    fDtr = dtr;
    fRts = rts;
    fState.powered = dtr && rts;
    if (!fState.powered)
        fPending.clear(); // a half-received command is lost with the power
}

void SimulatedReceiver::receive(const std::uint8_t *data, std::size_t size)
{
    if (!fState.powered)
        return;
    fPending.append(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    parse();
}

void SimulatedReceiver::parse()
{
    for (;;) {
        // Resynchronise on the start byte.
        qsizetype start = fPending.indexOf(kStart);
        if (start != 0) {
            // Each skipped byte counts as one error: two stray bytes before a 1D add 2, and a
            // buffer with no start byte is emptied entirely.
            fState.protocolErrors += start < 0 ? int(fPending.size()) : int(start);
            fPending.remove(0, start < 0 ? fPending.size() : start);
        }
        // Fewer than four bytes may be a command still arriving, so parsing waits for more.
        if (fPending.size() < 4)
            return;
        if (fPending[1] != kHash || fPending[3] != kHash) {
            ++fState.protocolErrors;
            // Only the start byte is dropped, so a start byte among the following bytes can still
            // begin a command.
            fPending.remove(0, 1);
            continue;
        }
        const auto command = static_cast<std::uint8_t>(fPending[2]);
        if (command == kFmTune || command == kAmTune) {
            // A tune needs three digits more, seven bytes in all.
            if (fPending.size() < 7)
                return;
            const QByteArray digits = fPending.mid(4, 3);
            // All seven bytes go even when the digits are bad, so a bad tune costs one error, not
            // one per byte.
            fPending.remove(0, 7);
            if (!isDigit(digits[0]) || !isDigit(digits[1]) || !isDigit(digits[2])) {
                ++fState.protocolErrors;
                continue;
            }
            // Digits 230 on FM give (1520 + 230) × 0.05 = 87.5 MHz.
            tune(command, digits.toInt());
        } else {
            fPending.remove(0, 4);
            execute(command);
        }
    }
}

void SimulatedReceiver::execute(std::uint8_t command)
{
    switch (command) {
    case kUnmute:
        fState.muted = false;
        break;
    case kMute:
        fState.muted = true;
        break;
    case kStatus: {
        const StationTable::Band band = fState.fm ? StationTable::Band::FM : StationTable::Band::AM;
        const double halfStep = fState.fm ? 0.025 : 0.0045;
        // A channel of -1 means never tuned, so the status reports no station. The tolerance is
        // half the band's step: 25 kHz on FM, 4.5 kHz on AM.
        const bool heard = fState.channel >= 0
                           && StationTable::active().find(fState.frequency, band, halfStep);
        reply(QByteArray::fromHex(heard ? "1D230423" : "1D230023"));
        break;
    }
    default:
        // Unknown command bytes count as errors, not as commands taken.
        ++fState.protocolErrors;
        return;
    }
    ++fState.commands;
}

void SimulatedReceiver::tune(std::uint8_t command, int channel)
{
    fState.fm = command == kFmTune;
    fState.channel = channel;
    // Whole steps from the band's base: 76.0 MHz is 1520 steps of 50 kHz,
    // 0.531 MHz is 59 steps of 9 kHz.
    fState.frequency = fState.fm ? (1520 + channel) * 0.05 : (59 + channel) * 0.009;
    ++fState.commands;
}

void SimulatedReceiver::reply(const QByteArray &bytes)
{
    HardwareTrace::comBytes(fComNumber, "recv", reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                            static_cast<std::size_t>(bytes.size()));
    for (char c : bytes)
        fReplies.push_back(static_cast<std::uint8_t>(c));
}

void SimulatedReceiver::queueBytes(const QByteArray &bytes) { reply(bytes); }

bool SimulatedReceiver::takeReply(std::uint8_t &byte)
{
    // While chattering, a byte is always available, and queued replies stay queued.
    if (fChatter) {
        byte = 0x55;
        return true;
    }
    if (fReplies.empty())
        return false;
    byte = fReplies.front();
    fReplies.pop_front();
    return true;
}

} // namespace korvalo
