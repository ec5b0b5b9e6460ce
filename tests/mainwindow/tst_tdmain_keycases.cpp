/*
 * Drives the real main window through KeyRig with typed keys and checks which commands ran, how
 * often and in what order, and what the card and the window's fields show afterwards. Most slots
 * are data-driven: each row gives a key string such as "Shift+U", "u Shift+U u" or "Held:u:3" that
 * KeyRig::Type turns into key events, plus what Ran(), Runs or Order must then hold. HeldKey sends
 * its auto-repeat straight to a widget from a timer, so repeats can pile up while a command keeps
 * the event loop busy. Holds carries a per-row check through a test data column. Answerer types
 * scripted keys into each modal window the key opens and records the windows it met.
 */
#include "tst_tdmain_keys_support.h"

#include "data/NumberText.h"
#include "platform/SimulatedPauser.h"

#include <QMenuBar>
#include <QSlider>
#include <QWindow>

#include <functional>

/// Typed keys on the real main window, case by case: how a key is typed
/// (Shift, the keypad, modifiers, auto-repeat, the control that has the
/// focus), a key that opens a modal window closed in each way with keys
/// typed inside it, a key typed into an open menu, a seek from the keyboard
/// and a key string changed while the program runs.
class tst_tdmain_keycases : public QObject
{
    Q_OBJECT

private slots:
    void howAKeyIsTyped_data();
    void howAKeyIsTyped();
    void aKeyThatOpensAWindow_data();
    void aKeyThatOpensAWindow();
    void noCommandRunsBehindAnOpenMenu_data();
    void noCommandRunsBehindAnOpenMenu();
    void seekUpFromTheKeyboard();
    void aHeldKeyStopsAtItsRelease();
    void aClickGivesTheStepSliderItsArrows();
    void theKeysWorkAfterTripsIntoTheMenuBar_data();
    void theKeysWorkAfterTripsIntoTheMenuBar();
    void reassignedKeyTakesOverAtOnce();
};

/// A key held down on the focused control, as the window system's
/// auto-repeat sends it: the press, then a repeat (a release and a press, both
/// marked as repeats) every 40 ms. A program busy for longer gets the repeats
/// that fell due meanwhile all at once when it takes its events again, as the
/// server's queue hands them over.
class HeldKey final : public QObject
{
public:
    // Shift goes down through QTest before the first press, so the window sees a held modifier
    // just as with a real Shift+key; the clock starts only after that first press, so repeat times
    // count from it.
    HeldKey(QWidget &Target, Qt::Key Key, const QString &Text) : fTarget(Target), fKey(Key), fText(Text)
    {
        QTest::keyPress(&fTarget, Qt::Key_Shift);
        Send(QEvent::KeyPress, false);
        fSince.start();
        connect(&fTick, &QTimer::timeout, this, [this] {
            // One release-and-press pair is due for each full 40 ms since the first press, and the
            // loop catches fRepeats up to that count. If the event loop was blocked for 130 ms,
            // the next tick finds due = 130 / 40 = 3 and sends all three pairs back to back.
            for (const qint64 due = fSince.elapsed() / 40; fRepeats < due; ++fRepeats) {
                Send(QEvent::KeyRelease, true);
                Send(QEvent::KeyPress, true);
            }
        });
        // A 5 ms tick is well under the 40 ms repeat interval, so while the loop is free each
        // repeat goes out at most about one tick late.
        fTick.start(5);
    }
    // The timer stops before the final release so that no repeat can follow it. The steps undo the
    // constructor in reverse: the key's own release, not marked as a repeat, then Shift.
    void Release()
    {
        fTick.stop();
        Send(QEvent::KeyRelease, false);
        QTest::keyRelease(&fTarget, Qt::Key_Shift, Qt::ShiftModifier);
    }
    // Counts release-and-press pairs only; the first press is not included.
    qint64 Repeats() const { return fRepeats; }

private:
    // Every event carries ShiftModifier and the key's text and goes out through sendEvent, so the
    // target handles it before Send returns, with no trip through the event queue.
    void Send(QEvent::Type Type, bool Repeat)
    {
        QKeyEvent event(Type, fKey, Qt::ShiftModifier, fText, Repeat);
        QApplication::sendEvent(&fTarget, &event);
    }

    // A reference, so the target widget must outlive this object.
    QWidget &fTarget;
    const Qt::Key fKey;
    const QString fText;
    QTimer fTick;
    QElapsedTimer fSince;
    qint64 fRepeats = 0;
};

/// What must hold after a case, on the window as it is then.
using Holds = std::function<bool(KeyRig &)>;
// QTest columns and QFETCH need a registered metatype, so std::function can be a column type only
// after this declaration.
Q_DECLARE_METATYPE(Holds)

void tst_tdmain_keycases::howAKeyIsTyped_data()
{
    // focus names the control given the focus before typing, keys is the string handed to
    // KeyRig::Type, ran is what Ran() must return afterwards.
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
    // The repeats arrive before the first press ran: the busy command counts them once.
    QTest::newRow("held, three repeats") << "sVolume" << "Held:u:3" << up;
    // Three separate presses each run the command; Ran() shows them as one entry with its count.
    QTest::newRow("each press its own") << "btRadio03" << "u Shift+U u" << QStringList{"cmVolumeUp x3"};
    // In these four rows nothing may run, and the volume check below confirms the card is
    // untouched.
    QTest::newRow("7, the key of no command") << "sVolume" << "7" << QStringList();
    QTest::newRow("w, in no command's place") << "sVolume" << "w" << QStringList();
    QTest::newRow("Ctrl+u is a shortcut") << "sVolume" << "Ctrl+u" << QStringList();
    QTest::newRow("Alt+u is a mnemonic") << "sVolume" << "Alt+u" << QStringList();
}

void tst_tdmain_keycases::howAKeyIsTyped()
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
    // startsWith rather than equality, because the count suffix ("cmVolumeUp x3") belongs to the
    // same command. Volume then rises by one VolumeStep per run: three for "each press its own",
    // one for the held row.
    if (ran.isEmpty())
        QCOMPARE(r.Card().Volume(), volume);
    else if (ran.constFirst().startsWith(QLatin1String("cmVolumeUp")))
        QCOMPARE(r.Card().Volume(), volume + r.Runs[cmVolumeUp] * r.Card().VolumeStep());
}

void tst_tdmain_keycases::aKeyThatOpensAWindow_data()
{
    // answers are the keys Answerer types into the modal windows in turn; windows are the class
    // names it must meet, in order; holds is checked on the window once all of them are closed.
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("windows");
    QTest::addColumn<Holds>("holds");

    const QStringList jump{"tdJumpTo"};
    // A band around 94.0 rather than exact equality, so floating-point rounding of the stored
    // frequency cannot fail the check; it shows the dialog closed without tuning anywhere else.
    const Holds onNinetyFour = [](KeyRig &r) { return r.Card().Frequency() > 93.9 && r.Card().Frequency() < 94.1; };
    const QByteArray plain = CardIni(1, 1) + "[Frequency]\nFrequency=M 094.000\n[Audio]\nVolume=128\n";
    // asked and notAsked differ only in ShutDown (2 or 1); the rows below show that the first
    // brings up tdExit on Q and the second exits with no window at all.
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
        << Holds([](KeyRig &r) { return Fields(r.W()).SleepArmed && tdMainProbe::TSleep(r.W()).Enabled(); });
    QTest::newRow("A, Return arms the alarm")
        << Radio << "a" << QStringList{"a", "Return"} << QStringList{"tdAlarm"}
        << Holds([](KeyRig &r) { return Fields(r.W()).AlarmArmed; });
    QTest::newRow("X, the close box") << plain << "x" << QStringList{"x", "CloseBox"} << QStringList{"tdMixer"}
                                      << Holds([](KeyRig &r) { return !Fields(r.W()).DialogOpen; });
    QTest::newRow("O, Escape") << Radio << "o" << QStringList{"o", "Escape"} << QStringList{"tdOrganizer"}
                               << Holds([](KeyRig &r) { return Fields(r.W()).CurrentPreset == 3; });
    QTest::newRow("K, a new name, Return")
        << Radio << "k" << QStringList{"Ctrl+a", "N", "e", "w", "Return"} << QStringList{"tdAskName"}
        << Holds([](KeyRig &r) { return Fields(r.W()).Presets[3].Name == QLatin1String("New"); });
    // Two windows in a row: Return answers the message box, and Escape then cancels the file
    // dialog that follows.
    QTest::newRow("9, Yes, then Escape in the file dialog")
        << Radio << "9" << QStringList{"Return", "Escape"} << QStringList{"QMessageBox", "QFileDialog"}
        << Holds([](KeyRig &r) { return Fields(r.W()).Presets[3].Used; });
    QTest::newRow("Q, asked, Not exit")
        << asked << "q" << QStringList{"Alt+e"} << QStringList{"tdExit"}
        << Holds([](KeyRig &r) { return r.Exits.isEmpty() && r.W().isVisible(); });
    QTest::newRow("Q, asked, the close box keeps playing")
        << asked << "q" << QStringList{"CloseBox"} << QStringList{"tdExit"}
        << Holds([](KeyRig &r) { return r.Exits == QList<int>{0} && r.Card().Opened(); });
    QTest::newRow("Q, not asked") << notAsked << "q" << QStringList() << QStringList()
                                  << Holds([](KeyRig &r) { return r.Exits == QList<int>{0} && QFile::exists(r.IniPath()); });
}

void tst_tdmain_keycases::aKeyThatOpensAWindow()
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
    // Exactly one run of the character's command is expected, so repeats arriving while the dialog
    // opens and keys typed inside it must add nothing.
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

void tst_tdmain_keycases::noCommandRunsBehindAnOpenMenu_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("key");
    QTest::newRow("M in File") << "mmFile" << "m";
    QTest::newRow("Q in File") << "mmFile" << "q";
    QTest::newRow("> in Help") << "mmHelp" << "Shift+>";
    QTest::newRow("J in the tray menu") << "TrayMenu" << "j";
}

void tst_tdmain_keycases::noCommandRunsBehindAnOpenMenu()
{
    QFETCH(QString, menu);
    QFETCH(QString, key);
    KeyRig r(Radio);
    QVERIFY(r.Start());
    r.Focus(QStringLiteral("sVolume"));
    auto *popup = r.Find<QMenu>(menu);
    QVERIFY(popup);
    // The tray menu belongs to no menu bar, so it pops up on its own at the window's centre; the
    // other menus open through their menu bar entry.
    if (menu == QLatin1String("TrayMenu"))
        popup->popup(r.W().geometry().center());
    else
        r.W().menuBar()->setActiveAction(popup->menuAction());
    // Waits until the menu really is the active popup, so the typed key reaches it and not the
    // window.
    QTRY_COMPARE(QApplication::activePopupWidget(), popup);
    const bool muted = Fields(r.W()).Muted;

    // The keyboard types into the open menu; the menu hands what it does not
    // know to the menu bar.
    Type(popup, key);
    // Gives any command the key might have queued a chance to run before checking that none did.
    QTest::qWait(50);
    QCOMPARE(r.Ran(), QStringList());
    QCOMPARE(Fields(r.W()).Muted, muted);
    QVERIFY(r.Exits.isEmpty());
    popup->close();
    // Once the menu has closed, the same key path works again.
    QVERIFY(r.Type(QStringLiteral("u")));
    QCOMPARE(r.Ran(), QStringList{"cmVolumeUp"});
}

void tst_tdmain_keycases::seekUpFromTheKeyboard()
{
    KeyRig r(CardIni(1, 1) + "[Frequency]\nFrequency=M 094.000\n");
    QVERIFY(r.Start());
    r.Focus(QStringLiteral("sFrequency"));
    QCOMPARE(FormatFrequency(r.Card().Frequency(), QLatin1Char('.')), QStringLiteral("094.000"));
    QVERIFY(r.Type(QStringLiteral("Shift+>")));
    QCOMPARE(r.Ran(), QStringList{"cmScanRight"});
    // The scan runs over many steps, hence the long timeout; the check waits for it to end and
    // then expects a frequency above the start.
    QTRY_VERIFY_WITH_TIMEOUT(!Fields(r.W()).Scanning, 30000);
    QVERIFY(r.Card().Frequency() > 94.0);
}

void tst_tdmain_keycases::aHeldKeyStopsAtItsRelease()
{
    KeyRig r(CardIni(1, 1) + "[Frequency]\nFrequency=M 094.000\n");
    // A RadioTrack that takes its pauses: 160 ms a step, four repeats' time.
    r.Configure = [keys = r.Configure](tdMainServices &s) {
        keys(s);
        s.MakeCard = [] {
            tRadioBackends backends = tRadioBackends::FromHardware();
            backends.Pauser = std::make_unique<korvalo::SimulatedPauser>();
            return std::make_unique<TRadioCard>(std::move(backends));
        };
    };
    QVERIFY(r.Start());
    r.Focus(QStringLiteral("sFrequency"));
    QWidget *focus = r.W().focusWidget();

    HeldKey plus(*focus, Qt::Key_Plus, QStringLiteral("+"));
    // 1200 ms at one repeat per 40 ms gives about 30 repeats, while 160 ms steps allow only about
    // 7 tunings, so the count of runs must fall below the repeats yet reach 3.
    QTest::qWait(1200);
    plus.Release();
    // Order holds every command run so far; its size at the release marks where the later commands
    // begin.
    const qsizetype released = r.Order.size();
    // The held key tuned back to back, not once per repeat.
    QVERIFY2(released >= 3, qPrintable(QString::number(released)));
    QVERIFY2(released < plus.Repeats(), qPrintable(QString::number(plus.Repeats())));
    const double top = r.Card().Frequency();
    QVERIFY(top > 94.0);

    // "-" typed at the release runs after at most the one step still queued.
    Type(focus, QStringLiteral("-"));
    QTRY_VERIFY(!r.Order.isEmpty() && r.Order.constLast() == cmDecFreq);
    QTest::qWait(500);
    // After the release either "-" ran alone, or the one + still queued ran first and then "-".
    const QList<tKeyCommand> after = r.Order.mid(released);
    QVERIFY2(after == QList<tKeyCommand>{cmDecFreq} || after == (QList<tKeyCommand>{cmIncFreq, cmDecFreq}),
             qPrintable(QString::number(after.size())));
    // The small margin absorbs rounding, so a frequency equal to the top still passes.
    QVERIFY(r.Card().Frequency() < top + 0.001);
}

void tst_tdmain_keycases::aClickGivesTheStepSliderItsArrows()
{
    KeyRig r(Radio);
    QVERIFY(r.Start());
    r.Focus(QStringLiteral("sFrequency"));
    auto *step = r.Find<QSlider>(QStringLiteral("sStep"));
    QVERIFY(step->isVisible() && step->isEnabled());
    const double frequency = r.Card().Frequency();

    // Clicking at x = 2, at the slider's middle height, gives it the focus; its value is read
    // after the click so that any move from the click itself is not counted.
    QTest::mouseClick(step, Qt::LeftButton, {}, QPoint(2, step->height() / 2));
    QCOMPARE(r.W().focusWidget(), step);
    const int value = step->value();
    QTest::keyClick(step, Qt::Key_Right);
    QTest::keyClick(step, Qt::Key_Right);
    QCOMPARE(step->value(), value + 2);
    QTest::keyClick(step, Qt::Key_Left);
    QCOMPARE(step->value(), value + 1);
    // The arrow keys moved only the slider: the frequency is unchanged and no tuning command ran
    // from them.
    QCOMPARE(r.Card().Frequency(), frequency);
    QCOMPARE(r.W().focusWidget(), step);
}

/// Counts the Hide events of a widget.
class HideCounter final : public QObject
{
public:
    explicit HideCounter(QWidget &Watched) { Watched.installEventFilter(this); }
    int Hides = 0;

protected:
    bool eventFilter(QObject *, QEvent *Event) override
    {
        if (Event->type() == QEvent::Hide)
            ++Hides;
        // Returning false lets every event, Hide included, still reach the widget; the filter only
        // counts.
        return false;
    }
};

void tst_tdmain_keycases::theKeysWorkAfterTripsIntoTheMenuBar_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("trip");
    QTest::newRow("t, Alt and Escape twice") << "t" << "Alt";
    QTest::newRow("t, a click on File and Escape twice") << "t" << "Click";
    QTest::newRow("t twice, Alt and Escape twice") << "t t" << "Alt";
    QTest::newRow("no control focused, Alt and Escape twice") << "clear" << "Alt";
    QTest::newRow("the menu bar kept the focus") << "bar" << "";
}

void tst_tdmain_keycases::theKeysWorkAfterTripsIntoTheMenuBar()
{
    QFETCH(QString, before);
    QFETCH(QString, trip);
    KeyRig r(Radio);
    QVERIFY(r.Start());
    QVERIFY(QTest::qWaitForWindowActive(&r.W()));
    QMenuBar *bar = r.W().menuBar();
    QWidget *focus = r.W().focusWidget();
    QVERIFY(focus && focus != bar);

    if (before == QLatin1String("clear")) {
        focus->clearFocus();
        // The first control takes the focus again, as after the start.
        QTRY_COMPARE(r.W().focusWidget(), focus);
    } else if (before == QLatin1String("bar")) {
        bar->setFocus();
    } else {
        HideCounter hides(r.W());
        // Each "t" toggles always-on-top, so an odd count leaves it on: "t" gives 1 flip and on,
        // "t t" gives 2 and off.
        const int flips = int(before.count(QLatin1Char('t')));
        QVERIFY(r.Type(before));
        QCOMPARE(r.Runs[cmOnTop], flips);
        const bool onTop = flips % 2 == 1;
        QCOMPARE(Fields(r.W()).AlwaysOnTop, onTop);
        QCOMPARE(r.W().windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        // Both the widget's flags and its native window's flags are checked, so the change must
        // have reached the window system too.
        QCOMPARE(r.W().windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        // The window stayed up, and so did the focus.
        QCOMPARE(hides.Hides, 0);
        QVERIFY(r.W().isVisible());
        QCOMPARE(r.W().focusWidget(), focus);
    }

    // Two trips each time; the "bar" row has an empty trip and skips the loop. Alt puts the bar
    // into keyboard mode directly, while Click opens File and Escape closes the popup, leaving the
    // bar active.
    for (int i = 0; i < 2 && !trip.isEmpty(); ++i) {
        if (trip == QLatin1String("Alt")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
        } else {
            QAction *file = r.Find<QMenu>(QStringLiteral("mmFile"))->menuAction();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
            QTRY_VERIFY(QApplication::activePopupWidget());
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            QTRY_VERIFY(!QApplication::activePopupWidget());
        }
        QVERIFY2(bar->activeAction(), "the menu bar is in its keyboard mode");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!bar->activeAction());
    }

    // After the trips the focus must be back on the first control and "-" must tune down exactly
    // once.
    const double frequency = r.Card().Frequency();
    QVERIFY(r.Type(QStringLiteral("-")));
    QCOMPARE(r.Runs[cmDecFreq], 1);
    QVERIFY(r.Card().Frequency() < frequency);
    QCOMPARE(r.W().focusWidget(), focus);
}

void tst_tdmain_keycases::reassignedKeyTakesOverAtOnce()
{
    KeyRig r(Radio);
    QVERIFY(r.Start());
    r.Focus(QStringLiteral("sFrequency"));
    const int volume = r.Card().Volume();
    // Volume up moves from U to W; U is left to no command.
    QString keys = DefaultKeys();
    // CommandToKeyPos counts from 1, hence the minus one when indexing the key string.
    keys[CommandToKeyPos(cmVolumeUp) - 1] = QLatin1Char('W');
    Fields(r.W()).KeyboardCommands = keys;
    r.W().ApplyKeyboardCommands();

    QVERIFY(r.Type(QStringLiteral("u")));
    QCOMPARE(r.Card().Volume(), volume);
    QVERIFY(r.Type(QStringLiteral("w")));
    QCOMPARE(r.Card().Volume(), volume + r.Card().VolumeStep());

    // A string with a key twice is refused for the default keys.
    keys[CommandToKeyPos(cmVolumeDown) - 1] = QLatin1Char('W');
    Fields(r.W()).KeyboardCommands = keys;
    r.W().ApplyKeyboardCommands();
    QCOMPARE(Fields(r.W()).KeyboardCommands, DefaultKeys());
    QVERIFY(r.Type(QStringLiteral("u")));
    // U is volume up again after the reset, and the earlier W step still counts, so the volume is
    // now two steps above the start.
    QCOMPARE(r.Card().Volume(), volume + 2 * r.Card().VolumeStep());
}

QTEST_MAIN(tst_tdmain_keycases)
#include "tst_tdmain_keycases.moc"
