#pragma once

#include "platform/SimulatedPortCard.h"

#include <cstdint>
#include <vector>

namespace korvalo {

/// The RadioTrack and RA300 card: four writes per bit (01 01 03 03 for a 0,
/// 05 05 07 07 for a 1), a 24-bit word least significant bit first latched by
/// the mute pair (00 then D0 muted or D8 sound on), and a volume that ramps up
/// (88) or down (48) until the stop byte (C8), one step per 125 ms. A read of
/// the base answers FD on a stereo station, FF on none, FE otherwise.
class SimulatedRadioTrack : public SimulatedPortCard
{
public:
    PortCardKind kind() const override { return PortCardKind::RadioTrack; }

    static constexpr std::uint32_t WordOffset = 10486188; ///< A00000h + 428
    static constexpr int MaxLevel = 16;

protected:
    void decodeWrite(unsigned offset, std::uint8_t value) override;
    std::uint8_t answerRead(unsigned offset) override;
    void resetDecoder() override;

private:
    void bitWrite(std::uint8_t value);
    void mutePair(std::uint8_t value);
    void latchWord();
    void stopPulse();

    std::vector<std::uint8_t> fQuad;
    QString fBits;
    bool fPairPending = false;
    int fPulse = 0; ///< +1 ramping up, -1 down, 0 none
    std::int64_t fPulseStart = 0;
};

} // namespace korvalo
