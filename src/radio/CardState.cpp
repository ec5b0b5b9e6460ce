/*
 * Snaps a volume onto the route's step grid within 0..VolumeMax.
 */
#include "radio/CardState.h"

#include "radio/RadioUnits.h"

#include <algorithm>

std::int32_t tCardState::Quantised(std::int32_t v) const
{
    if (VolumeStep <= 0)
        return v;
    auto q = RoundHalfToEven(static_cast<double>(v) / VolumeStep) * VolumeStep;
    // Step 16, max 250, v 250: 256 drops to 240.
    while (q > VolumeMax && q > 0)
        q -= VolumeStep;
    return std::max(q, 0);
}
