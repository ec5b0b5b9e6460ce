#include "editors/tdScanner.h"
#include "ui_tdScanner.h"

#include "data/NumberText.h"
#include "editors/PresetButtonGrid.h"
#include "radio/RadioUnits.h"
#include "radio/TRadioCard.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>

namespace {

const QString HelpTopic = QStringLiteral("The_scanner");

} // namespace

tdScanner::tdScanner(TRadioCard &Card, const tFavorites &Presets, std::uint8_t CurrentPreset,
                     tScannerSetup Setup, QWidget *Parent)
    : QDialog(Parent), Favorites(Presets), Current(CurrentPreset), ui(std::make_unique<Ui::tdScanner>()),
      fCard(Card), fSetup(std::move(Setup)),
      fModel(Presets, CurrentPreset, Card.Band(), Card.BandMin(), Card.BandMax(), Card.BandStep(),
             fSetup.TuneStep)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    SetupControls();
    SetupPresetButtons();
    CentreOnScreen();
}

void tdScanner::CentreOnScreen()
{
    // In the middle of the screen the main window is on, not over the main window: a dialog
    // that has been placed is not moved again when it is shown.
    QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

tdScanner::~tdScanner() { fModel.RequestStop(); }

void tdScanner::SetupControls()
{
    ui->Found->headerItem()->setTextAlignment(1, Qt::AlignCenter);
    ui->Found->installEventFilter(this);
    ui->Found->setDefaultDropAction(Qt::CopyAction);
    // Tune previous and next follow the selection, however it was made (the
    // spectrum selects without tuning); without one they stay disabled.
    connect(ui->Found, &QTreeWidget::currentItemChanged, this, [this] {
        if (!fModel.Scanning())
            UpdateTuneButtons();
    });
    connect(ui->Found, &QTreeWidget::itemClicked, this, [this] {
        if (fModel.Scanning() || fModel.Rows().empty())
            return;
        UpdateTuneButtons();
        TuneSelected();
    });

    const bool am = fModel.Band() == bAM;
    const double gridStep = am ? fCard.AMStep() : fCard.FMStep();
    const SpectrumGeometry geometry{ui->Spectrum->width(), ui->Spectrum->height(), fModel.BandMin(),
                                    fModel.BandMax()};
    ui->Spectrum->Setup(geometry, {am, fCard.StereoIndicator()}, gridStep, am ? AMLowLimit : fCard.FMMin(),
                        am ? AMHighLimit : fCard.FMMax(), &fModel.Samples());
    connect(ui->Spectrum, &ScannerPlotBox::PlotPressed, this, &tdScanner::SelectAt);

    const bool signalTest = fCard.SignalTest();
    ui->SStrenght->setEnabled(signalTest);
    ui->All->setEnabled(signalTest);
    ui->SStrenght->setValue(signalTest ? fSetup.CheckIfTunedST : 3);
    const QString labelColour = signalTest ? QStringLiteral("color: black;") : QStringLiteral("color: rgb(128,128,128);");
    ui->LWeak->setStyleSheet(labelColour);
    ui->LStrong->setStyleSheet(labelColour);

    {
        const QSignalBlocker quiet(ui->StepSlider);
        ui->StepSlider->setRange(fSetup.StepSliderMin, fSetup.StepSliderMax);
    }
    ShowStep();
    connect(ui->StepSlider, &QSlider::valueChanged, this, [this](int Value) {
        if (fModel.Scanning()) {
            ShowStep();
            return;
        }
        fModel.SetFineStepInCardSteps(Value);
        ui->Step->setText(QString::number(fModel.FineStepKHz()));
    });
    connect(ui->btSpinStep, &TSpinButton::UpClick, this, [this] { SpinStep(1); });
    connect(ui->btSpinStep, &TSpinButton::DownClick, this, [this] { SpinStep(-1); });
    connect(ui->btTunePrev, &QToolButton::clicked, this, [this] { FineTune(false); });
    connect(ui->btTuneNext, &QToolButton::clicked, this, [this] { FineTune(true); });
    // Nothing to tune in fine steps until a found row is selected.
    ui->btTunePrev->setEnabled(false);
    ui->btTuneNext->setEnabled(false);

    connect(ui->btScan, &QPushButton::clicked, this, &tdScanner::Scan);
    connect(ui->btStop, &QPushButton::clicked, this, [this] { fModel.RequestStop(); });
    connect(ui->btOk, &QPushButton::clicked, this, &tdScanner::accept);
    connect(ui->btCancel, &QPushButton::clicked, this, &tdScanner::reject);
    ui->btHelp->setEnabled(static_cast<bool>(fSetup.Help));
    connect(ui->btHelp, &QPushButton::clicked, this, [this] {
        if (fSetup.Help)
            fSetup.Help(HelpTopic);
    });
}

void tdScanner::SetupPresetButtons()
{
    tPresetButtonsSetup buttons;
    buttons.Glyphs = fSetup.Colours;
    buttons.Card = &fCard;
    buttons.DragSource = ui->Found;
    buttons.Offered = [this] { return fModel.Offered(SelectedRow()); };
    buttons.Busy = [this] { return fModel.Scanning(); };
    // A click on a preset button does nothing here, and its Clear stays enabled on an empty preset.
    ui->PresetButtons->Attach(fModel.Presets(), std::move(buttons));
}

QPushButton *tdScanner::PresetButton(int N) const
{
    return ui->PresetButtons->Button(N);
}

void tdScanner::SetScanControls(bool Running)
{
    ui->btScan->setEnabled(!Running);
    ui->btCancel->setEnabled(!Running);
    ui->btOk->setEnabled(!Running);
    ui->btHelp->setEnabled(!Running && static_cast<bool>(fSetup.Help));
    ui->btStop->setEnabled(Running);
    // The fine step and fine tuning wait for the scan: they stay disabled meanwhile.
    ui->btSpinStep->setEnabled(!Running);
    ui->StepSlider->setEnabled(!Running);
    if (Running) {
        ui->btTunePrev->setEnabled(false);
        ui->btTuneNext->setEnabled(false);
    } else {
        UpdateTuneButtons();
    }
}

void tdScanner::Scan()
{
    if (!fModel.BeginScan())
        return;
    ui->Found->clear();
    SetScanControls(true);
    ui->Spectrum->update();
    // The queue runs after every step so that STOP, the list and the
    // spectrum stay live; STOP takes effect once the step is complete.
    try {
        while (!fModel.StopRequested() && fModel.ScanStep(fCard)) {
            if (static_cast<std::size_t>(ui->Found->topLevelItemCount()) < fModel.Rows().size())
                AddRow(fModel.Rows().back());
            ui->Spectrum->SampleAdded();
            if (fModel.LetQueueRun() == ScanRun::Queue::Gone)
                return; // the window went with its owner while the queue ran
        }
    } catch (...) {
        // A card error ends the scan too, or the window could never be closed.
        fModel.EndScan();
        SetScanControls(false);
        throw;
    }
    fModel.EndScan();
    SetScanControls(false);
}

void tdScanner::AddRow(const tFoundRow &Row)
{
    auto *item = new QTreeWidgetItem(ui->Found, {Row.Caption, Row.Letter, Row.Description});
    item->setTextAlignment(1, Qt::AlignCenter);
}

int tdScanner::SelectedRow() const
{
    const QList<QTreeWidgetItem *> selected = ui->Found->selectedItems();
    return selected.isEmpty() ? -1 : ui->Found->indexOfTopLevelItem(selected.front());
}

void tdScanner::TuneSelected()
{
    const int r = SelectedRow();
    if (r < 0)
        return;
    fCard.Tune(true, fModel.Band(),
               ScannerModel::CaptionFrequency(fModel.Rows()[static_cast<std::size_t>(r)].Caption));
}

void tdScanner::UpdateTuneButtons()
{
    const int r = SelectedRow();
    if (r < 0)
        return;
    const ScannerModel::TuneButtons buttons = fModel.TuneButtonsFor(r);
    ui->btTunePrev->setEnabled(buttons.Prev);
    ui->btTuneNext->setEnabled(buttons.Next);
}

void tdScanner::FineTune(bool Up)
{
    const int r = SelectedRow();
    const std::optional<double> target = fModel.FineTuneTarget(r, Up);
    if (!target)
        return;
    // Fine tuning listens without the stereo wish.
    fCard.Tune(false, fModel.Band(), *target);
    fModel.SetRowFrequency(r, *target);
    ui->Found->topLevelItem(r)->setText(0, fModel.Rows()[static_cast<std::size_t>(r)].Caption);
    UpdateTuneButtons();
}

void tdScanner::ShowStep()
{
    ui->Step->setText(QString::number(fModel.FineStepKHz()));
    const QSignalBlocker quiet(ui->StepSlider);
    ui->StepSlider->setValue(fModel.FineStepInCardSteps());
}

void tdScanner::SpinStep(int Direction)
{
    if (fModel.Scanning())
        return;
    const int value = ui->StepSlider->value();
    if ((Direction < 0 && value <= ui->StepSlider->minimum()) || (Direction > 0 && value >= ui->StepSlider->maximum()))
        return;
    fModel.AddCardSteps(Direction);
    ShowStep();
}

void tdScanner::SelectAt(double Frequency, int Column)
{
    // The row at the frequency under the mouse; else the first row whose bar
    // is drawn in the pressed column, since with fine card steps a bar's
    // column maps back onto a neighbouring grid point.
    const QString caption = FormatFrequency(Frequency);
    QTreeWidgetItem *byBar = nullptr;
    for (int i = 0; i < ui->Found->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = ui->Found->topLevelItem(i);
        if (item->text(0) == caption) {
            SelectRow(item);
            return;
        }
        if (!byBar && ui->Spectrum->Geometry().BarX(ScannerModel::CaptionFrequency(item->text(0))) == Column)
            byBar = item;
    }
    if (byBar)
        SelectRow(byBar);
}

void tdScanner::SelectRow(QTreeWidgetItem *Item)
{
    // Selecting from the spectrum does not tune; the tune buttons follow the
    // selected row, as they do however a row is selected.
    {
        const QSignalBlocker quiet(ui->Found);
        ui->Found->setCurrentItem(Item);
        ui->Found->setFocus();
        ui->Found->scrollToItem(Item);
    }
    if (!fModel.Scanning())
        UpdateTuneButtons();
}

bool tdScanner::DropOnPreset(int N)
{
    return ui->PresetButtons->DropOn(N);
}

void tdScanner::ClearPreset(int N)
{
    ui->PresetButtons->ClearClick(N);
}

void tdScanner::ClearAllPresets(bool Confirmed)
{
    if (Confirmed)
        ui->PresetButtons->ClearAll();
}

bool tdScanner::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == ui->Found) {
        // Key down tunes the row the key moves to, so once the list has moved; key up again.
        if (Event->type() == QEvent::KeyPress && !fModel.Scanning() && !fModel.Rows().empty()) {
            QTimer::singleShot(0, this, [this] {
                if (!fModel.Scanning() && !fModel.Rows().empty()) {
                    TuneSelected();
                    UpdateTuneButtons();
                }
            });
        }
        if (Event->type() == QEvent::KeyRelease && !fModel.Scanning() && !fModel.Rows().empty()) {
            TuneSelected();
            UpdateTuneButtons();
        }
        return QDialog::eventFilter(Watched, Event);
    }
    return QDialog::eventFilter(Watched, Event);
}

void tdScanner::accept()
{
    if (fModel.Scanning())
        return;
    Favorites = fModel.Favorites();
    Current = fModel.Current();
    QDialog::accept();
}

void tdScanner::reject()
{
    // Escape and the close box end up here too: a running scan is stopped
    // with STOP only.
    if (fModel.Scanning())
        return;
    QDialog::reject();
}

void tdScanner::closeEvent(QCloseEvent *Event)
{
    if (fModel.Scanning()) {
        Event->ignore();
        return;
    }
    QDialog::closeEvent(Event);
}
