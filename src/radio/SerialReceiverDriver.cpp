#include "radio/SerialReceiverDriver.h"

#include "radio/RadioErrors.h"
#include "radio/RadioUnits.h"

#include <QDeadlineTimer>
#include <QString>

#include <algorithm>
#include <cmath>

namespace {

/// The FM channel numbers count from 76.0 MHz on both FM bands.
constexpr double kFMChannelBase = JapanFMLowLimit;
constexpr double kFMChannelStep = 0.05;

} // namespace

SerialReceiverDriver::SerialReceiverDriver(tCardState &State, korvalo::Pauser &Pauser,
                                           korvalo::SerialLine &Comm, const tSerialCommands &Commands)
    : ReceiverDriver(State), fPauser(Pauser), fComm(Comm), fCommands(Commands)
{
}

bool SerialReceiverDriver::Open()
{
    if (fState.Port == 0 || fState.Address <= 0)
        return false;
    fComm.setPortNumber(fState.Address);
    fLostReported = false;
    if (!fComm.connect())
        throw ePortAlreayOpen();
    fPauser.pauseMs(OpenPauseMs);
    fComm.setDtr(true);
    fComm.setRts(true);
    fState.Muted = fState.MutePending;
    return true;
}

bool SerialReceiverDriver::Close()
{
    // Dropping the line switches the receiver off; harmless when it is closed.
    fComm.disconnect();
    return true;
}

QByteArray SerialReceiverDriver::WithDigits(const QByteArray &Command, int N)
{
    return Command + QByteArray::number(N).rightJustified(3, '0');
}

void SerialReceiverDriver::ReportLostLine(bool Again)
{
    if (!fComm.lineLost() || (fLostReported && !Again))
        return;
    const bool first = !fLostReported;
    fLostReported = true;
    const QString cause = fComm.lostCause();
    const QString text = QStringLiteral("The connection to the radio card on COM%1 is lost%2.")
                             .arg(fState.Address)
                             .arg(cause.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(cause));
    throw eSerialLineLost(text.toStdString(), first);
}

void SerialReceiverDriver::SendCommand(const QByteArray &Bytes)
{
    if (!fComm.isConnected() || fComm.lineLost())
        return;
    // The receivers acknowledge nothing the card could act on: a lost
    // command shows only in the next status query.
    (void)fComm.send(reinterpret_cast<const std::uint8_t *>(Bytes.constData()),
                     static_cast<std::size_t>(Bytes.size()));
    fComm.flushInput();
}

double SerialReceiverDriver::Tune(bool, tBand Band, double F)
{
    if (fState.Port == 0)
        return F;
    if (Band == bAM) {
        F = RoundFrequency(F, fState.AMStep, AMLowLimit, AMHighLimit);
        const auto n = RoundHalfToEven((F - AMLowLimit) / fState.AMStep);
        SendCommand(WithDigits(fCommands.AMTune, n));
        ReportLostLine(true);
    } else {
        F = RoundFrequency(F, fState.FMStep, fState.FMMin(), fState.FMMax());
        const auto n = RoundHalfToEven((F - kFMChannelBase) / kFMChannelStep);
        SendCommand(WithDigits(fCommands.FMTune, n));
        ReportLostLine(true);
    }
    return F;
}

void SerialReceiverDriver::Mute()
{
    SendCommand(fCommands.Mute);
    fState.Muted = true;
}

void SerialReceiverDriver::Unmute()
{
    SendCommand(fCommands.Unmute);
    fState.Muted = false;
    fState.MutePending = false;
}

std::uint8_t SerialReceiverDriver::SignalTest()
{
    if (fState.Port == 0 || !fComm.isConnected())
        return 0;
    // A lost line that was reported is not asked again: the tuned check
    // polls it, and one report is enough.
    if (fComm.lineLost() && fLostReported)
        return 0;
    // No flush first: what is in the input buffer is part of the answer.
    const QByteArray bytes = fCommands.Status;
    (void)fComm.send(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                     static_cast<std::size_t>(bytes.size()));
    const bool tuned = ReadReply(fComm, SerialMaxReplyBytes).contains(SerialTunedReply);
    ReportLostLine(false);
    return tuned ? 1 : 0;
}

QByteArray SerialReceiverDriver::ReadReply(korvalo::SerialLine &Comm, int MaxBytes)
{
    QByteArray reply;
    std::uint8_t byte = 0;
    const QDeadlineTimer deadline(ReplyDeadlineMs);
    while (reply.size() < MaxBytes && !Comm.lineLost()) {
        const auto left = static_cast<int>(std::min<qint64>(InputTimeoutMs, deadline.remainingTime()));
        if (left <= 0 || !Comm.readByte(byte, left))
            break;
        reply.append(static_cast<char>(byte));
    }
    return reply;
}
