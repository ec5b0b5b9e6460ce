#pragma once

#include "platform/SimulatedPortCard.h"

#include <cstdint>
#include <optional>

namespace korvalo {

/// The Aztech card: two writes per bit, each carrying the level bits L
/// (0 as L+02 L+42, 1 as L+82 L+C2); 24 bits (the 14-bit divider N least
/// significant first, then 0 0 0 Stereo 1 0 0 1 0 1) latched at least 10 ms
/// later by C0 (muted) or L+C0; a bare L sets the level, 00 mutes. Each of its
/// eight ports reads FC on a stereo station received in stereo, FD on any
/// other station, FF on none.
class SimulatedAztech : public SimulatedPortCard
{
public:
    PortCardKind kind() const override { return PortCardKind::Aztech; }

protected:
    void decodeWrite(unsigned offset, std::uint8_t value) override;
    std::uint8_t answerRead(unsigned offset) override;
    void resetDecoder() override;

private:
    void bitHalf(std::uint8_t value);
    void finalByte(std::uint8_t value);
    void levelByte(std::uint8_t value);
    void latchWord();

    std::optional<std::uint8_t> fFirstHalf;
    QString fBits;
    std::int64_t fLastBitMs = 0;
};

} // namespace korvalo
