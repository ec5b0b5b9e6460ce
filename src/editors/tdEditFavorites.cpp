/*
 * Edits a bank of presets held in fModel, with a digit readout, a band slider and scale, a step
 * control and a list whose rows a delegate draws from the model. Each control handler sends one
 * command to the model through Run, and Run then calls Refresh, which pushes the whole model state
 * back into the widgets. Refresh sets widgets under QSignalBlocker so that its own updates do not
 * call the model again. The card's tuning is saved at open: Listen tunes the card to the selected
 * entry, and EndPreview, reached from the timer, a release, a row change or closing, restores that
 * saved state. Ok copies the result into public fields, and done() asks before discarding changes.
 */
#include "editors/tdEditFavorites.h"

#include "editors/EditorReadout.h"
#include "controls/ExceptionGuard.h"
#include "controls/MessageService.h"
#include "controls/SliderScale.h"
#include "controls/TDisplay.h"
#include "controls/WidgetColours.h"
#include "editors/PresetsRowDelegate.h"
#include "radio/RadioUnits.h"
#include "radio/TRadioCard.h"
#include "ui_tdEditFavorites.h"

#include <QButtonGroup>
#include <QMenuBar>
#include <QStyle>
#include <QSignalBlocker>

namespace {

// Length of one Listen preview: when this single-shot interval runs out, EndPreview returns the
// card to the tuning saved at open.
constexpr int PreviewMilliseconds = 5000;

} // namespace

tdEditFavorites::tdEditFavorites(TRadioCard &Card, const tFavorites &Bank, int Current, const QString &File,
                                 const tdEditFavoritesSetup &Setup, std::unique_ptr<PresetsEditorPrompts> Prompts,
                                 QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::tdEditFavorites>()), fCard(Card),
      fModel(Bank, Current, File, PresetsCardLimits::FromCard(Card), Setup.TuneStep, Setup.StepMin, Setup.StepMax),
      fPrompts(Prompts ? std::move(Prompts) : std::make_unique<PresetsEditorPrompts>()), fSetup(Setup)
{
    ui->setupUi(this);
    // The prompts object, whether passed in or made here, gets the dialog as owner before any
    // prompt can be shown.
    fPrompts->Owner = this;
    // These values are read once, before any preview; EndPreview always restores exactly these,
    // whichever presets were listened to in between.
    fSavedFrequency = Card.Frequency();
    fSavedBand = Card.Band();
    fSavedStereo = Card.Stereo();
    fSavedLastFM = Card.LastFM();
    fSavedLastAM = Card.LastAM();
    BuildMenu();
    SetUpDigits();

    QPalette listPalette = ui->Presets->palette();
    listPalette.setColor(QPalette::Base, QColor(192, 192, 192));
    ui->Presets->setPalette(listPalette);
    // The scale takes room for all twelve AM labels whole, whichever band shows
    // first, so they never run together and the window keeps its width.
    QFont scaleFont = ui->ScaleLabels->font();
    // One point smaller than the default but never under 6: a 9-point font gives 8, and a
    // 6.5-point font gives 6.
    scaleFont.setPointSizeF(std::max(6.0, scaleFont.pointSizeF() - 1.0));
    ui->ScaleLabels->setFont(scaleFont);
    // A cell is four digits wide plus 4 pixels, so a 24-pixel "0000" gives 28 and a scale at least
    // 336 pixels wide.
    const int labelWidth = ui->ScaleLabels->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 4;
    ui->ScaleLabels->setMinimumWidth(12 * labelWidth);
    // The end labels stand centred under the thumb at the slider's ends: the slider leaves them
    // room on both sides.
    const int endRoom = std::max(0, labelWidth / 2 - ui->Frequency->style()->pixelMetric(QStyle::PM_SliderLength) / 2);
    // endRoom is half a label less half the thumb, floored at 0: a 28-pixel label and a 20-pixel
    // thumb inset the slider row by 4 pixels on each side.
    ui->sliderRow->setContentsMargins(endRoom, 0, endRoom, 0);
    adjustSize(); // the list's drawing scale is its size as laid out at open
    // All later header and row measures are scaled from this size, so it must be read after
    // adjustSize and before the delegate is made.
    const QSize listSize = ui->Presets->size();
    // The header labels stand over the columns the rows are drawn in.
    const auto toList = [&](int x) { return RoundHalfToEven(x * listSize.width() / 400.0); };
    // The frame width is added only to the first header label, because the list's rows start
    // inside its frame.
    const int frame = ui->Presets->frameWidth();
    ui->headerRow->setSpacing(0);
    // The columns are laid out on a 400-unit width: CH spans 0 to 33, the frequency 33 to 108 and
    // the name from 108. On a 300-pixel list toList(33) is 24.75, which rounds to 25.
    ui->lCH->setFixedWidth(frame + toList(33));
    ui->lCH->setIndent(frame + toList(15));
    ui->lFrequency->setFixedWidth(toList(108) - toList(33));
    ui->lFrequency->setIndent(toList(40) - toList(33));
    ui->lName->setIndent(toList(115) - toList(108));
    // Rows are 17/259 of the list's height and at least 1 pixel: a 259-pixel list gives 17-pixel
    // rows and a fixed height of 16*17-3 = 269.
    const int rowHeight = std::max(1, RoundHalfToEven(listSize.height() * 17.0 / 259.0));
    ui->Presets->setItemDelegate(new PresetsRowDelegate(fModel, listSize.width(), rowHeight, ui->Presets));
    ui->Presets->setUniformItemSizes(true);
    ui->Presets->setFixedHeight(16 * rowHeight - 3);
    // Items 1 to MaxPreset stay empty; the delegate draws each row from the model, so row n-1
    // stands for preset n.
    for (int n = 1; n <= MaxPreset; ++n)
        ui->Presets->addItem(QString());
    ui->Presets->setCurrentRow(0);

    QPalette err = ui->ErrMsg->palette();
    err.setColor(QPalette::Window, Qt::red);
    err.setColor(QPalette::WindowText, Qt::white);
    ui->ErrMsg->setPalette(err);
    QFont bold = ui->ErrMsg->font();
    bold.setBold(true);
    ui->ErrMsg->setFont(bold);
    // Help is enabled only when a ShowHelp callback was given, and the click handler checks for it
    // again.
    ui->btHelp->setEnabled(static_cast<bool>(fSetup.ShowHelp));
    // The banner, the decimal point and the FM-only step controls keep their room while hidden,
    // and the band and unit labels the room of their longer text, so that nothing moves under
    // the mouse when a duplicate shows up or the panel changes band.
    const auto widest = [](const QLabel *l, const QString &a, const QString &b) {
        // The wider of the two texts plus 2 pixels, so the label does not resize when it switches
        // between them.
        return std::max(l->fontMetrics().horizontalAdvance(a), l->fontMetrics().horizontalAdvance(b)) + 2;
    };
    ui->AM_FM->setMinimumWidth(widest(ui->AM_FM, QStringLiteral("AM"), QStringLiteral("FM")));
    ui->HZ->setMinimumWidth(widest(ui->HZ, QStringLiteral("kHz"), QStringLiteral("MHz")));
    for (QWidget *w : {static_cast<QWidget *>(ui->ErrMsg), static_cast<QWidget *>(ui->Point),
                       static_cast<QWidget *>(ui->LStep),
                       static_cast<QWidget *>(ui->Step), static_cast<QWidget *>(ui->btSpinStep),
                       static_cast<QWidget *>(ui->StepSlider)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    // fm and am are one group: one of them is always down.
    auto *bands = new QButtonGroup(this);
    bands->addButton(ui->btFM);
    bands->addButton(ui->btAM);
    bands->setExclusive(true);

    // One timeout per Listen press; btListenClick starts the timer again on each press.
    fPreview.setSingleShot(true);
    fPreview.setInterval(PreviewMilliseconds);
    ConnectControls();
    setWindowTitle(fModel.Caption());
    // On this first call fScaleBuilt is still false, so SetBandScale builds the scale for the
    // opening band.
    Refresh();
}

tdEditFavorites::~tdEditFavorites() = default;

void tdEditFavorites::BuildMenu()
{
    // New and Load reuse the button handlers; Save and Save as are kept so that Refresh can enable
    // them together with the Save button.
    auto *bar = new QMenuBar(this);
    QMenu *file = bar->addMenu(QStringLiteral("File"));
    connect(file->addAction(QStringLiteral("New")), &QAction::triggered, this, &tdEditFavorites::btNewClick);
    connect(file->addAction(QStringLiteral("Load")), &QAction::triggered, this, &tdEditFavorites::btLoadClick);
    fSaveItem = file->addAction(QStringLiteral("Save"));
    fSaveAsItem = file->addAction(QStringLiteral("Save as"));
    connect(fSaveItem, &QAction::triggered, this, &tdEditFavorites::btSaveClick);
    connect(fSaveAsItem, &QAction::triggered, this, &tdEditFavorites::iSaveAsClick);
    layout()->setMenuBar(bar);
    // The scale labels and the list rows are placed for the size at open, so that size stays.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void tdEditFavorites::SetUpDigits()
{
    SetFillColour(ui->DigitPanel, Qt::black);
    QPalette labels = ui->DigitPanel->palette();
    labels.setColor(QPalette::WindowText, EditorDigitColour());
    ui->AM_FM->setPalette(labels);
    ui->HZ->setPalette(labels);
    StyleEditorReadout({ui->Dig1, ui->Dig2, ui->Dig3, ui->Dig4, ui->Dig5, ui->Dig6});
}

// The command and the Refresh that follows it run inside one Guarded call, so if the command
// throws, that Refresh is skipped.
template <typename Command> void tdEditFavorites::Run(Command C)
{
    Guarded([&] {
        C();
        Refresh();
    });
}

void tdEditFavorites::ConnectControls()
{
    // currentRowChanged fires only when the row changes; the clicked handler below covers a click
    // on the current row.
    connect(ui->Presets, &QListWidget::currentRowChanged, this, &tdEditFavorites::PresetsClick);
    // A click on the row already selected changes no row but still ends a running preview.
    connect(ui->Presets, &QListWidget::clicked, this, [this](const QModelIndex &Index) {
        // Without a running preview, a click on the current row has nothing to do.
        if (fPreview.isActive())
            PresetsClick(Index.row());
    });
    connect(ui->StationName, &QLineEdit::textChanged, this, &tdEditFavorites::StationNameChange);
    // Slider moves reach the model on each valueChanged; Refresh sets both sliders under blockers
    // so that these handlers do not run again.
    connect(ui->Frequency, &QSlider::valueChanged, this, [this](int V) { Run([&] { fModel.MoveSlider(V); }); });
    connect(ui->btFM, &QToolButton::clicked, this, [this] { Run([&] { fModel.ChooseBand(bFM); }); });
    connect(ui->btAM, &QToolButton::clicked, this, [this] { Run([&] { fModel.ChooseBand(bAM); }); });
    connect(ui->btTunePrev, &QToolButton::clicked, this, [this] { Run([&] { fModel.TunePrev(); }); });
    connect(ui->btTuneNext, &QToolButton::clicked, this, [this] { Run([&] { fModel.TuneNext(); }); });
    connect(ui->StepSlider, &QSlider::valueChanged, this, [this](int V) { Run([&] { fModel.SetStepSlider(V); }); });
    connect(ui->btSpinStep, &TSpinButton::UpClick, this, [this] { Run([&] { fModel.StepUp(); }); });
    connect(ui->btSpinStep, &TSpinButton::DownClick, this, [this] { Run([&] { fModel.StepDown(); }); });
    // clicked passes the button's new down state; Run is not used because btListenClick updates
    // the Listen button itself.
    connect(ui->btListen, &QPushButton::clicked, this, [this](bool Down) { Guarded([&] { btListenClick(Down); }); });
    connect(&fPreview, &QTimer::timeout, this, [this] { Guarded([&] { EndPreview(); }); });
    connect(ui->btUndo, &QPushButton::clicked, this, [this] { Run([&] { fModel.Undo(); }); });
    connect(ui->btReload, &QPushButton::clicked, this, &tdEditFavorites::btReloadClick);
    connect(ui->btInsert, &QPushButton::clicked, this, [this] { Run([&] { fModel.Insert(); }); });
    connect(ui->btDelete, &QPushButton::clicked, this, [this] { Run([&] { fModel.Delete(); }); });
    connect(ui->btClear, &QPushButton::clicked, this, [this] { Run([&] { fModel.Clear(); }); });
    connect(ui->btMoveUp, &QToolButton::clicked, this, [this] { Run([&] { fModel.MoveUp(); }); });
    connect(ui->btMoveDown, &QToolButton::clicked, this, [this] { Run([&] { fModel.MoveDown(); }); });
    connect(ui->btNew, &QPushButton::clicked, this, &tdEditFavorites::btNewClick);
    connect(ui->btLoad, &QPushButton::clicked, this, &tdEditFavorites::btLoadClick);
    connect(ui->btSave, &QPushButton::clicked, this, &tdEditFavorites::btSaveClick);
    connect(ui->btHelp, &QPushButton::clicked, this, [this] {
        if (fSetup.ShowHelp)
            fSetup.ShowHelp(QStringLiteral("Edit_presets"));
    });
    connect(ui->btOk, &QPushButton::clicked, this, &tdEditFavorites::btOkClick);
    // reject passes through done(), where the question about unsaved changes is asked.
    connect(ui->btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void tdEditFavorites::Refresh()
{
    const bool duplicated = fModel.Duplicated();
    ui->ErrMsg->setVisible(duplicated);
    ui->btOk->setEnabled(fModel.CanOk());
    // An empty table would write a file the reader refuses, so Save waits for a used entry.
    ui->btSave->setEnabled(fModel.CanSave());
    fSaveItem->setEnabled(fModel.CanSave());
    fSaveAsItem->setEnabled(fModel.CanSave());
    ui->StoredEntries->setText(fModel.StoredText());
    ui->btInsert->setEnabled(fModel.CanInsert());
    ui->btDelete->setEnabled(fModel.CanDelete());
    ui->btClear->setEnabled(fModel.CanClear());
    ui->btMoveUp->setEnabled(fModel.CanMoveUp());
    ui->btMoveDown->setEnabled(fModel.CanMoveDown());
    // A button that is down stays enabled even when the entry can no longer be heard, so the user
    // can release it and end the preview.
    ui->btListen->setEnabled(fModel.CanListen() || ui->btListen->isChecked());
    {
        // Selected is 1-based and rows are 0-based; the blocker keeps this from calling
        // PresetsClick, which would end a running preview.
        const QSignalBlocker block(ui->Presets);
        ui->Presets->setCurrentRow(fModel.Selected() - 1);
    }
    ShowPanel();
    ui->Presets->viewport()->update();
}

void tdEditFavorites::ShowPanel()
{
    const QString name = fModel.Entry(fModel.Selected()).Name;
    // The text is set only when it differs, and under a blocker, so typing does not lose its
    // cursor and StationNameChange is not called again.
    if (ui->StationName->text() != name) {
        const QSignalBlocker block(ui->StationName);
        ui->StationName->setText(name);
    }
    // The band's slider range must be set before the value, or a value from the other band would
    // be clamped to the old range.
    SetBandScale();
    {
        const QSignalBlocker block(ui->Frequency);
        ui->Frequency->setValue(fModel.SliderValue());
    }
    ui->Frequency->setToolTip(fModel.SliderHint());
    ui->btTunePrev->setEnabled(fModel.CanTunePrev());
    ui->btTuneNext->setEnabled(fModel.CanTuneNext());
    ShowDigits();
    ShowStep();
}

void tdEditFavorites::SetBandScale()
{
    const tBand b = fModel.Band();
    // The scale is rebuilt only on the first call and on a change of band; fScaleBand holds the
    // band last drawn.
    if (fScaleBuilt && b == fScaleBand)
        return;
    const bool am = b == bAM;
    ui->btAM->setChecked(am);
    ui->btFM->setChecked(!am);
    // The step controls belong to FM only; their retained size keeps the layout still while they
    // are hidden.
    for (QWidget *w : {static_cast<QWidget *>(ui->LStep), static_cast<QWidget *>(ui->Step),
                       static_cast<QWidget *>(ui->btSpinStep), static_cast<QWidget *>(ui->StepSlider)})
        w->setVisible(!am);
    ui->AM_FM->setText(am ? QStringLiteral("AM") : QStringLiteral("FM"));
    ui->HZ->setText(am ? QStringLiteral("kHz") : QStringLiteral("MHz"));
    QLabel *scale[] = {ui->Freq01, ui->Freq02, ui->Freq03, ui->Freq04, ui->Freq05, ui->Freq06,
                       ui->Freq07, ui->Freq08, ui->Freq09, ui->Freq10, ui->Freq11, ui->Freq12};
    // All twelve labels get their text, and those from EditorScaleCount onward are hidden for this
    // band.
    for (int i = 0; i < 12; ++i) {
        scale[i]->setText(EditorScaleLabel(am, i));
        scale[i]->setVisible(i < EditorScaleCount(am));
    }
    {
        // Changing the range can clamp the value; the blocker keeps that from reaching MoveSlider.
        const QSignalBlocker block(ui->Frequency);
        ui->Frequency->setRange(fModel.SliderMin(), fModel.SliderMax());
        ui->Frequency->setSingleStep(fModel.SliderIncrement());
        ui->Frequency->setPageStep(fModel.SliderIncrement());
    }
    PlaceScale();
    fScaleBand = b;
    fScaleBuilt = true;
}

void tdEditFavorites::PlaceScale()
{
    // Each label under the thumb's position for its frequency, in a font in which none touches
    // the next.
    QLabel *scale[] = {ui->Freq01, ui->Freq02, ui->Freq03, ui->Freq04, ui->Freq05, ui->Freq06,
                       ui->Freq07, ui->Freq08, ui->Freq09, ui->Freq10, ui->Freq11, ui->Freq12};
    const bool am = fModel.Band() == bAM;
    // Pairs each shown label with its slider value; hidden labels are not placed.
    std::vector<SliderScale::Mark> marks;
    for (int i = 0; i < EditorScaleCount(am); ++i)
        marks.push_back({scale[i], EditorScaleValue(am, i)});
    SliderScale::Place(*ui->Frequency, marks);
}

void tdEditFavorites::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // Labels are placed again here because the scale is positioned from the slider's geometry as
    // it is on show.
    PlaceScale();
}

void tdEditFavorites::ShowDigits()
{
    const QString digits = fModel.Digits();
    // The colour of the lit segments depends on OutOfRange, and the decimal point uses the same
    // colour.
    const QColor lit = EditorDigitColour(fModel.OutOfRange());
    TDisplay *d[] = {ui->Dig1, ui->Dig2, ui->Dig3, ui->Dig4, ui->Dig5, ui->Dig6};
    for (int i = 0; i < 6; ++i) {
        d[i]->setOnColor(lit);
        d[i]->setPenOnColor(lit);
        // A shorter string blanks the remaining displays: four characters fill Dig1 to Dig4 and
        // blank Dig5 and Dig6.
        d[i]->setDigit(i < digits.size() ? digits[i] : QLatin1Char(' '));
    }
    SetFillColour(ui->Point, lit);
    ui->Point->setVisible(fModel.PointVisible());
}

void tdEditFavorites::ShowStep()
{
    ui->Step->setText(QString::number(fModel.StepKHz()));
    // Blocked so that setRange and setValue do not call SetStepSlider.
    const QSignalBlocker block(ui->StepSlider);
    ui->StepSlider->setRange(fModel.StepMin(), fModel.StepMax());
    ui->StepSlider->setValue(fModel.StepSliderValue());
}

void tdEditFavorites::PresetsClick(int Row)
{
    // -1 means no current row and is ignored.
    if (Row < 0)
        return;
    Run([&] {
        // Any preview ends before the selection moves, so the card never keeps playing an entry
        // that is no longer selected.
        EndPreview();
        fModel.Select(Row + 1);
    });
}

void tdEditFavorites::StationNameChange(const QString &Text)
{
    Run([&] { fModel.SetName(Text); });
}

void tdEditFavorites::btListenClick(bool Down)
{
    if (!Down) {
        EndPreview();
        return;
    }
    // The entry is checked against its own band's limits: the card is tuned to that band for
    // the preview, whatever band it was on.
    if (!fModel.CanListen() || !fModel.ListenInRange()) {
        // A refused press is undone at once so the button does not stay down with no preview
        // running.
        ui->btListen->setChecked(false);
        return;
    }
    const tFavorite &e = fModel.Entry(fModel.Selected());
    // The preview keeps the stereo setting saved at open, not one changed during the dialog.
    fCard.Tune(fSavedStereo, e.Band, e.Freq);
    // "Listen T" is shown when SignalState, given CheckIfTunedST, returns non-zero.
    ui->btListen->setText(fCard.SignalState(fSetup.CheckIfTunedST) != 0 ? QStringLiteral("Listen T")
                                                                         : QStringLiteral("Listen"));
    // Restarts the countdown, so a new press gets a full preview.
    fPreview.start();
}

void tdEditFavorites::EndPreview()
{
    // This runs even when no preview is active, from a row change for example, and then tunes the
    // card to the saved state again.
    fPreview.stop();
    ui->btListen->setChecked(false);
    ui->btListen->setText(QStringLiteral("Listen"));
    ui->btListen->setEnabled(fModel.CanListen());
    fCard.Tune(fSavedStereo, fSavedBand, fSavedFrequency);
    // Tuning records the band's last frequency; a preview must not change what the main window
    // keeps for either band.
    fCard.SetLastFM(fSavedLastFM);
    fCard.SetLastAM(fSavedLastAM);
}

void tdEditFavorites::btNewClick()
{
    if (!MessageService::Ask(this, {.Caption = QStringLiteral("Warning!"),
                                    .Text = QStringLiteral("Do you wish clear all presets?"),
                                    .Icon = MessageIcon::Stop}))
        return;
    Run([&] { fModel.ClearAll(); });
}

void tdEditFavorites::btReloadClick()
{
    if (!MessageService::Ask(this, {.Caption = QStringLiteral("Warning!"),
                                    .Text = QStringLiteral("Do you wish restore previous presets?"),
                                    .Icon = MessageIcon::Stop}))
        return;
    Run([&] { fModel.Reload(); });
}

void tdEditFavorites::btLoadClick()
{
    if (fModel.OpenNeedsQuestion()
        && !MessageService::Ask(this, {.Caption = QStringLiteral("Warning"),
                                       .Text = QStringLiteral(
                                           "If you load a new presets set, the\rcurrent presets will be erased.\rAre you sure ?"),
                                       .Icon = MessageIcon::Information,
                                       .Beep = true}))
        return;
    const std::optional<QString> path = fPrompts->ChooseOpen();
    if (!path)
        return;
    const tLoadResult r = fModel.Load(*path);
    // After a failed load the title is left as it was and Refresh is not called.
    if (r != lrOk) {
        MessageService::Failure(this, PresetsEditorModel::LoadErrorText(r));
        return;
    }
    setWindowTitle(fModel.Caption());
    Refresh();
}

void tdEditFavorites::btSaveClick()
{
    if (!fModel.CanSave())
        return;
    // A named file is written in place; an untitled bank goes through Save as.
    if (!fModel.Untitled()) {
        WriteTo(fModel.FileName());
        return;
    }
    iSaveAsClick();
}

void tdEditFavorites::iSaveAsClick()
{
    if (!fModel.CanSave())
        return;
    // The current file name is offered as the default; a cancelled prompt writes nothing.
    const std::optional<QString> path = fPrompts->ChooseSave(fModel.FileName());
    if (path)
        WriteTo(*path);
}

void tdEditFavorites::WriteTo(const QString &Path)
{
    const SaveResult r = fModel.Save(Path);
    if (!r) {
        MessageService::Failure(this, QStringLiteral("Presets write error"));
        return;
    }
    // The title is updated from the model only after a successful save.
    setWindowTitle(fModel.Caption());
}

void tdEditFavorites::btOkClick()
{
    if (!fModel.CanOk())
        return;
    // The results are copied before accept, and fOkPressed is set so that done() skips the
    // question about unsaved changes.
    Presets = fModel.Result();
    // The current preset is narrowed to 8 bits.
    CurrentPreset = static_cast<std::uint8_t>(fModel.Current());
    PresetsFile = fModel.FileName();
    fOkPressed = true;
    accept();
}

void tdEditFavorites::done(int Result)
{
    // Every close passes through here: Ok through accept, and Cancel or a window close through
    // reject. Declining the question returns without closing.
    if (!fOkPressed && fModel.Changed()
        && !MessageService::Ask(this, {.Caption = QStringLiteral("Warning"),
                                       .Text = QStringLiteral(
                                           "Presets are changed!\rAre you sure that you want\rexit without save?"),
                                       .Icon = MessageIcon::Information,
                                       .Beep = true}))
        return;
    // A running preview is ended so that the card is back on its saved tuning when the dialog
    // closes.
    if (fPreview.isActive())
        Guarded([&] { EndPreview(); });
    // Unless Ok was pressed, the result is Rejected, whatever Result was passed in.
    QDialog::done(fOkPressed ? Result : QDialog::Rejected);
}
