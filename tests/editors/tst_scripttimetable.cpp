/*
 * Checks the script timetable editor model through a table of edit commands and through direct
 * calls. Each test builds a timetable with a fixed clock and numbered volume actions through
 * Fixture. It then applies Append, Drop, Move, DeleteSelected or StoreSelected and compares the
 * result code, the rows as rendered by Show, and the selection. Free time ranges, typed-time
 * clamping, preset lookups and script comparison are checked as model queries or free functions.
 * Expected rows stay between 00:01 and 23:59.
 */
#include "editors/ScriptTimetable.h"

#include "data/NumberText.h"

#include <QtTest>

namespace {

// A timetable of volume actions whose level is their index, so a moved action can be followed.
ScriptTimetable Fixture(const QString &Times, QTime Now = QTime(10, 0, 37))
{
    // The clock is a lambda returning the fixed Now, so the time a first action takes is known;
    // the default 10:00:37 carries seconds to show that later actions drop them.
    ScriptTimetable T([Now] { return Now; });
    std::vector<zAction> Actions;
    for (const QString &Text : Times.split(' ', Qt::SkipEmptyParts)) {
        // Entries longer than five characters carry seconds: "10:00:37" is read with hh:mm:ss and
        // "10:00" with hh:mm.
        const QTime Time = QTime::fromString(Text, Text.size() > 5 ? "hh:mm:ss" : "hh:mm");
        // The level is the count before the push, so "10:00 11:00" gives levels 0 and 1, and a
        // moved action keeps its number in Show.
        Actions.push_back({Time, zVolume{std::uint8_t(Actions.size())}});
    }
    T.SetActions(std::move(Actions));
    return T;
}

QString Show(const ScriptTimetable &T)
{
    QStringList Rows;
    for (const zAction &A : T.Actions()) {
        const zVolume *V = A.As<zVolume>();
        // Rows read as time#level, and any action that is not a volume, such as the mute actions
        // the commands add, shows as m. ActionTimeText drops seconds, so 10:00:37 shows as 10:00.
        Rows << ActionTimeText(A.Time) + '#' + (V ? QString::number(V->Volume) : QStringLiteral("m"));
    }
    return Rows.join(' ');
}

} // namespace

class tst_ScriptTimetable : public QObject {
    Q_OBJECT

private slots:
    void commands_data();
    void commands();
    void firstActionTakesTheClock();
    void ranges_data();
    void ranges();
    void typedTimeClamp_data();
    void typedTimeClamp();
    void storeKeepsLimits();
    void presets();
    void sameScript_data();
    void sameScript();
};

void tst_ScriptTimetable::commands_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("selectedAfter");

    // The result column holds the enum as an int so it fits the data table; commands casts its
    // result to int the same way before comparing.
    const int Done = int(tEditResult::Done), Refused = int(tEditResult::Refused), Ignored = int(tEditResult::Ignored);
    // Add takes the clock on an empty list and otherwise the minute after the last action,
    // selecting the new row; with the last action at 23:59 it is refused and nothing changes.
    QTest::newRow("add to empty") << "" << -1 << "add" << Done << "10:00#m" << 0;
    QTest::newRow("add one minute after the last") << "10:00 10:30" << 0 << "add" << Done << "10:00#0 10:30#1 10:31#m" << 2;
    QTest::newRow("add when full") << "23:59" << 0 << "add" << Refused << "23:59#0" << 0;
    // Drop takes a target row, with -1 meaning below the last. The new action lands one minute
    // after the row above, or one minute before the first when dropped at the top, e.g. drop 1 in
    // "10:00 11:00" gives 10:01. The drop is refused when that minute is taken or would be 00:00
    // or past 23:59.
    QTest::newRow("drop below when full") << "10:00 23:59" << 0 << "drop -1" << Refused << "10:00#0 23:59#1" << 0;
    QTest::newRow("drop on empty list") << "" << -1 << "drop 0" << Done << "10:00#m" << 0;
    QTest::newRow("drop before 00:01") << "00:01" << 0 << "drop 0" << Refused << "00:01#0" << 0;
    QTest::newRow("drop before 00:02") << "00:02" << 0 << "drop 0" << Done << "00:01#m 00:02#0" << 0;
    QTest::newRow("drop between") << "10:00 11:00" << 0 << "drop 1" << Done << "10:00#0 10:01#m 11:00#1" << 1;
    QTest::newRow("drop on no free minute") << "10:00 10:01" << 0 << "drop 1" << Refused << "10:00#0 10:01#1" << 0;
    // Seconds do not make room: 10:00:37 counts as minute 10:00, and the minute after it, 10:01,
    // is taken.
    QTest::newRow("seconds never free a minute")
        << "10:00:37 10:01" << 0 << "drop 1" << Refused << "10:00#0 10:01#1" << 0;
    // A move re-times the action to the minute after the row above the target in the current list,
    // and the selection follows it. For example, move 0 2 lands after 11:00 at 11:01, move 0 1
    // lands after 10:00 at 10:01, a move to the top lands one minute before the first (09:59), and
    // a move to -1 lands one minute after the last (12:01).
    QTest::newRow("move first onto last row")
        << "10:00 11:00 12:00" << 0 << "move 0 2" << Done << "11:00#1 11:01#0 12:00#2" << 1;
    QTest::newRow("move last to the top")
        << "10:00 11:00 12:00" << 2 << "move 2 0" << Done << "09:59#2 10:00#0 11:00#1" << 0;
    QTest::newRow("move below the last")
        << "10:00 11:00 12:00" << 0 << "move 0 -1" << Done << "11:00#1 12:00#2 12:01#0" << 2;
    QTest::newRow("move onto itself")
        << "10:00 11:00 12:00" << 1 << "move 1 1" << Done << "10:00#0 10:01#1 12:00#2" << 1;
    QTest::newRow("move onto the row below")
        << "10:00 11:00 12:00" << 0 << "move 0 1" << Done << "10:01#0 11:00#1 12:00#2" << 0;
    QTest::newRow("move below the last when full")
        << "10:00 23:59" << 0 << "move 0 -1" << Refused << "10:00#0 23:59#1" << 0;
    // Reaching the top here would need 00:00, so the move is refused and both the list and the
    // selection stay.
    QTest::newRow("move to the top before 00:01") << "00:01 05:00" << 1 << "move 1 0" << Refused << "00:01#0 05:00#1" << 1;
    // With one action there is nowhere to move, so the call is Ignored and not Refused.
    QTest::newRow("move a single action") << "10:00" << 0 << "move 0 -1" << Ignored << "10:00#0" << 0;
    // After a delete the selection stays on the same row number, moves up one when the last row
    // went, and is -1 once the list is empty.
    QTest::newRow("delete keeps the row") << "10:00 11:00 12:00" << 1 << "delete" << Done << "10:00#0 12:00#2" << 1;
    QTest::newRow("delete the last") << "10:00 11:00 12:00" << 2 << "delete" << Done << "10:00#0 11:00#1" << 1;
    QTest::newRow("delete the only one") << "10:00" << 0 << "delete" << Done << "" << -1;
    QTest::newRow("delete with none selected") << "10:00" << -1 << "delete" << Ignored << "10:00#0" << -1;
}

void tst_ScriptTimetable::commands()
{
    QFETCH(QString, start);
    QFETCH(int, selected);
    QFETCH(QString, command);
    QFETCH(int, result);
    QFETCH(QString, after);
    QFETCH(int, selectedAfter);

    ScriptTimetable T = Fixture(start);
    T.Select(selected);
    // The first word picks the call; any other word, which here is only delete, runs
    // DeleteSelected.
    const QStringList Words = command.split(' ');
    tEditResult R = tEditResult::Ignored;
    if (Words[0] == "add")
        R = T.Append(akMuteOn);
    else if (Words[0] == "drop")
        R = T.Drop(akMuteOn, Words[1].toInt());
    else if (Words[0] == "move")
        R = T.Move(Words[1].toInt(), Words[2].toInt());
    else
        R = T.DeleteSelected();

    QCOMPARE(int(R), result);
    QCOMPARE(Show(T), after);
    QCOMPARE(T.Selected(), selectedAfter);
}

void tst_ScriptTimetable::firstActionTakesTheClock()
{
    // The first action takes the clock with its seconds, and the next takes the following whole
    // minute, 10:01:00.
    ScriptTimetable T = Fixture("", QTime(10, 0, 37));
    QCOMPARE(T.Append(akBeep), tEditResult::Done);
    QCOMPARE(T.Actions()[0].Time, QTime(10, 0, 37));
    QCOMPARE(T.Append(akBeep), tEditResult::Done);
    QCOMPARE(T.Actions()[1].Time, QTime(10, 1, 0));

    // 00:00 would be written as 0000, which no reader takes back.
    ScriptTimetable Midnight = Fixture("", QTime(0, 0, 20));
    QCOMPARE(Midnight.Append(akOff), tEditResult::Done);
    QCOMPARE(Midnight.Actions()[0].Time, QTime(0, 1, 0));
}

void tst_ScriptTimetable::ranges_data()
{
    QTest::addColumn<QString>("times");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("range");

    // CalcTimeRange gives the free minutes from one past the action above to one before the action
    // below, e.g. 10:31-11:59 for row 1. Without a neighbour the bound is 00:01 or 23:59, and row
    // -1 gets the whole day.
    QTest::newRow("middle") << "10:30 11:00 12:00" << 1 << "10:31-11:59";
    QTest::newRow("first") << "10:30 11:00 12:00" << 0 << "00:01-10:59";
    QTest::newRow("last") << "10:30 11:00 12:00" << 2 << "11:01-23:59";
    QTest::newRow("single") << "10:30" << 0 << "00:01-23:59";
    QTest::newRow("no row") << "10:30 11:00" << -1 << "00:01-23:59";
    // 10:30:59 counts as minute 10:30, so the range still starts at 10:31.
    QTest::newRow("seconds ignored") << "10:30:59 11:00 12:00" << 1 << "10:31-11:59";
}

void tst_ScriptTimetable::ranges()
{
    QFETCH(QString, times);
    QFETCH(int, row);
    QFETCH(QString, range);
    const tFreeRange R = Fixture(times).CalcTimeRange(row);
    // Start and End are minutes of the day, turned back into times for the text.
    QCOMPARE(ActionTimeText(TimeOfMinute(R.Start)) + '-' + ActionTimeText(TimeOfMinute(R.End)), range);
}

void tst_ScriptTimetable::typedTimeClamp_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("hourAfter");
    QTest::addColumn<int>("minuteAfter");

    // S is 630 (10:30) and E is 735 (12:15). The hour is clamped into 10..12 first, then the
    // minute into what that hour allows, so 9:40 becomes 10:40 and 12:30 becomes 12:15.
    const int S = 10 * 60 + 30, E = 12 * 60 + 15;
    QTest::newRow("start hour, early minute") << S << E << 10 << 5 << 10 << 30;
    QTest::newRow("end hour keeps an early minute") << S << E << 12 << 5 << 12 << 5;
    QTest::newRow("end hour, late minute") << S << E << 12 << 30 << 12 << 15;
    QTest::newRow("hour below") << S << E << 9 << 40 << 10 << 40;
    QTest::newRow("hour above") << S << E << 13 << 0 << 12 << 0;
    QTest::newRow("middle hour free") << S << E << 11 << 5 << 11 << 5;
    // 620..640 is 10:20 to 10:40 inside one hour, so both minute bounds apply: 10:50 falls to
    // 10:40 and 10:10 rises to 10:20.
    QTest::newRow("one hour, minute above") << 620 << 640 << 10 << 50 << 10 << 40;
    QTest::newRow("one hour, minute below") << 620 << 640 << 10 << 10 << 10 << 20;
}

void tst_ScriptTimetable::typedTimeClamp()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(int, hourAfter);
    QFETCH(int, minuteAfter);
    QCOMPARE(ClampTypedTime(hour, minute, {start, end}), std::make_pair(hourAfter, minuteAfter));
}

void tst_ScriptTimetable::storeKeepsLimits()
{
    ScriptTimetable T = Fixture("10:00 11:00 12:00");
    // FMStep is the grid that FM jump frequencies snap to, so 100.04 is stored as 100.05 below.
    T.FMStep = 0.05;
    tFavorites Bank = ClearedFavorites();
    // Only preset 7 exists, and it is an AM entry, so a preset action for 8 is refused later.
    Bank[7] = {"Talk", 0.999, bAM, false, true};
    T.SetPresets(Bank);
    T.Select(1);

    // Another kind than the selected action's, or a preset not in the bank: nothing stored.
    QCOMPARE(T.StoreSelected({QTime(11, 0), zBeep{}}), tEditResult::Refused);
    // A volume of 30 is held down to 20.
    QCOMPARE(T.StoreSelected({QTime(11, 0), zVolume{30}}), tEditResult::Done);
    QCOMPARE(T.Actions()[1].As<zVolume>()->Volume, std::uint8_t(20));

    // A time typed past the next action is held inside the free range.
    QCOMPARE(T.StoreSelected({QTime(12, 30), zVolume{4}}), tEditResult::Done);
    QCOMPARE(T.Actions()[1].Time, QTime(11, 30)); // the hour is clamped, the minute kept

    // SetActions replaces the list, and each action below is held to its own kind's limits when
    // stored.
    std::vector<zAction> Kinds{{QTime(1, 0), zBeep{}},
                               {QTime(2, 0), zJumpTo{}},
                               {QTime(3, 0), zJumpTo{}},
                               {QTime(4, 0), zPreset{}}};
    T.SetActions(Kinds);
    // Each beep field is brought into its limits: 60 becomes 50, 0 becomes 1 and 5000 becomes
    // 1000.
    QCOMPARE(T.StoreSelected({QTime(1, 0), zBeep{60, 0, 5000}}), tEditResult::Done);
    QVERIFY((*T.Actions()[0].As<zBeep>() == zBeep{50, 1, 1000}));
    T.Select(1);
    QCOMPARE(T.StoreSelected({QTime(2, 0), zJumpTo{100.04, bFM, true}}), tEditResult::Done);
    QCOMPARE(T.Actions()[1].As<zJumpTo>()->Frequency, 100.05);
    T.Select(2);
    // The AM jump given as 1.0 with stereo on comes back as 0.999 with stereo off.
    QCOMPARE(T.StoreSelected({QTime(3, 0), zJumpTo{1.0, bAM, true}}), tEditResult::Done);
    QVERIFY(SameFrequency(T.Actions()[2].As<zJumpTo>()->Frequency, 0.999));
    QVERIFY(!T.Actions()[2].As<zJumpTo>()->Stereo);
    T.Select(3);
    // Preset 8 is not in the bank, so nothing is stored, while 7 is stored with its flag cleared.
    QCOMPARE(T.StoreSelected({QTime(4, 0), zPreset{8, true}}), tEditResult::Refused);
    QCOMPARE(T.StoreSelected({QTime(4, 0), zPreset{7, true}}), tEditResult::Done);
    QVERIFY((*T.Actions()[3].As<zPreset>() == zPreset{7, false}));
}

void tst_ScriptTimetable::presets()
{
    ScriptTimetable T = Fixture("");
    T.Card = {bFM, true};
    QCOMPARE(T.Append(akPreset), tEditResult::Refused); // no preset to choose
    QCOMPARE(T.Count(), 0);

    tFavorites Bank = ClearedFavorites();
    for (int N : {5, 12, 40, 100})
        Bank[N] = {QString("P%1").arg(N), 90.0, bFM, false, true};
    T.SetPresets(Bank);
    // PresetLines lists the used presets in number order as two digits and a name, so 100 shows as
    // 00.
    QCOMPARE(T.PresetLines(), QStringList({"05 - P5", "12 - P12", "40 - P40", "00 - P100"}));
    // PresetOrdinal is the position in that list, with 40 being third. PresetIndex falls back to 0
    // for an unknown number, whereas PresetOrdinal and PresetNumberOfLine give nullopt.
    QCOMPARE(T.PresetOrdinal(40), std::optional<int>(2));
    QCOMPARE(T.PresetOrdinal(41), std::nullopt);
    QCOMPARE(T.PresetIndex(100), 3);
    QCOMPARE(T.PresetIndex(41), 0);
    QCOMPARE(T.PresetNumberOfLine(3), std::optional<int>(100));
    QCOMPARE(T.PresetNumberOfLine(4), std::nullopt);
    QCOMPARE(PaletteKinds(true).front(), akPreset);
    // The palette for true starts with the preset kind, and the palette for false holds six kinds.
    QCOMPARE(PaletteKinds(false).size(), std::size_t(6));

    // With presets loaded, the added action names the first one, 5.
    QCOMPARE(T.Append(akPreset), tEditResult::Done);
    QVERIFY((*T.Actions()[0].As<zPreset>() == zPreset{5, true}));
}

void tst_ScriptTimetable::sameScript_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<zAction>("action");
    QTest::addColumn<bool>("same");

    // SameScript ignores blanks around the title, seconds in times and the gap between 87.5004 and
    // 87.5. Changed beep fields, another kind or another minute make the scripts differ.
    QTest::newRow("unchanged") << " Morning" << zAction{QTime(7, 0), zBeep{}} << true;
    QTest::newRow("title blanks") << "Morning  " << zAction{QTime(7, 0), zBeep{}} << true;
    QTest::newRow("seconds") << " Morning" << zAction{QTime(7, 0, 30), zBeep{}} << true;
    QTest::newRow("pitch") << " Morning" << zAction{QTime(7, 0), zBeep{1, 4000, 300}} << false;
    QTest::newRow("other kind") << " Morning" << zAction{QTime(7, 0), zOff{}} << false;
    QTest::newRow("time") << " Morning" << zAction{QTime(7, 1), zBeep{}} << false;
}

void tst_ScriptTimetable::sameScript()
{
    QFETCH(QString, title);
    QFETCH(zAction, action);
    QFETCH(bool, same);
    const tScript Main{" Morning", {{QTime(7, 0), zBeep{}}, {QTime(8, 0), zJumpTo{87.5, bFM, true}}}};
    QCOMPARE(SameScript(title, {action, {QTime(8, 0), zJumpTo{87.5004, bFM, true}}}, Main), same);
    // In every row a list with only one action does not match the two-action script.
    QVERIFY(!SameScript(title, {action}, Main));
}

// Runs without a GUI application, since these tests use only the model and free functions.
QTEST_GUILESS_MAIN(tst_ScriptTimetable)
#include "tst_scripttimetable.moc"
