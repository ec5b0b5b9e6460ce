/*
 * Answers the platform version that the start-up check asks for: the test override when one is
 * set, otherwise a version derived from the running kernel.
 */
#include "platform/SystemInfo.h"

#include <QString>
#include <QSysInfo>

#include <algorithm>

namespace korvalo {

namespace {

std::optional<SystemInfo::Version> &injected()
{
    static std::optional<SystemInfo::Version> version;
    return version;
}

int kernelMajor()
{
    bool ok = false;
    const int major = QSysInfo::kernelVersion().section(QLatin1Char('.'), 0, 0).toInt(&ok);
    // A kernel version whose first part is not a number gives 0.
    return ok ? major : 0;
}

} // namespace

SystemInfo::Version SystemInfo::current()
{
    if (injected())
        return *injected();
    // Example: kernel 6.8.0 gives NT 6, and 0 is raised to 4; without an override, isWin95 is
    // always false.
    return {Family::WindowsNT, std::max(4, kernelMajor())};
}

void SystemInfo::setForTesting(std::optional<Version> version) { injected() = version; }

bool SystemInfo::isWin95()
{
    const Version v = current();
    return v.family == Family::Windows95 && v.major >= 4;
}

bool SystemInfo::isWinNT4()
{
    const Version v = current();
    return v.family == Family::WindowsNT && v.major >= 4;
}

} // namespace korvalo
