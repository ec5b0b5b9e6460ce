#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>

namespace korvalo {

/// Raised when direct port access cannot be granted (no privilege, or no
/// ioperm on this system). Start-up turns it into the port-driver warning.
class PortAccessDenied : public std::runtime_error
{
public:
    PortAccessDenied() : std::runtime_error(std::string()) {}
};

/// Single-byte access to the I/O ports of an ISA radio card. No byte may be
/// read or written before grant() has succeeded for the range holding it.
class PortIo
{
public:
    virtual ~PortIo() = default;

    /// Asks for access to ports base .. base+count-1; throws PortAccessDenied.
    virtual void grant(std::uint16_t base, unsigned count) = 0;
    virtual std::uint8_t in(std::uint16_t port) = 0;
    virtual void out(std::uint16_t port, std::uint8_t value) = 0;
};

} // namespace korvalo
