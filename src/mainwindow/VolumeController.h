#pragma once

#include "mainwindow/TuningFields.h"
#include "mainwindow/VolumeSlider.h"
#include "mainwindow/VolumeView.h"
#include "radio/RadioTypes.h"

#include <QObject>

#include <cstdint>

class IntervalTimer;
class TRadioCard;
class TuningController;

/// The volume, mute and mixer controls that a model (Info, the configured
/// model's record) and the card's route allow. Without any volume or mute
/// and without a sound card only the group is hidden.
CapabilityItems CapabilityItemsFor(const tDevCap &Info, bool CardCanMute, bool CardCanVolume,
                                   bool SoundCard, tVolumeLine Line);

/// The main window's volume, mute, stereo and tuned-check logic apart from
/// its widgets: the volume slider and commands, mute, the reports of the
/// radio's sound-card line, forced mono, the signal poll of the Test timer,
/// and which of these controls the card allows. The main window forwards its
/// handlers here and implements VolumeView.
class VolumeController
{
public:
    VolumeController(TRadioCard &Card, TuningFields Fields, TuningController &Tuning, VolumeView &View);

    /// The slider from the card: maximum, step, value and hint.
    void SetupVolumeSlider();
    /// The same with Volume in place of the card's volume (the first paint shows the stored
    /// volume before the card is open).
    void SetupVolumeSlider(std::int32_t Volume);
    /// The user moved sVolume.
    void sVolumeChange(int Value);
    /// One step of the route, on models with their own volume control.
    void Volume_Up();
    void Volume_Down();
    /// Volume to 0 (Reset), on models with their own volume control.
    void Volume_0();
    /// Mute on/off; refused without mute, and at volume 0 on a route with levels.
    void Volume_Mute();
    /// The card's OnMixerChange: the radio's line changed (here or elsewhere).
    void RadioCardMixerChange(QObject *Sender, std::int32_t Volume, bool Muted);
    /// Stereo allowed / forced mono, on models that can switch; retunes.
    void Actions_Stereo();

    /// Arms Test, the tuned check's poll: enabled only while the check is on and the card is on
    /// FM (so an idle window wakes for its clock alone), its interval from CheckIfTunedSec.
    void ArmTunedCheck(IntervalTimer &Test);
    /// After a tune: the armed poll follows the band (on for FM, off for AM).
    void FollowBand();
    /// The poll: the signal label from the card, on FM only.
    void TestTimer();

    void UpdateCapabilityItems();
    void UpdateSignalItems();

    const VolumeSlider &Slider() const { return fSlider; }

private:
    void RecomputeMuted();
    void StepVolume(bool Up);
    void ShowSlider();

    TRadioCard &fCard;
    TuningFields fFields;
    TuningController &fTuning;
    VolumeView &fView;
    VolumeSlider fSlider;
    IntervalTimer *fTunedCheck = nullptr;   // the poll ArmTunedCheck armed
};
