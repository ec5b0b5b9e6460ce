/*
 * Tests the main window's timed logic (clock text, script actions in programming mode, beeps, the
 * sleep timer, the alarm and the three menu commands) without real timers or hardware. Each test
 * builds a Fixture that holds the window fields, a hand-moved QDateTime, a RecordingSink and a
 * TimedBehaviour whose clock lambda returns that QDateTime. tickUntil walks the time forward one
 * second at a time and calls BeeperTimer (while the sink's beeper is on) and then ClockTimer for
 * each second. Each test then checks the sink's time-stamped log and the fields the logic changed.
 */
#include "mainwindow/TimedBehaviour.h"
#include "mainwindow/TimedBehaviourSink.h"
#include "mainwindow/tdMainFields.h"

#include <QtTest>

namespace {

/// Records what the logic does, each entry stamped with the fake clock's time.
class RecordingSink : public TimedBehaviourSink
{
public:
    // The sink keeps a reference to the fixture's clock, so the referenced QDateTime must outlive
    // the sink.
    explicit RecordingSink(const QDateTime &Now) : now(Now) {}

    // Held by reference so that each log entry gets the time at the moment of the call, even as
    // the fixture moves the clock.
    const QDateTime &now;
    QStringList log;            ///< "hh:mm:ss what"
    bool beeperEnabled = false;
    bool sleepEnabled = false;
    bool canForceMono = false;
    QString lastClock;

    // Each entry is an 8-character time, a space, then the event. mid(9) is the event and left(8)
    // is the time, so "07:00:00 mute" gives "07:00:00" for entries("mute"). The match is exact, so
    // "mute" never picks up "mute indicator".
    QStringList entries(const QString &What) const
    {
        QStringList out;
        for (const QString &e : log)
            if (e.mid(9) == What)
                out << e.left(8);
        return out;
    }
    // Returns the events in call order with their times stripped, for tests that check the order
    // rather than the time.
    QStringList events() const
    {
        QStringList out;
        for (const QString &e : log)
            out << e.mid(9);
        return out;
    }

    void ShowClock(const QString &Text) override { lastClock = Text; }
    void MuteCard() override { add("mute"); }
    void UnmuteCard() override { add("unmute"); }
    void SetVolumeSlider(int Volume) override { add(QStringLiteral("volume %1").arg(Volume)); }
    void Tune(tBand Band, double Frequency) override
    {
        // arg(double) uses the shortest form, so 101.5 logs as "tune FM 101.5" and 0.999 logs as
        // "tune AM 0.999".
        add(QStringLiteral("tune %1 %2").arg(Band == bAM ? "AM" : "FM").arg(Frequency));
    }
    void SelectAndTunePreset(int N) override { add(QStringLiteral("preset %1").arg(N)); }
    bool CanForceMono() const override { return canForceMono; }
    void SetCardStereoAndRetune(bool Stereo) override { add(QStringLiteral("stereo %1").arg(Stereo)); }
    void PlayTone(int Hz, int Ms) override { add(QStringLiteral("tone %1 %2").arg(Hz).arg(Ms)); }
    void CloseWindow() override { add("close"); }
    void SetBeeperEnabled(bool Enabled) override
    {
        beeperEnabled = Enabled;
        add(Enabled ? "beeper on" : "beeper off");
    }
    void StartSleepTimer(int Ms) override
    {
        sleepEnabled = true;
        add(QStringLiteral("sleep start %1").arg(Ms));
    }
    void StopSleepTimer() override
    {
        sleepEnabled = false;
        add("sleep stop");
    }
    void SetProgHint(const QString &Hint) override { add("hint " + Hint); }
    void UpdateMuteIndicator() override { add("mute indicator"); }
    void UpdateAlarmIndicator() override { add("alarm indicator"); }
    void UpdateSleepIndicator() override { add("sleep indicator"); }
    void UpdateProgIndicator() override { add("prog indicator"); }
    void UpdateStereoGlyph() override { add("stereo glyph"); }

private:
    // The "HH:mm:ss" stamp is always 8 characters and is followed by one space, which gives
    // entries() and events() their fixed offsets.
    void add(const QString &What) { log << now.time().toString(QStringLiteral("HH:mm:ss")) + ' ' + What; }
};

/// The window's fields, a fake clock and the logic over a recording sink.
struct Fixture {
    tdMainFields fields;
    // The clock starts one minute before the 07:00 actions most tests use, so the script's minute
    // is reached after 60 ticks.
    QDateTime now{QDate(2026, 3, 2), QTime(6, 59)};
    // Members are initialised in declaration order, so the clock exists before the sink binds to
    // it.
    RecordingSink sink{now};
    // The lambda captures this, so the logic always reads the fixture's current time rather than a
    // copy taken at construction.
    TimedBehaviour timed{fields, sink, [this] { return now; }};

    /// Ticks the clock (and the beeper while enabled) every second from now to End.
    void tickUntil(const QDateTime &End)
    {
        // End is included. Within a second the beeper runs before the clock, so a beep action
        // started by ClockTimer at 07:00:00 plays its first tone at 07:00:01.
        while (now <= End) {
            if (sink.beeperEnabled)
                timed.BeeperTimer();
            timed.ClockTimer();
            now = now.addSecs(1);
        }
    }
    // Day shifts the fixed date, so Day = -1 gives the evening before and Day = 1 gives the next
    // morning.
    QDateTime at(int H, int M, int S = 0, int Day = 0) const
    {
        return QDateTime(QDate(2026, 3, 2).addDays(Day), QTime(H, M, S));
    }
    // The preset number is used directly as the index, so usePreset(100) marks Presets[100].
    void usePreset(int N) { fields.Presets[static_cast<std::size_t>(N)].Used = true; }
};

// Builds a script action for hour:minute with the given details variant.
zAction action(int H, int M, zAction::tDetails Details)
{
    return zAction{QTime(H, M), std::move(Details)};
}

} // namespace

// Registers zAction as a metatype so that it can be used as a QTest data column in actions_data.
Q_DECLARE_METATYPE(zAction)

/// The main window's clock, alarm, sleep and script logic on a fake clock.
class tst_timedbehaviour : public QObject
{
    Q_OBJECT

private slots:
    void findScriptAction_data();
    void findScriptAction();
    void scriptRunsEachActionOnceThenEnds_data();
    void scriptRunsEachActionOnceThenEnds();
    void oneActionScriptRunsAgainNextDay();
    void actions_data();
    void actions();
    void beeps_data();
    void beeps();
    void beepCountOf255EndsAfter255();
    void sleepWaitsWhileProgramming();
    void alarm_data();
    void alarm();
    void commands();
    void clockText();
};

void tst_timedbehaviour::findScriptAction_data()
{
    QTest::addColumn<QList<int>>("minutes"); // actions as h*100+m, in file order
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("expected");
    // The expected value is the 1-based position of the action set for exactly that minute. If no
    // action matches, it is one past the last position when the time is later than every action,
    // and 0 otherwise. An empty script gives 0.
    QTest::newRow("empty") << QList<int>{} << 7 << 0 << 0;
    QTest::newRow("first") << QList<int>{700, 705, 1230} << 7 << 0 << 1;
    QTest::newRow("last") << QList<int>{700, 705, 1230} << 12 << 30 << 3;
    QTest::newRow("between") << QList<int>{700, 705, 1230} << 7 << 3 << 0;
    QTest::newRow("before all") << QList<int>{700, 705} << 0 << 0 << 0;
    QTest::newRow("past last") << QList<int>{700, 705} << 7 << 6 << 3;
    // Only position matters, not file order: 09:05 is the third entry, so the result is 3.
    QTest::newRow("unsorted, found") << QList<int>{1230, 700, 905} << 9 << 5 << 3;
    QTest::newRow("unsorted, not past its latest") << QList<int>{1230, 700} << 8 << 0 << 0;
    // 12:31 is later than both 12:30 and 07:00, so the result is 2 + 1 = 3.
    QTest::newRow("unsorted, past latest") << QList<int>{1230, 700} << 12 << 31 << 3;
    QTest::newRow("23:59") << QList<int>{2359} << 23 << 59 << 1;
}

void tst_timedbehaviour::findScriptAction()
{
    QFETCH(QList<int>, minutes);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(int, expected);
    tScript script;
    for (int hm : minutes)
        script.Actions.push_back(action(hm / 100, hm % 100, zMuteOn{}));
    // Every action is a mute-on, because only the times matter to the search.
    QCOMPARE(TimedBehaviour::FindScriptAction(script, hour, minute), expected);
}

void tst_timedbehaviour::scriptRunsEachActionOnceThenEnds_data()
{
    QTest::addColumn<bool>("reversed");
    QTest::newRow("file in time order") << false;
    QTest::newRow("file in reversed order") << true;
}

void tst_timedbehaviour::scriptRunsEachActionOnceThenEnds()
{
    QFETCH(bool, reversed);
    Fixture f;
    // Two actions five minutes apart. ClockTimer fires 60 times within each minute, yet each
    // action must run only once.
    f.fields.Script.Actions = {action(7, 0, zMuteOn{}), action(7, 5, zMuteOff{})};
    if (reversed)
        std::reverse(f.fields.Script.Actions.begin(), f.fields.Script.Actions.end());
    f.fields.Programming = true;
    f.tickUntil(f.at(7, 8));

    QCOMPARE(f.sink.entries("mute"), QStringList{"07:00:00"});
    QCOMPARE(f.sink.entries("unmute"), QStringList{"07:05:00"});
    // Programming ends at 07:06, the first minute past the last action, and updates the indicator
    // only then.
    QCOMPARE(f.sink.entries("prog indicator"), QStringList{"07:06:00"});
    QVERIFY(!f.fields.Programming);
    QVERIFY(!f.fields.Muted);
}

void tst_timedbehaviour::oneActionScriptRunsAgainNextDay()
{
    Fixture f;
    f.fields.Script.Actions = {action(7, 0, zMuteOn{})};
    f.fields.Programming = true;
    // The clock is stepped past 07:01 so that the script is past its only action and programming
    // switches off.
    f.tickUntil(f.at(7, 1, 30));
    QVERIFY(!f.fields.Programming);

    // Programming switched on again the next morning (the editor's OK).
    f.now = f.at(6, 59, 0, 1);
    // Accepting the editor again switches programming back on for a script that has already ended.
    f.timed.ProgDialogAccepted();
    QVERIFY(f.fields.Programming);
    f.tickUntil(f.at(7, 2, 0, 1));
    // Stamps hold only the time, so runs on two days both show "07:00:00".
    QCOMPARE(f.sink.entries("mute"), (QStringList{"07:00:00", "07:00:00"}));
    QVERIFY(!f.fields.Programming);
}

void tst_timedbehaviour::actions_data()
{
    QTest::addColumn<zAction>("act");
    QTest::addColumn<bool>("canForceMono");
    QTest::addColumn<QStringList>("expected");
    const QTime t(9, 0);
    QTest::newRow("volume") << zAction{t, zVolume{12}} << false << QStringList{"volume 12"};
    // This card cannot force mono, so a jump only tunes and leaves the stereo setting alone.
    QTest::newRow("jump, card without mono")
        << zAction{t, zJumpTo{101.5, bFM, true}} << false << QStringList{"tune FM 101.5"};
    QTest::newRow("jump with stereo wish")
        << zAction{t, zJumpTo{0.999, bAM, true}} << true
        << QStringList{"tune AM 0.999", "stereo 1", "stereo glyph"};
    QTest::newRow("used preset with mono wish")
        << zAction{t, zPreset{5, false}} << true << QStringList{"preset 5", "stereo 0", "stereo glyph"};
    // actions() marks only preset 5 as used, so preset 6 counts as empty and nothing is logged,
    // including the tune.
    QTest::newRow("empty preset skipped entirely") << zAction{t, zPreset{6, true}} << true << QStringList{};
    QTest::newRow("preset 0 skipped") << zAction{t, zPreset{0, true}} << true << QStringList{};
    // The off action mutes the card before it closes the window.
    QTest::newRow("off mutes, then closes") << zAction{t, zOff{}} << false << QStringList{"mute", "close"};
    QTest::newRow("bare action") << zAction{t, std::monostate{}} << true << QStringList{};
}

void tst_timedbehaviour::actions()
{
    QFETCH(zAction, act);
    QFETCH(bool, canForceMono);
    QFETCH(QStringList, expected);
    Fixture f;
    f.usePreset(5);
    f.sink.canForceMono = canForceMono;
    // StereoWanted starts true, so a mono wish shows up as a change in the field.
    f.fields.StereoWanted = true;
    f.fields.Script.Actions = {act};
    // The index is 1-based, matching what FindScriptAction returns.
    f.timed.RunScriptAction(1);
    QCOMPARE(f.sink.events(), expected);
    if (expected.contains("stereo 0"))
        QVERIFY(!f.fields.StereoWanted);
    if (expected.contains("close"))
        QVERIFY(!f.fields.Muted); // the off action mutes the card, not the window's state
    // The minute counts as run, whatever the action did.
    f.sink.log.clear();
    // Same action at the same time: the minute has been remembered as run, so nothing happens.
    f.timed.RunScriptAction(1);
    QVERIFY(f.sink.log.isEmpty());
}

void tst_timedbehaviour::beeps_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("hz");
    QTest::addColumn<int>("ms");
    QTest::addColumn<int>("stopAfterTones"); // programming switched off then; 0 = never
    QTest::addColumn<QStringList>("toneTimes");
    QTest::addColumn<QString>("tone");
    QTest::newRow("3 x 440 x 200") << 3 << 440 << 200 << 0
                                   << QStringList{"07:00:01", "07:00:02", "07:00:03"} << "tone 440 200";
    QTest::newRow("programming off stops them") << 3 << 440 << 200 << 1 << QStringList{"07:00:01"}
                                                << "tone 440 200";
    // A 0 Hz tone is raised to 1 Hz and a 100000 ms tone is lowered to 1000 ms.
    QTest::newRow("values out of range are brought in")
        << 1 << 0 << 100000 << 0 << QStringList{"07:00:01"} << "tone 1 1000";
    // With a count of 0 no tone is played, but the beeper is still switched on and then off, at
    // 07:00:01.
    QTest::newRow("count 0 plays none") << 0 << 440 << 200 << 0 << QStringList{} << "tone 440 200";
}

void tst_timedbehaviour::beeps()
{
    QFETCH(int, count);
    QFETCH(int, hz);
    QFETCH(int, ms);
    QFETCH(int, stopAfterTones);
    QFETCH(QStringList, toneTimes);
    QFETCH(QString, tone);
    Fixture f;
    // Two ticks before 07:00, so the beep action starts on the third tick.
    f.now = f.at(6, 59, 58);
    f.fields.Script.Actions = {action(7, 0, zBeep{std::uint8_t(count), hz, ms}), action(8, 0, zMuteOn{})};
    f.fields.Programming = true;
    while (f.now <= f.at(7, 0, 10)) {
        // now is copied because tickUntil advances the very value it is given. Passing now itself
        // would never end the loop, because now would always be at most itself. The copy gives
        // exactly one tick per pass, so the check below runs after every second.
        f.tickUntil(QDateTime(f.now));
        if (stopAfterTones && f.sink.entries(tone).size() == stopAfterTones)
            f.fields.Programming = false;
    }
    QCOMPARE(f.sink.entries(tone), toneTimes);
    QVERIFY(!f.sink.beeperEnabled);
    // With no tones the beeper goes off at 07:00:01. Otherwise the test reads the single off time
    // and checks that it is the only one.
    const QString off = toneTimes.isEmpty() ? "07:00:01" : f.sink.entries("beeper off").value(0);
    QCOMPARE(f.sink.entries("beeper off"), QStringList{off});
    // Uninterrupted, the beeper goes off one second after its last tone, for example at 07:00:04
    // after a tone at 07:00:03.
    if (!toneTimes.isEmpty() && stopAfterTones == 0)
        QCOMPARE(QTime::fromString(off, "HH:mm:ss"), QTime::fromString(toneTimes.last(), "HH:mm:ss").addSecs(1));
}

void tst_timedbehaviour::beepCountOf255EndsAfter255()
{
    Fixture f;
    f.fields.Programming = true;
    // 255 is the largest value the uint8_t count can hold.
    f.fields.Script.Actions = {action(7, 0, zBeep{255, 440, 1})};
    f.timed.RunScriptAction(1);
    // The loop is capped at 300 calls, so a beeper that never stopped would end the loop instead
    // of hanging the test.
    for (int i = 0; i < 300 && f.sink.beeperEnabled; ++i)
        f.timed.BeeperTimer();
    QCOMPARE(f.sink.entries("tone 440 1").size(), 255);
    QVERIFY(!f.sink.beeperEnabled);
}

void tst_timedbehaviour::sleepWaitsWhileProgramming()
{
    Fixture f;
    f.timed.SleepDialogAccepted(30);
    // 30 minutes become 30 * 60 * 1000 = 1800000 ms.
    QCOMPARE(f.sink.entries("sleep start 1800000").size(), 1);
    f.fields.Programming = true;
    f.sink.log.clear();
    // While programming, the sleep timeout does nothing: there is no mute, and the sleep stays
    // armed and running.
    f.timed.TSleepTimer();
    QVERIFY(f.sink.log.isEmpty());
    QVERIFY(f.fields.SleepArmed && f.sink.sleepEnabled && !f.fields.Muted);

    f.fields.Programming = false;
    f.timed.TSleepTimer();
    // Once programming is off, the same timeout mutes the card, updates both indicators and stops
    // the sleep timer, in that order.
    QCOMPARE(f.sink.events(), (QStringList{"mute", "mute indicator", "sleep indicator", "sleep stop"}));
    QVERIFY(f.fields.Muted && !f.fields.SleepArmed && !f.sink.sleepEnabled);
}

void tst_timedbehaviour::alarm_data()
{
    QTest::addColumn<QTime>("from");
    QTest::addColumn<QTime>("gapFrom"); // no ticks in [gapFrom, gapTo): a dialog is open
    QTest::addColumn<QTime>("gapTo");
    QTest::addColumn<bool>("programming");
    QTest::addColumn<int>("station");
    QTest::addColumn<QStringList>("fired"); // times of "preset 5"
    QTest::addColumn<bool>("armedAfter");
    const QTime none;
    QTest::newRow("armed at 22:00 for 06:30") << QTime(22, 0) << none << none << false << 5
                                              << QStringList{"06:30:00"} << false;
    QTest::newRow("minute passed while a dialog was open")
        << QTime(6, 0) << QTime(6, 29, 50) << QTime(6, 31, 10) << false << 5 << QStringList{"06:31:10"} << false;
    QTest::newRow("dialog from before the minute, closed in it")
        << QTime(6, 0) << QTime(6, 29) << QTime(6, 30, 20) << false << 5 << QStringList{"06:30:20"} << false;
    QTest::newRow("not looked at in programming mode")
        << QTime(6, 0) << none << none << true << 5 << QStringList{} << true;
    QTest::newRow("no station: dropped without a tune")
        << QTime(6, 0) << none << none << false << 0 << QStringList{} << false;
}

void tst_timedbehaviour::alarm()
{
    QFETCH(QTime, from);
    QFETCH(QTime, gapFrom);
    QFETCH(QTime, gapTo);
    QFETCH(bool, programming);
    QFETCH(int, station);
    QFETCH(QStringList, fired);
    QFETCH(bool, armedAfter);
    Fixture f;
    f.usePreset(5);
    // A start at or after noon is placed on the previous day. For example, 22:00 becomes 22:00 on
    // the evening before, while 06:00 stays on the test day.
    f.now = QDateTime(f.at(0, 0, 0, from.hour() >= 12 ? -1 : 0).date(), from); // the evening before
    f.timed.AlarmDialogAccepted(6, 30, station);
    f.fields.Programming = programming;
    f.fields.Muted = true;
    const QDateTime end = f.at(7, 0);
    if (gapFrom.isValid()) {
        // The clock ticks up to one second before the gap, then jumps to its end without ticking,
        // as while a modal dialog blocks the timers.
        f.tickUntil(QDateTime(f.at(0, 0).date(), gapFrom).addSecs(-1));
        f.now = QDateTime(f.at(0, 0).date(), gapTo);
    }
    f.tickUntil(end);
    QCOMPARE(f.sink.entries("preset 5"), fired);
    QCOMPARE(f.fields.AlarmArmed, armedAfter);
    QVERIFY(f.fields.Muted);          // the alarm leaves the mute state alone
    QVERIFY(f.sink.entries("unmute").isEmpty());
    if (!armedAfter)
        QCOMPARE(f.sink.entries("alarm indicator").size(), 2); // armed, dropped

    // Armed again for the same minute while already past it: waits for tomorrow.
    f.fields.Programming = false;
    // The clock is now at 07:00:01. Re-arming for 06:30 must not fire before 07:01, because the
    // next 06:30 is tomorrow.
    f.timed.AlarmDialogAccepted(6, 30, 5);
    f.tickUntil(f.at(7, 1));
    QCOMPARE(f.sink.entries("preset 5"), fired);
}

void tst_timedbehaviour::commands()
{
    using Step = TimedBehaviour::tCommandStep;
    Fixture f;

    // While a seek runs the three commands do nothing at all.
    f.fields.Scanning = true;
    // All three states are set together so that the test can check that none of them changes while
    // scanning.
    f.fields.AlarmArmed = f.fields.SleepArmed = f.fields.Programming = true;
    QCOMPARE(f.timed.AlarmCommand(), Step::Done);
    QCOMPARE(f.timed.SleepCommand(), Step::Done);
    QCOMPARE(f.timed.ProgCommand(), Step::Done);
    QVERIFY(f.sink.log.isEmpty());
    QVERIFY(f.fields.AlarmArmed && f.fields.SleepArmed && f.fields.Programming);
    f.fields.Scanning = false;

    // Armed: switched off without a dialog, also with no preset in use.
    QCOMPARE(f.timed.AlarmCommand(), Step::Done);
    QCOMPARE(f.timed.SleepCommand(), Step::Done);
    QCOMPARE(f.timed.ProgCommand(), Step::Done);
    QCOMPARE(f.sink.events(),
             (QStringList{"alarm indicator", "sleep stop", "sleep indicator", "prog indicator"}));
    QVERIFY(!f.fields.AlarmArmed && !f.fields.SleepArmed && !f.fields.Programming);

    // Off: the alarm needs a used preset before its dialog opens.
    QCOMPARE(f.timed.AlarmCommand(), Step::NoPresets);
    f.usePreset(100);
    QCOMPARE(f.timed.AlarmCommand(), Step::OpenDialog);
    QCOMPARE(f.timed.SleepCommand(), Step::OpenDialog);
    QCOMPARE(f.timed.ProgCommand(), Step::OpenDialog);

    f.sink.log.clear();
    // Accepting the dialogs stores the alarm's hour, minute and station. Programming also sets the
    // hint and updates its indicator.
    f.timed.AlarmDialogAccepted(7, 15, 100);
    f.timed.ProgDialogAccepted();
    QCOMPARE(f.sink.events(),
             (QStringList{"alarm indicator", "hint Programming mode on/off (internal)", "prog indicator"}));
    QVERIFY(f.fields.AlarmArmed && f.fields.Programming);
    QCOMPARE(f.fields.AlarmHour, 7);
    QCOMPARE(f.fields.AlarmMinute, 15);
    QCOMPARE(f.fields.AlarmStation, 100);

    f.sink.log.clear();
    // Rejecting the sleep dialog leaves sleep off. Only the indicator is updated, with no "sleep
    // stop".
    f.timed.SleepDialogRejected();
    QVERIFY(!f.fields.SleepArmed && !f.sink.sleepEnabled);
    QCOMPARE(f.sink.events(), QStringList{"sleep indicator"});
}

void tst_timedbehaviour::clockText()
{
    // The C locale gives a zero-padded 24-hour time.
    QCOMPARE(TimedBehaviour::ClockText(QTime(7, 5, 9), QLocale::c()), QStringLiteral("07:05:09"));
    Fixture f;
    f.now = f.at(23, 59, 59);
    // ClockTimer hands its text to ShowClock. Only "59" is checked, because that text follows the
    // default locale.
    f.timed.ClockTimer();
    QVERIFY(f.sink.lastClock.contains(QStringLiteral("59")));
}

QTEST_GUILESS_MAIN(tst_timedbehaviour)
#include "tst_timedbehaviour.moc"
