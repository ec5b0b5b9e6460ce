/*
 * Checks that TuningPanel puts the tuning controller's state onto the main window's real form, on
 * a simulated card. Each test builds a Rig, which lays the form onto a QMainWindow, binds the
 * fields holder and records what the panel reports through its hooks. The test drives the
 * controller through Panel.Tuning() or Panel.Seek(), then looks up child widgets and actions by
 * object name and checks their text, visibility, checks and enabled state. init installs a station
 * table with one stereo FM station at 95.0, which is where "Stereo" in the signal label comes
 * from.
 */
#include "tst_tuning_support.h"

#include "controls/TDisplay.h"
#include "mainwindow/SeekScan.h"
#include "mainwindow/TuningController.h"
#include "mainwindow/TuningPanel.h"
#include "mainwindow/VolumeController.h"
#include "platform/HardwareTrace.h"
#include "platform/StationTable.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QSlider>
#include <QToolButton>
#include <QtTest>

using korvalo::StationTable;

/// The tuner's controls on the main window's own form, driven by the controllers.
class tst_tuning_panel : public QObject
{
    Q_OBJECT

    struct Rig {
        // Members are built in declaration order: Fields, Window, Form, Card, then Panel.
        // Fields.Bind() and the window therefore exist before SetupForm and the panel take them,
        // so keep this order when adding members.
        explicit Rig(tModel Model)
            : Form(TuningPanel::SetupForm(Window)), Card(MakeSimulatedCard(Model)),
              Panel(Window, *Form, *Card, Fields.Bind(), MakeHooks())
        {
            Fields.TuneStep = 0.1;
        }
        // Each hook captures this, so a Rig must stay where it was built. Copying or moving it
        // would leave the hooks writing into the old object.
        TuningPanel::Hooks MakeHooks()
        {
            TuningPanel::Hooks h;
            h.SetTrayHint = [this](const QString &t) { TrayHint = t; };
            h.LightPresetButton = [this](int n, const QString &) { Lit = n; };
            h.OnError = [this](const std::exception_ptr &) { ++Errors; };
            return h;
        }
        // Searches every child of the window by object name. A missing or differently typed child
        // comes back as null, and the tests dereference it directly.
        template <typename T> T *Find(const char *Name) { return Window.findChild<T *>(QString::fromLatin1(Name)); }

        FieldsHolder Fields;
        QMainWindow Window;
        TuningPanel::FormPtr Form;
        std::unique_ptr<TRadioCard> Card;
        TuningPanel Panel;
        QString TrayHint;
        int Lit = 0;
        int Errors = 0;
    };

private slots:
    void init();
    void tuneShowsTheStationOnTheForm();
    void amBandDisplay();
    void programmaticSliderMoveTunesOnce();
    void userDragIsQuiet();
    void seekSwapsScanAndStopControls();
    void presetMenuChecks();
};

void tst_tuning_panel::init()
{
    StationTable::setActive(StationTable({{95.0, StationTable::Band::FM, StationTable::Reception::Stereo}}));
}

void tst_tuning_panel::tuneShowsTheStationOnTheForm()
{
    Rig r(mRadioTrack);
    // Sliders are set up first, so the slider's range and tooltip exist before the first tune
    // writes to them.
    r.Panel.Tuning().SetupSliders();
    r.Panel.Tuning().Tune(bFM, false, 95.0);
    auto *slider = r.Find<QSlider>("sFrequency");
    // The frequency slider counts in kHz: 95.0 MHz gives 95000.
    QCOMPARE(slider->value(), 95000);
    QCOMPARE(slider->toolTip(), QStringLiteral("95. MHz"));
    // The readout for 95.0 is a blank first digit, then '9' and '5', with the decimal point shown.
    QCOMPARE(r.Find<TDisplay>("Dig1")->Digit(), QChar(u' '));
    QCOMPARE(r.Find<TDisplay>("Dig2")->Digit(), QChar(u'9'));
    QCOMPARE(r.Find<TDisplay>("Dig3")->Digit(), QChar(u'5'));
    QVERIFY(!r.Find<QWidget>("Point")->isHidden());
    QCOMPARE(r.Find<QLabel>("Tuned")->text(), QStringLiteral("Stereo"));
    QCOMPARE(r.Window.windowTitle(), QStringLiteral("Korvalo - 95. MHz"));
    QCOMPARE(r.TrayHint, QStringLiteral("95. MHz"));
    QCOMPARE(r.Find<QLabel>("StationNum")->text(), QStringLiteral("??"));
    // With TuneStep 0.1 the step caption reads "100".
    QCOMPARE(r.Find<QLabel>("Step")->text(), QStringLiteral("100"));
    QVERIFY(r.Find<QAction>("msMemory")->isEnabled());

    // At 87.0 the items that tune or scan downward are disabled, while the upward ones stay
    // enabled.
    r.Panel.Tuning().Tune(bFM, false, 87.0);
    QVERIFY(!r.Find<QToolButton>("btTunePrev")->isEnabled());
    QVERIFY(!r.Find<QAction>("tsmScanLeft")->isEnabled());
    QVERIFY(r.Find<QAction>("msTuneRight")->isEnabled());
}

void tst_tuning_panel::amBandDisplay()
{
    Rig r(mRadioMan);
    // A tune on AM switches the whole form to that band. The unit label becomes kHz and the slider
    // and scale top out at 1620. The FM-only scan buttons and step slider are hidden, and the AM
    // band button is down.
    r.Panel.Tuning().Tune(bAM, false, 1.08);
    QCOMPARE(r.Find<QLabel>("HZ")->text(), QStringLiteral("kHz"));
    QCOMPARE(r.Find<QLabel>("Freq12")->text(), QStringLiteral("1620"));
    QVERIFY(!r.Find<QLabel>("Freq12")->isHidden());
    QVERIFY(r.Find<QWidget>("btScanPrev")->isHidden());
    QVERIFY(r.Find<QWidget>("sStep")->isHidden());
    QVERIFY(r.Find<QToolButton>("btAM")->isChecked());
    QVERIFY(!r.Find<QToolButton>("btFM")->isChecked());
    QCOMPARE(r.Find<QSlider>("sFrequency")->maximum(), 1620);

    // Going back to FM relabels the scale to "108", hides the Freq09 mark and shows the scan
    // buttons again.
    r.Panel.Tuning().Tune(bFM, false, 95.0);
    QVERIFY(r.Find<QLabel>("Freq09")->isHidden());
    QCOMPARE(r.Find<QLabel>("Freq08")->text(), QStringLiteral("108"));
    QVERIFY(!r.Find<QWidget>("btScanPrev")->isHidden());
}

void tst_tuning_panel::programmaticSliderMoveTunesOnce()
{
    // A move made from code runs the handler once; showing the tuned (and
    // snapped, so different) frequency on the slider does not run it again.
    Rig r(mRadioTrack);
    r.Panel.Tuning().SetupSliders();
    r.Panel.Tuning().Tune(bFM, false, 90.0);
    // The yardstick: one tune and one signal read on the card itself.
    korvalo::HardwareTrace::startCapture();
    // Yardstick: the trace lines written by exactly one Tune plus one SignalState read.
    r.Card->Tune(false, bFM, 91.0);
    r.Card->SignalState(3);
    const int oneTune = int(korvalo::HardwareTrace::takeCaptured().size());
    // Setting 92010 tunes 92.0, and the slider is then set back to 92000. That second value
    // differs from the first, so a handler reacting to every change would tune twice and make
    // fromSlider larger than oneTune.
    r.Find<QSlider>("sFrequency")->setValue(92010);
    const int fromSlider = int(korvalo::HardwareTrace::takeCaptured().size());
    korvalo::HardwareTrace::stopCapture();
    QCOMPARE(r.Card->Frequency(), 92.0);
    QCOMPARE(r.Find<QSlider>("sFrequency")->value(), 92000);
    QVERIFY(oneTune > 0);
    QCOMPARE(fromSlider, oneTune);
}

void tst_tuning_panel::userDragIsQuiet()
{
    Rig r(mRadioTrack);
    r.Panel.Tuning().SetupSliders();
    r.Panel.Tuning().Tune(bFM, false, 90.0);
    auto *slider = r.Find<QSlider>("sFrequency");
    slider->setSliderDown(true);
    slider->setValue(95000);
    QCOMPARE(r.Card->Frequency(), 95.0);
    QCOMPARE(r.Find<QLabel>("Tuned")->text(), QStringLiteral("?????"));
    // Releasing the slider triggers the signal read, which brings back "Stereo".
    slider->setSliderDown(false); // the release
    QCOMPARE(r.Find<QLabel>("Tuned")->text(), QStringLiteral("Stereo"));
}

void tst_tuning_panel::seekSwapsScanAndStopControls()
{
    Rig r(mRadioTrack);
    r.Panel.Tuning().Tune(bFM, false, 94.0);
    // While the scan runs, the stop button and stop item replace the scan button and the signal
    // label, and the scan icon gets a pixmap.
    r.Panel.Seek().Actions_ScanNext();
    QVERIFY(!r.Find<QWidget>("btStopScan")->isHidden());
    QVERIFY(r.Find<QWidget>("btScanNext")->isHidden());
    QVERIFY(r.Find<QWidget>("Tuned")->isHidden());
    QVERIFY(!r.Find<QLabel>("icScan")->pixmap().isNull());
    QVERIFY(r.Find<QAction>("msScanStop")->isEnabled());
    // The scan ends on its own. The wait polls the bound Scanning field for up to 10 s, and
    // afterwards every control is back to its idle state.
    QVERIFY(QTest::qWaitFor([&] { return !r.Fields.Scanning; }, 10000));
    QVERIFY(r.Find<QWidget>("btStopScan")->isHidden());
    QVERIFY(!r.Find<QWidget>("btScanNext")->isHidden());
    QVERIFY(!r.Find<QWidget>("Tuned")->isHidden());
    QVERIFY(!r.Find<QAction>("tsmScanStop")->isEnabled());
    QCOMPARE(r.Find<QLabel>("Tuned")->text(), QStringLiteral("Stereo"));
}

void tst_tuning_panel::presetMenuChecks()
{
    Rig r(mRadioTrack);
    // Stores preset 5 at 95.0 FM. The menus start with no item for it, so the test adds one to
    // each.
    r.Fields.Store(5, QStringLiteral("Five"), 95.0, bFM);
    auto addItem = [&](const char *menu, const QString &name) {
        // The items are named f05 and m05, the names under which the panel finds preset 5 in the
        // tray and main menus.
        QAction *a = r.Find<QMenu>(menu)->addAction(QStringLiteral("Five"));
        a->setObjectName(name);
        a->setCheckable(true);
        return a;
    };
    QAction *tray = addItem("tmPresets", QStringLiteral("f05"));
    QAction *main = addItem("msPresets", QStringLiteral("m05"));
    // Selecting the preset checks both menu items, lights button 5 through the hook and enables
    // the clear items.
    r.Panel.Tuning().SelectPreset(5, true);
    QVERIFY(tray->isChecked() && main->isChecked());
    QCOMPARE(r.Lit, 5);
    QVERIFY(r.Find<QAction>("tmClear")->isEnabled());
    // A tune to 99.0, away from the preset's frequency, clears both checks and disables the clear
    // items.
    r.Panel.Tuning().Tune(bFM, false, 99.0);
    QVERIFY(!tray->isChecked() && !main->isChecked());
    QVERIFY(!r.Find<QAction>("msClear")->isEnabled());
}

// A full application object is needed because the tests build real widgets.
QTEST_MAIN(tst_tuning_panel)
#include "tst_tuning_panel.moc"
