#pragma once

#include <cstdint>
#include <vector>

namespace korvalo {

/// The port ranges a PortIo has been granted; an access outside them is
/// refused before it reaches the bus.
class GrantedPorts
{
public:
    void add(std::uint16_t base, unsigned count);
    bool contains(std::uint16_t port) const;
    /// Throws PortAccessDenied for a port outside every granted range.
    void require(std::uint16_t port) const;
    bool empty() const { return fRanges.empty(); }

private:
    struct Range {
        unsigned first;
        unsigned end; ///< one past the last port
    };
    std::vector<Range> fRanges;
};

} // namespace korvalo
