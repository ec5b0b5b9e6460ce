/*
 * Routes each port access through this handle's granted ranges to the shared card of its family
 * and traces it. Tests can refuse every grant through one process-wide flag.
 */
#include "platform/SimulatedPortIo.h"

#include "platform/HardwareTrace.h"

#include <atomic>

namespace korvalo {

namespace {
std::atomic<bool> gRefused{false};
} // namespace

SimulatedPortIo::SimulatedPortIo(PortCardKind kind) : fCard(SimulatedPortCard::shared(kind)) {}

void SimulatedPortIo::grant(std::uint16_t base, unsigned count)
{
    // A zero-length grant is refused the same way, with PortAccessDenied.
    if (gRefused.load() || count == 0)
        throw PortAccessDenied();
    fGranted.add(base, count);
    // The shared card moves to the last base granted by any handle.
    fCard.attach(base);
}

std::uint8_t SimulatedPortIo::in(std::uint16_t port)
{
    fGranted.require(port);
    const std::uint8_t value = fCard.read(port);
    HardwareTrace::portIn(port, value);
    return value;
}

void SimulatedPortIo::out(std::uint16_t port, std::uint8_t value)
{
    fGranted.require(port);
    // Traced before the card decodes it, so the byte shows even when the card counts it as a
    // protocol error.
    HardwareTrace::portOut(port, value);
    fCard.write(port, value);
}

void SimulatedPortIo::setGrantsRefused(bool refused) { gRefused = refused; }
bool SimulatedPortIo::grantsRefused() { return gRefused.load(); }

} // namespace korvalo
