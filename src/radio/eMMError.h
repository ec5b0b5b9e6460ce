#pragma once

#include <QString>

#include <stdexcept>

/// The text of a multimedia result code: 1..20 the system's general codes,
/// 1024..1026 the mixer's, "Unknown error" for anything else.
QString MixerErrorText(int Code);

/// The mixer component's error: a failing mixer call with its result code,
/// worded "Multimedia System Error 2 - Device ID out of range in mixerOpen".
class eMMError : public std::runtime_error
{
public:
    /// FunctionName is the failing call: "mixerOpen", "mixerGetLineControls",
    /// "mixerGetControlDetails" or "mixerSetControlDetails".
    eMMError(int Code, const QString &FunctionName);

    int Code() const { return fCode; }
    QString FunctionName() const { return fFunctionName; }
    QString Message() const { return QString::fromUtf8(what()); }

    /// "System" for 1..20, "Mixer" for 1024..1026, "Unknown" otherwise.
    static QString Kind(int Code);
    static QString FormatMessage(int Code, const QString &FunctionName);

private:
    int fCode;
    QString fFunctionName;
};
