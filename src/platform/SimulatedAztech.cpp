/*
 * Decodes the bytes written to the simulated Aztech card's base port. Each byte is sorted into a
 * bit half, a final latch byte or a level byte, and completed bits pile up as '0'/'1' characters
 * in fBits. A final byte after exactly 24 bits turns them into a frequency through latchWord; any
 * other order is reported through protocolError and the partial word is dropped.
 */
#include "platform/SimulatedAztech.h"

#include "platform/SimulatedClock.h"

namespace korvalo {

namespace {

constexpr double kGridStep = 0.025;
constexpr std::uint8_t kLevelMask = 0x05;
constexpr int kDividerBits = 14;
constexpr int kWordBits = 24;
/// The ten bits after the divider; '?' is the stereo wish.
constexpr char kTrailer[] = "000?100101";

bool isLevel(std::uint8_t value) { return (value & ~kLevelMask) == 0; }

} // namespace

void SimulatedAztech::resetDecoder()
{
    fFirstHalf.reset();
    fBits.clear();
    fLastBitMs = 0;
}

void SimulatedAztech::decodeWrite(unsigned offset, std::uint8_t value)
{
    if (offset != 0) {
        protocolError(QStringLiteral("write to base + %1").arg(offset));
        return;
    }
    // Bit 0x02 marks a bit half. Without it, a byte with both 0xC0 bits set is the final byte, and
    // anything else is a level byte.
    if (value & 0x02)
        bitHalf(value);
    else if ((value & 0xC0) == 0xC0)
        finalByte(value);
    else
        levelByte(value);
}

void SimulatedAztech::bitHalf(std::uint8_t value)
{
    if ((value & 0x38) != 0) {
        protocolError(QStringLiteral("bit write %1 with stray bits").arg(value, 2, 16));
        return;
    }
    fState.level = value & kLevelMask;
    // Without 0x40 the byte is a first half. A first half still waiting is reported and then
    // replaced.
    if (!(value & 0x40)) {
        if (fFirstHalf)
            protocolError(QStringLiteral("bit without its clock write"));
        fFirstHalf = value;
        return;
    }
    // The clock write must equal its first half plus 0x40. For example, at level 5 a 0 is sent as
    // 0x07 then 0x47. A mismatch discards both writes.
    if (!fFirstHalf || *fFirstHalf != (value & ~0x40)) {
        protocolError(QStringLiteral("clock write %1 without its first half").arg(value, 2, 16));
        fFirstHalf.reset();
        return;
    }
    fFirstHalf.reset();
    fBits += (value & 0x80) ? QLatin1Char('1') : QLatin1Char('0');
    fLastBitMs = SimulatedClock::nowMs();
}

void SimulatedAztech::finalByte(std::uint8_t value)
{
    if (!isLevel(value & ~0xC0)) {
        protocolError(QStringLiteral("final byte %1 with stray bits").arg(value, 2, 16));
    } else if (fFirstHalf || fBits.size() != kWordBits) {
        protocolError(QStringLiteral("final byte after %1 bits").arg(fBits.size()));
    } else {
        // A final byte that comes too early is reported, but the word still latches.
        if (SimulatedClock::nowMs() - fLastBitMs < 10)
            protocolError(QStringLiteral("final byte sooner than 10 ms after the bits"));
        latchWord();
    }
    fFirstHalf.reset();
    fBits.clear();
    fState.level = value & kLevelMask;
    fState.muted = fState.level == 0;
}

void SimulatedAztech::levelByte(std::uint8_t value)
{
    if (!isLevel(value)) {
        protocolError(QStringLiteral("unknown byte %1").arg(value, 2, 16));
        return;
    }
    if (fFirstHalf || !fBits.isEmpty())
        protocolError(QStringLiteral("word cut short by a level byte"));
    fFirstHalf.reset();
    fBits.clear();
    fState.level = value;
    fState.muted = value == 0;
}

void SimulatedAztech::latchWord()
{
    std::uint32_t divider = 0;
    // The divider's bits arrive least significant first, so bit i of the string sets 1 << i.
    for (int i = 0; i < kDividerBits; ++i) {
        if (fBits[i] == QLatin1Char('1'))
            divider |= 1u << i;
    }
    for (int i = 0; i < kWordBits - kDividerBits; ++i) {
        const QChar sent = fBits[kDividerBits + i];
        if (kTrailer[i] != '?' && sent != QLatin1Char(kTrailer[i]))
            protocolError(QStringLiteral("trailer bit %1 is %2").arg(i + 1).arg(sent));
    }
    // The fourth trailer bit is the stereo wish (the '?' in kTrailer).
    fState.stereo = fBits[kDividerBits + 3] == QLatin1Char('1');
    // N is (F + 10.7 MHz) in 25 kHz steps.
    latch((static_cast<int>(divider) - 428) * kGridStep, divider, fBits);
}

std::uint8_t SimulatedAztech::answerRead(unsigned)
{
    const StationTable::Station *station = heardStation(kGridStep);
    if (!station)
        return 0xFF;
    const bool stereo = station->reception == StationTable::Reception::Stereo && fState.stereo;
    // Stereo needs both a stereo station and the stereo wish of the last latched word.
    return stereo ? 0xFC : 0xFD;
}

} // namespace korvalo
