/*
 * Takes the port permission for each range through IopermPortIo::reserve, then drops capabilities
 * and checks the result against /proc/self/status. It also reads the loader's AT_SECURE flag and,
 * in a secure process, unsets a fixed list of plugin and library path variables. The functions
 * share no state, and dropCapabilities takes its answer from holdsNoCapability.
 */
#include "platform/ProcessPrivileges.h"

#include "platform/IopermPortIo.h"

#include <QByteArray>
#include <QFile>

#include <array>
#include <initializer_list>
#include <cstdlib>
#include <linux/capability.h>
#include <sys/auxv.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace korvalo {

int ProcessPrivileges::takePorts(const std::vector<PortRange> &ranges)
{
    int granted = 0;
    for (const auto &[base, count] : ranges) {
        if (IopermPortIo::reserve(base, count))
            ++granted;
    }
    return granted;
}

bool ProcessPrivileges::dropCapabilities()
{
    (void)::prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0);
    // The prctl result is ignored. The capset with all-zero data then empties the effective,
    // permitted and inheritable sets at once.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> data{};
    if (::syscall(SYS_capset, &header, data.data()) != 0)
        return false;
    return holdsNoCapability();
}

bool ProcessPrivileges::isSecure() { return ::getauxval(AT_SECURE) != 0; }

void ProcessPrivileges::sanitizeEnvironment(bool secure)
{
    if (!secure)
        return;
    for (const char *name : {"QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH", "QML_IMPORT_PATH",
                             "QML2_IMPORT_PATH", "QT_CONF_PATH", "LD_LIBRARY_PATH", "LD_PRELOAD", "LD_AUDIT",
                             "ALSA_CONFIG_PATH", "ALSA_PLUGIN_DIR"})
        ::unsetenv(name);
}

bool ProcessPrivileges::holdsNoCapability()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    int seen = 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        for (const char *field : {"CapInh:", "CapPrm:", "CapEff:", "CapAmb:"}) {
            if (!line.startsWith(field))
                continue;
            bool ok = false;
            // A field that is nonzero, or whose hex value does not parse, ends the check as false.
            if (line.mid(qstrlen(field)).trimmed().toULongLong(&ok, 16) != 0 || !ok)
                return false;
            ++seen;
        }
    }
    return seen >= 3; // kernels before 4.3 have no CapAmb
}

} // namespace korvalo
