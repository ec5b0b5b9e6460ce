#include "mainwindow/TimedBehaviour.h"

#include "data/NumberText.h"
#include "data/TimeText.h"
#include "data/tScript.h"

#include <algorithm>

namespace {

// The once-per-minute guard also holds the day: a script switched on again
// the next day must run its actions again, also one that fell on the same
// minute as the last one run.
QString DayMinuteKey(const QDate &Day, const QString &MinuteKey)
{
    return Day.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char(' ') + MinuteKey;
}

QString ActionKey(const zAction &A)
{
    return TimedBehaviour::MinuteKey(HourOfTime(A.Time), MinuteOfTime(A.Time));
}

} // namespace

TimedBehaviour::TimedBehaviour(tdMainFields &Fields, TimedBehaviourSink &Sink, tNow Now)
    : m_fields(Fields), m_sink(Sink), m_now(Now ? std::move(Now) : tNow([] { return QDateTime::currentDateTime(); }))
{
}

QString TimedBehaviour::MinuteKey(int Hour, int Minute)
{
    return TwoDigits(Hour) + TwoDigits(Minute);
}

QString TimedBehaviour::ClockText(const QTime &T, const QLocale &Locale)
{
    QString format = Locale.timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return Locale.toString(T, format.trimmed());
}

// ---- Clock ---------------------------------------------------------------------

void TimedBehaviour::ClockTimer()
{
    const QDateTime now = m_now();
    m_sink.ShowClock(ClockText(now.time()));
    if (m_fields.Programming)
        StepScript(now);
    else
        CheckAlarm(now);
    // A zOff action runs the exit question's modal loop, in which later ticks
    // may have come and gone: never step the last tick back.
    if (!m_lastTick.isValid() || now > m_lastTick)
        m_lastTick = now;
    m_alarmArmedAtLastTick = m_fields.AlarmArmed;
}

bool TimedBehaviour::AlarmDue(const QDateTime &Now) const
{
    const QTime t = Now.time();
    if (HourOfTime(t) == m_fields.AlarmHour && MinuteOfTime(t) == m_fields.AlarmMinute)
        return true;
    // The clock stops while a dialog is open: an alarm whose minute passed
    // between two ticks fires late, once, rather than waiting a day.
    if (!m_alarmArmedAtLastTick || !m_lastTick.isValid() || m_lastTick >= Now)
        return false;
    QDateTime moment(Now.date(), QTime(m_fields.AlarmHour, m_fields.AlarmMinute));
    if (moment > Now)
        moment = moment.addDays(-1);
    return moment.isValid() && moment > m_lastTick;
}

void TimedBehaviour::CheckAlarm(const QDateTime &Now)
{
    if (!m_fields.AlarmArmed || !AlarmDue(Now))
        return;
    const int station = m_fields.AlarmStation;
    if (station >= 1 && station <= 100)
        m_sink.SelectAndTunePreset(station);
    m_fields.AlarmArmed = false;
    m_sink.UpdateAlarmIndicator();
}

// ---- Script --------------------------------------------------------------------

int TimedBehaviour::FindScriptAction(const tScript &Script, int Hour, int Minute)
{
    const auto &actions = Script.Actions;
    if (actions.empty())
        return 0;
    const QString key = MinuteKey(Hour, Minute);
    QString last;
    for (const zAction &a : actions)
        last = std::max(last, ActionKey(a));
    if (key > last)
        return static_cast<int>(actions.size()) + 1;
    const auto it = std::find_if(actions.begin(), actions.end(),
                                 [&key](const zAction &a) { return ActionKey(a) == key; });
    return it == actions.end() ? 0 : static_cast<int>(it - actions.begin()) + 1;
}

void TimedBehaviour::StepScript(const QDateTime &Now)
{
    const int count = static_cast<int>(m_fields.Script.Actions.size());
    const int n = FindScriptAction(m_fields.Script, HourOfTime(Now.time()), MinuteOfTime(Now.time()));
    if (n == 0)
        return;
    if (n <= count) {
        RunScriptActionOn(n, Now.date());
        return;
    }
    m_fields.Programming = false;
    m_sink.UpdateProgIndicator();
}

void TimedBehaviour::RunScriptAction(int N)
{
    RunScriptActionOn(N, m_now().date());
}

void TimedBehaviour::RunScriptActionOn(int N, const QDate &Day)
{
    if (N < 1 || N > static_cast<int>(m_fields.Script.Actions.size()))
        return;
    // Copied: the action may end the window (zOff) or the script may be
    // replaced by a nested event loop while it runs.
    const zAction action = m_fields.Script.Actions[static_cast<std::size_t>(N - 1)];
    const QString key = DayMinuteKey(Day, ActionKey(action));
    if (key == m_fields.LastScriptMinute)
        return;
    // Set first: the action may run a modal loop in which the clock ticks again.
    m_fields.LastScriptMinute = key;
    RunAction(action);
}

void TimedBehaviour::RunAction(const zAction &A)
{
    if (A.As<zMuteOn>()) {
        m_fields.Muted = true;
        m_sink.MuteCard();
        m_sink.UpdateMuteIndicator();
    } else if (A.As<zMuteOff>()) {
        m_fields.Muted = false;
        m_sink.UnmuteCard();
        m_sink.UpdateMuteIndicator();
    } else if (const zBeep *beep = A.As<zBeep>()) {
        m_fields.BeepCount = beep->Count;
        m_fields.BeepFrequency = beep->Frequency;
        m_fields.BeepDuration = beep->Duration;
        m_fields.BeepCounter = 1;
        m_sink.SetBeeperEnabled(true);
    } else if (const zVolume *volume = A.As<zVolume>()) {
        m_sink.SetVolumeSlider(volume->Volume);
    } else if (const zJumpTo *jump = A.As<zJumpTo>()) {
        m_sink.Tune(jump->Band, jump->Frequency);
        ApplyStereoWish(jump->Stereo);
    } else if (const zPreset *preset = A.As<zPreset>()) {
        const int n = preset->Preset;
        if (n < 1 || n > 100 || !m_fields.Presets[static_cast<std::size_t>(n)].Used)
            return;
        m_sink.SelectAndTunePreset(n);
        ApplyStereoWish(preset->Stereo);
    } else if (A.As<zOff>()) {
        m_sink.MuteCard();
        m_sink.CloseWindow();
    }
}

void TimedBehaviour::ApplyStereoWish(bool Stereo)
{
    if (!m_sink.CanForceMono())
        return;
    m_fields.StereoWanted = Stereo;
    m_sink.SetCardStereoAndRetune(Stereo);
    m_sink.UpdateStereoGlyph();
}

// ---- Beeper and sleep ----------------------------------------------------------

void TimedBehaviour::BeeperTimer()
{
    if (!m_fields.Programming) {
        m_sink.SetBeeperEnabled(false);
        return;
    }
    // BeepCounter is a byte: after the 255th beep it wraps to 0, which must
    // end the beeps, not start them over.
    if (m_fields.BeepCounter != 0 && m_fields.BeepCounter <= m_fields.BeepCount) {
        m_sink.PlayTone(std::clamp<int>(m_fields.BeepFrequency, MinBeepHz, MaxBeepHz),
                        std::clamp<int>(m_fields.BeepDuration, MinBeepMs, MaxBeepMs));
        ++m_fields.BeepCounter;
        return;
    }
    m_sink.SetBeeperEnabled(false);
}

void TimedBehaviour::TSleepTimer()
{
    if (m_fields.Programming)
        return; // stays enabled and tries again after another full interval
    m_fields.Muted = true;
    m_sink.MuteCard();
    m_sink.UpdateMuteIndicator();
    m_fields.SleepArmed = false;
    m_sink.UpdateSleepIndicator();
    m_sink.StopSleepTimer();
}

// ---- Commands ------------------------------------------------------------------

bool TimedBehaviour::AnyPresetUsed() const
{
    const auto &presets = m_fields.Presets;
    return std::any_of(presets.begin() + 1, presets.end(), [](const tFavorite &f) { return f.Used; });
}

TimedBehaviour::tCommandStep TimedBehaviour::AlarmCommand()
{
    if (m_fields.Scanning)
        return tCommandStep::Done;
    // The armed test comes first, so an armed alarm can always be switched
    // off, also after every preset has been cleared.
    if (m_fields.AlarmArmed) {
        m_fields.AlarmArmed = false;
        m_sink.UpdateAlarmIndicator();
        return tCommandStep::Done;
    }
    if (!AnyPresetUsed())
        return tCommandStep::NoPresets;
    return tCommandStep::OpenDialog;
}

void TimedBehaviour::AlarmDialogAccepted(int Hour, int Minute, int Station)
{
    m_fields.AlarmHour = static_cast<std::uint8_t>(std::clamp(Hour, 0, 23));
    m_fields.AlarmMinute = static_cast<std::uint8_t>(std::clamp(Minute, 0, 59));
    m_fields.AlarmStation = static_cast<std::uint8_t>(std::clamp(Station, 0, 100));
    m_fields.AlarmArmed = true;
    m_sink.UpdateAlarmIndicator();
}

void TimedBehaviour::AlarmDialogRejected()
{
    m_sink.UpdateAlarmIndicator();
}

TimedBehaviour::tCommandStep TimedBehaviour::SleepCommand()
{
    if (m_fields.Scanning)
        return tCommandStep::Done;
    if (m_fields.SleepArmed) {
        m_fields.SleepArmed = false;
        m_sink.StopSleepTimer();
        m_sink.UpdateSleepIndicator();
        return tCommandStep::Done;
    }
    return tCommandStep::OpenDialog;
}

void TimedBehaviour::SleepDialogAccepted(int Minutes)
{
    const int minutes = std::clamp(Minutes, 0, 255);
    m_fields.SleepMinutes = static_cast<std::uint8_t>(minutes);
    m_fields.SleepArmed = true;
    m_sink.StartSleepTimer(minutes * 60 * 1000);
    m_sink.UpdateSleepIndicator();
}

void TimedBehaviour::SleepDialogRejected()
{
    m_sink.UpdateSleepIndicator();
}

TimedBehaviour::tCommandStep TimedBehaviour::ProgCommand()
{
    if (m_fields.Scanning)
        return tCommandStep::Done;
    if (m_fields.Programming) {
        m_fields.Programming = false;
        m_sink.UpdateProgIndicator();
        return tCommandStep::Done;
    }
    return tCommandStep::OpenDialog;
}

void TimedBehaviour::ProgDialogAccepted()
{
    m_sink.SetProgHint(QStringLiteral("Programming mode on/off (internal)"));
    m_fields.Programming = true;
    m_sink.UpdateProgIndicator();
}

void TimedBehaviour::ProgDialogRejected()
{
    m_sink.UpdateProgIndicator();
}
