#pragma once

#include "radio/RadioTypes.h"

#include <QString>

#include <cstdint>

/// What the clock, alarm, sleep and script logic does to the main window and
/// the radio card. The main window implements it by forwarding to its own
/// routines; tests record the calls.
class TimedBehaviourSink
{
public:
    virtual ~TimedBehaviourSink() = default;

    /// The clock label's text.
    virtual void ShowClock(const QString &Text) = 0;

    virtual void MuteCard() = 0;
    virtual void UnmuteCard() = 0;
    /// The volume slider := Volume; its change handler sets the card's volume.
    virtual void SetVolumeSlider(int Volume) = 0;
    /// The window's one tune routine (not quiet).
    virtual void Tune(tBand Band, double Frequency) = 0;
    /// Selects preset N (1..100) and tunes it.
    virtual void SelectAndTunePreset(int N) = 0;
    /// The card can force mono, so a stereo wish means something.
    virtual bool CanForceMono() const = 0;
    /// The card's Stereo := Stereo, then a retune to the card's own band and frequency.
    virtual void SetCardStereoAndRetune(bool Stereo) = 0;
    /// Plays a tone and returns when it has ended.
    virtual void PlayTone(int Hz, int Ms) = 0;
    /// Closes the main window as the Exit command does (the exit policy runs).
    virtual void CloseWindow() = 0;

    virtual void SetBeeperEnabled(bool Enabled) = 0;
    /// TSleep's interval := Ms and the timer enabled.
    virtual void StartSleepTimer(int Ms) = 0;
    virtual void StopSleepTimer() = 0;

    /// The programming button's hint.
    virtual void SetProgHint(const QString &Hint) = 0;

    virtual void UpdateMuteIndicator() = 0;
    virtual void UpdateAlarmIndicator() = 0;
    virtual void UpdateSleepIndicator() = 0;
    virtual void UpdateProgIndicator() = 0;
    virtual void UpdateStereoGlyph() = 0;
};
