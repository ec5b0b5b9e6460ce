/*
 * Tests of the main window's clock, alarm, sleep timer and script runner, with SimulatedClock made
 * virtual and a TimedRig whose Now service returns a time the test sets. TickAt sets that time and
 * then emits the Clock timer's signal, so the window handles each tick as a real one; the Beeper
 * and TSleep timers are fired the same way. Scripts are installed by RunScript, which answers the
 * tdProgr dialog that btProg opens. Alarm and sleep are armed through their dialogs, answered by
 * OnDialog handlers that also record what the window handed in.
 */
#include "tst_tdmain_support.h"

#include "data/NumberText.h"
#include "dialogs/tdAlarm.h"
#include "dialogs/tdSnooze.h"
#include "editors/tdProgr.h"
#include "platform/SimulatedClock.h"
#include "resources/Glyphs.h"

#include <QLabel>

/// The clock, alarm, sleep and script runner in the real main window, on a
/// clock the test sets by hand: the timers' ticks are given by the test.
class tst_tdmain_timers : public QObject
{
    Q_OBJECT

private slots:
    // Set once, before any rig is built, for the whole test case.
    void initTestCase() { korvalo::SimulatedClock::setVirtual(true); }
    void alarmFiresOnceAndTunesItsPreset_data();
    void alarmFiresOnceAndTunesItsPreset();
    void alarmButtonArmsThroughItsDialogAndDisarms();
    void alarmWithoutPresetsOnlyWarns();
    void sleepMutesAfterItsMinutes();
    void scriptRunsEachActionInItsMinute();
    void scriptBeepsOneSecondApart();
    void programmingDisablesAlarmAndSleepButShowsTheirState();
};

namespace {

/// A Radiotrack on 94.0 MHz with preset 3 on 88.0; Configuration: more keys of its section.
QByteArray Bank(const QByteArray &Configuration = {})
{
    // Configuration is appended right after the [Configuration] section of CardIni, so its keys
    // land in that section: Bank(ArmedAtStart) adds LaunchAlarm=1 there.
    return CardIni(1, 1) + Configuration + "[Frequency]\nFrequency=M 094.000\n"
           + "[Presets]\nList=3,\nStation03=M 088.000 Three\n";
}

const QByteArray ArmedAtStart = "LaunchAlarm=1\n";

/// A started window on the test's clock.
struct TimedRig : tdMainRig {
    explicit TimedRig(const QByteArray &Ini) : tdMainRig(Ini)
    {
        // Configure runs inside Make before the window is built, so the window's Now reads this
        // rig's field; the window is destroyed in the rig's destructor, before the field goes
        // away.
        Configure = [this](tdMainServices &s) { s.Now = [this] { return Now; }; };
    }
    /// The clock shows Time on the test's day and ticks once.
    void TickAt(const char *Time)
    {
        // The date is fixed and only the time changes; the text must follow HH:mm:ss, as in
        // "07:00:00".
        Now = QDateTime(QDate(2026, 3, 2), QTime::fromString(QString::fromLatin1(Time), QStringLiteral("HH:mm:ss")));
        emit tdMainProbe::Clock(W()).Timer();
    }
    QString Tuned() { return FormatFrequency(Card().Frequency(), QLatin1Char('.')); }
    QDateTime Now;
};

zAction At(tActionKind Kind, int Hour, int Minute)
{
    // Every action is created with default card settings; tests fill in kind-specific fields
    // afterwards through As.
    return zAction::Create(Kind, QTime(Hour, Minute), tCardDefaults{});
}

/// Programming switched on through the script editor's OK with Script.
void RunScript(TimedRig &R, const tScript &Script)
{
    // The handler refers to the caller's Script, so it is cleared right after the click instead of
    // being left behind for later dialogs.
    R.OnDialog = [&Script](QDialog &d) {
        auto *editor = qobject_cast<tdProgr *>(&d);
        if (!editor)
            return int(QDialog::Rejected);
        editor->Script = Script;
        return int(QDialog::Accepted);
    };
    // Expected to switch programming on, through the editor's OK.
    R.Find(QStringLiteral("btProg"))->click();
    R.OnDialog = nullptr;
}

QImage Shown(const QAbstractButton *Button, QIcon::Mode Mode)
{
    // Mode lets the test check the picture drawn for a disabled button as well.
    return Button->icon().pixmap(Button->iconSize(), Mode).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

void tst_tdmain_timers::alarmFiresOnceAndTunesItsPreset_data()
{
    QTest::addColumn<QStringList>("ticks");
    QTest::addColumn<int>("firingTick");
    // Each row gives the tick times and the index of the tick that must fire the alarm.
    QTest::newRow("in its minute") << QStringList{"06:59:59", "07:00:00", "07:00:01"} << 1;
    // The clock stood still across the alarm's minute while a dialog was open.
    QTest::newRow("late, after a dialog") << QStringList{"06:59:30", "07:02:10", "07:02:11"} << 1;
}

void tst_tdmain_timers::alarmFiresOnceAndTunesItsPreset()
{
    QFETCH(QStringList, ticks);
    QFETCH(int, firingTick);
    // Armed at start; the radio is muted and stays so.
    TimedRig r(Bank(ArmedAtStart + "StartMuted=1\n") + "[Alarm]\nStation=3\nTime=07:00\n");
    QVERIFY(r.Start());
    QVERIFY(Fields(r.W()).AlarmArmed);
    QVERIFY(r.Item(QStringLiteral("msAlarm"))->isChecked());

    // Ticks before firingTick leave 94.0; at firingTick preset 3 is tuned and the test then moves
    // away by hand; each later tick must keep 100.0, which shows the alarm fired only once.
    for (int i = 0; i < ticks.size(); ++i) {
        r.TickAt(qPrintable(ticks[i]));
        if (i < firingTick) {
            QCOMPARE(r.Tuned(), QStringLiteral("094.000"));
            continue;
        }
        if (i == firingTick) {
            QCOMPARE(r.Tuned(), QStringLiteral("088.000"));
            QCOMPARE(int(Fields(r.W()).CurrentPreset), 3);
            // Moved away by hand: a later tick must not tune the preset again.
            r.W().Tune(bFM, false, 100.0);
        }
        QCOMPARE(r.Tuned(), QStringLiteral("100.000"));
    }
    // A fired alarm disarms itself, yet leaves the mute as it was.
    QVERIFY(!Fields(r.W()).AlarmArmed);
    QVERIFY(!r.Item(QStringLiteral("msAlarm"))->isChecked());
    QVERIFY(Fields(r.W()).Muted);
    QVERIFY(r.Card().Muted());
    // The clock label is filled on a tick.
    QVERIFY(!r.Find<QLabel>(QStringLiteral("HHMMSS"))->text().isEmpty());
}

void tst_tdmain_timers::alarmButtonArmsThroughItsDialogAndDisarms()
{
    TimedRig r(Bank());
    QVERIFY(r.Start());
    bool clockStopped = false;
    QTime handedIn;
    // Records whether the clock had stopped with the dialog open, and what time was handed in,
    // then answers 07:15 on preset 3.
    r.OnDialog = [&](QDialog &d) {
        auto *alarm = qobject_cast<tdAlarm *>(&d);
        if (!alarm)
            return int(QDialog::Rejected);
        clockStopped = !tdMainProbe::Clock(r.W()).Enabled() && Fields(r.W()).DialogOpen;
        handedIn = QTime(alarm->Hour, alarm->Minute);
        alarm->Hour = 7;
        alarm->Minute = 15;
        alarm->Station = 3;
        return int(QDialog::Accepted);
    };
    QAbstractButton *alm = r.Find(QStringLiteral("btAlarm"));
    QVERIFY(alm->isEnabled());
    alm->click();
    QCOMPARE(r.Dialogs, QStringList{"tdAlarm"});
    // With no [Alarm] section in the settings, the dialog is handed 06:30.
    QCOMPARE(handedIn, QTime(6, 30));
    QVERIFY(clockStopped);
    // After the dialog closes, the clock runs again and DialogOpen is cleared.
    QVERIFY(tdMainProbe::Clock(r.W()).Enabled());
    QVERIFY(!Fields(r.W()).DialogOpen);
    QVERIFY(Fields(r.W()).AlarmArmed);
    QCOMPARE(int(Fields(r.W()).AlarmHour), 7);
    QCOMPARE(int(Fields(r.W()).AlarmMinute), 15);
    QCOMPARE(int(Fields(r.W()).AlarmStation), 3);
    QVERIFY(r.Item(QStringLiteral("tsmAlarm"))->isChecked());
    // An armed alarm shows the lit glyph.
    QCOMPARE(Shown(alm, QIcon::Normal), Glyph(ButtonGlyphName(Fields(r.W()).ColorGenericButton, true)));

    // The alarm fires at its new time and tunes preset 3.
    r.TickAt("07:15:00");
    QCOMPARE(r.Tuned(), QStringLiteral("088.000"));

    // Armed again, then switched off without a dialog.
    alm->click();
    QVERIFY(Fields(r.W()).AlarmArmed);
    r.Item(QStringLiteral("msAlarm"))->trigger();
    QVERIFY(!Fields(r.W()).AlarmArmed);
    // The second click opened the dialog again, but turning the alarm off from the menu did not
    // open one.
    QCOMPARE(r.Dialogs.size(), 2);
    QCOMPARE(Shown(alm, QIcon::Normal), Glyph(ButtonGlyphName(Fields(r.W()).ColorGenericButton, false)));
}

void tst_tdmain_timers::alarmWithoutPresetsOnlyWarns()
{
    // Only a card, with no presets, so arming the alarm has no station to offer.
    TimedRig r(CardIni(1, 1));
    bool clockDuringBox = true;
    // Records whether the clock was still running while the warning box was shown.
    r.OnMessage = [&](QWidget *, const UserMessage &) {
        clockDuringBox = tdMainProbe::Clock(r.W()).Enabled();
        return MessageAnswer::Ok;
    };
    QVERIFY(r.Start());
    r.Find(QStringLiteral("btAlarm"))->click();
    // Errors gathers only the OK-only messages, so this shows a plain warning and nothing else.
    QCOMPARE(r.Errors, QStringList{"Presets aren't defined"});
    QVERIFY(!clockDuringBox);
    QVERIFY(tdMainProbe::Clock(r.W()).Enabled());
    QVERIFY(r.Dialogs.isEmpty());
    QVERIFY(!Fields(r.W()).AlarmArmed);
}

void tst_tdmain_timers::sleepMutesAfterItsMinutes()
{
    TimedRig r(Bank());
    QVERIFY(r.Start());
    int shownMinutes = 0;
    // Shared by both arming steps: it records the minutes handed in and answers 30.
    const auto answer = [&](QDialog &d) {
        auto *snooze = qobject_cast<tdSnooze *>(&d);
        if (!snooze)
            return int(QDialog::Rejected);
        shownMinutes = snooze->Minutes;
        snooze->Minutes = 30;
        return int(QDialog::Accepted);
    };
    r.OnDialog = answer;
    r.Find(QStringLiteral("btSleep"))->click();
    // With no earlier choice the dialog opens on 20 minutes.
    QCOMPARE(shownMinutes, 20);
    // Counting from the dialog's close, after the timers came back.
    QVERIFY(Fields(r.W()).SleepArmed);
    QVERIFY(tdMainProbe::TSleep(r.W()).Enabled());
    // 30 minutes make 30 × 60 × 1000 = 1,800,000 ms.
    QCOMPARE(tdMainProbe::TSleep(r.W()).Interval(), 30 * 60 * 1000);
    QCOMPARE(int(Fields(r.W()).SleepMinutes), 30);
    QVERIFY(r.Item(QStringLiteral("msSleep"))->isChecked());

    // Expiring while a script runs does nothing; the next expiry after it mutes.
    RunScript(r, tScript{QStringLiteral("t"), {At(akMuteOff, 23, 0)}});
    QVERIFY(Fields(r.W()).Programming);
    // While programming is on, an expiry neither mutes nor stops the timer.
    emit tdMainProbe::TSleep(r.W()).Timer();
    QVERIFY(!Fields(r.W()).Muted);
    QVERIFY(tdMainProbe::TSleep(r.W()).Enabled());
    // Programming is switched off again, so the next expiry is handled.
    r.Find(QStringLiteral("btProg"))->click();
    QVERIFY(!Fields(r.W()).Programming);

    // The next expiry mutes the radio and disarms sleep, stopping its timer.
    emit tdMainProbe::TSleep(r.W()).Timer();
    QVERIFY(Fields(r.W()).Muted);
    QVERIFY(r.Card().Muted());
    QVERIFY(!Fields(r.W()).SleepArmed);
    QVERIFY(!tdMainProbe::TSleep(r.W()).Enabled());
    QVERIFY(!r.Item(QStringLiteral("msSleep"))->isChecked());

    // Armed again (the dialog opens on the last choice), then disarmed by
    // the command without a dialog.
    r.OnDialog = answer;
    r.Find(QStringLiteral("btSleep"))->click();
    // The dialog opens on the last choice, 30.
    QCOMPARE(shownMinutes, 30);
    QVERIFY(Fields(r.W()).SleepArmed);
    const int dialogs = int(r.Dialogs.size());
    // The menu command disarms without opening a dialog, so the dialog count stays the same.
    r.Item(QStringLiteral("tsmSleep"))->trigger();
    QVERIFY(!Fields(r.W()).SleepArmed);
    QVERIFY(!tdMainProbe::TSleep(r.W()).Enabled());
    QCOMPARE(int(r.Dialogs.size()), dialogs);
}

void tst_tdmain_timers::scriptRunsEachActionInItsMinute()
{
    TimedRig r(Bank());
    QVERIFY(r.Start());
    zAction jump = At(akJumpTo, 7, 0);
    // Formatted with three integer digits, 98.5 reads "098.500".
    jump.As<zJumpTo>()->Frequency = 98.5;
    // A second action five minutes later mutes, so the script spans 07:00 to 07:05.
    RunScript(r, tScript{QStringLiteral("Morning"), {jump, At(akMuteOn, 7, 5)}});
    QVERIFY(Fields(r.W()).Programming);
    // The tooltip names the running mode.
    QCOMPARE(r.Find(QStringLiteral("btProg"))->toolTip(), QStringLiteral("Programming mode on/off (internal)"));
    QVERIFY(r.Item(QStringLiteral("msScripting"))->isChecked());

    r.TickAt("06:59:59");
    QCOMPARE(r.Tuned(), QStringLiteral("094.000"));
    r.TickAt("07:00:00");
    QCOMPARE(r.Tuned(), QStringLiteral("098.500"));
    // Moved away by hand, so that a second run of the jump action would show.
    r.W().Tune(bFM, false, 100.0);
    r.TickAt("07:00:30"); // the action of this minute has run already
    QCOMPARE(r.Tuned(), QStringLiteral("100.000"));
    QVERIFY(!Fields(r.W()).Muted);
    r.TickAt("07:05:00");
    // The mute shows on the card and in the menu while the script is still running.
    QVERIFY(Fields(r.W()).Muted);
    QVERIFY(r.Card().Muted());
    QVERIFY(r.Item(QStringLiteral("msMute"))->isChecked());
    QVERIFY(Fields(r.W()).Programming);
    r.TickAt("07:06:00"); // past the last action: the script has ended for the day
    QVERIFY(!Fields(r.W()).Programming);
    QVERIFY(!r.Item(QStringLiteral("msScripting"))->isChecked());
}

void tst_tdmain_timers::scriptBeepsOneSecondApart()
{
    TimedRig r(Bank());
    QVERIFY(r.Start());
    zAction beep = At(akBeep, 7, 0);
    *beep.As<zBeep>() = zBeep{3, 440, 200};
    RunScript(r, tScript{QStringLiteral("Beeps"), {beep}});
    // Capture starts here, so only tones from this script are counted.
    korvalo::HardwareTrace::startCapture();
    r.TickAt("07:00:00");
    // The script's tick starts the Beeper, but no tone sounds until the Beeper itself ticks.
    QVERIFY(tdMainProbe::Beeper(r.W()).Enabled());
    QCOMPARE(korvalo::HardwareTrace::captured().filter(QStringLiteral("tone")).size(), 0);
    // Four ticks for three beeps: the fourth finds none left, and the Beeper stops.
    for (int i = 0; i < 4; ++i)
        emit tdMainProbe::Beeper(r.W()).Timer();
    QCOMPARE(korvalo::HardwareTrace::captured().filter(QStringLiteral("tone")),
             QStringList(3, QStringLiteral("tone 440 200")));
    QVERIFY(!tdMainProbe::Beeper(r.W()).Enabled());
}

void tst_tdmain_timers::programmingDisablesAlarmAndSleepButShowsTheirState()
{
    // The alarm is armed at start and programming is then switched on.
    TimedRig r(Bank(ArmedAtStart) + "[Alarm]\nStation=3\nTime=07:00\n");
    QVERIFY(r.Start());
    RunScript(r, tScript{QStringLiteral("t"), {At(akMuteOff, 23, 0)}});
    QAbstractButton *alm = r.Find(QStringLiteral("btAlarm"));
    // Both buttons are disabled while a script runs.
    QVERIFY(!alm->isEnabled());
    QVERIFY(!r.Find(QStringLiteral("btSleep"))->isEnabled());
    // The armed alarm's lit glyph, not a greyed one.
    QCOMPARE(Shown(alm, QIcon::Disabled), Glyph(ButtonGlyphName(Fields(r.W()).ColorGenericButton, true)));
    // A script owns the clock: the alarm is not looked at meanwhile.
    r.TickAt("07:00:00");
    // No alarm at 07:00 while programming, and it stays armed for later.
    QCOMPARE(r.Tuned(), QStringLiteral("094.000"));
    QVERIFY(Fields(r.W()).AlarmArmed);

    // Turning programming off gives both buttons back.
    r.Find(QStringLiteral("btProg"))->click();
    QVERIFY(alm->isEnabled());
    QVERIFY(r.Find(QStringLiteral("btSleep"))->isEnabled());
}

QTEST_MAIN(tst_tdmain_timers)
#include "tst_tdmain_timers.moc"
