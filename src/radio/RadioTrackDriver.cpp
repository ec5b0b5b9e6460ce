/*
 * Drives the RadioTrack cards through their base port. Tune sends a 24-bit word, four writes per
 * bit, and then writes the mute state again. Volume changes are timed pulses that move the card's
 * level for as long as they last, so the stored Volume is the only record of that level. Every
 * public routine does nothing until the ports are granted.
 */
#include "radio/RadioTrackDriver.h"

#include "radio/RadioUnits.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr std::uint8_t kMuteLead = 0x00;
constexpr std::uint8_t kMuted = 0xD0;
constexpr std::uint8_t kUnmuted = 0xD8;
constexpr std::uint8_t kVolumeUp = 0x88;
constexpr std::uint8_t kVolumeDown = 0x48;
constexpr std::uint8_t kVolumeHold = 0xC8;
constexpr std::uint8_t kSignalStart = 0xF8;
constexpr std::uint8_t kSignalEnd = 0xE8;
constexpr std::uint8_t kStereoSignal = 0xFD;
constexpr std::uint8_t kNoSignal = 0xFF;
constexpr int kWordBits = 24;

} // namespace

RadioTrackDriver::RadioTrackDriver(tCardState &State, korvalo::Pauser &Pauser, tPortIoFactory MakePortIo)
    : PortCardDriver(State, Pauser, std::move(MakePortIo), korvalo::PortCardKind::RadioTrack)
{
}

// F 100.0 gives 4000 + 10486188; the word's low 14 bits hold 4000 + 428 = 4428, the same divider
// as the Aztech card's.
std::uint32_t RadioTrackDriver::TuningWord(double F)
{
    // 10486188 is A00000h + 428: the card's control bits above the divider.
    return static_cast<std::uint32_t>(std::llround(40.0 * F) + 10486188);
}

void RadioTrackDriver::SendBit(bool One)
{
    const std::uint8_t low = One ? 0x05 : 0x01;
    const std::uint8_t high = One ? 0x07 : 0x03;
    // Each value is written twice; the second value differs from the first only in bit 1.
    out(low);
    out(low);
    out(high);
    out(high);
}

void RadioTrackDriver::SendMutePair()
{
    out(kMuteLead);
    out(fState.Muted ? kMuted : kUnmuted);
}

void RadioTrackDriver::Pulse(std::uint8_t Direction, int Ms)
{
    out(Direction);
    // The card keeps moving until the hold byte arrives.
    pause(Ms);
    out(kVolumeHold);
}

double RadioTrackDriver::Tune(bool, tBand, double F)
{
    if (!Ready())
        return F;
    F = RoundFrequency(F, fState.FMStep, fState.FMMin(), fState.FMMax());
    const std::uint32_t word = TuningWord(F);
    // Bits go out least significant first; the mute pair after them sets the audio state again.
    for (int bit = 0; bit < kWordBits; ++bit)
        SendBit(((word >> bit) & 1u) != 0);
    SendMutePair();
    return F;
}

void RadioTrackDriver::Mute()
{
    if (!Ready())
        return;
    out(kMuteLead);
    out(kMuted);
    fState.Muted = true;
}

void RadioTrackDriver::Unmute()
{
    if (!Ready())
        return;
    out(kMuteLead);
    out(kUnmuted);
    fState.Muted = fState.Volume == 0;
    fState.MutePending = false;
}

void RadioTrackDriver::VolumeUp()
{
    if (!Ready())
        return;
    fState.Muted = false;
    fState.MutePending = false;
    const std::int32_t next = StepUp();
    // At the top no pulse is sent, but the flags are already cleared.
    if (next == fState.Volume)
        return;
    fState.Volume = next;
    Pulse(kVolumeUp, StepPulseMs);
}

void RadioTrackDriver::VolumeDown()
{
    if (!Ready())
        return;
    fState.Muted = true;
    fState.MutePending = false;
    if (fState.Volume == 0 || fState.VolumeStep <= 0)
        return;
    fState.Volume = fState.Quantised(fState.Volume - fState.VolumeStep);
    Pulse(kVolumeDown, StepPulseMs);
    fState.Muted = fState.Volume == 0;
}

void RadioTrackDriver::SetVolume(std::int32_t V)
{
    if (!Ready())
        return;
    const std::int32_t old = fState.Volume;
    fState.Volume = fState.Quantised(V);
    if (fState.Volume != old && fState.VolumeStep > 0) {
        // The card has no level register: it moves for as long as it is told.
        const int steps = std::abs(old - fState.Volume) / fState.VolumeStep;
        Pulse(fState.Volume > old ? kVolumeUp : kVolumeDown, StepPulseMs * steps);
    }
    fState.MutePending = false;
    fState.Muted = fState.Volume == 0;
}

bool RadioTrackDriver::VolumeReset()
{
    // Without ports it still answers true, so the card does not fall back to the volume setter.
    if (!Ready())
        return true;
    // Long enough to reach the bottom from any level.
    Pulse(kVolumeDown, ResetPulseMs);
    // Volume 0 is recorded without reading it back from the card.
    fState.Volume = 0;
    fState.Muted = true;
    fState.MutePending = false;
    return true;
}

std::uint8_t RadioTrackDriver::SignalTest()
{
    if (!Ready())
        return 0;
    // The status is read 150 ms after the start byte; the end byte and a second mute pair follow
    // the read.
    out(kSignalStart);
    SendMutePair();
    pause(150);
    const std::uint8_t s = in(0);
    pause(10);
    out(kSignalEnd);
    SendMutePair();
    // FDh means stereo, FFh no station, and any other byte a mono station (3).
    if (s == kStereoSignal)
        return 2;
    return s == kNoSignal ? 0 : 3;
}

void RadioTrackDriver::OpenCard()
{
    // The pending mute decides the first pair written.
    fState.Muted = fState.MutePending;
    SendMutePair();
}

void RadioTrackDriver::CloseCard()
{
    // Muted whatever the options; MuteOnExit only concerns the sound-card line.
    out(kMuteLead);
    out(kMuted);
}
