#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <deque>

namespace korvalo {

/// A simulated serial receiver on one COM port. It runs only while DTR and
/// RTS are both up; it takes the commands 1D 23 cc 23 (01 sound on, 02 mute,
/// 08 status, 05 FM and 09 AM each followed by three ASCII digits: the
/// channel from 76.0 MHz in 50 kHz steps, or from 0.531 MHz in 9 kHz steps)
/// and answers the status with 1D 23 04 23 on a station of the simulated
/// table, 1D 23 00 23 otherwise. It keeps mute and channel while unpowered.
class SimulatedReceiver
{
public:
    struct State {
        bool powered = false;
        bool muted = false;
        bool fm = true;
        int channel = -1;       ///< -1 until a tune command has been taken
        double frequency = 0.0; ///< MHz of the channel
        int commands = 0;       ///< commands taken
        int protocolErrors = 0; ///< bytes or commands it could not make sense of
    };

    /// The receiver on COMn (1..8), one per port and process; std::out_of_range
    /// for any other number.
    static SimulatedReceiver &on(int comNumber);
    static void resetAll();

    const State &state() const { return fState; }
    int comNumber() const { return fComNumber; }
    void reset();

    void setLines(bool dtr, bool rts);
    /// Bytes the program sent.
    void receive(const std::uint8_t *data, std::size_t size);
    /// The next byte of its replies, when one is waiting.
    bool takeReply(std::uint8_t &byte);
    void discardReplies() { fReplies.clear(); }
    std::size_t pendingReplies() const { return fReplies.size(); }

    /// Tests: bytes that arrive as if sent by the receiver (noise, echoes).
    void queueBytes(const QByteArray &bytes);
    /// Tests: a receiver that never stops sending.
    void setChatter(bool on) { fChatter = on; }

private:
    void parse();
    void execute(std::uint8_t command);
    void tune(std::uint8_t command, int channel);
    void reply(const QByteArray &bytes);

    int fComNumber = 0;
    State fState;
    bool fDtr = false;
    bool fRts = false;
    bool fChatter = false;
    QByteArray fPending;
    std::deque<std::uint8_t> fReplies;
};

} // namespace korvalo
