#pragma once

#include <QString>

#include <array>
#include <cstdint>

/// Types the whole program shares with the radio card component: the models,
/// bands and volume routes (their ordinals are the settings-file numbers),
/// the band limits, and one model's capability record.

enum tModel : std::uint8_t {
    mRadioTrack,
    mRA300,
    mWizard,
    mRadioMan,
    mRadionMaru,
    mRajikoma,
    mZoltrix,
    mAztech
};

enum tBand : std::uint8_t { bAM, bFM };

enum tVolumeLine : std::uint8_t { vlNone, vlNative, vlLineIn, vlMicIn, vlCd };

inline constexpr double FMLowLimit = 87.0;
inline constexpr double FMHighLimit = 108.0;
inline constexpr double JapanFMLowLimit = 76.0;
inline constexpr double JapanFMHighLimit = 91.0;
inline constexpr double AMLowLimit = 0.531;
inline constexpr double AMHighLimit = 1.62;
inline constexpr double AMChannelStep = 0.009;

/// What one receiver model can do, and where it is connected.
struct tDevCap {
    QString Name;
    QString Maker;
    std::int32_t VolumeStep = 0;
    bool SignalTest = false;
    bool StereoIndicator = false;
    bool HasFM = false;
    bool HasJapanFM = false;
    bool HasAM = false;
    double FMStep = 0.0;
    double AMStep = 0.0;
    bool CanVolume = false;
    bool CanMute = false;
    bool ForceMuteOnExit = false;
    bool CanStereo = false;
    bool SlowStart = false;
    std::uint8_t Connection = 0; ///< 1 serial receiver, 2 card on I/O ports
    std::int32_t PortCount = 0;
    std::int16_t DefaultPort = 0;
    std::int16_t LastPort = 0;
    std::array<std::int16_t, 9> Ports{}; ///< entry 0 is "no port"
};

using tDevCaps = std::array<tDevCap, 8>;
