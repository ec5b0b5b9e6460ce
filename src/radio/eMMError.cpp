/*
 * Turns multimedia result codes into a text and a category, and builds eMMError's message from
 * them. Codes outside the two known ranges get the "Unknown" wording rather than failing.
 */
#include "radio/eMMError.h"

#include <array>

namespace {

constexpr std::array<const char *, 20> kSystemTexts = {
    "Unspecified error",
    "Device ID out of range",
    "Driver failed enable",
    "Device already allocated",
    "Device handle is invalid",
    "No device driver present",
    "Memory allocation error",
    "Function isn't supported",
    "Error value out of range",
    "Invalid flag passed",
    "Invalid parameter passed",
    "Handle being used simultaneously on another thread (eg callback)",
    "Specified alias not found",
    "Bad registry database",
    "Registry key not found",
    "Registry read error",
    "Registry write error",
    "Registry delete error",
    "Registry value not found",
    "Driver does not call DriverCallback",
};

constexpr std::array<const char *, 3> kMixerTexts = {
    "Invalid Mixer Line",
    "Invalid Mixer Control",
    "Invalid Mixer Value",
};

// The ranges match the table sizes of 20 and 3 entries, so the indexes Code - 1 and Code - 1024
// stay in bounds.
bool isSystemCode(int code) { return code >= 1 && code <= 20; }
bool isMixerCode(int code) { return code >= 1024 && code <= 1026; }

} // namespace

QString MixerErrorText(int Code)
{
    if (isSystemCode(Code))
        return QString::fromLatin1(kSystemTexts[static_cast<std::size_t>(Code - 1)]);
    if (isMixerCode(Code))
        return QString::fromLatin1(kMixerTexts[static_cast<std::size_t>(Code - 1024)]);
    return QStringLiteral("Unknown error");
}

QString eMMError::Kind(int Code)
{
    if (isSystemCode(Code))
        return QStringLiteral("System");
    if (isMixerCode(Code))
        return QStringLiteral("Mixer");
    return QStringLiteral("Unknown");
}

QString eMMError::FormatMessage(int Code, const QString &FunctionName)
{
    // For 1025 in mixerGetLineControls this reads "Multimedia Mixer Error 1025 - Invalid Mixer
    // Control in mixerGetLineControls".
    return QStringLiteral("Multimedia %1 Error %2 - %3 in %4")
        .arg(Kind(Code), QString::number(Code), MixerErrorText(Code), FunctionName);
}

// The message is built once for the base class, and the code and function name are kept for
// callers.
eMMError::eMMError(int Code, const QString &FunctionName)
    : std::runtime_error(FormatMessage(Code, FunctionName).toStdString()),
      fCode(Code),
      fFunctionName(FunctionName)
{
}
