/*
 * Gives direct x86 port access through ioperm, with a count per port shared by every instance and
 * by the static reserve and probe. grant checks the range, takes the permission, and records the
 * range both in fHeld, for the destructor to release, and in fGranted, which in and out consult
 * before inb or outb. Without ioperm, every system grant fails and in and out throw.
 */
#include "platform/IopermPortIo.h"

#include <QMutex>
#include <QMutexLocker>

#include <map>

#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#define KORVALO_HAVE_IOPERM 1
#endif

namespace korvalo {

namespace {

/// How many grants hold each port; ioperm is only dropped at zero.
struct PortPermissions {
    QMutex mutex;
    // A port is present only while its count is above zero, which is while the system permission
    // is on.
    std::map<unsigned, int> holders;
};

PortPermissions &permissions()
{
    static PortPermissions p;
    return p;
}

bool validRange(std::uint16_t base, unsigned count)
{
    // Widening base before adding keeps the sum from wrapping: base 0xFFFF with count 1 gives
    // 0x10000 and passes, while count 2 is refused.
    return count > 0 && unsigned{base} + count <= 0x10000u;
}

bool systemGrant(unsigned base, unsigned count, bool on)
{
#ifdef KORVALO_HAVE_IOPERM
    return ::ioperm(base, count, on ? 1 : 0) == 0;
#else
    (void)base;
    (void)count;
    (void)on;
    return false;
#endif
}

bool acquire(std::uint16_t base, unsigned count)
{
    PortPermissions &p = permissions();
    QMutexLocker lock(&p.mutex);
    // Ports held already (those reserved at start, before the capability was
    // dropped) need no new grant, which the system would refuse by then.
    bool held = true;
    // One port missing from the map is enough to ask the system for the whole range again.
    for (unsigned port = base; port < base + count && held; ++port)
        held = p.holders.count(port) != 0;
    if (!held && !systemGrant(base, count, true))
        return false;
    for (unsigned port = base; port < base + count; ++port)
        ++p.holders[port];
    return true;
}

void release(std::uint16_t base, unsigned count)
{
    PortPermissions &p = permissions();
    QMutexLocker lock(&p.mutex);
    for (unsigned port = base; port < base + count; ++port) {
        auto it = p.holders.find(port);
        if (it == p.holders.end())
            continue;
        if (--it->second == 0) {
            p.holders.erase(it);
            // Dropping port by port keeps the permission on any port of the range that another
            // grant still counts.
            systemGrant(port, 1, false);
        }
    }
}

} // namespace

IopermPortIo::~IopermPortIo()
{
    for (const auto &[base, count] : fHeld)
        release(base, count);
}

void IopermPortIo::grant(std::uint16_t base, unsigned count)
{
    if (!validRange(base, count) || !acquire(base, count))
        throw PortAccessDenied();
    fHeld.emplace_back(base, count);
    fGranted.add(base, count);
}

std::uint8_t IopermPortIo::in(std::uint16_t port)
{
    fGranted.require(port);
#ifdef KORVALO_HAVE_IOPERM
    return ::inb(port);
#else
    throw PortAccessDenied();
#endif
}

void IopermPortIo::out(std::uint16_t port, std::uint8_t value)
{
    fGranted.require(port);
#ifdef KORVALO_HAVE_IOPERM
    ::outb(value, port);
#else
    (void)value;
    throw PortAccessDenied();
#endif
}

bool IopermPortIo::reserve(std::uint16_t base, unsigned count)
{
    // The count stays at one or more from here on, so the system permission is never dropped.
    return validRange(base, count) && acquire(base, count); // never released
}

bool IopermPortIo::probe(std::uint16_t base, unsigned count)
{
    if (!validRange(base, count) || !acquire(base, count))
        return false;
    // When another holder already counted these ports, the release only undoes this call's
    // increment and the permission stays.
    release(base, count);
    return true;
}

} // namespace korvalo
