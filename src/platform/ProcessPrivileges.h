#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace korvalo {

/// What the process does with its privileges before anything else runs. The
/// executable may carry the file capability CAP_SYS_RAWIO for the I/O-port
/// cards; the program takes the port permission it needs with it at once and
/// then gives up every capability, so that nothing it loads later (Qt's
/// plugins, the sound library) runs with raw port access.
class ProcessPrivileges
{
public:
    using PortRange = std::pair<std::uint16_t, unsigned>; ///< base, count

    /// Takes the port permission for each range for the life of the process;
    /// ranges that cannot be had (no capability: EPERM) stay "not granted".
    /// Answers how many ranges were granted.
    static int takePorts(const std::vector<PortRange> &ranges);
    /// Drops every capability: effective, permitted, inheritable and ambient.
    /// True when the process holds none afterwards.
    static bool dropCapabilities();
    /// The process runs with raised privileges (a file capability, setuid):
    /// the loader's AT_SECURE.
    static bool isSecure();
    /// In a secure process, removes the environment's plugin and library
    /// paths (QT_PLUGIN_PATH and its kin, LD_LIBRARY_PATH, LD_PRELOAD).
    static void sanitizeEnvironment(bool secure);
    /// True when /proc/self/status shows no effective, permitted,
    /// inheritable or ambient capability.
    static bool holdsNoCapability();
};

} // namespace korvalo
