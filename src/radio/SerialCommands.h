#pragma once

#include <QByteArray>

/// The five 4-byte commands of the serial receivers (23h is '#').
struct tSerialCommands {
    QByteArray Status = QByteArray("\x1D\x23\x08\x23", 4);
    QByteArray Unmute = QByteArray("\x1D\x23\x01\x23", 4);
    QByteArray Mute = QByteArray("\x1D\x23\x02\x23", 4);
    /// Followed by three decimal digits: the channel from 76.0 MHz in 50 kHz.
    QByteArray FMTune = QByteArray("\x1D\x23\x05\x23", 4);
    /// Followed by three decimal digits: the channel from 0.531 MHz in 9 kHz.
    QByteArray AMTune = QByteArray("\x1D\x23\x09\x23", 4);
};

/// The receivers' answer to the status command when a station is tuned,
/// found anywhere in the reply.
inline const QByteArray SerialTunedReply = QByteArray("\x1D\x23\x04\x23", 4);

/// The longest status reply the card reads; a line that keeps talking is cut
/// off there.
inline constexpr int SerialMaxReplyBytes = 2048;
