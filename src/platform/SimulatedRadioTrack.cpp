/*
 * Decodes bytes written to the base into RadioTrack events. Bit writes collect in groups of four
 * that become characters of a bit string. A 00 arms the mute pair, and the following D0 or D8
 * latches a complete 24-bit word and sets the mute. Volume ramps are timed with the simulated
 * clock between a start byte and the stop byte. Reads answer from the station heard at the latched
 * frequency.
 */
#include "platform/SimulatedRadioTrack.h"

#include "platform/SimulatedClock.h"

#include <algorithm>

namespace korvalo {

namespace {
// MHz per divider step, also the tuning grid for station matching.
constexpr double kGridStep = 0.025;
constexpr int kMsPerStep = 125;
} // namespace

void SimulatedRadioTrack::resetDecoder()
{
    fQuad.clear();
    fBits.clear();
    fPairPending = false;
    fPulse = 0;
    fPulseStart = 0;
}

void SimulatedRadioTrack::decodeWrite(unsigned offset, std::uint8_t value)
{
    if (offset != 0) {
        protocolError(QStringLiteral("write to base + %1").arg(offset));
        return;
    }
    switch (value) {
    case 0x01:
    case 0x03:
    case 0x05:
    case 0x07:
        bitWrite(value);
        return;
    case 0x00:
        // A 00 in the middle of a group of four discards the partial bit.
        if (!fQuad.empty())
            protocolError(QStringLiteral("bit cut short by 00"));
        fQuad.clear();
        fPairPending = true;
        return;
    case 0xD0:
    case 0xD8:
        mutePair(value);
        return;
    case 0x88:
    case 0x48:
        fPulse = value == 0x88 ? 1 : -1;
        // A second start byte before C8 restarts the ramp from now in its own direction; the time
        // ramped so far is not applied.
        fPulseStart = SimulatedClock::nowMs();
        return;
    case 0xC8:
        stopPulse();
        return;
    case 0xF8:
    case 0xE8:
        return; // the signal-test strobes; the status is read from the base
    default:
        protocolError(QStringLiteral("unknown byte %1").arg(value, 2, 16, QLatin1Char('0')));
    }
}

void SimulatedRadioTrack::bitWrite(std::uint8_t value)
{
    fQuad.push_back(value);
    if (fQuad.size() < 4)
        return;
    const std::vector<std::uint8_t> zero{0x01, 0x01, 0x03, 0x03};
    const std::vector<std::uint8_t> one{0x05, 0x05, 0x07, 0x07};
    if (fQuad == zero)
        fBits += QLatin1Char('0');
    else if (fQuad == one)
        fBits += QLatin1Char('1');
    else
        protocolError(QStringLiteral("four bit writes that form no bit"));
    // A malformed group is dropped whole, so the next write starts a fresh group.
    fQuad.clear();
}

void SimulatedRadioTrack::mutePair(std::uint8_t value)
{
    if (!fPairPending) {
        protocolError(QStringLiteral("mute byte without 00 before it"));
        return;
    }
    fPairPending = false;
    // An empty bit string is only a mute change: no error and no tune.
    if (fBits.size() == 24)
        latchWord();
    else if (!fBits.isEmpty())
        protocolError(QStringLiteral("word of %1 bits").arg(fBits.size()));
    fBits.clear();
    fState.muted = value == 0xD0;
}

void SimulatedRadioTrack::latchWord()
{
    std::uint32_t word = 0;
    // The first character sent is bit 0, least significant bit first.
    for (int i = 0; i < 24; ++i) {
        if (fBits[i] == QLatin1Char('1'))
            word |= 1u << i;
    }
    // Only the low 14 bits may vary; the upper ten must match WordOffset's.
    if ((word & ~0x3FFFu) != (WordOffset & ~0x3FFFu))
        protocolError(QStringLiteral("word %1 has the wrong upper bits").arg(word, 6, 16));
    // The low 14 bits are the divider (F + 10.7 MHz) in 25 kHz steps.
    const int divider = static_cast<int>(word & 0x3FFFu);
    // WordOffset's low 14 bits are 428, 10.7 MHz: low bits of 3908 give (3908 - 428) × 0.025 =
    // 87.0 MHz.
    latch((divider - static_cast<int>(WordOffset & 0x3FFFu)) * kGridStep, word, fBits);
}

void SimulatedRadioTrack::stopPulse()
{
    if (fPulse == 0)
        return;
    const auto elapsed = SimulatedClock::nowMs() - fPulseStart;
    // Whole steps only: a 300 ms pulse gives 2 steps, one under 125 ms none; the level is clamped
    // to 0..16.
    const int steps = static_cast<int>(elapsed / kMsPerStep);
    fState.level = std::clamp(fState.level + fPulse * steps, 0, MaxLevel);
    fPulse = 0;
}

std::uint8_t SimulatedRadioTrack::answerRead(unsigned offset)
{
    if (offset != 0)
        return 0xFF;
    const StationTable::Station *station = heardStation(kGridStep);
    if (!station)
        return 0xFF;
    return station->reception == StationTable::Reception::Stereo ? 0xFD : 0xFE;
}

} // namespace korvalo
