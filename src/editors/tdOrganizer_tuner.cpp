// The organizer's tuner panel: the readout, the band and step controls, the frequency slider
// and its scale, tuning and scanning the selected station.

#include "editors/tdOrganizer.h"

#include "editors/EditorReadout.h"
#include "radio/RadioUnits.h"
#include "radio/TRadioCard.h"
#include "ui_tdOrganizer.h"

#include "controls/MessageService.h"
#include "controls/SliderScale.h"
#include "controls/TDisplay.h"

#include <QButtonGroup>
#include <QSignalBlocker>

#include <functional>
#include <vector>

namespace {

const QColor GreyStatus(128, 128, 128);

void SetBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void SetTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

} // namespace

void tdOrganizer::SetUpTunerPanel(const tOrganizerSetup &setup)
{
    SetBackground(ui->DigitPanel, Qt::black);
    SetTextColour(ui->AM_FM, EditorDigitColour());
    SetTextColour(ui->HZ, EditorDigitColour());
    StyleEditorReadout({ui->Dig1, ui->Dig2, ui->Dig3, ui->Dig4, ui->Dig5, ui->Dig6});
    for (TDisplay *d : {ui->Dig1, ui->Dig2, ui->Dig3, ui->Dig4, ui->Dig5, ui->Dig6}) {
        d->setOnColor(EditorDigitColour());
        d->setPenOnColor(EditorDigitColour());
    }
    SetBackground(ui->Point, EditorDigitColour());
    SetBackground(ui->LOut, Qt::red);
    SetTextColour(ui->LOut, Qt::white);
    ui->LOut->hide();
    ui->btStopScan->hide();
    ui->Scanning->hide();
    QFont bold = ui->Tuned->font();
    bold.setBold(true);
    ui->Tuned->setFont(bold);
    auto *bands = new QButtonGroup(this);
    bands->addButton(ui->btFM);
    bands->addButton(ui->btAM);
    bands->setExclusive(true);

    Tuner.SetBandScale(bFM);
    Tuner.SetUpStep(setup.StepSliderMin, setup.StepSliderMax);
    Tuner.OnScanStep = [this] { ShowPanel(); };
    ShowBandScale();
    ShowStep();

    connect(ui->Frequency, &QSlider::valueChanged, this, [this](int value) { FrequencyChange(value); });
    connect(ui->Frequency, &QSlider::sliderReleased, this, [this] { FrequencyEndSliding(); });
    connect(ui->btFM, &QToolButton::clicked, this, [this] { btFMClick(); });
    connect(ui->btAM, &QToolButton::clicked, this, [this] { btAMClick(); });
    connect(ui->btTunePrev, &QToolButton::clicked, this, [this] { btTunePrevClick(); });
    connect(ui->btTuneNext, &QToolButton::clicked, this, [this] { btTuneNextClick(); });
    connect(ui->btSpinStepTop, &QToolButton::clicked, this, [this] { btSpinStepClick(1); });
    connect(ui->btSpinStepBottom, &QToolButton::clicked, this, [this] { btSpinStepClick(-1); });
    connect(ui->StepSlider, &QSlider::valueChanged, this, [this](int value) { StepSliderChange(value); });
    connect(ui->btScanPrev, &QToolButton::clicked, this, [this] { btScanClick(-1); });
    connect(ui->btScanNext, &QToolButton::clicked, this, [this] { btScanClick(1); });
    connect(ui->btStopScan, &QToolButton::clicked, this, [this] { btStopScanClick(); });
}

tStation *tdOrganizer::SelectedStation() const
{
    OrganizerNode *node = SelectedNode();
    return node ? node->Station() : nullptr;
}

void tdOrganizer::Guard(const std::function<void()> &command)
{
    // An error of the card (a busy serial line) must not cross the event loop: it only beeps.
    try {
        command();
    } catch (...) {
        MessageService::Beep();
    }
}

void tdOrganizer::TuneSelected(tBand band, bool quiet, double f)
{
    // Only a selected station takes the panel's frequency: the panel is hidden for a folder.
    Tuner.TuneStation(band, quiet, f, SelectedStation());
    ShowPanel();
}

void tdOrganizer::ShowBandScale()
{
    const bool am = Tuner.Band == bAM;
    fScaleBand = Tuner.Band;
    fScaleShown = true;
    for (QWidget *w : {static_cast<QWidget *>(ui->LScan), static_cast<QWidget *>(ui->btScanPrev),
                       static_cast<QWidget *>(ui->btScanNext), static_cast<QWidget *>(ui->LStep),
                       static_cast<QWidget *>(ui->Step), static_cast<QWidget *>(ui->btSpinStep),
                       static_cast<QWidget *>(ui->StepSlider)}) {
        w->setVisible(!am && !(Tuner.Busy && (w == ui->btScanPrev || w == ui->btScanNext)));
        w->setEnabled(!am);
    }
    ui->Tuned->setVisible(!am);
    ui->AM_FM->setText(am ? QStringLiteral("AM") : QStringLiteral("FM"));
    ui->HZ->setText(am ? QStringLiteral("kHz") : QStringLiteral("MHz"));
    {
        const QSignalBlocker blocker(ui->Frequency);
        ui->Frequency->setMinimum(0);
        ui->Frequency->setMaximum(Tuner.SliderMax);
        ui->Frequency->setMinimum(Tuner.SliderMin);
        ui->Frequency->setSingleStep(Tuner.SliderIncrement);
        ui->Frequency->setPageStep(Tuner.SliderIncrement);
    }
    QLabel *scale[] = {ui->Freq01, ui->Freq02, ui->Freq03, ui->Freq04, ui->Freq05, ui->Freq06,
                       ui->Freq07, ui->Freq08, ui->Freq09, ui->Freq10, ui->Freq11, ui->Freq12};
    const int count = EditorScaleCount(am);
    std::vector<SliderScale::Mark> marks;
    for (int i = 0; i < 12; ++i) {
        scale[i]->setVisible(i < count);
        scale[i]->setText(EditorScaleLabel(am, i));
        if (i < count)
            marks.push_back({scale[i], EditorScaleValue(am, i)});
    }
    // Each label under the thumb's position for its frequency, in a font in which none touches
    // the next (the twelve AM labels take a smaller one).
    SliderScale::Place(*ui->Frequency, marks);
}

void tdOrganizer::ShowStep()
{
    ui->Step->setText(QString::number(Tuner.StepKHz()));
    const QSignalBlocker blocker(ui->StepSlider);
    ui->StepSlider->setRange(Tuner.StepMin, Tuner.StepMax);
    ui->StepSlider->setValue(Tuner.StepSliderValue());
}

void tdOrganizer::ShowPanel()
{
    if (!fScaleShown || fScaleBand != Tuner.Band)
        ShowBandScale();
    {
        const QSignalBlocker fm(ui->btFM), am(ui->btAM);
        ui->btFM->setChecked(Tuner.Band == bFM);
        ui->btAM->setChecked(Tuner.Band == bAM);
    }
    {
        const QSignalBlocker blocker(ui->Frequency);
        if (!ui->Frequency->isSliderDown())
            ui->Frequency->setValue(RoundHalfToEven(Tuner.Freq * 1000));
    }
    ui->Frequency->setToolTip(Tuner.SliderHint);

    const OrganizerTuner::tReadout readout = OrganizerTuner::ShowFrequency(Tuner.Freq, Tuner.Band);
    const QColor lit = EditorDigitColour(Tuner.OutOfRange);
    TDisplay *digits[] = {ui->Dig1, ui->Dig2, ui->Dig3, ui->Dig4, ui->Dig5, ui->Dig6};
    for (int i = 0; i < 6; ++i) {
        digits[i]->setOnColor(lit);
        digits[i]->setPenOnColor(lit);
        digits[i]->setDigit(i < readout.Digits.size() ? readout.Digits[i] : QLatin1Char(' '));
    }
    SetBackground(ui->Point, lit);
    ui->Point->setVisible(readout.Point);
    ui->LOut->setVisible(Tuner.OutOfRange);

    ui->Tuned->setText(Tuner.Status);
    SetTextColour(ui->Tuned, Tuner.StatusLit ? QColor(Qt::white) : GreyStatus);

    const bool idle = !Tuner.Busy;
    ui->btTunePrev->setEnabled(idle && Tuner.TunePrevEnabled);
    ui->btTuneNext->setEnabled(idle && Tuner.TuneNextEnabled);
    ui->btScanPrev->setEnabled(idle && Tuner.ScanPrevEnabled);
    ui->btScanNext->setEnabled(idle && Tuner.ScanNextEnabled);
    ui->btFM->setEnabled(idle);
    ui->btAM->setEnabled(idle);
    ui->Frequency->setEnabled(idle);
    ui->btSpinStep->setEnabled(idle && Tuner.Band == bFM);
    ui->StepSlider->setEnabled(idle && Tuner.Band == bFM);
}

void tdOrganizer::FrequencyChange(int value)
{
    Guard([&] { TuneSelected(Tuner.Band, ui->Frequency->isSliderDown(), value / 1000.0); });
}

void tdOrganizer::FrequencyEndSliding()
{
    Guard([&] {
        // The drag left the thumb where the mouse was; it goes to the frequency the panel
        // tuned, and the hint names that one.
        {
            const QSignalBlocker blocker(ui->Frequency);
            ui->Frequency->setValue(RoundHalfToEven(Tuner.Freq * 1000));
        }
        Tuner.FrequencyEndSliding(ui->Frequency->value());
        ShowPanel();
    });
}

void tdOrganizer::btFMClick()
{
    if (!Tuner.Busy)
        Guard([&] { TuneSelected(bFM, false, -1); });
}

void tdOrganizer::btAMClick()
{
    if (!Tuner.Busy)
        Guard([&] { TuneSelected(bAM, false, -1); });
}

void tdOrganizer::btTunePrevClick()
{
    Guard([&] {
        Tuner.FineTune(-1, ui->Frequency->value(), SelectedStation());
        ShowPanel();
    });
}

void tdOrganizer::btTuneNextClick()
{
    Guard([&] {
        Tuner.FineTune(1, ui->Frequency->value(), SelectedStation());
        ShowPanel();
    });
}

void tdOrganizer::btSpinStepClick(int direction)
{
    if (Tuner.SpinStep(direction))
        ShowStep();
}

void tdOrganizer::StepSliderChange(int value)
{
    Tuner.StepSliderChange(value);
    ShowStep();
}

void tdOrganizer::SetScanControls(bool running)
{
    ui->RadioTree->setEnabled(!running);
    ui->btScanPrev->setVisible(!running);
    ui->btScanNext->setVisible(!running);
    ui->btStopScan->setVisible(running);
    ui->Scanning->setVisible(running);
    ui->Scanning->setText(Tuner.ScanDirection < 0 ? QStringLiteral("<") : QStringLiteral(">"));
}

void tdOrganizer::btScanClick(int direction)
{
    if (Tuner.Busy)
        return;
    Guard([&] {
        tStation *station = SelectedStation();
        // The scan raises Busy itself and reports its start and every step.
        Tuner.OnScanStep = [this] {
            if (!ui->btStopScan->isVisible())
                SetScanControls(true);
            ShowPanel();
        };
        try {
            Tuner.Scan(direction, station);
        } catch (...) {
            Tuner.Busy = false;
            Tuner.ScanDirection = 0;
            SetScanControls(false);
            ShowPanel();
            throw;
        }
        SetScanControls(false);
        ShowPanel();
    });
}

void tdOrganizer::btStopScanClick() { Tuner.StopScan = true; }
