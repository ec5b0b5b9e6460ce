#pragma once

#include "platform/Pauser.h"
#include "platform/SerialLine.h"
#include "radio/ReceiverDriver.h"
#include "radio/SerialCommands.h"

#include <QByteArray>

/// The four serial receivers (Wizard Radio, RadioMan, RadionMaru, Rajikoma):
/// 4-byte commands on COM1..COM8, tuning by three decimal digits, a status
/// reply that holds the tuned sequence when a station is received. Opening
/// the line and raising DTR and RTS is what switches them on.
class SerialReceiverDriver final : public ReceiverDriver
{
public:
    SerialReceiverDriver(tCardState &State, korvalo::Pauser &Pauser, korvalo::SerialLine &Comm,
                         const tSerialCommands &Commands);

    /// ePortAlreayOpen when the line cannot be opened.
    bool Open() override;
    bool Close() override;
    /// FM on bFM, AM on bAM (the card asks for AM only on models that have it).
    double Tune(bool Stereo, tBand Band, double F) override;
    void Mute() override;
    void Unmute() override;
    /// No volume of their own.
    bool VolumeReset() override { return true; }
    std::uint8_t SignalTest() override;
    bool UnmutesLineAtOpen() const override { return false; }

    /// The bytes that arrive until the first read that times out, at most
    /// MaxBytes and for at most ReplyDeadlineMs, so that a chattering or
    /// trickling line neither hangs the program nor grows the reply without
    /// end. A lost line ends it at once.
    static QByteArray ReadReply(korvalo::SerialLine &Comm, int MaxBytes);

    static constexpr int OpenPauseMs = 200;
    static constexpr int InputTimeoutMs = 200;
    /// A reply not complete within three answer times is no reply.
    static constexpr int ReplyDeadlineMs = 3 * InputTimeoutMs;

private:
    /// Sends on an open line only, then drops what the receiver echoed.
    void SendCommand(const QByteArray &Bytes);
    /// The command followed by n as three digits.
    static QByteArray WithDigits(const QByteArray &Command, int N);
    /// Throws eSerialLineLost when the line is lost, unless that was
    /// reported already and Again is false.
    void ReportLostLine(bool Again);

    korvalo::Pauser &fPauser;
    korvalo::SerialLine &fComm;
    const tSerialCommands &fCommands;
    bool fLostReported = false;
};
