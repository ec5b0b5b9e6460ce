#include "data/SystemCheck.h"

bool IsWin95(const tOsVersion &V) { return V.Ok && V.Major >= 4 && V.PlatformId == tOsVersion::Win95Family; }

bool IsWinNT4(const tOsVersion &V) { return V.Ok && V.Major >= 4 && V.PlatformId == tOsVersion::NTFamily; }
