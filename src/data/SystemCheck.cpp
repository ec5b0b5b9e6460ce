/*
 * Turns the platform layer's version report into tOsVersion and tests it. Both tests need a
 * successful query and a major version of 4 or higher.
 */
#include "data/SystemCheck.h"

#include "platform/SystemInfo.h"

bool IsWin95(const tOsVersion &V) { return V.Ok && V.Major >= 4 && V.PlatformId == tOsVersion::Win95Family; }

bool IsWinNT4(const tOsVersion &V) { return V.Ok && V.Major >= 4 && V.PlatformId == tOsVersion::NTFamily; }

tOsVersion CurrentOsVersion()
{
    using korvalo::SystemInfo;
    const SystemInfo::Version version = SystemInfo::current();
    // Any other family becomes 0, which neither test accepts.
    const std::int32_t platform = version.family == SystemInfo::Family::Windows95   ? tOsVersion::Win95Family
                                  : version.family == SystemInfo::Family::WindowsNT ? tOsVersion::NTFamily
                                                                                    : 0;
    return {true, platform, version.major};
}
