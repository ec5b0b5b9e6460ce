#pragma once

#include "mainwindow/TimedBehaviourSink.h"
#include "mainwindow/tdMainFields.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>

#include <functional>

struct tScript;

/// The main window's behaviour in time, apart from its widgets and timers:
/// the clock label, the alarm, the sleep timer's expiry, programming mode
/// with the script stepped by the clock and its beeps, and the decisions of
/// the Alarm, Sleep and Scripting commands. It works on the window's own
/// fields and acts through a sink; the time of day comes from an injected
/// clock, so the whole day can be driven by a test.
///
/// The window forwards: Clock's tick to ClockTimer, TSleep's to TSleepTimer,
/// Beeper's to BeeperTimer; its commands ask AlarmCommand, SleepCommand and
/// ProgCommand what to do and report the dialogs' results back.
class TimedBehaviour
{
public:
    using tNow = std::function<QDateTime()>;

    /// What a command asks of the window after it has decided.
    enum class tCommandStep {
        Done,       ///< handled (also: refused while a seek runs)
        NoPresets,  ///< show "Presets aren't defined" with the timers stopped
        OpenDialog  ///< open the command's dialog under the dialog protocol
    };

    /// Now defaults to the system's local time.
    TimedBehaviour(tdMainFields &Fields, TimedBehaviourSink &Sink, tNow Now = {});

    // ---- Timer handlers -------------------------------------------------------
    /// Clock, every second: clock label, then the alarm or the script.
    void ClockTimer();
    /// Beeper, every second while a script beep plays.
    void BeeperTimer();
    /// TSleep, when the sleep time has run out.
    void TSleepTimer();

    // ---- Script ---------------------------------------------------------------
    /// The 1-based position of the action on the minute h:m; the number of
    /// actions plus one when h:m is later than every action; 0 when the script
    /// is empty or no action falls on that minute. The actions may stand in
    /// any order (a script file is taken as it is written).
    static int FindScriptAction(const tScript &Script, int Hour, int Minute);
    /// Runs action N (1-based) once per minute of each day.
    void RunScriptAction(int N);

    // ---- Commands ---------------------------------------------------------------
    /// Actions_Alarm. OpenDialog: show tdAlarm with AlarmHour, AlarmMinute and
    /// AlarmStation, then AlarmDialogAccepted or AlarmDialogRejected.
    tCommandStep AlarmCommand();
    void AlarmDialogAccepted(int Hour, int Minute, int Station);
    void AlarmDialogRejected();

    /// Actions_Sleep. OpenDialog: show tdSnooze with SleepMinutes; on OK call
    /// SleepDialogAccepted once the dialog protocol has restored the timers
    /// (it starts TSleep, so the countdown begins when the dialog has closed).
    tCommandStep SleepCommand();
    void SleepDialogAccepted(int Minutes);
    void SleepDialogRejected();

    /// Actions_Prog. OpenDialog: show the script editor, then
    /// ProgDialogAccepted or ProgDialogRejected.
    tCommandStep ProgCommand();
    void ProgDialogAccepted();
    void ProgDialogRejected();

    /// The clock label's text for T: the locale's long time format without a
    /// time-zone part.
    static QString ClockText(const QTime &T, const QLocale &Locale = QLocale::system());

    /// The minute key of h:m ("0730").
    static QString MinuteKey(int Hour, int Minute);

    /// Pitch and length a script beep is played with: brought into 1..20000 Hz
    /// and 1..1000 ms, the ranges a script file can hold.
    static constexpr int MinBeepHz = 1;
    static constexpr int MaxBeepHz = 20000;
    static constexpr int MinBeepMs = 1;
    static constexpr int MaxBeepMs = 1000;

private:
    void CheckAlarm(const QDateTime &Now);
    bool AlarmDue(const QDateTime &Now) const;
    void StepScript(const QDateTime &Now);
    void RunScriptActionOn(int N, const QDate &Day);
    void RunAction(const zAction &A);
    void ApplyStereoWish(bool Stereo);
    bool AnyPresetUsed() const;

    tdMainFields &m_fields;
    TimedBehaviourSink &m_sink;
    tNow m_now;
    QDateTime m_lastTick;          ///< the previous clock tick, invalid before the first
    bool m_alarmArmedAtLastTick = false;
};
