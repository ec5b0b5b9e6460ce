#pragma once

#include <optional>

namespace korvalo {

/// The platform family and major version the start-up check asks for. This
/// system reports the NT family (port access needs a privilege, as there),
/// version 4 or higher; tests put another answer in to reach the refusal.
class SystemInfo
{
public:
    enum class Family { Windows95, WindowsNT, Other };
    struct Version {
        Family family = Family::WindowsNT;
        int major = 4;
    };

    static Version current();
    /// Tests: answer `version` from now on; nullopt restores the real answer.
    static void setForTesting(std::optional<Version> version);

    static bool isWin95();   ///< the Windows 95 family, major version 4 or higher
    static bool isWinNT4();  ///< the NT family, major version 4 or higher
};

} // namespace korvalo
