/*
 * Drives the Aztech card through its base port. Each routine first checks that the ports are
 * granted, then writes byte sequences whose low bits carry the volume level from Level(). Tune
 * sends a 14-bit divider and a 10-bit trailer, two writes per bit, then a final byte. The volume
 * routines update the shared tCardState and rewrite the level only when it changed. OpenCard and
 * CloseCard run from the base class's Open and Close.
 */
#include "radio/AztechDriver.h"

#include "radio/RadioUnits.h"

#include <array>
#include <cmath>

namespace {

constexpr std::uint8_t kSilent = 0x00;
constexpr std::uint8_t kFinal = 0xC0;
constexpr std::uint8_t kStereoStatus = 0xFC;
constexpr std::uint8_t kMonoStatus = 0xFD;
constexpr int kDividerBits = 14;
/// Sent after the divider; the fourth carries the stereo wish.
constexpr std::array<bool, 10> kTrailer = {false, false, false, false, true,
                                           false, false, true,  false, true};
constexpr std::size_t kStereoTrailerBit = 3;

} // namespace

AztechDriver::AztechDriver(tCardState &State, korvalo::Pauser &Pauser, tPortIoFactory MakePortIo)
    : PortCardDriver(State, Pauser, std::move(MakePortIo), korvalo::PortCardKind::Aztech)
{
}

std::uint8_t AztechDriver::Level() const
{
    if (fState.VolumeStep <= 0)
        return 0x05;
    // Volume counted in steps, rounded halves to even under the default rounding mode: with step
    // 84, volume 84 gives 01h, 168 gives 04h, and 252 or more gives 05h.
    const double k = std::nearbyint(static_cast<double>(fState.Volume) / fState.VolumeStep);
    if (k <= 0)
        return 0x00;
    if (k == 1)
        return 0x01;
    return k == 2 ? 0x04 : 0x05;
}

std::uint32_t AztechDriver::Divider(double F)
{
    // F 100.0 gives 100000000 + 10700000 = 110700000, divided by 25000 gives 4428; the integer
    // division drops any remainder.
    return static_cast<std::uint32_t>((std::llround(F * 1000000.0) + 10700000) / 25000);
}

void AztechDriver::SendBit(bool One)
{
    const auto level = Level();
    // Level only uses bits 0 and 2, which the added constants leave clear, so the addition merges
    // them without a carry.
    out(static_cast<std::uint8_t>(level + (One ? 0x82 : 0x02)));
    out(static_cast<std::uint8_t>(level + (One ? 0xC2 : 0x42)));
}

void AztechDriver::SendLevel()
{
    out(Level());
    out(Level());
}

double AztechDriver::Tune(bool Stereo, tBand, double F)
{
    if (!Ready())
        return F;
    // The FM grid and limits are used whatever the band.
    F = RoundFrequency(F, fState.FMStep, fState.FMMin(), fState.FMMax());
    const std::uint32_t divider = Divider(F);
    // Divider bits go out least significant first, then the trailer with its fourth bit replaced
    // by Stereo.
    for (int bit = 0; bit < kDividerBits; ++bit)
        SendBit(((divider >> bit) & 1u) != 0);
    for (std::size_t i = 0; i < kTrailer.size(); ++i)
        SendBit(i == kStereoTrailerBit ? Stereo : kTrailer[i]);
    pause(10);
    // When muted, the final byte is sent without level bits.
    out(fState.Muted ? kFinal : static_cast<std::uint8_t>(Level() + kFinal));
    return F;
}

void AztechDriver::Mute()
{
    if (!Ready())
        return;
    out(kSilent);
    out(kSilent);
    fState.Muted = true;
}

void AztechDriver::Unmute()
{
    if (!Ready())
        return;
    SendLevel();
    // A volume of 0 still counts as muted.
    fState.Muted = fState.Volume == 0;
    fState.MutePending = false;
}

void AztechDriver::VolumeUp()
{
    if (!Ready())
        return;
    // The flags are cleared even when the volume is already at its top and nothing is written.
    fState.Muted = false;
    fState.MutePending = false;
    const std::int32_t next = StepUp();
    if (next == fState.Volume)
        return;
    fState.Volume = next;
    SendLevel();
}

void AztechDriver::VolumeDown()
{
    if (!Ready())
        return;
    // Muted stays set when the volume is already 0 or the route has no grid; otherwise it follows
    // the new volume.
    fState.Muted = true;
    fState.MutePending = false;
    if (fState.Volume == 0 || fState.VolumeStep <= 0)
        return;
    fState.Volume = fState.Quantised(fState.Volume - fState.VolumeStep);
    SendLevel();
    fState.Muted = fState.Volume == 0;
}

void AztechDriver::SetVolume(std::int32_t V)
{
    if (!Ready())
        return;
    const std::int32_t old = fState.Volume;
    fState.Volume = fState.Quantised(V);
    if (fState.Volume != old)
        SendLevel();
    fState.MutePending = false;
    fState.Muted = fState.Volume == 0;
}

std::uint8_t AztechDriver::SignalTest()
{
    if (!Ready())
        return 0;
    pause(1);
    std::uint8_t last = 0;
    for (int pass = 0; pass < SignalPasses; ++pass) {
        // All eight ports must agree on one of the two status values; the
        // first that does not means no station.
        const std::uint8_t first = in(0);
        if (first != kStereoStatus && first != kMonoStatus)
            return 0;
        for (unsigned port = 1; port < PortSpan; ++port) {
            if (in(port) != first)
                return 0;
        }
        last = first;
    }
    // After 10240 passes of eight matching reads, 2 means stereo and 3 mono; any mismatch returned
    // 0 earlier.
    return last == kStereoStatus ? 2 : 3;
}

void AztechDriver::OpenCard()
{
    // The pending mute decides the opening bytes: silence, or the current level.
    fState.Muted = fState.MutePending;
    if (fState.MutePending) {
        out(kSilent);
        out(kSilent);
    } else {
        SendLevel();
    }
}

void AztechDriver::CloseCard()
{
    out(kSilent);
    out(kSilent);
}
