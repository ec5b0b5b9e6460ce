/*
 * Maps raw ALSA volumes to 0..65535 and back with rounding, and remembers for each channel the
 * last normal value written, so that reading the unchanged raw value returns that value exactly.
 */
#include "platform/AlsaVolumeScale.h"

#include <algorithm>

namespace korvalo {

AlsaVolumeScale::AlsaVolumeScale(long minimum, long maximum)
    : fMin(minimum), fMax(std::max(minimum, maximum))
{
}

long AlsaVolumeScale::toRaw(std::uint32_t normal) const
{
    const long long span = fMax - fMin;
    const long long clamped = std::min<std::uint32_t>(normal, NormalMax);
    // Rounds to nearest: for a range of 0..31, writing 32768 gives (32768*31+32767)/65535 = raw
    // 16, which toNormal reads back as 33825; read() is what returns 32768.
    return fMin + static_cast<long>((clamped * span + NormalMax / 2) / NormalMax);
}

std::uint32_t AlsaVolumeScale::toNormal(long raw) const
{
    const long long span = fMax - fMin;
    // An empty range (the constructor lifts max to min) always reads as 0.
    if (span <= 0)
        return 0;
    const long long offset = std::clamp<long long>(raw - fMin, 0, span);
    return static_cast<std::uint32_t>((offset * NormalMax + span / 2) / span);
}

long AlsaVolumeScale::write(unsigned channel, std::uint32_t normal)
{
    const std::uint32_t clamped = std::min(normal, NormalMax);
    const long raw = toRaw(clamped);
    fWritten[channel] = {raw, clamped};
    return raw;
}

std::uint32_t AlsaVolumeScale::read(unsigned channel, long raw) const
{
    const auto it = fWritten.find(channel);
    if (it != fWritten.end() && it->second.first == raw)
        return it->second.second;
    return toNormal(raw);
}

} // namespace korvalo
