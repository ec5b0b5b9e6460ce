// The scanner window on a simulated card: the controls it opens with, a scan
// stopped from the queue, rows dragged onto preset buttons, close refused
// while scanning, and what OK and Cancel hand back.

#include "editors/tdScanner.h"

#include "data/NumberText.h"
#include "editors/ScannerPlotBox.h"
#include "platform/StationTable.h"
#include "radio/TRadioCard.h"
#include "support/SimulatedCard.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

namespace {

using korvalo::StationTable;

// Preset 5 holds 95.5 FM, the same frequency as the second station in the table that init sets, so
// a scan shows "Jazz" on row 1 and a drop of that row is refused.
tFavorites Bank()
{
    tFavorites bank = ClearedFavorites();
    bank[5] = {QStringLiteral("Jazz"), 95.5, bFM, true, true};
    return bank;
}

// Looks a control up by object name and stops the whole run with qFatal if it is missing, so a
// renamed control never turns into a null dereference later in a test.
template <typename T> T *Child(QWidget &W, const char *Name)
{
    T *child = W.findChild<T *>(QString::fromLatin1(Name));
    if (!child)
        qFatal("no control %s", Name);
    return child;
}

void SelectRow(tdScanner &D, int R)
{
    auto *found = Child<QTreeWidget>(D, "Found");
    found->setCurrentItem(found->topLevelItem(R));
}

// Sends a button-less move straight to the widget with sendEvent, which is handled at once, so
// hover tracking is exercised without moving the real cursor.
void MoveMouse(QWidget *W, QPoint P)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(P), W->mapToGlobal(QPointF(P)), Qt::NoButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(W, &move);
}

/// The regions a widget is asked to paint.
class PaintRecorder : public QObject
{
public:
    // One entry for each paint event, in arrival order; tests sort them into whole and partial
    // repaints.
    QList<QRegion> Regions;
    bool eventFilter(QObject *, QEvent *Event) override
    {
        if (Event->type() == QEvent::Paint)
            Regions << static_cast<QPaintEvent *>(Event)->region();
        // Returning false lets the paint go on to the widget, so recording does not change what is
        // drawn.
        return false;
    }
};

} // namespace

class tst_tdScanner : public QObject
{
    Q_OBJECT

    std::unique_ptr<TRadioCard> card;

private slots:
    // Runs before each test: two stations, 88.0 stereo and 95.5 mono, become the active table, and
    // a new simulated card is made, so no test sees another's tuning.
    void init()
    {
        StationTable::setActive(StationTable({{88.0, StationTable::Band::FM, StationTable::Reception::Stereo},
                                              {95.5, StationTable::Band::FM, StationTable::Reception::Mono}}));
        card = SimulatedCard(mAztech);
    }
    void cleanup()
    {
        // The card is released before the table is reset, the reverse of the order init sets them
        // up in.
        card.reset();
        StationTable::resetActive();
    }

    void opensWithTheStepAndThreshold()
    {
        tScannerSetup setup;
        setup.TuneStep = 0.1;
        setup.StepSliderMin = 1;
        setup.StepSliderMax = 40;
        tdScanner d(*card, Bank(), 5, setup);
        QCOMPARE(d.windowTitle(), QStringLiteral("Scanner"));
        QCOMPARE(Child<QSlider>(d, "StepSlider")->value(), 4); // 0.1 MHz in 0.025 MHz card steps
        QCOMPARE(Child<QLineEdit>(d, "Step")->text(), QStringLiteral("100"));
        QVERIFY(!Child<QPushButton>(d, "btStop")->isEnabled());
        QVERIFY(!Child<QPushButton>(d, "btHelp")->isEnabled()); // no help hook given
        QCOMPARE(d.PresetButton(5)->toolTip(), QStringLiteral("Jazz - ") + FormatFrequency(95.5));
        QCOMPARE(Child<QPushButton>(d, "btRadio00")->text(), QStringLiteral("00")); // made with the 5th
        QVERIFY(d.PresetButton(6)->toolTip().isEmpty());
        QVERIFY(Child<QWidget>(d, "LFreq")->isHidden());
        // The up arrow moves the slider from 4 to 5, and 5 × 25 kHz gives the "125" shown.
        Child<QWidget>(d, "btSpinStep")->findChild<QToolButton *>(QStringLiteral("up"))->click();
        QCOMPARE(Child<QLineEdit>(d, "Step")->text(), QStringLiteral("125"));
        // One Tab stop, whose Down key steps as its lower arrow does.
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        Child<QWidget>(d, "btSpinStep")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(Child<QLineEdit>(d, "Step")->text(), QStringLiteral("100"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(Child<QSlider>(d, "StepSlider")->value(), 5);
        // Slider 8 gives 8 × 0.025 MHz = 0.2 MHz, shown as "200".
        Child<QSlider>(d, "StepSlider")->setValue(8);
        QCOMPARE(Child<QLineEdit>(d, "Step")->text(), QStringLiteral("200"));
    }

    void scanFillsTheListAndDropsMakePresets()
    {
        const tFavorites bank = Bank();
        tdScanner d(*card, bank, 5, {});
        // Scan returns only when the sweep is done, so the rows can be checked at once; the card
        // is left at the top of the band, 108.0.
        d.Scan();
        auto *found = Child<QTreeWidget>(d, "Found");
        QCOMPARE(found->topLevelItemCount(), 2);
        QCOMPARE(found->topLevelItem(1)->text(0), FormatFrequency(95.5));
        // "M" is the mono reception that init gave 95.5.
        QCOMPARE(found->topLevelItem(1)->text(1), QStringLiteral("M"));
        QCOMPARE(found->topLevelItem(1)->text(2), QStringLiteral("Jazz"));
        QCOMPARE(card->Frequency(), 108.0);
        QVERIFY(!Child<QToolButton>(d, "btTunePrev")->isEnabled()); // no row selected yet
        QVERIFY(!Child<QToolButton>(d, "btTuneNext")->isEnabled());

        // Clicking a row tunes it; so does moving to a row by key, at key down.
        QTest::mouseClick(found->viewport(), Qt::LeftButton, {},
                          found->visualItemRect(found->topLevelItem(0)).center());
        QCOMPARE(card->Frequency(), 88.0);
        QVERIFY(Child<QToolButton>(d, "btTuneNext")->isEnabled());
        // Only a key press is sent, with no release, to show that tuning happens at key down.
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(found, &down);
        QCoreApplication::processEvents();
        QCOMPARE(card->Frequency(), 95.5);
        // Row 0 is clicked again so the card is back on 88.0 before the drop checks.
        QTest::mouseClick(found->viewport(), Qt::LeftButton, {},
                          found->visualItemRect(found->topLevelItem(0)).center());

        // A drag of a row already on a preset is refused; another is taken.
        SelectRow(d, 1);
        // Row 1 (95.5) is already preset 5, so dropping it on 9 fails.
        QVERIFY(!d.DropOnPreset(9));
        SelectRow(d, 0);
        QMimeData mime;
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, {}, QEvent::Drop);
        // A plain drop with empty mime data and no drag source from the Found list must leave
        // preset 100 unused.
        QCoreApplication::sendEvent(d.PresetButton(100), &drop); // no source: not from Found
        QVERIFY(!d.Model().Favorites()[100].Used);
        QVERIFY(d.DropOnPreset(100));
        QCOMPARE(d.PresetButton(100)->toolTip(), QStringLiteral("???? - ") + FormatFrequency(88.0));

        // After reject, Favorites and Current still equal what was passed in, because the drop
        // changed only the dialog's model.
        d.reject();
        QCOMPARE(d.Favorites, bank);
        QCOMPARE(int(d.Current), 5);
    }

    void okHandsTheCopyBack()
    {
        tdScanner d(*card, Bank(), 5, {});
        d.Scan();
        SelectRow(d, 0);
        QVERIFY(d.DropOnPreset(1));
        d.ClearPreset(5);
        // Accept copies the model's presets back; Current ends on 1 once preset 5, the one it
        // started on, has been cleared.
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(d.Favorites[1].Used);
        QCOMPARE(d.Favorites[1].Freq, 88.0);
        QVERIFY(!d.Favorites[5].Used);
        QCOMPARE(int(d.Current), 1);
    }

    // A step repaints the new bar's column alone; the spectrum as shown is the one a whole
    // redraw of the frame and every sample gives.
    void scanStepRepaintsOnlyTheNewBar()
    {
        tdScanner d(*card, Bank(), 5, {});
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto *spectrum = Child<QWidget>(d, "Spectrum");
        PaintRecorder recorder;
        spectrum->installEventFilter(&recorder);
        // Two whole scans run before any paint is handled.
        for (int scan = 0; scan < 2; ++scan)
            d.Scan();
        QCoreApplication::processEvents();
        spectrum->removeEventFilter(&recorder);
        // 841 samples is one sweep of 87..108 MHz at 0.025 MHz plus its end point, so the second
        // scan's samples replace the first's instead of adding to them.
        QCOMPARE(d.Model().Samples().size(), std::size_t(841));
        QCOMPARE(d.Model().Rows().size(), std::size_t(2));
        int whole = 0;
        qint64 bars = 0;
        for (const QRegion &region : std::as_const(recorder.Regions)) {
            // A paint whose bounding rectangle is the whole widget counts as a full redraw; every
            // other region adds its area to the bar total.
            if (region.boundingRect() == spectrum->rect()) {
                ++whole;
                continue;
            }
            for (const QRect &r : region)
                bars += qint64(r.width()) * r.height();
        }
        QVERIFY2(whole <= 2, qPrintable(QStringLiteral("%1 whole repaints").arg(whole))); // once a scan, at its start
        // All partial paints together may cover no more than four full-height pixel columns.
        QVERIFY2(bars <= 2 * 2 * spectrum->height(), qPrintable(QStringLiteral("%1 pixels of bars").arg(bars)));

        // The expected picture is drawn from the widget's own geometry and the model's samples
        // with the same axis and sample functions, on black, and must match a screen grab pixel
        // for pixel.
        const SpectrumGeometry geometry = Child<ScannerPlotBox>(d, "Spectrum")->Geometry();
        QImage expected(spectrum->size(), QImage::Format_RGB32);
        expected.fill(Qt::black);
        QPainter painter(&expected);
        DrawSpectrumAxes(painter, geometry, {false, card->StereoIndicator()});
        DrawSpectrumSamples(painter, geometry, d.Model().Samples());
        painter.end();
        const QPoint at = spectrum->mapTo(&d, QPoint());
        const QImage shown = d.screen()
                                 ->grabWindow(d.winId(), at.x(), at.y(), spectrum->width(), spectrum->height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown, expected);
    }

    void spectrumSelectsWithoutTuningThenFineTune()
    {
        tdScanner d(*card, Bank(), 5, {});
        d.Scan();
        auto *spectrum = Child<QWidget>(d, "Spectrum");
        MoveMouse(spectrum, QPoint(20, 40));
        QVERIFY(!Child<QWidget>(d, "LFreq")->isHidden());
        // The test's mapping puts 87 MHz at x 10 and gives 495 pixels to the 21 MHz span: 10 +
        // round(495 × 8.5 / 21) = 10 + 200 = 210 for 95.5.
        const int x = 10 + qRound(495 * (95.5 - 87.0) / 21.0);
        QTest::mouseClick(spectrum, Qt::LeftButton, {}, QPoint(x, 40));
        QCOMPARE(d.SelectedRow(), 1);
        // A click on the spectrum selects the row only; the card stays where the scan left it.
        QCOMPARE(card->Frequency(), 108.0); // not tuned
        // At y 5 the frequency label hides again.
        MoveMouse(spectrum, QPoint(x, 5));
        QVERIFY(Child<QWidget>(d, "LFreq")->isHidden());

        // Fine tuning from row 1 retunes the card and writes the new frequency, 95.6, into that
        // row.
        Child<QToolButton>(d, "btTuneNext")->click();
        QCOMPARE(Child<QTreeWidget>(d, "Found")->topLevelItem(1)->text(0), FormatFrequency(95.6));
        QCOMPARE(card->Frequency(), 95.6);
    }

    // In the middle of the screen, not over the main window in its corner.
    void opensInTheMiddleOfTheScreen()
    {
        QWidget owner;
        owner.setGeometry(10, 10, 300, 120);
        owner.show();
        tdScanner d(*card, Bank(), 5, {}, &owner);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // The offset is measured from the centre of the screen's available area, not from the
        // owner window.
        const QPoint off = d.frameGeometry().center() - owner.screen()->availableGeometry().center();
        // Placed before the frame is known: off by the frame's margins at most.
        const int frame = d.frameGeometry().width() - d.width();
        QVERIFY2(std::abs(off.x()) <= frame && std::abs(off.y()) <= d.frameGeometry().height() - d.height(),
                 qPrintable(QStringLiteral("%1, %2").arg(off.x()).arg(off.y())));
    }

    void stopAndCloseDuringAScan()
    {
        tdScanner d(*card, Bank(), 5, {});
        d.show();
        bool refused = false;
        bool okDuringScan = true;
        QStringList enabledDuringScan;
        // The zero-delay timer can only fire if Scan runs the event loop while it sweeps, so these
        // checks take place in the middle of the scan.
        QTimer::singleShot(0, &d, [&] {
            okDuringScan = Child<QPushButton>(d, "btOk")->isEnabled();
            // What does nothing during a scan is disabled for its time.
            for (const char *name : {"btSpinStep", "up", "down", "StepSlider", "btTunePrev",
                                     "btTuneNext", "btScan", "btHelp", "btCancel"})
                if (Child<QWidget>(d, name)->isEnabled())
                    enabledDuringScan << QString::fromLatin1(name);
            // Both reject and close must be refused while scanning; the stop button then ends the
            // scan early.
            d.reject();
            refused = !d.close() && d.isVisible();
            Child<QPushButton>(d, "btStop")->click();
        });
        d.Scan();
        QVERIFY(!okDuringScan);
        QCOMPARE(enabledDuringScan, QStringList());
        QVERIFY(refused);
        // Fewer than five samples shows that the stop took effect almost at once.
        QVERIFY(d.Model().Samples().size() < 5);
        // The card is left on the last sampled frequency, not tuned back.
        QCOMPARE(card->Frequency(), d.Model().Samples().back().Freq);
        QVERIFY(Child<QPushButton>(d, "btOk")->isEnabled());
        // The step controls come back after the scan.
        QVERIFY(Child<QWidget>(d, "up")->isEnabled() && Child<QWidget>(d, "StepSlider")->isEnabled());
        // Once the scan has stopped, close succeeds.
        QVERIFY(d.close());
    }
};

// Creates the application object and runs every slot above with init and cleanup around each one.
QTEST_MAIN(tst_tdScanner)
#include "tst_tdscanner.moc"
