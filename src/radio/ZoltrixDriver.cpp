/*
 * Drives the Zoltrix card through PortCardDriver's port writes, reads and pauses, keeping fState's
 * volume and mute fields in step with what was sent. Tune sends the 45 characters of TuningString,
 * three writes apiece, between fixed framing writes, and then restores the level. The volume
 * methods turn fState.Volume into a level byte through Level, or send the mute writes when there
 * is none. Every public method does nothing unless Ready().
 */
#include "radio/ZoltrixDriver.h"

#include "radio/RadioUnits.h"

namespace {

// SignalTest compares two status reads with one of these, chosen by fState.Stereo.
constexpr std::uint8_t kStereoStatus = 0xEF;
constexpr std::uint8_t kMonoStatus = 0xDF;
/// The tuning word at 88.05 MHz.
constexpr int kWordAt8805 = 0x4D1C;
/// The template the tuning word, its high byte and the stereo bit are
/// combined into, 64 bits written as 16 hexadecimal digits.
constexpr char kTemplate[] = "C480402C10080000";

// Returns Value's lowest Count bits as '0'/'1' characters, most significant first: bits(5, 4) is
// "0101".
QByteArray bits(unsigned Value, int Count)
{
    QByteArray text;
    for (int i = Count - 1; i >= 0; --i)
        text += ((Value >> i) & 1u) != 0 ? '1' : '0';
    return text;
}

/// Combines Pattern into the right end of Text, character by character: '1'
/// where the two differ.
void combineRight(QByteArray &Text, const QByteArray &Pattern)
{
    // This is an XOR of bit strings aligned at the right end, and Text must be at least as long as
    // Pattern. On the 64-character template, counting from 0, the low byte covers characters
    // 9..16, the high byte 18..25, and the stereo bit lands at 32.
    const qsizetype start = Text.size() - Pattern.size();
    for (qsizetype i = 0; i < Pattern.size(); ++i) {
        char &c = Text[start + i];
        c = c == Pattern[i] ? '0' : '1';
    }
}

} // namespace

ZoltrixDriver::ZoltrixDriver(tCardState &State, korvalo::Pauser &Pauser, tPortIoFactory MakePortIo)
    : PortCardDriver(State, Pauser, std::move(MakePortIo), korvalo::PortCardKind::Zoltrix)
{
}

std::optional<std::uint8_t> ZoltrixDriver::Level() const
{
    if (fState.VolumeStep <= 0)
        return 0x0F;
    // With step 16, volume 64 gives level 3. Volume 0 gives -1, which off a mixer line means no
    // level.
    const std::int32_t level = fState.Volume / fState.VolumeStep - 1;
    // On a sound-card line the card's level is the line's volume less one,
    // as the card has always been driven there (0 and 256 both give FFh).
    if (level < 0 && !fState.OnMixerLine())
        return std::nullopt;
    return static_cast<std::uint8_t>(level & 0xFF);
}

QByteArray ZoltrixDriver::TuningString(double F, bool Stereo)
{
    // The distance from 88.05 MHz in 5 kHz steps; 88.05 is formed as 87.0 +
    // 1.05 so that the rounding of the difference stays as the card expects.
    const int d = RoundHalfToEven((F - (87.0 + 1.05)) * 200.0);
    const unsigned word = static_cast<unsigned>(d + kWordAt8805) & 0xFFFFu;
    const unsigned lo = word & 0xFFu;
    const unsigned hi = (word >> 8) & 0xFFu;

    QByteArray text;
    for (const char *digit = kTemplate; *digit != '\0'; ++digit)
        text += bits(static_cast<unsigned>(QByteArray(1, *digit).toUInt(nullptr, 16)), 4);
    combineRight(text, bits(lo, 8) + QByteArray(47, '0'));
    combineRight(text, bits(hi, 8) + QByteArray(38, '0'));
    combineRight(text, (Stereo ? QByteArray("1") : QByteArray("0")) + QByteArray(31, '0'));
    // Only the first 45 of the 64 characters are sent.
    return text.left(TuningCharacters);
}

void ZoltrixDriver::MuteCard()
{
    out(0x00);
    out(0x00);
    in(3);
}

void ZoltrixDriver::SendCharacter(char Bit)
{
    if (Bit == '1') {
        out(0x80);
        out(0x00);
        out(0x80);
    } else {
        out(0xC0);
        out(0x40);
        out(0xC0);
    }
}

// Tune and Unmute read at offset 2 after the level byte; the volume setters read at offset 0.
void ZoltrixDriver::SendLevelOrMute(unsigned ReadOffset)
{
    if (const auto level = Level()) {
        out(*level);
        in(ReadOffset);
    } else {
        MuteCard();
    }
}

double ZoltrixDriver::Tune(bool Stereo, tBand, double F)
{
    // When the card is not ready, F comes back unrounded. Otherwise the rounded frequency is
    // returned. The band is not used.
    if (!Ready())
        return F;
    F = RoundFrequency(F, fState.FMStep, fState.FMMin(), fState.FMMax());
    MuteCard();
    out(0x40);
    out(0xC0);
    for (const char c : TuningString(F, Stereo))
        SendCharacter(c);
    out(0x80);
    out(0xC0);
    out(0x40);
    // Sound is restored only when the card was not muted and the volume has a level.
    if (!fState.Muted && Level())
        SendLevelOrMute(2);
    return F;
}

void ZoltrixDriver::Mute()
{
    if (!Ready())
        return;
    MuteCard();
    fState.Muted = true;
}

void ZoltrixDriver::Unmute()
{
    if (!Ready())
        return;
    fState.MutePending = false;
    // At volume 0 the card stays muted and Muted is left unchanged.
    if (fState.Volume == 0)
        return;
    fState.Volume = fState.Quantised(fState.Volume);
    if (Level()) {
        out(0x00);
        SendLevelOrMute(2);
    } else {
        MuteCard();
    }
    fState.Muted = fState.Volume == 0;
}

void ZoltrixDriver::VolumeUp()
{
    if (!Ready())
        return;
    const std::int32_t next = StepUp();
    if (next == fState.Volume)
        return;
    fState.Volume = next;
    SendLevelOrMute(0);
    fState.Muted = false;
}

void ZoltrixDriver::VolumeDown()
{
    if (!Ready() || fState.Volume == 0 || fState.VolumeStep <= 0)
        return;
    fState.Muted = true;
    fState.MutePending = false;
    fState.Volume = fState.Quantised(fState.Volume - fState.VolumeStep);
    // Reaching 0 sends the mute writes instead of a level byte.
    if (fState.Volume == 0)
        MuteCard();
    else
        SendLevelOrMute(0);
    fState.Muted = fState.Volume == 0;
}

void ZoltrixDriver::SetVolume(std::int32_t V)
{
    if (!Ready())
        return;
    fState.Volume = fState.Quantised(V);
    if (fState.Volume == 0 || !Level()) {
        MuteCard();
    } else {
        // Coming out of mute, an extra write, pause and read at offset 2 precede the level byte.
        if (fState.Muted) {
            out(0x00);
            pause(10);
            in(2);
        }
        SendLevelOrMute(0);
    }
    fState.MutePending = false;
    fState.Muted = fState.Volume == 0;
}

std::uint8_t ZoltrixDriver::SignalTest()
{
    if (!Ready())
        return 0;
    const auto level = Level();
    // While the card is muted or has no level, it is probed with level 0 and muted again
    // afterwards.
    const bool silent = fState.Muted || !level;
    out(0x00);
    out(silent ? 0x00 : *level);
    pause(10);
    const std::uint8_t a = in(0);
    pause(1);
    const std::uint8_t b = in(0);
    if (silent)
        MuteCard();
    else
        SendLevelOrMute(2);
    const std::uint8_t wanted = fState.Stereo ? kStereoStatus : kMonoStatus;
    // Returns 1 only when both reads, taken one pause apart, equal the status for the current
    // stereo setting.
    return a == wanted && b == wanted ? 1 : 0;
}

void ZoltrixDriver::OpenCard()
{
    fState.Muted = fState.MutePending;
    if (fState.MutePending) {
        MuteCard();
    } else {
        out(0x00);
        in(2);
    }
}

void ZoltrixDriver::CloseCard() { MuteCard(); }
