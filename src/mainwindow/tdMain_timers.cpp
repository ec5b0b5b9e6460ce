#include "mainwindow/tdMain.h"

#include "dialogs/tCardBands.h"
#include "dialogs/tdAlarm.h"
#include "dialogs/tdSnooze.h"
#include "editors/tdProgr.h"
#include "mainwindow/DialogScope.h"
#include "mainwindow/TimedBehaviour.h"
#include "mainwindow/TimedBehaviourSink.h"
#include "platform/Hardware.h"
#include "platform/ToneOutput.h"
#include "radio/TRadioCard.h"
#include "ui_tdMain.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSlider>

#include <array>

// The window's behaviour in time: the clock label, the alarm, the sleep timer
// and programming mode. The logic is TimedBehaviour's; the window feeds it
// the timers' ticks, runs the three commands' dialogs and carries out what it
// asks through the sink below.

/// What the timed logic does to the window and the card.
class tdMain::TimedSink final : public TimedBehaviourSink
{
public:
    explicit TimedSink(tdMain &Window) : w(Window) {}

    void ShowClock(const QString &Text) override { w.ui->HHMMSS->setText(Text); }
    void MuteCard() override { w.RadioCard->Mute(); }
    void UnmuteCard() override { w.RadioCard->Unmute(); }
    // Set as a user's move would: the slider's change handler sets the card.
    void SetVolumeSlider(int Volume) override { w.ui->sVolume->setValue(Volume); }
    void Tune(tBand Band, double Frequency) override { w.Tune(Band, false, Frequency); }
    void SelectAndTunePreset(int N) override { w.SelectPreset(N, true); }
    bool CanForceMono() const override { return w.RadioCard->CanStereo(); }
    void SetCardStereoAndRetune(bool Stereo) override
    {
        w.RadioCard->SetStereo(Stereo);
        w.Tune(w.RadioCard->Band(), false, w.RadioCard->Frequency());
    }
    void PlayTone(int Hz, int Ms) override
    {
        if (!w.fTone)
            w.fTone = korvalo::Hardware::makeToneOutput();
        w.fTone->play(Hz, Ms);
    }
    void CloseWindow() override { w.close(); }
    void SetBeeperEnabled(bool Enabled) override { w.Beeper.SetEnabled(Enabled); }
    void StartSleepTimer(int Ms) override
    {
        w.TSleep.SetInterval(Ms);
        w.TSleep.SetEnabled(true);
    }
    void StopSleepTimer() override { w.TSleep.SetEnabled(false); }
    void SetProgHint(const QString &Hint) override { w.ui->btProg->setToolTip(Hint); }
    void UpdateMuteIndicator() override { w.UpdateMuteIndicator(); }
    void UpdateAlarmIndicator() override { w.UpdateAlarmIndicator(); }
    void UpdateSleepIndicator() override { w.UpdateSleepIndicator(); }
    void UpdateProgIndicator() override { w.UpdateProgIndicator(); }
    void UpdateStereoGlyph() override { w.UpdateStereoGlyph(); }

private:
    tdMain &w;
};

void tdMain::CreateTimedBehaviour()
{
    fTimedSink = std::make_shared<TimedSink>(*this);
    fTimed = std::make_shared<TimedBehaviour>(static_cast<tdMainFields &>(*this), *fTimedSink, Services.Now);
}

void tdMain::BindTimedCommands()
{
    Bind(ui->btAlarm, &tdMain::Actions_Alarm);
    Bind(ui->msAlarm, &tdMain::Actions_Alarm);
    Bind(ui->tsmAlarm, &tdMain::Actions_Alarm);
    Bind(ui->btSleep, &tdMain::Actions_Sleep);
    Bind(ui->msSleep, &tdMain::Actions_Sleep);
    Bind(ui->tsmSleep, &tdMain::Actions_Sleep);
    Bind(ui->btProg, &tdMain::Actions_Prog);
    Bind(ui->msScripting, &tdMain::Actions_Prog);
    Bind(ui->tsmScripting, &tdMain::Actions_Prog);
}

// ---- Timers ------------------------------------------------------------------

void tdMain::ClockTimer() { fTimed->ClockTimer(); }
void tdMain::TSleepTimer() { fTimed->TSleepTimer(); }
void tdMain::BeeperTimer() { fTimed->BeeperTimer(); }

// ---- Commands ----------------------------------------------------------------

namespace {

/// The four timers stopped while it lives, each given back as it was.
class TimersPaused
{
public:
    explicit TimersPaused(std::array<IntervalTimer *, 4> Timers) : fTimers(Timers)
    {
        for (std::size_t i = 0; i < fTimers.size(); ++i) {
            fEnabled[i] = fTimers[i]->Enabled();
            fTimers[i]->SetEnabled(false);
        }
    }
    ~TimersPaused()
    {
        for (std::size_t i = 0; i < fTimers.size(); ++i)
            fTimers[i]->SetEnabled(fEnabled[i]);
    }
    TimersPaused(const TimersPaused &) = delete;
    TimersPaused &operator=(const TimersPaused &) = delete;

private:
    std::array<IntervalTimer *, 4> fTimers;
    std::array<bool, 4> fEnabled{};
};

} // namespace

void tdMain::Actions_Alarm()
{
    switch (fTimed->AlarmCommand()) {
    case TimedBehaviour::tCommandStep::Done:
        return;
    case TimedBehaviour::tCommandStep::NoPresets: {
        // Only the timers stop around this box: the tray and the window stay.
        const TimersPaused paused({&Clock, &Test, &Beeper, &TSleep});
        ShowError(QStringLiteral("Presets aren't defined"));
        return;
    }
    case TimedBehaviour::tCommandStep::OpenDialog:
        break;
    }
    DialogScope scope(*this);
    tdAlarm dialog(Presets, CurrentPreset, tCardBands::FromCard(*RadioCard), HelpHook(), this);
    dialog.Hour = AlarmHour;
    dialog.Minute = AlarmMinute;
    dialog.Station = AlarmStation;
    if (Services.RunDialog(dialog) == QDialog::Accepted)
        fTimed->AlarmDialogAccepted(dialog.Hour, dialog.Minute, dialog.Station);
    else
        fTimed->AlarmDialogRejected();
}

void tdMain::Actions_Sleep()
{
    if (fTimed->SleepCommand() != TimedBehaviour::tCommandStep::OpenDialog)
        return;
    DialogScope scope(*this);
    bool accepted = false;
    int minutes = SleepMinutes;
    {
        tdSnooze dialog(HelpHook(), this);
        dialog.Minutes = SleepMinutes;
        accepted = Services.RunDialog(dialog) == QDialog::Accepted;
        if (accepted)
            minutes = dialog.Minutes;
    }
    // The timers come back first, so that the countdown starts now, when
    // the dialog has closed, and is not stopped again by their restoring.
    scope.ResumeTimers();
    if (accepted)
        fTimed->SleepDialogAccepted(minutes);
    else
        fTimed->SleepDialogRejected();
}

void tdMain::Actions_Prog()
{
    if (fTimed->ProgCommand() != TimedBehaviour::tCommandStep::OpenDialog)
        return;
    DialogScope scope(*this);
    tdProgr dialog(*RadioCard, Presets, Script, ScriptFile, Muted, HelpHook(), this);
    const bool accepted = Services.RunDialog(dialog) == QDialog::Accepted;
    // The editor names its file after every close, also after Cancel.
    ScriptFile = dialog.FileName;
    if (accepted) {
        Script = dialog.Script;
        fTimed->ProgDialogAccepted();
    } else {
        fTimed->ProgDialogRejected();
    }
}

bool tdMain::AlarmPresetTunable() const
{
    return tdAlarm::Playable(Presets[AlarmStation], tCardBands::FromCard(*RadioCard));
}
