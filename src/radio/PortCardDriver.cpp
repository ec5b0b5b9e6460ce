/*
 * Shared open, close and volume-step logic for the I/O-port cards. Open gets port access from the
 * factory and grants eight ports. Ready() then gates the derived drivers' routines until Close
 * gives that access up.
 */
#include "radio/PortCardDriver.h"

#include <stdexcept>

PortCardDriver::PortCardDriver(tCardState &State, korvalo::Pauser &Pauser, tPortIoFactory MakePortIo,
                               korvalo::PortCardKind Kind)
    : ReceiverDriver(State), fPauser(Pauser), fMakePortIo(std::move(MakePortIo)), fKind(Kind)
{
    if (!fMakePortIo)
        throw std::invalid_argument("an I/O-port card needs a port access factory");
}

bool PortCardDriver::Open()
{
    // Dropped first, so an open that returns false or throws leaves the driver not Ready.
    fIo.reset();
    // Port 0 stands for no card: never touch I/O port 0 or what lies above it.
    if (fState.Port == 0 || fState.Address <= 0)
        return false;
    const auto base = static_cast<std::uint16_t>(fState.Address);
    std::unique_ptr<korvalo::PortIo> io = fMakePortIo(fKind);
    if (!io)
        throw std::logic_error("no port access for the card");
    io->grant(base, PortSpan);
    fIo = std::move(io);
    fBase = base;
    OpenCard();
    return true;
}

bool PortCardDriver::Close()
{
    if (!Ready())
        return false;
    CloseCard();
    fIo.reset();
    return true;
}

std::int32_t PortCardDriver::StepUp() const
{
    if (fState.VolumeStep <= 0 || fState.Volume >= fState.VolumeMax)
        return fState.Volume;
    // Quantised can pull the sum back under VolumeMax. With step 16, max 250 and volume 240, the
    // sum 256 goes back to 240, so there is no step.
    const std::int32_t next = fState.Quantised(fState.Volume + fState.VolumeStep);
    return next > fState.Volume ? next : fState.Volume;
}
