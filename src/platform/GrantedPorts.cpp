/*
 * Records granted port ranges as half-open intervals and checks each access against them.
 */
#include "platform/GrantedPorts.h"

#include "platform/PortIo.h"

#include <algorithm>

namespace korvalo {

void GrantedPorts::add(std::uint16_t base, unsigned count)
{
    // The end is capped at 0x10000, so base 0xFFF0 with count 32 covers ports only up to 0xFFFF.
    const unsigned end = std::min(0x10000u, unsigned{base} + count);
    fRanges.push_back({base, end});
}

bool GrantedPorts::contains(std::uint16_t port) const
{
    return std::any_of(fRanges.begin(), fRanges.end(),
                       [port](const Range &r) { return port >= r.first && port < r.end; });
}

void GrantedPorts::require(std::uint16_t port) const
{
    if (!contains(port))
        throw PortAccessDenied();
}

} // namespace korvalo
