#pragma once

#include "platform/GrantedPorts.h"
#include "platform/PortIo.h"
#include "platform/SimulatedPortCard.h"

namespace korvalo {

/// Port access to the process's simulated card of one family: every access
/// shows in the trace ("out 030C 48", "in 030C FD"), and access outside the
/// granted ranges is refused as on the real bus.
class SimulatedPortIo : public PortIo
{
public:
    explicit SimulatedPortIo(PortCardKind kind);

    void grant(std::uint16_t base, unsigned count) override;
    std::uint8_t in(std::uint16_t port) override;
    void out(std::uint16_t port, std::uint8_t value) override;

    SimulatedPortCard &card() { return fCard; }

    /// Tests: every following grant (and the port-driver check) is refused,
    /// as on a system without port permission.
    static void setGrantsRefused(bool refused);
    static bool grantsRefused();

private:
    SimulatedPortCard &fCard;
    GrantedPorts fGranted;
};

} // namespace korvalo
