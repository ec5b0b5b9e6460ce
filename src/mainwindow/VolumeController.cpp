/*
 * Keeps the volume slider's settings, the card and the Muted field in step. User moves, step
 * commands, reset, mute toggles and the card's mixer reports each change the card or the slider.
 * They then recompute or set Muted, repaint the slider through the view, and ask the tuning
 * controller to refresh the edge items. The same class arms the Test timer for the FM tuned-check
 * poll and works out from the model and route which volume controls the window shows.
 */
#include "mainwindow/VolumeController.h"

#include "mainwindow/IntervalTimer.h"
#include "mainwindow/TuningController.h"
#include "radio/TRadioCard.h"

#include <algorithm>
#include <limits>

CapabilityItems CapabilityItemsFor(const tDevCap &Info, bool CardCanMute, bool CardCanVolume,
                                   bool SoundCard, tVolumeLine Line)
{
    CapabilityItems items;
    // With no volume, no mute and no sound card, every optional item stays empty and VolumeGroup
    // stays false.
    if (!(Info.CanVolume || Info.CanMute || SoundCard))
        return items; // only the group is hidden
    items.VolumeGroup = true;
    items.MixerButton = SoundCard;
    items.MuteItems = CardCanMute;
    items.MixerItems = SoundCard;
    // With vlNative the card's own volume decides the volume items, and any other line except
    // vlNone relies on the sound card. With vlNone the volume items stay empty and are left
    // untouched.
    if (Line == vlNative)
        items.VolumeItems = CardCanVolume;
    else if (Line != vlNone)
        items.VolumeItems = SoundCard;
    return items;
}

VolumeController::VolumeController(TRadioCard &Card, TuningFields Fields, TuningController &Tuning,
                                   VolumeView &View)
    : fCard(Card), fFields(Fields), fTuning(Tuning), fView(View)
{
}

void VolumeController::SetupVolumeSlider() { SetupVolumeSlider(fCard.Volume()); }

void VolumeController::SetupVolumeSlider(std::int32_t Volume)
{
    fSlider.SetMaximum(fCard.VolumeMax());
    fSlider.SetIncrement(fCard.VolumeStep());
    fSlider.SetValue(Volume);
    ShowSlider();
}

void VolumeController::sVolumeChange(int Value)
{
    fSlider.SetValue(Value);
    // The card gets the clamped value, not the raw Value: 300 with maximum 255 applies 255.
    fCard.ApplyVolume(fSlider.Value());
    RecomputeMuted();
    ShowSlider();
    fTuning.UpdateEdgeItems();
}

void VolumeController::Volume_Up() { StepVolume(true); }

void VolumeController::Volume_Down() { StepVolume(false); }

void VolumeController::StepVolume(bool Up)
{
    if (!fCard.CanVolume())
        return;
    if (Up)
        fCard.VolumeUp();
    else
        fCard.VolumeDown();
    RecomputeMuted();
    // The one place where the slider's handler runs for a move made from
    // code: it applies the same volume once more, as a move by the user would.
    const int before = fSlider.Value();
    // If the card is already at its limit, VolumeUp leaves it unchanged, the value equals before,
    // and the volume is not applied a second time.
    fSlider.SetValue(fCard.Volume());
    ShowSlider();
    if (fSlider.Value() != before)
        sVolumeChange(fSlider.Value());
    fTuning.UpdateEdgeItems();
}

void VolumeController::Volume_0()
{
    // While scanning, reset does nothing.
    if (fFields.Scanning || !fCard.CanVolume())
        return;
    fCard.VolumeZero();
    fSlider.SetValue(0);
    ShowSlider();
    // Muted is set directly rather than through RecomputeMuted, because volume 0 counts as muted
    // anyway.
    fFields.Muted = true;
    fView.updateMuteIndicator();
    fTuning.UpdateEdgeItems();
}

void VolumeController::Volume_Mute()
{
    if (!fCard.CanMute())
        return;
    // Volume 0 stands for silence only where the route has volume levels: a
    // serial receiver on its own route keeps its stored volume for ever, and
    // its mute must still work.
    if (fCard.VolumeMax() > 0 && fCard.Volume() == 0)
        return;
    fFields.Muted = !fFields.Muted;
    if (fFields.Muted)
        fCard.Mute();
    else
        fCard.Unmute();
    fView.updateMuteIndicator();
}

void VolumeController::RadioCardMixerChange(QObject *, std::int32_t Volume, bool Muted)
{
    // With no line there is no mixer to follow, so reports change nothing.
    if (fCard.VolumeLine() == vlNone)
        return;
    fSlider.SetValue(Volume);
    ShowSlider();
    // Unmuted elsewhere: the receiver itself must play too.
    if (!Muted && fCard.Opened())
        fCard.UnmuteCard();
    fFields.Muted = Muted;
    fView.updateMuteIndicator();
    fTuning.UpdateEdgeItems();
}

void VolumeController::Actions_Stereo()
{
    if (!fCard.CanStereo())
        return;
    fFields.StereoWanted = !fFields.StereoWanted;
    fCard.SetStereo(fFields.StereoWanted);
    fTuning.Tune(fCard.Band(), false, fCard.Frequency());
    fView.updateStereoGlyph();
}

void VolumeController::ArmTunedCheck(IntervalTimer &Test)
{
    fTunedCheck = &Test;
    if (!fFields.CheckIfTuned || fCard.Band() != bFM) {
        Test.SetEnabled(false);
        return;
    }
    Test.SetEnabled(true);
    // The multiplication is done in 64 bits and then clamped into int: 2 seconds gives 2000 ms, a
    // negative count gives 0, and a huge count gives INT_MAX.
    const std::int64_t ms = std::int64_t{fFields.CheckIfTunedSec} * 1000;
    Test.SetInterval(static_cast<int>(std::clamp<std::int64_t>(ms, 0, std::numeric_limits<int>::max())));
}

void VolumeController::FollowBand()
{
    // This does nothing until ArmTunedCheck has run, and it re-arms only when the timer's enabled
    // state disagrees with the check setting and the band.
    if (fTunedCheck && fTunedCheck->Enabled() != (fFields.CheckIfTuned && fCard.Band() == bFM))
        ArmTunedCheck(*fTunedCheck);
}

void VolumeController::TestTimer()
{
    if (fFields.CheckIfTuned && fCard.Band() == bFM)
        fTuning.ShowSignalState(fCard.SignalState(fFields.CheckIfTunedST));
}

void VolumeController::UpdateCapabilityItems()
{
    tDevCap info;
    fCard.GetModelInfo(fFields.Model, info);
    fView.setCapabilityItems(CapabilityItemsFor(info, fCard.CanMute(), fCard.CanVolume(),
                                                fCard.SoundCard(), fCard.VolumeLine()));
}

void VolumeController::UpdateSignalItems()
{
    fView.setSignalItemsEnabled(fCard.SignalTest());
}

void VolumeController::RecomputeMuted()
{
    // Volume 0 counts as muted even when the card itself is not muted.
    fFields.Muted = fCard.Muted() || fCard.Volume() == 0;
    fView.updateMuteIndicator();
}

void VolumeController::ShowSlider()
{
    // The percentage becomes the slider's hint.
    fView.setVolumeSlider(fSlider.Maximum(), fSlider.Increment(), fSlider.Value(), fSlider.Percent());
}
