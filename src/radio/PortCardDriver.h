#pragma once

#include "platform/Hardware.h"
#include "platform/Pauser.h"
#include "platform/PortIo.h"
#include "radio/ReceiverDriver.h"

#include <cstdint>
#include <functional>
#include <memory>

/// What the three I/O-port card families share: the card's ports are granted
/// at open (base and the seven ports above it) and given up at close, and
/// without them, or without a port chosen, every routine does nothing.
class PortCardDriver : public ReceiverDriver
{
public:
    using tPortIoFactory = std::function<std::unique_ptr<korvalo::PortIo>(korvalo::PortCardKind)>;

    PortCardDriver(tCardState &State, korvalo::Pauser &Pauser, tPortIoFactory MakePortIo,
                   korvalo::PortCardKind Kind);

    /// Grants the ports (korvalo::PortAccessDenied propagates, nothing is
    /// written), then the family's open bytes.
    bool Open() final;
    /// The family's close bytes, then the ports are given up.
    bool Close() final;

    /// Ports base .. base+7: the Aztech status test reads all eight.
    static constexpr unsigned PortSpan = 8;

protected:
    virtual void OpenCard() = 0;
    virtual void CloseCard() = 0;

    /// The ports are granted: the routines may touch the card.
    bool Ready() const { return fIo != nullptr; }
    void out(std::uint8_t Value) { fIo->out(fBase, Value); }
    std::uint8_t in(unsigned Offset) { return fIo->in(static_cast<std::uint16_t>(fBase + Offset)); }
    void pause(int Ms) { fPauser.pauseMs(Ms); }
    /// The next step of the card's own volume up, or the volume itself when
    /// no grid value above it fits below VolumeMax.
    std::int32_t StepUp() const;

private:
    korvalo::Pauser &fPauser;
    tPortIoFactory fMakePortIo;
    korvalo::PortCardKind fKind;
    std::unique_ptr<korvalo::PortIo> fIo;
    std::uint16_t fBase = 0;
};
