#include "radio/CardState.h"

#include <algorithm>
#include <cmath>

std::int32_t tCardState::Quantised(std::int32_t v) const
{
    if (VolumeStep <= 0)
        return v;
    auto q = static_cast<std::int32_t>(std::nearbyint(static_cast<double>(v) / VolumeStep)) * VolumeStep;
    while (q > VolumeMax && q > 0)
        q -= VolumeStep;
    return std::max(q, 0);
}
