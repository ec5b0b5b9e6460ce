#pragma once

#include "platform/GrantedPorts.h"
#include "platform/PortIo.h"

#include <utility>
#include <vector>

namespace korvalo {

/// Direct port access on x86 Linux: ioperm() for the granted ranges, then
/// inb/outb. The grant needs CAP_SYS_RAWIO; a refusal (EPERM, or ENOSYS where
/// the kernel has no ioperm) throws PortAccessDenied, and every access outside
/// the granted ranges throws too instead of faulting. Permissions are counted
/// per port across instances, so releasing one never pulls the ground from
/// under another (or from under an open card during a probe).
class IopermPortIo : public PortIo
{
public:
    IopermPortIo() = default;
    ~IopermPortIo() override;

    IopermPortIo(const IopermPortIo &) = delete;
    IopermPortIo &operator=(const IopermPortIo &) = delete;

    void grant(std::uint16_t base, unsigned count) override;
    std::uint8_t in(std::uint16_t port) override;
    void out(std::uint16_t port, std::uint8_t value) override;

    /// Takes the permission for base .. base+count-1 for the rest of the
    /// process, while it still may (see ProcessPrivileges); later grants and
    /// probes of those ports succeed without asking the system again.
    static bool reserve(std::uint16_t base, unsigned count);
    /// Can base .. base+count-1 be granted? Tries and releases again.
    static bool probe(std::uint16_t base, unsigned count);

private:
    GrantedPorts fGranted;
    std::vector<std::pair<std::uint16_t, unsigned>> fHeld;
};

} // namespace korvalo
