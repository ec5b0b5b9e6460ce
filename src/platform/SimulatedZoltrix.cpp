/*
 * Decodes the simulated Zoltrix card's port writes and answers its reads. Base writes collect in
 * fBurst. When the burst reaches a full 140-byte tuning frame, takeFrame checks its framing and
 * turns each three-byte group into a character. latchCharacters then derives the frequency and the
 * stereo wish from where the characters differ from the template. A read first settles any writes
 * left over as a mute or a level, then reports whether a station is heard.
 */
#include "platform/SimulatedZoltrix.h"

#include <cstddef>

namespace korvalo {

namespace {

constexpr double kGridStep = 0.005;
// 2 opening bytes, 45 characters of 3 bytes each and 3 closing bytes make 140 writes.
constexpr std::size_t kFrameSize = 2 + 3 * SimulatedZoltrix::SentCharacters + 3;

// Renders the low count bits of value, most significant first; bitsOf(0xC, 4) is "1100".
QString bitsOf(unsigned value, int count)
{
    QString bits;
    for (int i = count - 1; i >= 0; --i)
        bits += (value >> i) & 1u ? QLatin1Char('1') : QLatin1Char('0');
    return bits;
}

// The first character is the most significant bit; any character but '1' counts as 0.
unsigned valueOf(const QString &bits)
{
    unsigned value = 0;
    for (QChar c : bits)
        value = (value << 1) | (c == QLatin1Char('1') ? 1u : 0u);
    return value;
}

// Walks a's length, so b must be at least as long; here both cover the 45 sent characters.
QString exclusiveOr(const QString &a, const QString &b)
{
    QString out;
    for (qsizetype i = 0; i < a.size(); ++i)
        out += a[i] == b[i] ? QLatin1Char('0') : QLatin1Char('1');
    return out;
}

} // namespace

const QString &SimulatedZoltrix::templateBits()
{
    // Built once, on first use: each hexadecimal digit of Template becomes four characters.
    static const QString bits = [] {
        QString out;
        for (const char *digit = Template; *digit; ++digit)
            out += bitsOf(static_cast<unsigned>(QByteArray(1, *digit).toUInt(nullptr, 16)), 4);
        return out;
    }();
    return bits;
}

void SimulatedZoltrix::resetDecoder() { fBurst.clear(); }

void SimulatedZoltrix::decodeWrite(unsigned offset, std::uint8_t value)
{
    // Only the base port takes tuning or level writes; another offset is reported and its byte is
    // not kept.
    if (offset != 0) {
        protocolError(QStringLiteral("write to base + %1").arg(offset));
        return;
    }
    fBurst.push_back(value);
    // The frame is checked only at exactly 140 bytes; a burst without the opening 40 C0 stays and
    // is left to settleBurst at the next read.
    if (fBurst.size() == kFrameSize && takeFrame())
        fBurst.clear();
}

/// A complete frame at the start of the burst (the tune follows a read of
/// B+3): decode its characters.
bool SimulatedZoltrix::takeFrame()
{
    // False keeps the burst; true drops it, whether the frame latched or was reported as broken.
    if (fBurst[0] != 0x40 || fBurst[1] != 0xC0)
        return false;
    const std::size_t tail = kFrameSize - 3;
    if (fBurst[tail] != 0x80 || fBurst[tail + 1] != 0xC0 || fBurst[tail + 2] != 0x40) {
        protocolError(QStringLiteral("tuning frame without its closing 80 C0 40"));
        return true;
    }
    QString chars;
    for (std::size_t i = 2; i < tail; i += 3) {
        const std::uint8_t a = fBurst[i], b = fBurst[i + 1], c = fBurst[i + 2];
        if (a == 0x80 && b == 0x00 && c == 0x80) {
            chars += QLatin1Char('1');
        } else if (a == 0xC0 && b == 0x40 && c == 0xC0) {
            chars += QLatin1Char('0');
        } else {
            protocolError(QStringLiteral("character %1 is no character").arg(chars.size() + 1));
            return true;
        }
    }
    latchCharacters(chars);
    return true;
}

void SimulatedZoltrix::latchCharacters(const QString &chars)
{
    const QString &tmpl = templateBits();
    // diff holds a '1' wherever a sent character differs from the template.
    const QString diff = exclusiveOr(chars, tmpl.left(SentCharacters));
    // Characters 10..17 carry lo, 19..26 hi, 33 the stereo wish; every other
    // character must be the template's own.
    for (int i = 0; i < SentCharacters; ++i) {
        const int position = i + 1;
        const bool carries = (position >= 10 && position <= 17) || (position >= 19 && position <= 26)
                             || position == 33;
        if (!carries && diff[i] != QLatin1Char('0'))
            protocolError(QStringLiteral("character %1 differs from the template").arg(position));
    }
    const unsigned lo = valueOf(diff.mid(9, 8));
    const unsigned hi = valueOf(diff.mid(18, 8));
    const std::uint32_t word = (hi << 8) | lo;
    fState.stereo = diff[32] == QLatin1Char('1');
    // The 16-bit wrap makes words below 4D1Ch count down: 4D1Ch+20 gives 20 steps (88.15 MHz), and
    // 4D1Bh gives -1 step (88.045 MHz).
    const auto steps = static_cast<std::int16_t>(static_cast<std::uint16_t>(word - 0x4D1Cu));
    // 88.05 MHz is 17610 steps of 5 kHz; whole steps keep the result exact.
    latch((17610 + steps) * kGridStep, word, chars);
}

/// The writes before a read: 00 00 mutes, a last byte after at most one 00
/// is the level and sounds the card.
void SimulatedZoltrix::settleBurst()
{
    const std::size_t n = fBurst.size();
    if (n == 0)
        return;
    // A trailing 00 00 mutes even after other writes, which are reported; so 00 00 alone is always
    // a mute, never a level.
    if (n >= 2 && fBurst[n - 1] == 0x00 && fBurst[n - 2] == 0x00) {
        if (n > 2)
            protocolError(QStringLiteral("%1 writes before the mute").arg(n - 2));
        fState.muted = true;
    } else if (n == 1 || (n == 2 && fBurst[0] == 0x00)) {
        fState.level = fBurst[n - 1];
        fState.muted = false;
    } else {
        protocolError(QStringLiteral("%1 writes the card does not understand").arg(n));
    }
    // Cleared in every case, so the next read starts from an empty burst.
    fBurst.clear();
}

std::uint8_t SimulatedZoltrix::answerRead(unsigned offset)
{
    // Settled first, so that a level or a mute written just before this read counts for it.
    settleBurst();
    if (offset != 0)
        return 0xFF;
    if (!heardStation(kGridStep))
        return 0xFF;
    return fState.stereo ? 0xEF : 0xDF;
}

} // namespace korvalo
