#include "tst_tdmain_support.h"

#include "data/KeyTable.h"
#include "data/NumberText.h"
#include "mainwindow/KeyCommandTarget.h"
#include "mainwindow/KeyDispatcher.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

#include <array>

/// Typed keys on the real main window, typed as a keyboard types them (Shift
/// pressed first for a shifted character) into the focused control, with the
/// real modal windows, each answered from inside its own loop: every press
/// runs its command once, whatever the command opens and however that closes.
class tst_tdmain_keys : public QObject
{
    Q_OBJECT

private slots:
    void eachDefaultKeyRunsItsCommandOnce_data();
    void eachDefaultKeyRunsItsCommandOnce();
    void howAKeyIsTyped_data();
    void howAKeyIsTyped();
    void aKeyThatOpensAWindow_data();
    void aKeyThatOpensAWindow();
    void noCommandRunsBehindAnOpenMenu_data();
    void noCommandRunsBehindAnOpenMenu();
    void seekUpFromTheKeyboard();
    void reassignedKeyTakesOverAtOnce();
};

namespace {

/// Counts the commands the keys run, then runs each on the window.
class CountingCommands final : public KeyCommandTarget
{
public:
    CountingCommands(KeyCommandTarget &Window, std::array<int, KeyStringLength> &Runs) : fWindow(Window), fRuns(Runs)
    {
    }

    void Volume_Up() override { Ran(cmVolumeUp); }
    void Volume_Down() override { Ran(cmVolumeDown); }
    void Volume_0() override { Ran(cmVolumeTo0); }
    void Volume_Mixer() override { Ran(cmMixer); }
    void Volume_Mute() override { Ran(cmMuteOnOff); }
    void Actions_TunePrev() override { Ran(cmDecFreq); }
    void Actions_TuneNext() override { Ran(cmIncFreq); }
    void Actions_StepDec() override { Ran(cmDecStep); }
    void Actions_StepInc() override { Ran(cmIncStep); }
    void Actions_Sleep() override { Ran(cmSleepOnOff); }
    void Actions_Alarm() override { Ran(cmAlarmOnOff); }
    void Actions_ScanPrev() override { Ran(cmScanLeft); }
    void Actions_ScanNext() override { Ran(cmScanRight); }
    void Actions_StopScan() override { Ran(cmStopScan); }
    void Stations_EditPresets() override { Ran(cmEditFavs); }
    void Options_Settings() override { Ran(cmSetup); }
    void Stations_Organize() override { Ran(cmOrganize); }
    void Actions_Prog() override { Ran(cmProgr); }
    void File_Exit() override { Ran(cmExit); }
    void Actions_Jump() override { Ran(cmJump); }
    void Display_AlwaysOnTop() override { Ran(cmOnTop); }
    void Display_Minimal() override { Ran(cmMinimal); }
    void Display_MinTuner() override { Ran(cmMinimalTuner); }
    void Display_MinPresets() override { Ran(cmMinimalFavs); }
    void Actions_Stereo() override { Ran(cmStereo); }
    void Display_Complete() override { Ran(cmComplete); }
    void Stations_Clear() override { Ran(cmClear); }
    void Stations_ClearAll() override { Ran(cmClearAll); }
    void Stations_Memory() override { Ran(cmMemory); }
    void Stations_Rename() override { Ran(cmRename); }
    void Help_Topics() override { Ran(cmHelp); }
    void Help_About() override { Ran(cmAbout); }
    void File_LoadScript() override { Ran(cmLoadScript); }
    void File_LoadPresets() override { Ran(cmLoadPresets); }
    void Display_MinVolBtn() override { Ran(cmMinimalVolBtn); }
    void Display_MinVolBtnPre() override { Ran(cmMinimalVolBtnPre); }
    void Stations_Scanner() override { Ran(cmScanner); }
    void Options_SetSignalStrenght() override { Ran(cmSignalStrenght); }

private:
    void Ran(tKeyCommand Cmd)
    {
        ++fRuns[static_cast<std::size_t>(Cmd)];
        KeyDispatcher::Run(Cmd, fWindow);
    }

    KeyCommandTarget &fWindow;
    std::array<int, KeyStringLength> &fRuns;
};

/// Types one key into Target as a keyboard does. "u" is the key alone;
/// "Shift+>", "Ctrl+u", "Alt+m" and "Keypad++" press the modifier first and
/// release it last; "Held:u:3" holds the key for three auto-repeats (each a
/// release and a new press, as the keyboard sends them); "Escape", "Return";
/// "CloseBox" closes Target's window as its title bar's close box does.
void Type(QWidget *Target, const QString &Key)
{
    if (Key == QLatin1String("Escape")) {
        QTest::keyClick(Target, Qt::Key_Escape);
    } else if (Key == QLatin1String("Return")) {
        QTest::keyClick(Target, Qt::Key_Return);
    } else if (Key == QLatin1String("CloseBox")) {
        Target->window()->close();
    } else if (Key.startsWith(QLatin1String("Held:"))) {
        const QStringList parts = Key.split(QLatin1Char(':'));
        const QString text = parts.at(1);
        const auto key = static_cast<Qt::Key>(text.toUpper().at(0).unicode());
        auto send = [&](QEvent::Type type, bool repeat) {
            QKeyEvent event(type, key, Qt::NoModifier, text, repeat);
            QApplication::sendEvent(Target, &event);
        };
        send(QEvent::KeyPress, false);
        for (int i = 0; i < parts.at(2).toInt(); ++i) {
            send(QEvent::KeyRelease, true);
            send(QEvent::KeyPress, true);
        }
        send(QEvent::KeyRelease, false);
    } else {
        static const std::pair<const char *, Qt::KeyboardModifier> Modifiers[] = {
            {"Shift+", Qt::ShiftModifier},
            {"Ctrl+", Qt::ControlModifier},
            {"Alt+", Qt::AltModifier},
            {"Keypad+", Qt::KeypadModifier}};
        QString rest = Key;
        Qt::KeyboardModifiers modifiers;
        for (const auto &[prefix, modifier] : Modifiers) {
            const QLatin1String p(prefix);
            if (rest.size() > p.size() && rest.startsWith(p)) {
                modifiers |= modifier;
                rest = rest.mid(p.size());
            }
        }
        const char c = rest.at(0).toLatin1();
        // keyPress presses Shift first, keyRelease lets it go last.
        QTest::keyPress(Target, c, modifiers);
        QTest::keyRelease(Target, c, modifiers);
    }
}

/// Answers the modal windows from inside their own loops, as the user does:
/// each tick types the next answer into the open modal window's focused
/// control, once that window is active, Escape once the answers are used up. A window still open after
/// many ticks is ended, so that no failed check leaves one open.
class ModalAnswerer final : public QObject
{
public:
    ModalAnswerer()
    {
        connect(&fTick, &QTimer::timeout, this, &ModalAnswerer::Tick);
        // A user's pace: a button that a mnemonic or the keyboard presses
        // shows itself down for 100 ms before it clicks.
        fTick.start(150);
    }

    QStringList Answers; ///< typed one per tick into the modal window open then
    QStringList Met;     ///< the class of each modal window met, in order
    int Ended = 0;       ///< windows that ignored their answers and were ended here

private:
    void Tick()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (!fKnown.contains(modal)) {
            fKnown << modal;
            Met << QString::fromLatin1(modal->metaObject()->className());
            fTicks = 0;
        }
        if (++fTicks > 40) {
            ++Ended;
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->done(QDialog::Rejected);
            else
                modal->close();
            return;
        }
        // The user types once the window is there and has the keyboard.
        if (QApplication::activeWindow() != modal)
            return;
        const QString answer = Answers.isEmpty() ? QStringLiteral("Escape") : Answers.takeFirst();
        Type(modal->focusWidget() ? modal->focusWidget() : modal, answer);
    }

    QTimer fTick;
    QList<QPointer<QWidget>> fKnown;
    int fTicks = 0;
};

/// Counts the typed characters a control receives.
class PressCounter final : public QObject
{
public:
    explicit PressCounter(QWidget *Control) : QObject(Control) { Control->installEventFilter(this); }
    int Presses = 0;

protected:
    bool eventFilter(QObject *, QEvent *Event) override
    {
        if (Event->type() == QEvent::KeyPress && !static_cast<QKeyEvent *>(Event)->text().isEmpty())
            ++Presses;
        return false;
    }
};

/// Presets 1 and 3 used, 3 the current one.
const QByteArray Radio = CardIni(1, 1) +
                         "[Frequency]\nFrequency=M 094.000\n[Audio]\nVolume=128\n"
                         "[Presets]\nCurrent=3\nList=1,3,\nStation01=M 088.000 One\nStation03=M 101.500 Three\n";

/// A started window with the real modal windows (dialogs, message boxes, file
/// dialogs), the keys' commands counted on their way to the window.
struct KeyRig : tdMainRig {
    explicit KeyRig(const QByteArray &Ini) : tdMainRig(Ini)
    {
        Configure = [this](tdMainServices &s) {
            s.RunDialog = nullptr; // shown modally, as the program shows them
            s.OpenFile = nullptr;
            s.KeyCommands = [this](KeyCommandTarget &window) {
                return std::make_unique<CountingCommands>(window, Runs);
            };
        };
        OnMessage = [](QWidget *owner, const UserMessage &message) { return MessageService::ShowBox(owner, message); };
    }
    ~KeyRig()
    {
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    }

    QWidget *Control(const QString &Name) { return Name.isEmpty() ? &W() : Find<QWidget>(Name); }
    /// Gives Name the focus (the form itself for none) and answers its press counter.
    PressCounter *Focus(const QString &Name)
    {
        QWidget *control = Control(Name);
        if (Name.isEmpty()) {
            if (QWidget *focus = W().focusWidget())
                focus->clearFocus();
        } else {
            control->setFocus();
        }
        return new PressCounter(control);
    }
    /// Types Keys (separated by blanks) into the control that has the focus,
    /// and lets every command and window they start run to its end.
    bool Type(const QString &Keys)
    {
        for (const QString &key : Keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            QWidget *focus = W().focusWidget();
            ::Type(focus ? focus : &W(), key);
        }
        QTest::qWait(50);
        return QTest::qWaitFor([this] { return !QApplication::activeModalWidget() && !W().Scanning; }, 30000);
    }
    /// The commands that ran, with the number of runs, as "cmJump" or "cmVolumeUp x2".
    QStringList Ran() const
    {
        QStringList ran;
        for (int c = 0; c < KeyStringLength; ++c) {
            if (Runs[c] > 0)
                ran << CommandName(tKeyCommand(c)) + (Runs[c] > 1 ? QStringLiteral(" x%1").arg(Runs[c]) : QString());
        }
        return ran;
    }

    std::array<int, KeyStringLength> Runs{};
    ModalAnswerer Answerer;
};

/// What must hold after a case, on the window as it is then.
using Holds = std::function<bool(KeyRig &)>;

} // namespace

Q_DECLARE_METATYPE(Holds)

void tst_tdmain_keys::eachDefaultKeyRunsItsCommandOnce_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("command");
    QTest::addColumn<QStringList>("windows");

    // The keys as a US keyboard types them, each modal window closed with Escape.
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
    for (const char *focus : {"sFrequency", "btRadio03", "sVolume"}) {
        for (const Row &row : rows)
            QTest::addRow("%s on %s", row.Key, focus)
                << QString::fromLatin1(focus) << QString::fromLatin1(row.Key) << int(row.Command) << row.Windows;
    }
}

void tst_tdmain_keys::eachDefaultKeyRunsItsCommandOnce()
{
    QFETCH(QString, focus);
    QFETCH(QString, key);
    QFETCH(int, command);
    QFETCH(QStringList, windows);
    KeyRig r(Radio);
    QVERIFY(r.Start());
    PressCounter *pressed = r.Focus(focus);

    QVERIFY(r.Type(key));
    QCOMPARE(r.Ran(), QStringList{CommandName(tKeyCommand(command))});
    QCOMPARE(r.Answerer.Met, windows);
    QCOMPARE(r.Answerer.Ended, 0);
    // The control had the key all the same, once.
    QCOMPARE(pressed->Presses, 1);
}

void tst_tdmain_keys::howAKeyIsTyped_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("ran");

    const QStringList up{"cmVolumeUp"};
    QTest::newRow("a capital with Shift") << "sVolume" << "Shift+U" << up;
    QTest::newRow("a small letter") << "sVolume" << "u" << up;
    QTest::newRow("+ on the keypad") << "sFrequency" << "Keypad++" << QStringList{"cmIncFreq"};
    QTest::newRow("the form") << "" << "u" << up;
    QTest::newRow("the step slider") << "sStep" << "u" << up;
    QTest::newRow("the hidden focus slider") << "Temp" << "u" << up;
    QTest::newRow("the OFF button") << "OnOff" << "u" << up;
    QTest::newRow("held, three repeats") << "sVolume" << "Held:u:3" << QStringList{"cmVolumeUp x4"};
    QTest::newRow("each press its own") << "btRadio03" << "u Shift+U u" << QStringList{"cmVolumeUp x3"};
    QTest::newRow("7, the key of no command") << "sVolume" << "7" << QStringList();
    QTest::newRow("w, in no command's place") << "sVolume" << "w" << QStringList();
    QTest::newRow("Ctrl+u is a shortcut") << "sVolume" << "Ctrl+u" << QStringList();
    QTest::newRow("Alt+u is a mnemonic") << "sVolume" << "Alt+u" << QStringList();
}

void tst_tdmain_keys::howAKeyIsTyped()
{
    QFETCH(QString, focus);
    QFETCH(QString, keys);
    QFETCH(QStringList, ran);
    KeyRig r(Radio);
    QVERIFY(r.Start());
    r.Focus(focus);
    const int volume = r.Card().Volume();

    QVERIFY(r.Type(keys));
    QCOMPARE(r.Ran(), ran);
    if (ran.isEmpty())
        QCOMPARE(r.Card().Volume(), volume);
    else if (ran.constFirst().startsWith(QLatin1String("cmVolumeUp")))
        QCOMPARE(r.Card().Volume(), volume + r.Runs[cmVolumeUp] * r.Card().VolumeStep());
}

void tst_tdmain_keys::aKeyThatOpensAWindow_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("windows");
    QTest::addColumn<Holds>("holds");

    const QStringList jump{"tdJumpTo"};
    const Holds onNinetyFour = [](KeyRig &r) { return r.Card().Frequency() > 93.9 && r.Card().Frequency() < 94.1; };
    const QByteArray plain = CardIni(1, 1) + "[Frequency]\nFrequency=M 094.000\n[Audio]\nVolume=128\n";
    const QByteArray asked = CardIni(1, 1) + "ShutDown=2\n[Frequency]\nFrequency=M 094.000\n";
    const QByteArray notAsked = CardIni(1, 1) + "ShutDown=1\n[Frequency]\nFrequency=M 094.000\n";
    QTest::newRow("J, Escape") << plain << "j" << QStringList{"Escape"} << jump << onNinetyFour;
    QTest::newRow("J, Return") << plain << "j" << QStringList{"Return"} << jump << onNinetyFour;
    QTest::newRow("J, the close box") << plain << "j" << QStringList{"CloseBox"} << jump << onNinetyFour;
    // Keys typed inside are the dialog's: none runs a command of the window behind it.
    QTest::newRow("J, keys typed inside, Escape")
        << plain << "j" << QStringList{"j", "u", "Shift+>", "q", "Escape"} << jump << Holds([](KeyRig &r) {
               return r.Card().Volume() == 128 && r.Exits.isEmpty();
           });
    QTest::newRow("J held, the repeats while it opens") << plain << "Held:j:3" << QStringList{"Escape"} << jump
                                                        << onNinetyFour;
    QTest::newRow("S, Return arms the sleep")
        << plain << "s" << QStringList{"s", "Return"} << QStringList{"tdSnooze"}
        << Holds([](KeyRig &r) { return r.W().SleepArmed && r.W().TSleep.Enabled(); });
    QTest::newRow("A, Return arms the alarm")
        << Radio << "a" << QStringList{"a", "Return"} << QStringList{"tdAlarm"}
        << Holds([](KeyRig &r) { return r.W().AlarmArmed; });
    QTest::newRow("X, the close box") << plain << "x" << QStringList{"x", "CloseBox"} << QStringList{"tdMixer"}
                                      << Holds([](KeyRig &r) { return !r.W().DialogOpen; });
    QTest::newRow("O, Escape") << Radio << "o" << QStringList{"o", "Escape"} << QStringList{"tdOrganizer"}
                               << Holds([](KeyRig &r) { return r.W().CurrentPreset == 3; });
    QTest::newRow("K, a new name, Return")
        << Radio << "k" << QStringList{"Ctrl+a", "N", "e", "w", "Return"} << QStringList{"tdAskName"}
        << Holds([](KeyRig &r) { return r.W().Presets[3].Name == QLatin1String("New"); });
    QTest::newRow("9, Yes, then Escape in the file dialog")
        << Radio << "9" << QStringList{"Return", "Escape"} << QStringList{"QMessageBox", "QFileDialog"}
        << Holds([](KeyRig &r) { return r.W().Presets[3].Used; });
    QTest::newRow("Q, asked, Not exit")
        << asked << "q" << QStringList{"Alt+e"} << QStringList{"tdExit"}
        << Holds([](KeyRig &r) { return r.Exits.isEmpty() && r.W().isVisible(); });
    QTest::newRow("Q, asked, the close box keeps playing")
        << asked << "q" << QStringList{"CloseBox"} << QStringList{"tdExit"}
        << Holds([](KeyRig &r) { return r.Exits == QList<int>{0} && r.Card().Opened(); });
    QTest::newRow("Q, not asked") << notAsked << "q" << QStringList() << QStringList()
                                  << Holds([](KeyRig &r) { return r.Exits == QList<int>{0} && QFile::exists(r.IniPath()); });
}

void tst_tdmain_keys::aKeyThatOpensAWindow()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, key);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, windows);
    QFETCH(Holds, holds);
    KeyRig r(ini);
    QVERIFY(r.Start());
    r.Focus(QStringLiteral("sFrequency"));
    r.Answerer.Answers = answers;

    QVERIFY(r.Type(key));
    // The command of the key's character, the last of "j", "Shift+>" or the first of "Held:j:3".
    const QChar typed = key.startsWith(QLatin1String("Held:")) ? key.at(5) : key.back();
    QCOMPARE(r.Ran(), QStringList{CommandName(KeyDispatcher::CommandOfKey(typed, DefaultKeys()))});
    QCOMPARE(r.Answerer.Met, windows);
    QCOMPARE(r.Answerer.Ended, 0);
    QVERIFY(holds(r));
    // Nothing is left open, and the next key is not lost.
    if (r.Exits.isEmpty()) {
        QVERIFY(r.Type(QStringLiteral("u")));
        QCOMPARE(r.Runs[cmVolumeUp], 1);
    }
}

void tst_tdmain_keys::noCommandRunsBehindAnOpenMenu_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("key");
    QTest::newRow("M in File") << "mmFile" << "m";
    QTest::newRow("Q in File") << "mmFile" << "q";
    QTest::newRow("> in Help") << "mmHelp" << "Shift+>";
    QTest::newRow("J in the tray menu") << "TrayMenu" << "j";
}

void tst_tdmain_keys::noCommandRunsBehindAnOpenMenu()
{
    QFETCH(QString, menu);
    QFETCH(QString, key);
    KeyRig r(Radio);
    QVERIFY(r.Start());
    r.Focus(QStringLiteral("sVolume"));
    auto *popup = r.Find<QMenu>(menu);
    QVERIFY(popup);
    if (menu == QLatin1String("TrayMenu"))
        popup->popup(r.W().geometry().center());
    else
        r.W().menuBar()->setActiveAction(popup->menuAction());
    QTRY_COMPARE(QApplication::activePopupWidget(), popup);
    const bool muted = r.W().Muted;

    // The keyboard types into the open menu; the menu hands what it does not
    // know to the menu bar.
    Type(popup, key);
    QTest::qWait(50);
    QCOMPARE(r.Ran(), QStringList());
    QCOMPARE(r.W().Muted, muted);
    QVERIFY(r.Exits.isEmpty());
    popup->close();
    QVERIFY(r.Type(QStringLiteral("u")));
    QCOMPARE(r.Ran(), QStringList{"cmVolumeUp"});
}

void tst_tdmain_keys::seekUpFromTheKeyboard()
{
    KeyRig r(CardIni(1, 1) + "[Frequency]\nFrequency=M 094.000\n");
    QVERIFY(r.Start());
    r.Focus(QStringLiteral("sFrequency"));
    QCOMPARE(FormatFrequency(r.Card().Frequency(), QLatin1Char('.')), QStringLiteral("094.000"));
    QVERIFY(r.Type(QStringLiteral("Shift+>")));
    QCOMPARE(r.Ran(), QStringList{"cmScanRight"});
    QVERIFY(r.Card().Frequency() > 94.0);
}

void tst_tdmain_keys::reassignedKeyTakesOverAtOnce()
{
    KeyRig r(Radio);
    QVERIFY(r.Start());
    r.Focus(QStringLiteral("sFrequency"));
    const int volume = r.Card().Volume();
    // Volume up moves from U to W; U is left to no command.
    QString keys = DefaultKeys();
    keys[CommandToKeyPos(cmVolumeUp) - 1] = QLatin1Char('W');
    r.W().KeyboardCommands = keys;
    r.W().ApplyKeyboardCommands();

    QVERIFY(r.Type(QStringLiteral("u")));
    QCOMPARE(r.Card().Volume(), volume);
    QVERIFY(r.Type(QStringLiteral("w")));
    QCOMPARE(r.Card().Volume(), volume + r.Card().VolumeStep());

    // A string with a key twice is refused for the default keys.
    keys[CommandToKeyPos(cmVolumeDown) - 1] = QLatin1Char('W');
    r.W().KeyboardCommands = keys;
    r.W().ApplyKeyboardCommands();
    QCOMPARE(r.W().KeyboardCommands, DefaultKeys());
    QVERIFY(r.Type(QStringLiteral("u")));
    QCOMPARE(r.Card().Volume(), volume + 2 * r.Card().VolumeStep());
}

QTEST_MAIN(tst_tdmain_keys)
#include "tst_tdmain_keys.moc"
