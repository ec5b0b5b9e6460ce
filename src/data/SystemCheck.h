#pragma once

#include <cstdint>

/// What the system's version query gave: whether it succeeded, the platform
/// family (1 the Windows 95 family, 2 the NT family) and the major version.
/// The platform layer fills it; the start-up check tests it.
struct tOsVersion {
    static constexpr std::int32_t Win95Family = 1;
    static constexpr std::int32_t NTFamily = 2;

    bool Ok = false;
    std::int32_t PlatformId = 0;
    std::int32_t Major = 0;
};

/// The query succeeded, major version 4 or higher, Windows 95 family.
bool IsWin95(const tOsVersion &V);
/// The query succeeded, major version 4 or higher, NT family.
bool IsWinNT4(const tOsVersion &V);

/// The platform layer's answer to the version query (a successful query: the
/// family and major version it reports).
tOsVersion CurrentOsVersion();
