#include "tst_tdmain_keys_support.h"

/// The 38 default keys on the real main window, typed as a keyboard types
/// them into three of its controls: each press runs its command once,
/// whatever the command opens, and the control still has the key.
class tst_tdmain_keys : public QObject
{
    Q_OBJECT

private slots:
    void eachDefaultKeyRunsItsCommandOnce_data();
    void eachDefaultKeyRunsItsCommandOnce();
};

void tst_tdmain_keys::eachDefaultKeyRunsItsCommandOnce_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("command");
    QTest::addColumn<QStringList>("windows");

    // The keys as a US keyboard types them; each modal window is closed with
    // Escape, the exit question with Not exit.
    struct Row {
        const char *Key;
        tKeyCommand Command;
        QStringList Windows;
    };
    const QStringList none;
    const Row rows[] = {
        {"u", cmVolumeUp, none},
        {"d", cmVolumeDown, none},
        {"0", cmVolumeTo0, none},
        {"x", cmMixer, {"tdMixer"}},
        {"m", cmMuteOnOff, none},
        {"-", cmDecFreq, none},
        {"Shift++", cmIncFreq, none},
        {",", cmDecStep, none},
        {".", cmIncStep, none},
        {"s", cmSleepOnOff, {"tdSnooze"}},
        {"a", cmAlarmOnOff, {"tdAlarm"}},
        {"Shift+<", cmScanLeft, none},
        {"Shift+>", cmScanRight, none},
        {"Shift+!", cmStopScan, none},
        {"e", cmEditFavs, {"tdEditFavorites"}},
        {"i", cmSetup, {"tdSetup"}},
        {"o", cmOrganize, {"tdOrganizer"}},
        {"p", cmProgr, {"tdProgr"}},
        {"q", cmExit, {"tdExit"}},
        {"j", cmJump, {"tdJumpTo"}},
        {"t", cmOnTop, none},
        {"1", cmMinimal, none},
        {"2", cmMinimalTuner, none},
        {"3", cmMinimalFavs, none},
        {"z", cmStereo, none},
        {"c", cmComplete, none},
        {"r", cmClear, none},
        {"l", cmClearAll, {"QMessageBox"}},
        {"y", cmMemory, none},
        {"k", cmRename, {"tdAskName"}},
        {"h", cmHelp, {"QMessageBox"}}, // the help document is not there: its message
        {"6", cmAbout, {"tdAbout"}},
        {"8", cmLoadScript, {"QFileDialog"}},
        {"9", cmLoadPresets, {"QMessageBox"}}, // the question, answered No
        {"4", cmMinimalVolBtn, none},
        {"5", cmMinimalVolBtnPre, none},
        {"b", cmScanner, {"tdScanner"}},
        {"f", cmSignalStrenght, none}, // no model can test the signal
    };
    for (const Row &row : rows)
        QTest::newRow(row.Key) << QString::fromLatin1(row.Key) << int(row.Command) << row.Windows;
}

void tst_tdmain_keys::eachDefaultKeyRunsItsCommandOnce()
{
    QFETCH(QString, key);
    QFETCH(int, command);
    QFETCH(QStringList, windows);
    KeyRig r(Radio); // asks at shutdown
    QVERIFY(r.Start());
    if (command == cmExit)
        r.Answerer.Answers = QStringList{"Alt+e", "Alt+e", "Alt+e"}; // Not exit

    // One press from each of the three controls: each runs the command once more.
    int presses = 0;
    for (const char *focus : {"sFrequency", "btRadio03", "sVolume"}) {
        // A small layout hides the control; the complete one shows it again.
        if (!r.Find<QWidget>(QLatin1String(focus))->isVisible())
            r.W().Display_Complete();
        PressCounter *pressed = r.Focus(QLatin1String(focus));
        r.Answerer.Met.clear();
        QVERIFY2(r.Type(key), focus);
        ++presses;
        const QString ran = CommandName(tKeyCommand(command));
        QCOMPARE(r.Ran(), QStringList{presses > 1 ? ran + QStringLiteral(" x%1").arg(presses) : ran});
        QCOMPARE(r.Answerer.Met, windows);
        // The control had the key all the same, once.
        QCOMPARE(pressed->Presses, 1);
        delete pressed;
    }
    QCOMPARE(r.Answerer.Ended, 0);
}

QTEST_MAIN(tst_tdmain_keys)
#include "tst_tdmain_keys.moc"
