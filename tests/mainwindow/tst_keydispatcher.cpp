/*
 * Checks that KeyDispatcher turns a typed character into a call on a KeyCommandTarget by finding
 * the character in a key string whose positions stand for commands, and that it returns that
 * command's id, or cmNone when the character picks nothing. RecordingTarget logs the name of each
 * handler it receives, so a test compares the log with the one handler it expects. ScanningWindow
 * instead sends the alarm, sleep and scripting keys into a real TimedBehaviour built over plain
 * fields and a counting sink. The data tables give the default string's key for each command, keys
 * that must select nothing, and the rule that only a..z fold case.
 */
#include "mainwindow/KeyCommandTarget.h"
#include "mainwindow/KeyDispatcher.h"
#include "mainwindow/TimedBehaviour.h"
#include "mainwindow/TimedBehaviourSink.h"
#include "mainwindow/tdMainFields.h"

#include <QtTest>

namespace {

// Each handler made here appends its own method name, as written in the macro, so the expected
// names in the tests are the KeyCommandTarget method names.
#define RECORD(name) \
    void name() override { calls << QStringLiteral(#name); }

/// Records which handler each key reached.
class RecordingTarget : public KeyCommandTarget
{
public:
    // Handler names in the order they were reached; a key that selects nothing leaves the list
    // empty.
    QStringList calls;
    RECORD(Volume_Up) RECORD(Volume_Down) RECORD(Volume_0) RECORD(Volume_Mixer) RECORD(Volume_Mute)
    RECORD(Actions_TunePrev) RECORD(Actions_TuneNext) RECORD(Actions_StepDec) RECORD(Actions_StepInc)
    RECORD(Actions_Sleep) RECORD(Actions_Alarm) RECORD(Actions_ScanPrev) RECORD(Actions_ScanNext)
    RECORD(Actions_StopScan) RECORD(Stations_EditPresets) RECORD(Options_Settings) RECORD(Stations_Organize)
    RECORD(Actions_Prog) RECORD(File_Exit) RECORD(Actions_Jump) RECORD(Display_AlwaysOnTop)
    RECORD(Display_Minimal) RECORD(Display_MinTuner) RECORD(Display_MinPresets) RECORD(Actions_Stereo)
    RECORD(Display_Complete) RECORD(Stations_Clear) RECORD(Stations_ClearAll) RECORD(Stations_Memory)
    RECORD(Stations_Rename) RECORD(Help_Topics) RECORD(Help_About) RECORD(File_LoadScript)
    RECORD(File_LoadPresets) RECORD(Display_MinVolBtn) RECORD(Display_MinVolBtnPre) RECORD(Stations_Scanner)
    RECORD(Options_SetSignalStrenght)
};

#undef RECORD

/// A sink that only counts what reaches it.
class CountingSink : public TimedBehaviourSink
{
public:
    // Counts every call the timed logic makes, so a count of zero shows that a refused command
    // touched neither the card nor the indicators.
    int calls = 0;
    void ShowClock(const QString &) override { ++calls; }
    void MuteCard() override { ++calls; }
    void UnmuteCard() override { ++calls; }
    void SetVolumeSlider(int) override { ++calls; }
    void Tune(tBand, double) override { ++calls; }
    void SelectAndTunePreset(int) override { ++calls; }
    // A query, not an action, so it is not counted.
    bool CanForceMono() const override { return false; }
    void SetCardStereoAndRetune(bool) override { ++calls; }
    void PlayTone(int, int) override { ++calls; }
    void CloseWindow() override { ++calls; }
    void SetBeeperEnabled(bool) override { ++calls; }
    void StartSleepTimer(int) override { ++calls; }
    void StopSleepTimer() override { ++calls; }
    void SetProgHint(const QString &) override { ++calls; }
    void UpdateMuteIndicator() override { ++calls; }
    void UpdateAlarmIndicator() override { ++calls; }
    void UpdateSleepIndicator() override { ++calls; }
    void UpdateProgIndicator() override { ++calls; }
    void UpdateStereoGlyph() override { ++calls; }
};

/// The window as the keys see it while a seek runs: the alarm, sleep and
/// scripting commands go through the timed logic, whose guards refuse them.
class ScanningWindow : public RecordingTarget
{
public:
    tdMainFields fields;
    CountingSink sink;
    // Built from the two members above it, which are declared first and so are constructed before
    // it.
    TimedBehaviour timed{fields, sink};
    QList<TimedBehaviour::tCommandStep> steps;
    // Keeps the step the timed logic chose instead of a name, so the test can tell a refused
    // command from one that goes on.
    void Actions_Alarm() override { steps << timed.AlarmCommand(); }
    void Actions_Sleep() override { steps << timed.SleepCommand(); }
    void Actions_Prog() override { steps << timed.ProgCommand(); }
};

} // namespace

/// Typed keys on the main window: the key string picks the command.
class tst_keydispatcher : public QObject
{
    Q_OBJECT

private slots:
    void defaultKeyReachesItsCommand_data();
    void defaultKeyReachesItsCommand();
    void keysSelectingNothing_data();
    void keysSelectingNothing();
    void reassignedKeyHoldsAtOnce();
    void commandsRefuseThemselvesWhileScanning();
};

void tst_keydispatcher::defaultKeyReachesItsCommand_data()
{
    QTest::addColumn<QChar>("key");
    QTest::addColumn<QString>("handler");
    // One row per key; U, M and F are listed in both cases to show that a letter reaches its
    // command whichever case is typed.
    const std::pair<char, const char *> table[] = {
        {'U', "Volume_Up"}, {'u', "Volume_Up"}, {'D', "Volume_Down"}, {'0', "Volume_0"},
        {'X', "Volume_Mixer"}, {'M', "Volume_Mute"}, {'m', "Volume_Mute"}, {'-', "Actions_TunePrev"},
        {'+', "Actions_TuneNext"}, {',', "Actions_StepDec"}, {'.', "Actions_StepInc"},
        {'S', "Actions_Sleep"}, {'A', "Actions_Alarm"}, {'<', "Actions_ScanPrev"},
        {'>', "Actions_ScanNext"}, {'!', "Actions_StopScan"}, {'E', "Stations_EditPresets"},
        {'I', "Options_Settings"}, {'O', "Stations_Organize"}, {'P', "Actions_Prog"},
        {'Q', "File_Exit"}, {'J', "Actions_Jump"}, {'T', "Display_AlwaysOnTop"},
        {'1', "Display_Minimal"}, {'2', "Display_MinTuner"}, {'3', "Display_MinPresets"},
        {'Z', "Actions_Stereo"}, {'C', "Display_Complete"}, {'R', "Stations_Clear"},
        {'L', "Stations_ClearAll"}, {'Y', "Stations_Memory"}, {'K', "Stations_Rename"},
        {'H', "Help_Topics"}, {'6', "Help_About"}, {'8', "File_LoadScript"},
        {'9', "File_LoadPresets"}, {'4', "Display_MinVolBtn"}, {'5', "Display_MinVolBtnPre"},
        {'B', "Stations_Scanner"}, {'F', "Options_SetSignalStrenght"}, {'f', "Options_SetSignalStrenght"},
    };
    // Each row is named after its key, so a failing row names the character.
    for (const auto &[key, handler] : table)
        QTest::addRow("%c", key) << QChar(key) << QString::fromLatin1(handler);
}

void tst_keydispatcher::defaultKeyReachesItsCommand()
{
    QFETCH(QChar, key);
    QFETCH(QString, handler);
    const QString keys = DefaultKeys();
    RecordingTarget target;
    KeyDispatcher dispatch(keys, target);
    dispatch.KeyPress(key);
    // Exactly one handler, once: a key must not also reach a second command.
    QCOMPARE(target.calls, QStringList{handler});
}

void tst_keydispatcher::keysSelectingNothing_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QChar>("key");
    const QString defaults = DefaultKeys();
    QString withUmlaut = defaults;
    withUmlaut[0] = QChar(0x00C4); // 'Ä' raises the volume
    QTest::newRow("7, the position of no command") << defaults << QChar('7');
    QTest::newRow("W, not in the string") << defaults << QChar('W');
    QTest::newRow("w, not in the string") << defaults << QChar('w');
    QTest::newRow("a blank") << defaults << QChar(' ');
    // A null character, which TypedCharacter gives for empty text, must select nothing either.
    QTest::newRow("no character") << defaults << QChar();
    // Typing lower-case ä must not reach the command bound to Ä, because case folding covers only
    // a..z.
    QTest::newRow("only a..z change case") << withUmlaut << QChar(0x00E4);
}

void tst_keydispatcher::keysSelectingNothing()
{
    QFETCH(QString, keys);
    QFETCH(QChar, key);
    RecordingTarget target;
    KeyDispatcher dispatch(keys, target);
    // KeyPress reports cmNone and calls no handler.
    QCOMPARE(dispatch.KeyPress(key), cmNone);
    QVERIFY(target.calls.isEmpty());
}

void tst_keydispatcher::reassignedKeyHoldsAtOnce()
{
    QString keys = DefaultKeys();
    RecordingTarget target;
    KeyDispatcher dispatch(keys, target);
    // The string changes after the dispatcher was built, so the checks below pass only if the
    // dispatcher reads this string and not a copy; indexing by cmVolumeUp shows that a command id
    // is its position in the string.
    keys[cmVolumeUp] = QLatin1Char('W'); // the Keys page gives W to "volume up"
    // Lower-case w finds the W just assigned, by the a..z case rule, and returns the command's id.
    QCOMPARE(dispatch.KeyPress('w'), cmVolumeUp);
    QCOMPARE(dispatch.KeyPress('U'), cmNone); // U is free now
    QCOMPARE(target.calls, QStringList{"Volume_Up"});
    // TypedCharacter gives the typed character with its case kept, and a null character for empty
    // text.
    QCOMPARE(KeyDispatcher::TypedCharacter(QStringLiteral("q")), QChar('q'));
    QCOMPARE(KeyDispatcher::TypedCharacter(QString()), QChar());
}

void tst_keydispatcher::commandsRefuseThemselvesWhileScanning()
{
    using Step = TimedBehaviour::tCommandStep;
    const QString keys = DefaultKeys();
    ScanningWindow window;
    window.fields.Scanning = true;
    window.fields.Presets[3].Used = true;
    KeyDispatcher dispatch(keys, window);
    // Lower-case a, s and p reach the alarm, sleep and scripting commands; ! is the stop-scan key,
    // which has to work during a seek.
    for (QChar key : {QChar('a'), QChar('s'), QChar('p'), QChar('!')})
        dispatch.KeyPress(key);
    // Each of the three guarded commands answers Done at once instead of going on to its dialog.
    QCOMPARE(window.steps, (QList<Step>{Step::Done, Step::Done, Step::Done}));
    QCOMPARE(window.sink.calls, 0);
    QCOMPARE(window.calls, QStringList{"Actions_StopScan"}); // the stop key still reaches its command

    // With the seek over, the same alarm key goes on to open its dialog, which shows that the Done
    // answers above came from the scanning guard.
    window.fields.Scanning = false;
    window.steps.clear();
    dispatch.KeyPress('A');
    QCOMPARE(window.steps, QList<Step>{Step::OpenDialog});
}

QTEST_GUILESS_MAIN(tst_keydispatcher)
#include "tst_keydispatcher.moc"
