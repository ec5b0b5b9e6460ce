/*
 * Drives tdMain through its start, close and end of session on simulated hardware, with a fresh
 * temporary program folder for each test. make() builds the window from a tdMainServices whose
 * dialog runner, exit hook and card factory report back into the fixture. Each test can then read
 * which dialogs ran, by class name, and which exit codes were asked for. Through the message
 * replacement set in init(), it can also read which error texts were shown and how many other
 * beeps sounded. Tests seed the settings file with writeIni before make() and read it back with
 * readIni once the window has saved or failed to.
 */
#include "controls/MessageService.h"
#include "data/NumberText.h"
#include "data/SettingsFile.h"
#include "dialogs/tdSetup.h"
#include "mainwindow/tdMain.h"
#include "tdMainProbe.h"
#include "platform/HardwareTrace.h"
#include "platform/RecordingPauser.h"
#include "platform/SimulatedMixer.h"
#include "platform/SimulatedPortCard.h"
#include "platform/SimulatedReceiver.h"
#include "radio/TMixer.h"
#include "radio/TRadioCard.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

/// The main window's construction and start on the simulated hardware, its
/// close and the end of the session.
class tst_tdmain : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstStartShowsSetupThenTheTunedWindow();
    void cancelledFirstSetupSavesNothing();
    void configureSwitchKeepsTheKeys();
    void configureSwitch_data();
    void configureSwitch();
    void initialTune_data();
    void initialTune();
    void alarmAtStart_data();
    void alarmAtStart();
    void startMutedMutesTheLineBeforeOpening();
    void unknownLineFallsBackToTheCard();
    void startPaintsBeforeTheCardOpens_data();
    void startPaintsBeforeTheCardOpens();
    void close_data();
    void close();
    void refusedWriteKeepsTheWindow();
    void sessionEndSwitchesOffAndSaves();
    void sessionEndEndsWhenTheSettingsCannotBeWritten();
    void failedConstructionLeavesNothingBehind();
    void serialReceiverOffAtTheEnd();
    void errorsBeforeAndAfterStart();

private:
    void writeIni(const QByteArray &text);
    QByteArray readIni() const;
    tdMain &make(const QStringList &arguments = {});

    // Recreated in init(), so each test starts with an empty program folder; make() passes its
    // path as the window's ProgramFolder, and the settings file lives there.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Owned here so that cleanup(), a later make() or an explicit reset() destroys the window;
    // serialReceiverOffAtTheEnd reads the trace its destruction leaves.
    std::unique_ptr<tdMain> m_window;
    // Class names of the dialogs the window ran, in the order it ran them.
    QStringList m_dialogs;
    // Decides each dialog's result; init() sets it to accept, and tests that cancel or edit the
    // dialog replace it after init().
    std::function<int(QDialog &)> m_onDialog;
    QStringList m_errors;
    int m_beeps = 0;
    QList<int> m_exits;
    // Held in an optional so init() can emplace a new replacement each test and cleanup() can drop
    // it, which it does only after the window is gone.
    std::optional<MessageService::Replacement> m_messages;
};

namespace {

// Gives "none" when the frequency is exactly 0, else the band prefix and the frequency formatted
// with '.', so the expected strings do not depend on the locale; an FM card at 87 MHz reads "FM
// 087.000".
QString tuned(const TRadioCard &card)
{
    if (card.Frequency() == 0.0)
        return QStringLiteral("none");
    return (card.Band() == bAM ? QStringLiteral("AM ") : QStringLiteral("FM ")) + FormatFrequency(card.Frequency(), QLatin1Char('.'));
}

// card(1, 2) gives "[Configuration]\nHardware=1\nPort=2\n"; tests append further keys straight
// after it, so those keys fall into the same section.
QByteArray card(int hardware, int port)
{
    return QStringLiteral("[Configuration]\nHardware=%1\nPort=%2\n").arg(hardware).arg(port).toLatin1();
}

/// The hardware trace as it stood when the face of the window (a control in its client area)
/// was first painted.
class FirstPaintTrace : public QObject
{
public:
    // Filters every object of the application, so it sees the paint events of all widgets; Qt
    // removes the filter when this object is destroyed.
    explicit FirstPaintTrace(QMainWindow &window) : m_window(window) { qApp->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the first paint of a widget inside the central widget counts, so paints of the
        // frame, the menu bar or other windows do not; the null check covers a window without a
        // central widget.
        if (!Painted && event->type() == QEvent::Paint && watched->isWidgetType() && m_window.centralWidget()
            && m_window.centralWidget()->isAncestorOf(static_cast<QWidget *>(watched))) {
            Painted = true;
            // Snapshot of the trace captured so far, so the test can see which hardware steps had
            // run when the face first appeared.
            Trace = korvalo::HardwareTrace::captured();
        }
        // Returns false so that the paint still reaches the widget.
        return false;
    }

    bool Painted = false;
    QStringList Trace;

private:
    QMainWindow &m_window;
};

} // namespace

void tst_tdmain::init()
{
    korvalo::SimulatedMixer::instance().reset();
    m_dir = std::make_unique<QTemporaryDir>();
    m_dialogs.clear();
    m_errors.clear();
    m_exits.clear();
    m_beeps = 0;
    // Accepts every dialog by default.
    m_onDialog = [](QDialog &) { return int(QDialog::Accepted); };
    // The failure messages are recorded (their beep with them); the other beeps are counted.
    m_messages.emplace(
        [this](QWidget *, const UserMessage &message) {
            m_errors << message.Text;
            // A box that offers only Ok is answered Ok, and any other set of buttons is answered
            // No.
            return message.Buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
        },
        [this] { ++m_beeps; });
}

void tst_tdmain::cleanup()
{
    // The window goes first, so its teardown still runs with the message hooks in place and the
    // trace capture running.
    m_window.reset();
    m_messages.reset();
    korvalo::HardwareTrace::stopCapture();
}

void tst_tdmain::writeIni(const QByteArray &text)
{
    QFile f(m_dir->filePath(QStringLiteral("Korvalo.ini")));
    // On failure QVERIFY returns only from this helper, so the calling test goes on without the
    // file.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

QByteArray tst_tdmain::readIni() const
{
    QFile f(m_dir->filePath(QStringLiteral("Korvalo.ini")));
    // A missing or unreadable file reads as empty, so isEmpty() stands for "not written yet".
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

tdMain &tst_tdmain::make(const QStringList &arguments)
{
    // Everything the window would otherwise do to the process or the user goes through these
    // hooks: dialogs are logged and answered by m_onDialog, Exit only records the code, and the
    // card uses the hardware backends but with a RecordingPauser in place of the pauser.
    tdMainServices services;
    services.ProgramFolder = m_dir->path();
    services.Arguments = arguments;
    services.GiveIOLoaded = true;
    services.RunDialog = [this](QDialog &dialog) {
        m_dialogs << QString::fromLatin1(dialog.metaObject()->className());
        return m_onDialog(dialog);
    };
    services.Exit = [this](int code) { m_exits << code; };
    services.MakeCard = [] {
        tRadioBackends backends = tRadioBackends::FromHardware();
        backends.Pauser = std::make_unique<korvalo::RecordingPauser>();
        return std::make_unique<TRadioCard>(std::move(backends));
    };
    // make_unique builds the new window before the assignment destroys any earlier one, so two
    // windows briefly coexist when make() is called twice; startPaintsBeforeTheCardOpens resets
    // first to avoid that.
    m_window = std::make_unique<tdMain>(std::move(services));
    return *m_window;
}

// Without a settings file the setup dialog runs once, and the accepted defaults give a RadioTrack
// on port 1 tuned to FM 87.000. The title shows 87 with the system decimal separator, and the file
// is written at close with CRLF line ends.
void tst_tdmain::firstStartShowsSetupThenTheTunedWindow()
{
    tdMain &w = make();
    QVERIFY(w.Start());
    QCOMPARE(m_dialogs, QStringList{"tdSetup"});
    QVERIFY(w.isVisible());
    QVERIFY(Card(w).Opened());
    QCOMPARE(Card(w).Model(), mRadioTrack);
    QCOMPARE(Card(w).Port(), 1);
    QCOMPARE(tuned(*(&Card(w))), QStringLiteral("FM 087.000"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Korvalo - 87%1 MHz").arg(SystemDecimalSeparator()));
    QVERIFY(!Fields(w).DialogOpen);
    QVERIFY(qFuzzyCompare(Fields(w).TuneStep, 0.025));
    QVERIFY(readIni().isEmpty()); // written only at the close
    w.close();
    QCOMPARE(m_exits, QList<int>{0});
    QVERIFY(readIni().contains("Hardware=1\r\nPort=1\r\n"));
}

// A rejected first setup makes Start() fail with the card never opened; the close then writes no
// file and asks for no exit.
void tst_tdmain::cancelledFirstSetupSavesNothing()
{
    m_onDialog = [](QDialog &) { return int(QDialog::Rejected); };
    tdMain &w = make();
    QVERIFY(!w.Start());
    QVERIFY(!Card(w).Opened());
    w.close();
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("Korvalo.ini"))));
    QVERIFY(m_exits.isEmpty());
}

// The switch forces setup even though a file exists. The dialog's model, port and ShutDown take
// effect, but the keyboard commands keep the file's string rather than the default the dialog put
// in.
void tst_tdmain::configureSwitchKeepsTheKeys()
{
    const QByteArray keys = "KD0XM-+,.SA<>!EIOPQJT123ZCRLYUH678945BF";
    writeIni(card(1, 2) + "ShutDown=0\nKeyboardCommands=" + keys + "\n");
    m_onDialog = [](QDialog &dialog) {
        tSetupSettings &s = static_cast<tdSetup &>(dialog).workingSettings();
        s.KeyboardCommands = QString::fromLatin1(DefaultKeyString);
        s.ShutDown = 1;
        s.Model = mZoltrix;
        s.Port = 1;
        return int(QDialog::Accepted);
    };
    tdMain &w = make({QStringLiteral("\\configure")});
    QVERIFY(w.Start());
    QCOMPARE(m_dialogs, QStringList{"tdSetup"});
    QCOMPARE(Fields(w).KeyboardCommands, QString::fromLatin1(keys));
    QCOMPARE(Fields(w).ShutDown, std::uint8_t(1));
    QCOMPARE(Card(w).Model(), mZoltrix);
    QCOMPARE(Card(w).Port(), 1);
}

// The switch needs the leading backslash, is matched case-insensitively and may be any argument;
// the bare word and a slash form do not count.
void tst_tdmain::configureSwitch_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("setup");
    QTest::newRow("none") << QStringList{} << false;
    QTest::newRow("upper case") << QStringList{"\\CONFIGURE"} << true;
    QTest::newRow("mixed case, second") << QStringList{"x", "\\CoNfIgUrE"} << true;
    QTest::newRow("without the backslash") << QStringList{"CONFIGURE"} << false;
    QTest::newRow("slash") << QStringList{"/CONFIGURE"} << false;
}

void tst_tdmain::configureSwitch()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, setup);
    QCOMPARE(tdMain::HasConfigureSwitch(arguments), setup);
}

// The current column is the expected CurrentPreset after the start. An AM preset or an unreadable
// frequency on an FM-only card falls back to the band's start, 87.000, or 76.000 with Japanese FM,
// and leaves no current preset. A stored AM last frequency on an FM card leaves the card untuned
// ("none"). LastStation=0 ignores both the stored frequency and the preset, and JapaneseFM is
// ignored on a card without it.
void tst_tdmain::initialTune_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("current");

    // A station line holds a band letter, a frequency and a name; the rows show that M tunes FM
    // and K tunes AM.
    const QByteArray fm5 = "[Presets]\nCurrent=5\nList=5,\nStation05=M 095.000 Five\n";
    const QByteArray am5 = "[Presets]\nCurrent=5\nList=5,\nStation05=K 000.999 Five\n";
    QTest::newRow("current preset") << card(1, 1) + fm5 << "FM 095.000" << 5;
    QTest::newRow("current AM preset, FM card") << card(1, 1) + am5 << "FM 087.000" << 0;
    QTest::newRow("current AM preset, Japanese FM card") << card(3, 2) + "JapaneseFM=1\n" + am5 << "FM 076.000" << 0;
    QTest::newRow("current AM preset, AM card") << card(4, 2) + am5 << "AM 000.999" << 5;
    QTest::newRow("current preset never stored") << card(1, 1) + "[Presets]\nCurrent=7\n" << "FM 087.000" << 0;
    QTest::newRow("last frequency") << card(1, 1) + "[Frequency]\nFrequency=M 101.500\n" << "FM 101.500" << 0;
    QTest::newRow("last frequency unreadable") << card(1, 1) + "[Frequency]\nFrequency=M\n" << "FM 087.000" << 0;
    QTest::newRow("last band AM, FM card") << card(1, 1) + "[Frequency]\nFrequency=K 001.080\n" << "none" << 0;
    QTest::newRow("last band AM, AM card") << card(4, 2) + "[Frequency]\nFrequency=K 001.080\n" << "AM 001.080" << 0;
    QTest::newRow("LastStation cleared") << card(1, 1) + "LastStation=0\n[Frequency]\nFrequency=M 101.500\n" + fm5
                                         << "FM 087.000" << 0;
    QTest::newRow("LastStation cleared, Japanese FM") << card(3, 2) + "LastStation=0\nJapaneseFM=1\n" << "FM 076.000" << 0;
    QTest::newRow("Japanese FM on a card without it") << card(1, 1) + "LastStation=0\nJapaneseFM=1\n" << "FM 087.000" << 0;
}

void tst_tdmain::initialTune()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, expected);
    QFETCH(int, current);
    writeIni(ini);
    tdMain &w = make();
    QVERIFY(w.Start());
    QVERIFY(m_dialogs.isEmpty());
    QCOMPARE(tuned(*(&Card(w))), expected);
    QCOMPARE(int(Fields(w).CurrentPreset), current);
}

// The alarm is armed only when LaunchAlarm is set and the alarm's preset exists and lies in the
// card's band. 95.000 is beyond Japanese FM, while 91.000, its upper limit, still arms.
void tst_tdmain::alarmAtStart_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("armed");
    const QByteArray alarm = "LaunchAlarm=1\n[Alarm]\nStation=9\n[Presets]\nList=9,\n";
    QTest::newRow("FM preset in the band") << card(1, 1) + alarm + "Station09=M 095.000\n" << true;
    QTest::newRow("FM preset beyond Japanese FM") << card(3, 2) + "JapaneseFM=1\n" + alarm + "Station09=M 095.000\n" << false;
    QTest::newRow("at the Japanese upper limit") << card(3, 2) + "JapaneseFM=1\n" + alarm + "Station09=M 091.000\n" << true;
    QTest::newRow("AM preset, FM card") << card(1, 1) + alarm + "Station09=K 001.080\n" << false;
    QTest::newRow("AM preset, AM card") << card(4, 2) + alarm + "Station09=K 001.080\n" << true;
    QTest::newRow("empty preset") << card(1, 1) + "LaunchAlarm=1\n[Alarm]\nStation=9\n" << false;
    QTest::newRow("not launched") << card(1, 1) + "[Alarm]\nStation=9\n[Presets]\nList=9,\nStation09=M 095.000\n" << false;
}

void tst_tdmain::alarmAtStart()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, armed);
    writeIni(ini);
    tdMain &w = make();
    QVERIFY(w.Start());
    QCOMPARE(Fields(w).AlarmArmed, armed);
}

// On a sound-card line, StartMuted must reach the mixer before the first port write: the index of
// the matched mixer entry has to precede the first "out" entry.
void tst_tdmain::startMutedMutesTheLineBeforeOpening()
{
    writeIni(card(1, 1) + "VolumeLine=2\nStartMuted=1\n");
    korvalo::HardwareTrace::startCapture();
    tdMain &w = make();
    QVERIFY(w.Start());
    const QStringList trace = korvalo::HardwareTrace::takeCaptured();
    const qsizetype muteLine = trace.indexOf(QRegularExpression(QStringLiteral("mixer 11 0 [1-9][0-9]*")));
    const qsizetype firstPortWrite = trace.indexOf(QRegularExpression(QStringLiteral("out .*")));
    // QVERIFY2 prints the whole trace on failure, so the order can be read.
    QVERIFY2(muteLine >= 0, qPrintable(trace.join('\n')));
    QVERIFY2(firstPortWrite > muteLine, qPrintable(trace.join(QLatin1Char('\n'))));
    QVERIFY(Fields(w).Muted);
    QVERIFY(Card(w).Muted());
    QCOMPARE(Card(w).VolumeLine(), vlLineIn);
    QCOMPARE(korvalo::SimulatedMixer::instance().value(11), 1u);
}

// When the CD line is absent, VolumeLine=4 runs on the card's own volume while the field keeps
// vlCd. The file keeps 4 at close, so the choice survives until a start where the line exists.
void tst_tdmain::unknownLineFallsBackToTheCard()
{
    korvalo::SimulatedMixer::instance().setLinePresent(korvalo::SimulatedMixer::Line::CompactDisc, false);
    writeIni(card(1, 1) + "VolumeLine=4\n");
    tdMain &w = make();
    QVERIFY(w.Start());
    QCOMPARE(Card(w).VolumeLine(), vlNative);
    QCOMPARE(Fields(w).VolumeLine, vlCd);
    w.close();
    QVERIFY(readIni().contains("VolumeLine=4\r\n"));
}

void tst_tdmain::startPaintsBeforeTheCardOpens_data()
{
    QTest::addColumn<QByteArray>("configuration");
    QTest::addColumn<QByteArray>("sections");
    QTest::newRow("RadioTrack") << card(1, 1) << QByteArray();
    QTest::newRow("Wizard Radio") << card(3, 1) << QByteArray();
    QTest::newRow("muted start on a line") << card(1, 1) + "VolumeLine=2\nStartMuted=1\n" << QByteArray();
    QTest::newRow("last station on a preset")
        << card(1, 1) + "LastStation=1\n" << QByteArray("[Presets]\nList=3,\nCurrent=3\nStation03=M 095.000 Three\n");
}

void tst_tdmain::startPaintsBeforeTheCardOpens()
{
    // The window stands painted before the card's open and its pauses; the card's steps are
    // those of a start minimised to the tray, which paints nothing, in the same order.
    QFETCH(QByteArray, configuration);
    // Each start resets the window and every simulated device, so the minimised and the shown
    // start begin from the same state. A failed start adds "not started" to its trace, so the two
    // runs still differ if only one of them fails.
    QFETCH(QByteArray, sections);
    struct Started {
        QStringList Trace;
        bool Painted = false;
        QStringList AtPaint;
    };
    auto start = [this](const QByteArray &text) {
        m_window.reset();
        korvalo::SimulatedMixer::instance().reset();
        korvalo::SimulatedPortCard::resetAll();
        korvalo::SimulatedReceiver::resetAll();
        writeIni(text);
        korvalo::HardwareTrace::startCapture();
        tdMain &w = make();
        // Installed before Start() so the first paint during the start is caught; it is destroyed
        // at the end of the lambda, which removes the filter.
        FirstPaintTrace watch(w);
        Started s;
        if (!w.Start())
            s.Trace << QStringLiteral("not started");
        s.Trace += korvalo::HardwareTrace::takeCaptured();
        s.Painted = watch.Painted;
        s.AtPaint = watch.Trace;
        return s;
    };
    const Started minimised = start(configuration + "StartMinimized=1\n" + sections);
    QVERIFY(!minimised.Painted);
    // The minimised start must drive the card ("out" or "com" entries), so the comparison further
    // down is never between two empty traces.
    QVERIFY(!minimised.Trace.filter(QRegularExpression(QStringLiteral("^(out|com) "))).isEmpty());
    const Started shown = start(configuration + sections);
    QVERIFY(m_window->isVisible());
    QVERIFY(shown.Painted);
    // At the first paint there are no card steps yet: no port I/O, pauses or serial entries.
    const QStringList onTheCard = shown.AtPaint.filter(QRegularExpression(QStringLiteral("^(out|in|pause|com) ")));
    QVERIFY2(onTheCard.isEmpty(), qPrintable(onTheCard.join(u'\n')));
    // Painting first neither adds, drops nor reorders any card step.
    QCOMPARE(shown.Trace, minimised.Trace);
}

void tst_tdmain::close_data()
{
    QTest::addColumn<int>("shutDown");
    QTest::addColumn<bool>("playsOn");
    // ShutDown 0 switches the card off at close and 1 leaves it playing. With 2 the window asks,
    // and the replacement answers No to a box with more than Ok, which leaves the card playing.
    QTest::newRow("power off") << 0 << false;
    QTest::newRow("keep playing") << 1 << true;
    QTest::newRow("ask, answered neither No nor Not exit") << 2 << true;
}

void tst_tdmain::close()
{
    QFETCH(int, shutDown);
    QFETCH(bool, playsOn);
    writeIni(card(2, 1) + QStringLiteral("ShutDown=%1\n[Frequency]\nFrequency=M 101.500\n").arg(shutDown).toLatin1());
    tdMain &w = make();
    QVERIFY(w.Start());
    QVERIFY(Card(w).Opened());
    // QWidget::close() returns true once the window accepted the close.
    QVERIFY(w.close());
    QCOMPARE(Card(w).Opened(), playsOn);
    QCOMPARE(m_exits, QList<int>{0});
    // Written with the system's decimal separator, whichever the file held.
    QVERIFY(readIni().contains((QStringLiteral("Frequency=M 101") + SystemDecimalSeparator() + QStringLiteral("500\r\n")).toLatin1()));
}

void tst_tdmain::refusedWriteKeepsTheWindow()
{
    // When the write fails, the error names the native path, no exit is asked for and the window
    // stays. The card, switched off by ShutDown=0, is switched on again and tuned to 87.000, the
    // default, since the file held no frequency.
    writeIni(card(1, 1) + "ShutDown=0\n");
    tdMain &w = make();
    QVERIFY(w.Start());
    // The settings file's place turns into a folder: it can no longer be written.
    const QString path = m_dir->filePath(QStringLiteral("Korvalo.ini"));
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Korvalo.ini")));
    w.close();
    QCOMPARE(m_errors, QStringList{QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(path)});
    QVERIFY(m_exits.isEmpty());
    QVERIFY(w.isVisible());
    QVERIFY(Card(w).Opened()); // switched off by the policy, then on again
    QCOMPARE(tuned(*(&Card(w))), QStringLiteral("FM 087.000"));
}

// With ShutDown=1 the end of session still switches the card off, unlike a close; it then saves,
// and the file gains a [Presets] section, and asks for exit code 0.
void tst_tdmain::sessionEndSwitchesOffAndSaves()
{
    writeIni(card(1, 1) + "ShutDown=1\n");
    tdMain &w = make();
    QVERIFY(w.Start());
    w.SessionEnding();
    QVERIFY(Fields(w).EndingSession);
    QVERIFY(!Card(w).Opened());
    QCOMPARE(m_exits, QList<int>{0});
    QVERIFY(readIni().contains("[Presets]"));
}

void tst_tdmain::sessionEndEndsWhenTheSettingsCannotBeWritten()
{
    writeIni(card(1, 1) + "ShutDown=1\n");
    tdMain &w = make();
    QVERIFY(w.Start());
    const QString path = m_dir->filePath(QStringLiteral("Korvalo.ini"));
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Korvalo.ini")));
    // The failed write at session end goes to the warning log instead of a box; ignoreMessage
    // expects it and keeps it out of the test output.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(path)));
    w.SessionEnding();
    // No box, no card switched on again, and the program ends.
    QVERIFY(m_errors.isEmpty());
    QVERIFY(!Card(w).Opened());
    QCOMPARE(m_exits, QList<int>{0});
    QVERIFY(!w.isVisible());
    // A further signal finds the window gone and shows nothing either.
    w.SessionEnding();
    QVERIFY(m_errors.isEmpty());
    QCOMPARE(m_exits, QList<int>{0});
}

// services carries only the folder and a mixer factory that returns null, so the constructor's
// check on the mixer is what throws.
void tst_tdmain::failedConstructionLeavesNothingBehind()
{
    // A null mixer is refused; the form built before is freed (the leak
    // checker fails the run otherwise).
    tdMainServices services;
    services.ProgramFolder = m_dir->path();
    services.MakeMixer = [] { return std::unique_ptr<TMixer>(); };
    QVERIFY_THROWS_EXCEPTION(std::logic_error, tdMain{std::move(services)});
}

void tst_tdmain::serialReceiverOffAtTheEnd()
{
    // With ShutDown=1 the close leaves the card open, so only the window's destruction closes
    // serial port 2; capture starts after the close, so the trace holds that teardown alone.
    writeIni(card(3, 2) + "ShutDown=1\n");
    tdMain &w = make();
    QVERIFY(w.Start());
    w.close();
    QVERIFY(Card(w).Opened());
    korvalo::HardwareTrace::startCapture();
    m_window.reset();
    QVERIFY(korvalo::HardwareTrace::captured().contains(QStringLiteral("com 2 close")));
}

void tst_tdmain::errorsBeforeAndAfterStart()
{
    writeIni(card(1, 1));
    tdMain &w = make();
    // Before Start() a guarded failure shows its text in a box and counts no separate beep; after
    // Start() ePortNotFound only beeps and adds no message.
    Guarded([] { throw std::runtime_error("early"); });
    QCOMPARE(m_errors, QStringList{"early"});
    QCOMPARE(m_beeps, 0);
    QVERIFY(w.Start());
    Guarded([] { throw ePortNotFound(); });
    QCOMPARE(m_beeps, 1);
    QCOMPARE(m_errors.size(), 1);
}

QTEST_MAIN(tst_tdmain)
#include "tst_tdmain.moc"
