#pragma once

#include <cstdint>
#include <map>

namespace korvalo {

/// Between an ALSA element's raw volume range and the mixer component's
/// 0..65535. Raw ranges are often small (0..31), so a value written does not
/// survive the round trip; the scale remembers what each channel was last
/// given and answers that again while the raw value is still the one it
/// produced, so that a slider does not jump back after the user moved it.
class AlsaVolumeScale
{
public:
    static constexpr std::uint32_t NormalMax = 65535;

    AlsaVolumeScale() = default;
    AlsaVolumeScale(long minimum, long maximum);

    long toRaw(std::uint32_t normal) const;
    std::uint32_t toNormal(long raw) const;

    /// The raw value for a write of `normal` on the channel, remembered.
    long write(unsigned channel, std::uint32_t normal);
    /// The normal value of a raw value read from the channel.
    std::uint32_t read(unsigned channel, long raw) const;

private:
    long fMin = 0;
    long fMax = 0;
    std::map<unsigned, std::pair<long, std::uint32_t>> fWritten; ///< raw produced, value given
};

} // namespace korvalo
