// The organizer's tuner panel: the readout, the band and step controls, the frequency slider
// and its scale, tuning and scanning the selected station.

#include "editors/tdOrganizer.h"

#include "editors/EditorReadout.h"
#include "radio/RadioUnits.h"
#include "radio/TRadioCard.h"
#include "ui_tdOrganizer.h"
#include "ui_tdOrganizer_tuner.h"

#include "controls/ExceptionGuard.h"
#include "controls/FocusOrder.h"
#include "controls/SliderScale.h"
#include "controls/TDisplay.h"
#include "controls/TSpinButton.h"
#include "controls/WidgetColours.h"

#include <QButtonGroup>
#include <QPointer>
#include <QSignalBlocker>

#include <vector>

namespace {

// The Tuned status text's colour while the tuner reports it unlit; ShowPanel paints it white
// otherwise.
const QColor GreyStatus(128, 128, 128);

} // namespace

// Runs from the constructor before any panel exists. The step range comes from the main window's
// slider bounds. The first scan-step callback only repaints; btScanClick replaces it with one that
// also swaps in the stop controls.
void tdOrganizer::SetUpTuner(const tOrganizerSetup &setup)
{
    Tuner.SetBandScale(bFM);
    Tuner.SetUpStep(setup.StepSliderMin, setup.StepSliderMax);
    Tuner.SetOnScanStep([this] { ShowPanel(); });
}

Ui::tdOrganizerTuner &tdOrganizer::Panel()
{
    // Once made, the same panel is returned at once. Everything below runs only on the first call.
    if (fPanel)
        return *fPanel;
    MakeInFocusOrder(*ui->StationData, [this] {
        fPanel = std::make_unique<Ui::tdOrganizerTuner>();
        fPanel->setupUi(ui->StationData);
    });
    Ui::tdOrganizerTuner &panel = *fPanel;
    SetFillColour(panel.DigitPanel, Qt::black);
    SetTextColour(panel.AM_FM, EditorDigitColour());
    SetTextColour(panel.HZ, EditorDigitColour());
    StyleEditorReadout({panel.Dig1, panel.Dig2, panel.Dig3, panel.Dig4, panel.Dig5, panel.Dig6});
    for (TDisplay *d : {panel.Dig1, panel.Dig2, panel.Dig3, panel.Dig4, panel.Dig5, panel.Dig6}) {
        d->setOnColor(EditorDigitColour());
        d->setPenOnColor(EditorDigitColour());
    }
    SetFillColour(panel.Point, EditorDigitColour());
    // LOut, the stop button and the Scanning mark start hidden. ShowPanel and SetScanControls show
    // them when the tuner is out of range or scanning.
    SetFillColour(panel.LOut, Qt::red);
    SetTextColour(panel.LOut, Qt::white);
    panel.LOut->hide();
    panel.btStopScan->hide();
    panel.Scanning->hide();
    QFont bold = panel.Tuned->font();
    bold.setBold(true);
    panel.Tuned->setFont(bold);
    // Exclusive, so at most one band button is checked. ShowPanel sets both from Tuner.Band.
    auto *bands = new QButtonGroup(this);
    bands->addButton(panel.btFM);
    bands->addButton(panel.btAM);
    bands->setExclusive(true);
    // These call Panel() again. fPanel is already set by then, so they get this panel back instead
    // of recursing into a second build.
    ShowBandScale();
    ShowStep();

    connect(panel.Frequency, &QSlider::valueChanged, this, [this](int value) { FrequencyChange(value); });
    connect(panel.Frequency, &QSlider::sliderReleased, this, [this] { FrequencyEndSliding(); });
    connect(panel.btFM, &QToolButton::clicked, this, [this] { btFMClick(); });
    connect(panel.btAM, &QToolButton::clicked, this, [this] { btAMClick(); });
    connect(panel.btTunePrev, &QToolButton::clicked, this, [this] { btTunePrevClick(); });
    connect(panel.btTuneNext, &QToolButton::clicked, this, [this] { btTuneNextClick(); });
    connect(panel.btSpinStep, &TSpinButton::UpClick, this, [this] { btSpinStepClick(1); });
    connect(panel.btSpinStep, &TSpinButton::DownClick, this, [this] { btSpinStepClick(-1); });
    connect(panel.StepSlider, &QSlider::valueChanged, this, [this](int value) { StepSliderChange(value); });
    connect(panel.btScanPrev, &QToolButton::clicked, this, [this] { btScanClick(-1); });
    connect(panel.btScanNext, &QToolButton::clicked, this, [this] { btScanClick(1); });
    connect(panel.btStopScan, &QToolButton::clicked, this, [this] { btStopScanClick(); });
    return panel;
}

tStation *tdOrganizer::SelectedStation() const
{
    OrganizerNode *node = SelectedNode();
    return node ? node->Station() : nullptr;
}

void tdOrganizer::TuneSelected(tBand band, bool quiet, double f)
{
    // Only a selected station takes the panel's frequency: the panel is hidden for a folder.
    Tuner.TuneStation(band, quiet, f, SelectedStation());
    ShowPanel();
}

void tdOrganizer::ShowBandScale()
{
    Ui::tdOrganizerTuner &panel = Panel();
    const bool am = Tuner.Band == bAM;
    // Records the band the scale was built for, so ShowPanel rebuilds the scale only when the band
    // changes.
    fScaleBand = Tuner.Band;
    fScaleShown = true;
    for (QWidget *w : {static_cast<QWidget *>(panel.LScan), static_cast<QWidget *>(panel.btScanPrev),
                       static_cast<QWidget *>(panel.btScanNext), static_cast<QWidget *>(panel.LStep),
                       static_cast<QWidget *>(panel.Step), static_cast<QWidget *>(panel.btSpinStep),
                       static_cast<QWidget *>(panel.StepSlider)}) {
        // On AM the scan and step controls are hidden and disabled. On FM the scan arrows stay
        // hidden while busy, because SetScanControls shows the stop button in their place.
        w->setVisible(!am && !(Tuner.Busy() && (w == panel.btScanPrev || w == panel.btScanNext)));
        w->setEnabled(!am);
    }
    panel.Tuned->setVisible(!am);
    panel.AM_FM->setText(am ? QStringLiteral("AM") : QStringLiteral("FM"));
    panel.HZ->setText(am ? QStringLiteral("kHz") : QStringLiteral("MHz"));
    {
        const QSignalBlocker blocker(panel.Frequency);
        // The minimum drops to 0 before the new maximum is set, so the new maximum never meets the
        // old minimum. Signals are blocked, so a value clamped on the way tunes nothing.
        panel.Frequency->setMinimum(0);
        panel.Frequency->setMaximum(Tuner.SliderMax);
        panel.Frequency->setMinimum(Tuner.SliderMin);
        panel.Frequency->setSingleStep(Tuner.SliderIncrement);
        panel.Frequency->setPageStep(Tuner.SliderIncrement);
    }
    QLabel *scale[] = {panel.Freq01, panel.Freq02, panel.Freq03, panel.Freq04, panel.Freq05, panel.Freq06,
                       panel.Freq07, panel.Freq08, panel.Freq09, panel.Freq10, panel.Freq11, panel.Freq12};
    const int count = EditorScaleCount(am);
    std::vector<SliderScale::Mark> marks;
    for (int i = 0; i < 12; ++i) {
        // Labels past the band's count are hidden. Only the visible ones become marks for
        // SliderScale::Place.
        scale[i]->setVisible(i < count);
        scale[i]->setText(EditorScaleLabel(am, i));
        if (i < count)
            marks.push_back({scale[i], EditorScaleValue(am, i)});
    }
    // Each label under the thumb's position for its frequency, in a font in which none touches
    // the next (the twelve AM labels take a smaller one).
    SliderScale::Place(*panel.Frequency, marks);
}

void tdOrganizer::ShowStep()
{
    Ui::tdOrganizerTuner &panel = Panel();
    panel.Step->setText(QString::number(Tuner.StepKHz()));
    const QSignalBlocker blocker(panel.StepSlider);
    panel.StepSlider->setRange(Tuner.StepMin, Tuner.StepMax);
    panel.StepSlider->setValue(Tuner.StepSliderValue());
}

void tdOrganizer::ShowPanel()
{
    Ui::tdOrganizerTuner &panel = Panel();
    // Also covers the first paint, when no scale has been shown yet.
    if (!fScaleShown || fScaleBand != Tuner.Band)
        ShowBandScale();
    {
        // Blocked so setting the check from code runs no handler of the band buttons.
        const QSignalBlocker fm(panel.btFM), am(panel.btAM);
        panel.btFM->setChecked(Tuner.Band == bFM);
        panel.btAM->setChecked(Tuner.Band == bAM);
    }
    {
        const QSignalBlocker blocker(panel.Frequency);
        // The thumb is left alone while the user drags it. Otherwise it takes the frequency in
        // thousandths: 100.05 gives 100050.
        if (!panel.Frequency->isSliderDown())
            panel.Frequency->setValue(RoundHalfToEven(Tuner.Freq * 1000));
    }
    panel.Frequency->setToolTip(Tuner.SliderHint);

    const OrganizerTuner::tReadout readout = OrganizerTuner::ShowFrequency(Tuner.Freq, Tuner.Band);
    const QColor lit = EditorDigitColour(Tuner.OutOfRange);
    TDisplay *digits[] = {panel.Dig1, panel.Dig2, panel.Dig3, panel.Dig4, panel.Dig5, panel.Dig6};
    // Digits fill from the left. When the readout is shorter than six characters, the remaining
    // displays show a blank.
    for (int i = 0; i < 6; ++i) {
        digits[i]->setOnColor(lit);
        digits[i]->setPenOnColor(lit);
        digits[i]->setDigit(i < readout.Digits.size() ? readout.Digits[i] : QLatin1Char(' '));
    }
    SetFillColour(panel.Point, lit);
    panel.Point->setVisible(readout.Point);
    panel.LOut->setVisible(Tuner.OutOfRange);

    panel.Tuned->setText(Tuner.Status);
    SetTextColour(panel.Tuned, Tuner.StatusLit ? QColor(Qt::white) : GreyStatus);

    // While the tuner is busy, every tuning control is disabled. The step controls are enabled
    // only on FM.
    const bool idle = !Tuner.Busy();
    panel.btTunePrev->setEnabled(idle && Tuner.TunePrevEnabled);
    panel.btTuneNext->setEnabled(idle && Tuner.TuneNextEnabled);
    panel.btScanPrev->setEnabled(idle && Tuner.ScanPrevEnabled);
    panel.btScanNext->setEnabled(idle && Tuner.ScanNextEnabled);
    panel.btFM->setEnabled(idle);
    panel.btAM->setEnabled(idle);
    panel.Frequency->setEnabled(idle);
    panel.btSpinStep->setEnabled(idle && Tuner.Band == bFM);
    panel.StepSlider->setEnabled(idle && Tuner.Band == bFM);
}

void tdOrganizer::FrequencyChange(int value)
{
    Ui::tdOrganizerTuner &panel = Panel();
    // A drag tunes quietly while the thumb is down; the release tunes again through
    // FrequencyEndSliding. The slider value 100050 becomes 100.05.
    Guarded([&] { TuneSelected(Tuner.Band, panel.Frequency->isSliderDown(), value / 1000.0); });
}

void tdOrganizer::FrequencyEndSliding()
{
    Ui::tdOrganizerTuner &panel = Panel();
    Guarded([&] {
        // The drag left the thumb where the mouse was; it goes to the frequency the panel
        // tuned, and the hint names that one.
        {
            // The thumb snaps to the tuned frequency first, so Tuner.FrequencyEndSliding receives
            // that value rather than the raw mouse position.
            const QSignalBlocker blocker(panel.Frequency);
            panel.Frequency->setValue(RoundHalfToEven(Tuner.Freq * 1000));
        }
        Tuner.FrequencyEndSliding(panel.Frequency->value());
        ShowPanel();
    });
}

void tdOrganizer::btFMClick()
{
    // Band buttons are ignored while busy, as are the scan arrows.
    if (!Tuner.Busy())
        Guarded([&] { TuneSelected(bFM, false, -1); });
}

void tdOrganizer::btAMClick()
{
    if (!Tuner.Busy())
        Guarded([&] { TuneSelected(bAM, false, -1); });
}

void tdOrganizer::btTunePrevClick()
{
    Ui::tdOrganizerTuner &panel = Panel();
    Guarded([&] {
        // FineTune starts from the slider's current value. With no station selected it receives
        // nullptr.
        Tuner.FineTune(-1, panel.Frequency->value(), SelectedStation());
        ShowPanel();
    });
}

void tdOrganizer::btTuneNextClick()
{
    Ui::tdOrganizerTuner &panel = Panel();
    Guarded([&] {
        Tuner.FineTune(1, panel.Frequency->value(), SelectedStation());
        ShowPanel();
    });
}

void tdOrganizer::btSpinStepClick(int direction)
{
    // The readout is repainted only when SpinStep reports that the step changed.
    if (Tuner.SpinStep(direction))
        ShowStep();
}

void tdOrganizer::StepSliderChange(int value)
{
    // Runs for the ShowStep call too, but ShowStep blocks the slider's signals while setting its
    // value, so no loop forms.
    Tuner.StepSliderChange(value);
    ShowStep();
}

void tdOrganizer::SetScanControls(bool running)
{
    Ui::tdOrganizerTuner &panel = Panel();
    // The tree is locked during a scan, so the selected station cannot change under it.
    ui->RadioTree->setEnabled(!running);
    panel.btScanPrev->setVisible(!running);
    panel.btScanNext->setVisible(!running);
    panel.btStopScan->setVisible(running);
    panel.Scanning->setVisible(running);
    // The arrow names the running scan's direction. It is only visible while running is true.
    panel.Scanning->setText(Tuner.ScanDirection() < 0 ? QStringLiteral("<") : QStringLiteral(">"));
}

void tdOrganizer::btScanClick(int direction)
{
    if (Tuner.Busy())
        return;
    Guarded([&] {
        tStation *station = SelectedStation();
        // The scan raises Busy itself and reports its start and every step.
        Tuner.SetOnScanStep([this] {
            if (!Panel().btStopScan->isVisible())
                SetScanControls(true);
            ShowPanel();
        });
        // The dialog may be destroyed while Scan processes events. The QPointer goes null then,
        // and nothing below touches members.
        const QPointer<tdOrganizer> alive(this);
        try {
            Tuner.Scan(direction, station);
        } catch (...) {
            // The scan has ended itself.
            SetScanControls(false);
            ShowPanel();
            // The scan controls are restored before the exception passes on to Guarded.
            throw;
        }
        if (!alive)
            return; // the dialog went with its owner while the queue ran
        SetScanControls(false);
        ShowPanel();
    });
}

// Only asks. The running Scan sees the request and ends, and btScanClick then restores the
// controls.
void tdOrganizer::btStopScanClick() { Tuner.RequestStop(); }
