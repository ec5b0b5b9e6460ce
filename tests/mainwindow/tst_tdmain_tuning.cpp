#include "tst_tdmain_support.h"

#include "controls/TDisplay.h"
#include "data/NumberText.h"
#include "platform/SimulatedClock.h"

#include <QLabel>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSlider>
#include <QTimer>

#include <cmath>

using korvalo::StationTable;

/// The tuner wired into the real main window: its buttons and menu items
/// reach the controllers, the seek runs from the window and stops on every
/// close that goes ahead.
class tst_tdmain_tuning : public QObject
{
    Q_OBJECT

private slots:
    void commandsWorkAfterStart_data();
    void commandsWorkAfterStart();
    void fineTuneAndStepCommands();
    void volumeUpFromTheMenu();
    void seekStopsOnTheStereoStation();
    void seekStepRepaintsTheReadoutAndAMovedHandleOnly();
    void seekPaintsEachStepInTheNextStepsSettleThenItsCaption_data();
    void seekPaintsEachStepInTheNextStepsSettleThenItsCaption();
    void stopGetsThroughBetweenSteps_data();
    void stopGetsThroughBetweenSteps();
    void closeDuringSeekTunesNoFurther_data();
    void closeDuringSeekTunesNoFurther();
    void serialReceiverMutesOnItsOwnRoute();
    void stereoButtonRetunesAndSwitchesItsGlyph();
    void tunedCheckPollsOnlyWhileOnAndOnFM();
};

namespace {

QString Tuned(const TRadioCard &Card) { return FormatFrequency(Card.Frequency(), QLatin1Char('.')); }

const QByteArray At94 = "[Frequency]\nFrequency=M 094.000\nTuneStep=4\n[Audio]\nVolume=128\n";

/// Counts the paint events of every widget of the application, by object name.
class PaintCounter : public QObject
{
public:
    QMap<QString, int> Paints;
    /// The window's titles in turn, each with the readout paints that came before it.
    QList<QPair<QString, int>> Titles;
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() == QEvent::Paint)
            ++Paints[Watched->objectName()];
        if (Event->type() == QEvent::WindowTitleChange && Watched->isWidgetType())
            if (auto *window = static_cast<QWidget *>(Watched); window->isWindow())
                Titles.append({window->windowTitle(), Paints.value(QStringLiteral("Dig6"))});
        return false;
    }
};

/// The window's own card pauser (the simulated hardware's), whose long pauses the seek's paints
/// use, on the virtual clock: nothing sleeps.
void UseThePausingCard(tdMainRig &Rig)
{
    korvalo::SimulatedClock::setVirtual(true);
    Rig.Configure = [](tdMainServices &Services) {
        Services.MakeCard = [] { return std::make_unique<TRadioCard>(tRadioBackends::FromHardware()); };
    };
}

/// What the window showed at each paint of its readout, and each title it got.
class SeekWatcher : public QObject
{
public:
    struct Paint {
        double Readout = 0;
        int Slider = 0;
        QString LastTrace; ///< the card's last event when the paint went out
    };
    struct Title {
        double Frequency = 0; ///< the one the title names
        double Painted = 0;   ///< the readout painted last before it
    };
    explicit SeekWatcher(tdMain &Window) : fWindow(Window) {}
    QList<Paint> Paints;
    QList<Title> Titles;

    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() == QEvent::Paint && Watched->objectName() == QLatin1String("Dig6")) {
            QString digits;
            for (const char *name : {"Dig1", "Dig2", "Dig3", "Dig4", "Dig5", "Dig6"})
                digits += fWindow.findChild<TDisplay *>(QLatin1String(name))->Digit();
            const QStringList trace = korvalo::HardwareTrace::captured();
            Paints.append({digits.toDouble() / 1000.0, fWindow.findChild<QSlider *>(QStringLiteral("sFrequency"))->value(),
                           trace.isEmpty() ? QString() : trace.constLast()});
        }
        if (Event->type() == QEvent::WindowTitleChange && Watched == &fWindow) {
            static const QRegularExpression number(QStringLiteral("(\\d+\\.\\d*) MHz"));
            Titles.append({number.match(fWindow.windowTitle()).captured(1).toDouble(),
                           Paints.isEmpty() ? 0.0 : Paints.constLast().Readout});
        }
        return false;
    }

private:
    tdMain &fWindow;
};

} // namespace

void tst_tdmain_tuning::commandsWorkAfterStart_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("enabled");
    for (const char *name : {"btTunePrev", "btTuneNext", "btScanPrev", "btScanNext", "btFM", "btMute", "btStr",
                             "btMem", "btClr", "btRadio01", "btRadio10", "sFrequency", "sStep", "sVolume",
                             "msTuneLeft", "tsmTuneRight", "msStepInc", "tmsStepDec", "msScanLeft", "tsmScanRight",
                             "msMute", "tsmStereo", "msVolUp", "tsmVolDown", "msReset", "msMemory", "tmMemory",
                             "msClearAll", "tmClearAll", "pmClearAll", "msRename", "tmRename"})
        QTest::newRow(name) << QString::fromLatin1(name) << true;
    // Enabled only while a seek runs, or while a preset is current.
    for (const char *name : {"msScanStop", "tsmScanStop", "msClear", "tmClear"})
        QTest::newRow(name) << QString::fromLatin1(name) << false;
}

void tst_tdmain_tuning::commandsWorkAfterStart()
{
    QFETCH(QString, name);
    QFETCH(bool, enabled);
    tdMainRig r(CardIni(1, 1) + At94);
    QVERIFY(r.Start());
    QObject *item = r.W().findChild<QObject *>(name);
    QVERIFY(item);
    QCOMPARE(item->property("enabled").toBool(), enabled);
}

void tst_tdmain_tuning::fineTuneAndStepCommands()
{
    tdMainRig r(CardIni(1, 1) + At94);
    QVERIFY(r.Start());
    auto *spin = r.Find<QWidget>(QStringLiteral("btSpinStep"));
    auto *step = r.Find<QLabel>(QStringLiteral("Step"));
    QCOMPARE(step->text(), QStringLiteral("100"));

    r.Find(QStringLiteral("btTuneNext"))->click();
    QCOMPARE(Tuned(r.Card()), QStringLiteral("094.100"));
    // "Step +" and the upper arrow grow the step, "Step -" and the lower arrow shrink it.
    r.Item(QStringLiteral("msStepInc"))->trigger();
    QCOMPARE(step->text(), QStringLiteral("125"));
    spin->findChild<QAbstractButton *>(QStringLiteral("up"))->click();
    QCOMPARE(step->text(), QStringLiteral("150"));
    r.Item(QStringLiteral("tmsStepDec"))->trigger();
    spin->findChild<QAbstractButton *>(QStringLiteral("down"))->click();
    QCOMPARE(step->text(), QStringLiteral("100"));
    QCOMPARE(r.Find<QSlider>(QStringLiteral("sStep"))->value(), 4);
    r.Item(QStringLiteral("tsmTuneLeft"))->trigger();
    QCOMPARE(Tuned(r.Card()), QStringLiteral("094.000"));
}

void tst_tdmain_tuning::volumeUpFromTheMenu()
{
    tdMainRig r(CardIni(1, 1) + At94);
    QVERIFY(r.Start());
    auto *slider = r.Find<QSlider>(QStringLiteral("sVolume"));
    QCOMPARE(slider->value(), 128);
    r.Item(QStringLiteral("msVolUp"))->trigger();
    QCOMPARE(r.Card().Volume(), 144);
    QCOMPARE(slider->value(), 144);
    QCOMPARE(slider->toolTip(), QStringLiteral("56%"));
}

void tst_tdmain_tuning::seekStopsOnTheStereoStation()
{
    StationTable::setActive(StationTable({{95.0, StationTable::Band::FM, StationTable::Reception::Stereo}}));
    tdMainRig r(CardIni(1, 1) + At94 + "[Presets]\nList=1,\nStation01=M 100.000 One\n");
    QVERIFY(r.Start());
    r.Find(QStringLiteral("btScanNext"))->click();
    QVERIFY(Fields(r.W()).Scanning);
    QVERIFY(!r.Find<QWidget>(QStringLiteral("btStopScan"))->isHidden());
    QVERIFY(r.Find<QWidget>(QStringLiteral("btScanNext"))->isHidden());
    // While it runs a second seek and a preset click are ignored.
    r.Item(QStringLiteral("msScanLeft"))->trigger();
    r.W().Actions_ScanPrev();
    r.Find(QStringLiteral("btRadio01"))->click();
    QCOMPARE(int(Fields(r.W()).CurrentPreset), 0);

    QTRY_VERIFY(!Fields(r.W()).Scanning);
    QCOMPARE(Tuned(r.Card()), QStringLiteral("095.000"));
    QCOMPARE(r.Find<QLabel>(QStringLiteral("Tuned"))->text(), QStringLiteral("Stereo"));
    QVERIFY(r.Find<QWidget>(QStringLiteral("btStopScan"))->isHidden());
    QVERIFY(!r.Find<QWidget>(QStringLiteral("btScanNext"))->isHidden());
    QVERIFY(!r.Item(QStringLiteral("msScanStop"))->isEnabled());
    QCOMPARE(r.W().windowTitle(), QStringLiteral("Korvalo - 95. MHz"));
}

void tst_tdmain_tuning::seekStepRepaintsTheReadoutAndAMovedHandleOnly()
{
    // A Zoltrix seek in 5 kHz steps: 40 steps, over which the slider's handle moves a few
    // pixels. Each step repaints the readout's changed digits (and the panel behind them), and
    // the slider, with the group and window behind it, only when its handle moves.
    StationTable::setActive(StationTable({{95.2, StationTable::Band::FM, StationTable::Reception::Stereo}}));
    tdMainRig r(CardIni(7, 1) + "[Frequency]\nFrequency=M 095.000\nTuneStep=1\n");
    QVERIFY(r.Start());
    r.W().show();
    QVERIFY(QTest::qWaitForWindowExposed(&r.W()));
    QCoreApplication::processEvents();
    PaintCounter counter;
    qApp->installEventFilter(&counter);
    r.W().Actions_ScanNext();
    QTRY_VERIFY(!Fields(r.W()).Scanning);
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&counter);
    QCOMPARE(Tuned(r.Card()), QStringLiteral("095.200"));

    const int steps = 40;
    // Each step's caption reaches the window, after that step's paint of the readout, and the
    // last one is the station's.
    QVERIFY2(counter.Titles.size() >= steps / 2, qPrintable(QString::number(counter.Titles.size())));
    QVERIFY(counter.Titles.first().second > 0);
    for (qsizetype i = 1; i < counter.Titles.size(); ++i)
        QVERIFY(counter.Titles[i].second > counter.Titles[i - 1].second);
    QCOMPARE(r.W().windowTitle(), QStringLiteral("Korvalo - 95.2 MHz"));
    const QStringList readout{"Dig1", "Dig2", "Dig3", "Dig4", "Dig5", "Dig6", "Panel", "Station"};
    QVERIFY(counter.Paints.value(QStringLiteral("Dig6")) > 0);
    for (auto it = counter.Paints.cbegin(); it != counter.Paints.cend(); ++it) {
        // The scan indicator comes and goes on the panel: two paints more there.
        const int most = readout.contains(it.key()) ? steps + 2 : steps / 4;
        QVERIFY2(it.value() <= most, qPrintable(QStringLiteral("%1 painted %2 times").arg(it.key()).arg(it.value())));
    }
}

void tst_tdmain_tuning::seekPaintsEachStepInTheNextStepsSettleThenItsCaption_data()
{
    QTest::addColumn<int>("hardware");
    QTest::addColumn<double>("step");
    // The Aztech card settles in its tune, the Zoltrix card in its signal test.
    QTest::newRow("Aztech") << 8 << 0.025;
    QTest::newRow("Zoltrix") << 7 << 0.005;
}

void tst_tdmain_tuning::seekPaintsEachStepInTheNextStepsSettleThenItsCaption()
{
    QFETCH(int, hardware);
    QFETCH(double, step);
    StationTable::setActive(StationTable({{95.2, StationTable::Band::FM, StationTable::Reception::Stereo}}));
    tdMainRig r(CardIni(hardware, 1) + "[Frequency]\nFrequency=M 095.000\nTuneStep=1\n");
    UseThePausingCard(r);
    const auto real = qScopeGuard([] { korvalo::SimulatedClock::setVirtual(false); });
    QVERIFY(r.Start());
    r.W().show();
    QVERIFY(QTest::qWaitForWindowExposed(&r.W()));
    QCoreApplication::processEvents();
    SeekWatcher watcher(r.W());
    qApp->installEventFilter(&watcher);
    korvalo::HardwareTrace::startCapture();
    QTest::mouseClick(r.Find(QStringLiteral("btScanNext")), Qt::LeftButton);
    QTRY_VERIFY(!Fields(r.W()).Scanning);
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&watcher);
    const double end = r.Card().Frequency();
    QVERIFY2(end >= 95.15, qPrintable(Tuned(r.Card())));
    const int steps = int(std::lround((end - 95.0) / step));

    // Every step's readout is painted, in order, the handle with it; each but the last one inside
    // the next step's 10 ms settle, none in a 1 ms wait.
    QList<double> painted;
    for (const SeekWatcher::Paint &p : std::as_const(watcher.Paints)) {
        QCOMPARE(p.Slider, int(std::lround(p.Readout * 1000)));
        if (!SameFrequency(p.Readout, 95.0) && !SameFrequency(p.Readout, end))
            QVERIFY2(p.LastTrace == QLatin1String("pause 10"), qPrintable(p.LastTrace));
        if (painted.isEmpty() || !SameFrequency(painted.constLast(), p.Readout))
            painted << p.Readout;
    }
    if (!painted.isEmpty() && SameFrequency(painted.constFirst(), 95.0))
        painted.removeFirst();
    QCOMPARE(painted.size(), steps);
    for (int i = 0; i < steps; ++i)
        QVERIFY2(SameFrequency(painted[i], 95.0 + (i + 1) * step), qPrintable(QString::number(painted[i], 'f', 3)));

    // Every step's caption, in order, each after its step's readout was painted; the station's last.
    QCOMPARE(watcher.Titles.size(), steps);
    for (int i = 0; i < steps; ++i) {
        QVERIFY(SameFrequency(watcher.Titles[i].Frequency, painted[i]));
        QVERIFY(SameFrequency(watcher.Titles[i].Painted, painted[i]));
    }
    QCOMPARE(r.W().windowTitle(), QStringLiteral("Korvalo - 95.2 MHz"));
}

void tst_tdmain_tuning::stopGetsThroughBetweenSteps_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("stop button") << QStringLiteral("click");
    QTest::newRow("stop key") << QStringLiteral("Shift+!");
}

void tst_tdmain_tuning::stopGetsThroughBetweenSteps()
{
    // The steps of a fast card follow one another ahead of their paints: a click or a key still
    // comes between two of them, and the seek ends after at most one more step.
    QFETCH(QString, how);
    StationTable::setActive(StationTable());
    tdMainRig r(CardIni(8, 1) + "[Frequency]\nFrequency=M 100.000\nTuneStep=1\n");
    UseThePausingCard(r);
    const auto real = qScopeGuard([] { korvalo::SimulatedClock::setVirtual(false); });
    QVERIFY(r.Start());
    r.W().show();
    r.W().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&r.W()));
    QTest::mouseClick(r.Find(QStringLiteral("btScanNext")), Qt::LeftButton);
    QVERIFY(Fields(r.W()).Scanning);
    double stoppedAt = 0;
    QTimer::singleShot(0, &r.W(), [&] {
        stoppedAt = r.Card().Frequency();
        if (how == QLatin1String("click")) {
            QTest::mouseClick(r.Find(QStringLiteral("btStopScan")), Qt::LeftButton);
        } else {
            QWidget *focused = QApplication::focusWidget() ? QApplication::focusWidget() : &r.W();
            QTest::keyPress(focused, '!', Qt::ShiftModifier);
            QTest::keyRelease(focused, '!', Qt::ShiftModifier);
        }
    });
    QTRY_VERIFY(!Fields(r.W()).Scanning);
    QVERIFY(stoppedAt > 0);
    QVERIFY2(r.Card().Frequency() - stoppedAt < 0.026, qPrintable(Tuned(r.Card())));
    QVERIFY(r.Card().Frequency() < 101.0);
    QVERIFY(!r.Find<QWidget>(QStringLiteral("btScanNext"))->isHidden());
}

void tst_tdmain_tuning::closeDuringSeekTunesNoFurther_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("close box") << 0;
    QTest::newRow("exit command") << 1;
    QTest::newRow("session end") << 2;
}

void tst_tdmain_tuning::closeDuringSeekTunesNoFurther()
{
    QFETCH(int, how);
    StationTable::setActive(StationTable());
    // The card stays on after the close, so a seek left running would go on tuning it.
    tdMainRig r(CardIni(1, 1) + "ShutDown=1\n" + At94);
    QVERIFY(r.Start());
    r.Find(QStringLiteral("btScanNext"))->click();
    QTRY_VERIFY(r.Card().Frequency() > 94.2);

    if (how == 0)
        r.W().close();
    else if (how == 1)
        r.Item(QStringLiteral("msExit"))->trigger();
    else
        r.W().SessionEnding();
    QCOMPARE(r.Exits, QList<int>{0});
    QVERIFY(!Fields(r.W()).Scanning);
    const QString where = Tuned(r.Card());
    korvalo::HardwareTrace::startCapture();
    QTest::qWait(100);
    QCOMPARE(Tuned(r.Card()), where);
    QCOMPARE(tdMainRig::PortWrites(), 0);
}

void tst_tdmain_tuning::serialReceiverMutesOnItsOwnRoute()
{
    // A serial receiver on its own route has no volume levels and keeps its
    // stored volume (0 here): mute must still toggle, and unmuted it does not
    // look muted.
    tdMainRig r(CardIni(3, 2));
    QVERIFY(r.Start());
    QCOMPARE(r.Card().VolumeLine(), vlNative);
    QCOMPARE(r.Card().VolumeMax(), 0);
    QAbstractButton *mute = r.Find(QStringLiteral("btMute"));
    QVERIFY(mute->isEnabled());
    mute->click();
    QVERIFY(Fields(r.W()).Muted);
    QVERIFY(r.W().MutedLook());
    mute->click();
    QVERIFY(!Fields(r.W()).Muted);
    QVERIFY(!r.W().MutedLook());
}

void tst_tdmain_tuning::stereoButtonRetunesAndSwitchesItsGlyph()
{
    tdMainRig r(CardIni(7, 1) + At94);
    QVERIFY(r.Start());
    QAbstractButton *stereo = r.Find(QStringLiteral("btStr"));
    QVERIFY(Fields(r.W()).StereoWanted);
    const QImage lit = stereo->icon().pixmap(stereo->iconSize()).toImage();
    korvalo::HardwareTrace::startCapture();
    stereo->click();
    QVERIFY(!Fields(r.W()).StereoWanted);
    QVERIFY(!r.Card().Stereo());
    QVERIFY(tdMainRig::PortWrites() > 0); // retuned on the same frequency
    QCOMPARE(Tuned(r.Card()), QStringLiteral("094.000"));
    QVERIFY(stereo->icon().pixmap(stereo->iconSize()).toImage() != lit);
}

// The poll is the only timer besides the clock that wakes an idle window: it runs while the
// check is on and the card is on FM, and stops on AM (the RadioMan has both bands).
void tst_tdmain_tuning::tunedCheckPollsOnlyWhileOnAndOnFM()
{
    for (const bool check : {false, true}) {
        tdMainRig r("[Configuration]\nHardware=4\nPort=1\nCheckIfTuned=" + QByteArray(check ? "1" : "0") + "\n"
                    + At94);
        QVERIFY(r.Start());
        QCOMPARE(tdMainProbe::Test(r.W()).isRunning(), check);
        r.Find<QAbstractButton>(QStringLiteral("btAM"))->click();
        QVERIFY(!tdMainProbe::Test(r.W()).isRunning());
        r.Find<QAbstractButton>(QStringLiteral("btFM"))->click();
        QCOMPARE(tdMainProbe::Test(r.W()).isRunning(), check);
    }
}

QTEST_MAIN(tst_tdmain_tuning)
#include "tst_tdmain_tuning.moc"
