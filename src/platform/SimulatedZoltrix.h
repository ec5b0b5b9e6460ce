#pragma once

#include "platform/SimulatedPortCard.h"

#include <cstdint>
#include <vector>

namespace korvalo {

/// The Zoltrix card: a tuning frame 40 C0, then 45 characters of three writes
/// each ('1' as 80 00 80, '0' as C0 40 C0), then 80 C0 40. The characters are
/// the template C480402C10080000 with the low byte of W in characters 10..17,
/// the high byte in 19..26 and the stereo wish in 33, each XORed in; W is
/// 4D1Ch plus the distance from 88.05 MHz in 5 kHz steps. Between reads the
/// writes 00 00 mute the card and a last byte L sets its level. Reads of the
/// base answer EF (stereo wish) or DF on a station, FF on none.
class SimulatedZoltrix : public SimulatedPortCard
{
public:
    PortCardKind kind() const override { return PortCardKind::Zoltrix; }

    static constexpr char Template[] = "C480402C10080000";
    static constexpr int SentCharacters = 45;

    /// The 64 template characters, four per hexadecimal digit, MSB first.
    static const QString &templateBits();

protected:
    void decodeWrite(unsigned offset, std::uint8_t value) override;
    std::uint8_t answerRead(unsigned offset) override;
    void resetDecoder() override;

private:
    bool takeFrame();
    void settleBurst();
    void latchCharacters(const QString &chars);

    std::vector<std::uint8_t> fBurst; ///< writes since the last read
};

} // namespace korvalo
