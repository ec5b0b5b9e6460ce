// The radio card's volume and mute routing: on the receiver itself, on a
// sound-card input line through the card's mixer, or nowhere.

#include "radio/TRadioCard.h"

#include "radio/ReceiverDriver.h"

#include <algorithm>
#include <cmath>

namespace {

// The volume scale of mixer lines and of a receiver with volume steps runs 0..256; this value is
// also the divisor when a volume is scaled to a line's own range.
constexpr std::int32_t kLineVolumeMax = 256;

} // namespace

// Sets the step and maximum that the volume methods check. The route is stored only after the
// switch, so a refused line leaves the old route, step and maximum in place.
void TRadioCard::SetVolumeLine(tVolumeLine Value)
{
    if (!fSoundCard && !CardSound())
        Value = vlNone;
    const bool usable = (Value == vlLineIn && fLineInUsable) || (Value == vlMicIn && fMicUsable)
                        || (Value == vlCd && fCDUsable);
    // A mixer line the card cannot use throws before any field changes.
    if (IsMixerLine(Value) && !usable)
        throw eLineNotAvailable();
    switch (Value) {
    case vlNone:
        fState.VolumeStep = 0;
        fState.VolumeMax = 0;
        break;
    case vlNative:
        fState.VolumeStep = fInfo.VolumeStep;
        // A receiver without volume steps gets maximum 0, which makes ApplyVolume do nothing.
        // Otherwise the current volume is passed through Quantised for the new step.
        fState.VolumeMax = fState.VolumeStep != 0 ? kLineVolumeMax : 0;
        if (fState.VolumeStep != 0)
            fState.Volume = fState.Quantised(fState.Volume);
        break;
    case vlLineIn:
    case vlMicIn:
    case vlCd:
        fState.VolumeStep = 1;
        fState.VolumeMax = kLineVolumeMax;
        break;
    }
    fState.VolumeLine = Value;
}

// Every other route, vlNone and vlNative included, yields the line-in controls, so the callers
// here test OnMixerLine first.
TRadioCard::tLine TRadioCard::RouteLine() const
{
    switch (fState.VolumeLine) {
    case vlMicIn:
        return {mcMicVolume, mcMicMute, fMicMax};
    case vlCd:
        return {mcCDVolume, mcCDMute, fCDMax};
    default:
        return {mcLineInVolume, mcLineInMute, fLineInMax};
    }
}

void TRadioCard::WriteLineVolume(const tLine &Line, std::int32_t V)
{
    // (max div 256) * V for the usual 16-bit lines; a line with fewer than
    // 256 steps is scaled instead, so that it does not stay at 0.
    const std::int64_t value = Line.Max >= kLineVolumeMax
                                   ? static_cast<std::int64_t>(Line.Max / kLineVolumeMax) * V
                                   : std::llround(static_cast<double>(V) * Line.Max / kLineVolumeMax);
    // Both channels get the same value. For Max 65535 and V 256 that is 255 * 256 = 65280, and for
    // Max 100 and V 128 it is 50.
    const auto channel = static_cast<std::uint32_t>(std::max<std::int64_t>(value, 0));
    fMixer->SetControlValues(Line.VolumeSlot, {channel, channel});
}

void TRadioCard::ReadLineMute(const tLine &Line)
{
    // Muted is true when channel 0 of the mute control sits anywhere above its minimum. A line
    // without a mute control leaves Muted as it was.
    if (fMixer->ControlAvailable(Line.MuteSlot))
        fState.Muted = fMixer->GetControlValue(Line.MuteSlot, 0) != fMixer->ControlMin(Line.MuteSlot);
}

std::int32_t TRadioCard::ReadLineVolume(const tLine &Line, tMixerControlType Control) const
{
    // The louder of the two channels is taken, so an off-centre balance does not lower the
    // reading.
    const std::uint32_t v = std::max(fMixer->GetControlValue(Control, 0), fMixer->GetControlValue(Control, 1));
    double volume = 0.0;
    if (Line.Max >= 257) {
        // 255 for the usual maximum 65535, so that 255 * V reads back as V.
        volume = std::nearbyint(static_cast<double>(v) / (Line.Max / 257));
    } else if (Line.Max > 0) {
        // A short line scales up instead: Max 100 and value 50 read as 128, and Max 0 reads as 0.
        volume = std::nearbyint(static_cast<double>(v) * kLineVolumeMax / Line.Max);
    }
    // A line set to its top elsewhere reads 257: the card's scale ends at 256.
    return static_cast<std::int32_t>(std::clamp(volume, 0.0, static_cast<double>(kLineVolumeMax)));
}

void TRadioCard::Mute()
{
    if (!fOpened)
        return;
    // The native route hands muting to the receiver driver; vlNone sends nothing.
    if (fState.VolumeLine == vlNative) {
        if (fDriver)
            fDriver->Mute();
    } else if (fState.OnMixerLine()) {
        MuteLine();
    }
}

void TRadioCard::Unmute()
{
    if (!fOpened)
        return;
    if (fState.VolumeLine == vlNative) {
        if (fDriver)
            fDriver->Unmute();
    } else if (fState.OnMixerLine()) {
        // On a mixer line, both the receiver's own mute and the line's mute control are cleared.
        UnmuteCard();
        UnmuteLine();
    }
    fState.MutePending = false;
}

void TRadioCard::UnmuteCard()
{
    if (fDriver)
        fDriver->Unmute();
}

void TRadioCard::MuteLine()
{
    if (fState.OnMixerLine() && fMixer) {
        const tLine line = RouteLine();
        fMixer->SetControlValue(line.MuteSlot, 0, fMixer->ControlMax(line.MuteSlot));
    }
    fState.Muted = true;
}

void TRadioCard::UnmuteLine()
{
    if (fState.OnMixerLine() && fMixer) {
        const tLine line = RouteLine();
        fMixer->SetControlValue(line.MuteSlot, 0, fMixer->ControlMin(line.MuteSlot));
    }
    fState.Muted = false;
    fState.MutePending = false;
}

void TRadioCard::ApplyVolume(std::int32_t V)
{
    if (!fOpened || fState.VolumeMax == 0)
        return;
    // Out-of-range requests are pinned, for example 300 to 256 and -5 to 0.
    V = std::clamp(V, 0, fState.VolumeMax);
    if (fState.VolumeLine == vlNative) {
        if (fDriver)
            fDriver->SetVolume(V);
    } else if (fState.OnMixerLine() && fMixer) {
        const tLine line = RouteLine();
        WriteLineVolume(line, V);
        // Muted is read back from the mixer after the write. fState.Volume is recorded here only
        // for mixer lines; the native route leaves it to the driver.
        ReadLineMute(line);
        fState.Volume = V;
    }
}

void TRadioCard::VolumeUp()
{
    if (!fOpened)
        return;
    if (fState.VolumeLine == vlNative) {
        if (fDriver)
            fDriver->VolumeUp();
    } else if (fState.OnMixerLine() && fMixer) {
        if (fState.Volume >= fState.VolumeMax)
            return;
        fState.Volume = std::clamp(fState.Volume + 1, 0, fState.VolumeMax);
        const tLine line = RouteLine();
        WriteLineVolume(line, fState.Volume);
        ReadLineMute(line);
    }
}

void TRadioCard::VolumeDown()
{
    if (!fOpened)
        return;
    if (fState.VolumeLine == vlNative) {
        if (fDriver)
            fDriver->VolumeDown();
    } else if (fState.OnMixerLine() && fMixer) {
        if (fState.Volume <= 0)
            return;
        fState.Volume = std::min(fState.Volume - 1, fState.VolumeMax);
        const tLine line = RouteLine();
        WriteLineVolume(line, fState.Volume);
        ReadLineMute(line);
    }
}

void TRadioCard::VolumeZero()
{
    if (!fOpened || fState.VolumeLine != vlNative || !fDriver)
        return;
    // Only the native route is reset. A driver whose VolumeReset returns false, such as
    // ZoltrixDriver, is set to 0 through ApplyVolume, which calls its SetVolume.
    if (!fDriver->VolumeReset())
        ApplyVolume(0);
}

void TRadioCard::MixerControlChange(QObject *, tMixerControlType Control)
{
    if (!fState.OnMixerLine() || !fMixer)
        return;
    const tLine line = RouteLine();
    if (Control != line.VolumeSlot && Control != line.MuteSlot)
        return;
    // The volume is re-read only when its own control changed, while the mute state is re-read for
    // either control.
    if (Control == line.VolumeSlot)
        fState.Volume = ReadLineVolume(line, Control);
    ReadLineMute(line);
    // Listeners are not notified while the card is being destroyed.
    if (!fDestroying && OnMixerChange)
        OnMixerChange(this, fState.Volume, fState.Muted);
}
