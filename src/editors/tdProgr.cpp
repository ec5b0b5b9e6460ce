/*
 * Runs the script editor dialog: a palette of action kinds, a timetable list of the script's
 * actions and a property panel for the selected action, all kept in step with fTable, which holds
 * the actions, the selection and each row's free time range. Edits from buttons, the context menu
 * and drags go to fTable, and each one that succeeds runs AfterEdit, which stops any preview and
 * rebuilds the list, buttons and panel from the table. The card's tuning, band, stereo, per-band
 * last frequencies and mute state are recorded at construction and restored after each frequency
 * Test and on close. Files are chosen through ChooseFile, and the user confirms before a script is
 * erased or changes are dropped.
 */
#include "editors/tdProgr.h"

#include "ui_tdProgr.h"

#include "controls/ExceptionGuard.h"
#include "controls/FileChooser.h"
#include "controls/MessageService.h"
#include "data/ScriptFile.h"
#include "editors/ScriptRowDelegate.h"
#include "platform/Hardware.h"
#include "platform/ProgramFolder.h"
#include "platform/ToneOutput.h"
#include "radio/RadioUnits.h"
#include "radio/TRadioCard.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QMenu>
#include <QSignalBlocker>
#include <QGroupBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int KindRole = ScriptRowDelegate::KindRole;
// Row height shared by the palette and timetable items, so both lists line up.
constexpr int RowHeight = 20;
const QString DefaultScriptName = QStringLiteral("NoName.Kvs");

} // namespace

tdProgr::tdProgr(TRadioCard &Card, const tFavorites &Presets, const tScript &MainScript, const QString &ScriptFile,
                 bool Muted, tHelpHook ShowHelp, QWidget *parent, ScriptTimetable::tClock Clock)
    : QDialog(parent)
    , ui(std::make_unique<Ui::tdProgr>())
    , fCard(Card)
    , fMainScript(MainScript)
    , fMuted(Muted)
    , fShowHelp(std::move(ShowHelp))
    , fTable(std::move(Clock))
{
    // KeepPanelRoom runs right after setupUi because it moves the kind panels into a new container
    // before anything reads or shows them.
    ui->setupUi(this);
    KeepPanelRoom();
    // OnBeep, ChooseFile and PlayTone are replaceable function members; callers check each one
    // before calling, so an empty one silently does nothing.
    OnBeep = [] { MessageService::Beep(); };
    ChooseFile = [this](bool ForSave, const QString &Suggested) {
        const FileChooser::Kind scripts{
            QStringLiteral("Korvalo scripts (*.kvs);;Plain text (*.txt);;All files (*)"), QStringLiteral("kvs")};
        // A cancelled chooser gives an empty string, which every caller treats as "do nothing".
        return (ForSave ? FileChooser::ChooseSave(this, scripts, Suggested) : FileChooser::ChooseOpen(this, scripts))
            .value_or(QString());
    };

    // The card's state before any Test tune is kept here so that StopFreqPreview and RestoreCard
    // can tune back to it.
    SavedFrequency = fCard.Frequency();
    SavedBand = fCard.Band();
    SavedStereo = fCard.Stereo();
    fSavedLastFM = fCard.LastFM();
    fSavedLastAM = fCard.LastAM();
    PlayTone = [this](int Hz, int Ms) {
        // The tone output is made on the first beep only, and requests are clamped to the allowed
        // frequency and duration, so a stored out-of-range beep still plays within limits.
        if (!fTone)
            fTone = korvalo::Hardware::makeToneOutput();
        fTone->play(std::clamp(Hz, MinBeepFrequency, MaxBeepFrequency), std::clamp(Ms, MinBeepDuration, MaxBeepDuration));
    };
    Preview = new QTimer(this);
    Preview->setObjectName(QStringLiteral("Preview"));
    // Five seconds is the Test length; btPrBeepClick resets the interval to one second for beeps
    // and btPrFreqClick sets it back.
    Preview->setInterval(5000);
    connect(Preview, &QTimer::timeout, this, [this] { Guarded([this] { PreviewTick(); }); });
    // The table learns the card's current band, stereo and FM step, plus the presets, before any
    // actions are given to it.
    fTable.Card = {fCard.Band(), fCard.Stereo()};
    fTable.FMStep = fCard.FMStep();
    fTable.SetPresets(Presets);

    FileName = ScriptFile;
    // When a file name is passed in, the first Save still opens the chooser with that name
    // suggested; WriteScript clears the flag after a successful write.
    AskFileName = !ScriptFile.isEmpty();
    // The default name lies in the user's folder, with the settings, and is handed back whole,
    // so that the main window finds the file again whatever its current folder is.
    if (FileName.isEmpty())
        FileName = fDefaultName = korvalo::ProgramFolder::filePath(DefaultScriptName);
    // The caption names the file only when one was given; otherwise it first appears after a save
    // or load.
    if (AskFileName)
        ShowFileCaption();
    BuildMenu();

    ui->Freq->setDigits(3);
    ui->Tuned->hide();
    ui->btHelp->setEnabled(static_cast<bool>(fShowHelp));
    ui->Presets->addItems(fTable.PresetLines());
    BuildPalette();
    // The frequency panel starts on the card's current band, and the range call also resets the
    // value to that band's low limit.
    if (SavedBand == bAM) {
        ui->btAM->setChecked(true);
        SetAMRange();
    } else {
        ui->btFM->setChecked(true);
        SetFMRange();
    }

    ProgMenu = new QMenu(this);
    ProgMenu->setObjectName(QStringLiteral("ProgMenu"));
    // The context menu's Add and Delete reuse the Right and Left button handlers.
    connect(ProgMenu->addAction(QStringLiteral("Add")), &QAction::triggered, this, [this] { RightClick(); });
    connect(ProgMenu->addAction(QStringLiteral("Delete")), &QAction::triggered, this, [this] { LeftClick(); });
    ui->Script->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->Script, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &At) { ProgMenu->popup(ui->Script->viewport()->mapToGlobal(At)); });

    for (QListWidget *List : {ui->Actions, ui->Script}) {
        List->setDragEnabled(true);
        List->setDragDropMode(QAbstractItemView::DragDrop);
        List->viewport()->setAcceptDrops(true);
        // Drags into both lists are handled by eventFilter on their viewports rather than by the
        // views themselves.
        List->viewport()->installEventFilter(this);
    }

    ui->Title->setText(MainScript.Title);
    fTable.SetActions(MainScript.Actions);
    // Rows are shown before ShowItem reads the selection and before ConnectControls, so filling
    // the widgets here fires no handlers.
    RefreshScript();
    ShowPanel(akNone);
    EnableControls();
    if (fTable.Count() > 0)
        ShowItem();
    ConnectControls();
    // FixSize comes last, once every panel and the menu bar are in the layout.
    FixSize();
}

tdProgr::~tdProgr() = default;

void tdProgr::BuildPalette()
{
    // Which kinds the palette offers depends on whether the table's first preset is nonzero.
    const std::vector<tActionKind> Kinds = PaletteKinds(fTable.FirstPreset() != 0);
    for (tActionKind Kind : Kinds) {
        auto *Item = new QListWidgetItem(ActionCaption(Kind), ui->Actions);
        Item->setData(KindRole, int(Kind));
        Item->setSizeHint(QSize(0, RowHeight));
    }
    // The palette gets a fixed height, taller when seven kinds are offered than otherwise.
    ui->Actions->setFixedHeight(Kinds.size() == 7 ? 144 : 124);
    // The palette stands at the top of its column, beside Add, however tall the timetable is.
    ui->layLists->setAlignment(ui->Actions, Qt::AlignTop);
    ui->Actions->setItemDelegate(new ScriptRowDelegate(27, ui->Actions));
    ui->Script->setItemDelegate(new ScriptRowDelegate(25, ui->Script));
}

void tdProgr::ConnectControls()
{
    connect(ui->Script, &QListWidget::currentRowChanged, this, [this] { Guarded([this] { ScriptClick(); }); });
    connect(ui->Right, &QPushButton::clicked, this, [this] { Guarded([this] { RightClick(); }); });
    connect(ui->Left, &QPushButton::clicked, this, [this] { Guarded([this] { LeftClick(); }); });
    connect(ui->Save, &QPushButton::clicked, this, [this] { Guarded([this] { SaveClick(); }); });
    connect(ui->Reload, &QPushButton::clicked, this, [this] { Guarded([this] { ReloadClick(); }); });
    connect(ui->TimeHH, &QSpinBox::valueChanged, this, [this] { Guarded([this] { TimeHHChange(); }); });
    connect(ui->TimeMM, &QSpinBox::valueChanged, this, [this] { Guarded([this] { TimeMMChange(); }); });
    // Volume only updates the percentage label, so it is not wrapped in Guarded.
    connect(ui->Volume, &QSlider::valueChanged, this, [this](int V) { VolumeChange(V); });
    connect(ui->Presets, &QComboBox::activated, this, [this] { Guarded([this] { PresetsClick(); }); });
    connect(ui->btFM, &QToolButton::clicked, this, [this] { Guarded([this] { btFMClick(); }); });
    connect(ui->btAM, &QToolButton::clicked, this, [this] { Guarded([this] { btAMClick(); }); });
    connect(ui->btOk, &QPushButton::clicked, this, [this] { Guarded([this] { btOkClick(); }); });
    connect(ui->btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btHelp, &QPushButton::clicked, this, [this] { Guarded([this] { btHelpClick(); }); });
    // Down is the checkable button's new checked state, so the same handler starts and stops the
    // preview.
    connect(ui->btPrFreq, &QPushButton::clicked, this, [this](bool Down) { Guarded([this, Down] { btPrFreqClick(Down); }); });
    connect(ui->btPrBeep, &QPushButton::clicked, this, [this](bool Down) { Guarded([this, Down] { btPrBeepClick(Down); }); });
    connect(ui->btNew, &QToolButton::clicked, this, [this] { Guarded([this] { btNewClick(); }); });
    connect(ui->btLoad, &QToolButton::clicked, this, [this] { Guarded([this] { btLoadClick(); }); });
    connect(ui->btSave, &QToolButton::clicked, this, [this] { Guarded([this] { btSaveClick(); }); });
}

void tdProgr::BuildMenu()
{
    auto *Bar = new QMenuBar(this);
    QMenu *File = Bar->addMenu(QStringLiteral("File"));
    connect(File->addAction(QStringLiteral("New")), &QAction::triggered, this, [this] { Guarded([this] { btNewClick(); }); });
    connect(File->addAction(QStringLiteral("Load")), &QAction::triggered, this, [this] { Guarded([this] { btLoadClick(); }); });
    iSave = File->addAction(QStringLiteral("Save"));
    iSaveAs = File->addAction(QStringLiteral("Save as"));
    connect(iSave, &QAction::triggered, this, [this] { Guarded([this] { btSaveClick(); }); });
    connect(iSaveAs, &QAction::triggered, this, [this] { Guarded([this] { iSaveAsClick(); }); });
    // The bar is given to the dialog's layout so it sits above the content instead of overlapping
    // it.
    layout()->setMenuBar(Bar);
}

void tdProgr::ShowFileCaption() { setWindowTitle(QStringLiteral("Script - (") + FileName + QLatin1Char(')')); }

void tdProgr::btNewClick()
{
    if (!MessageService::Ask(this, {.Caption = QStringLiteral("Warning"),
                                    .Text = QStringLiteral("This script will be erased.\nAre you sure ?"),
                                    .Icon = MessageIcon::Information,
                                    .Beep = true}))
        return;
    // Clearing the actions keeps the title and file name; AfterEdit then hides the panels and
    // disables saving.
    fTable.SetActions({});
    AfterEdit();
}

void tdProgr::btLoadClick()
{
    // An empty script is replaced without asking.
    if (fTable.Count() > 0
        && !MessageService::Ask(
            this, {.Caption = QStringLiteral("Warning"),
                   .Text = QStringLiteral("If you load a new script, the\ncurrent script will be erased.\nAre you sure ?"),
                   .Icon = MessageIcon::Information,
                   .Beep = true}))
        return;
    const QString Chosen = ChooseFile ? ChooseFile(false, QString()) : QString();
    if (Chosen.isEmpty())
        return;
    std::optional<tScript> Loaded;
    switch (LoadScriptFile(Chosen, Loaded)) {
    case lrOk:
        // The file name and caption change only after a successful load; on a corrupt or
        // unreadable file the current script stays untouched.
        FileName = Chosen;
        ShowFileCaption();
        ui->Title->setText(Loaded->Title);
        fTable.SetActions(std::move(Loaded->Actions));
        AfterEdit();
        break;
    case lrCorrupt: MessageService::Failure(this, QStringLiteral("The script files is corrupt")); break;
    case lrReadError: MessageService::Failure(this, QStringLiteral("Read error or disk not ready")); break;
    }
}

void tdProgr::btSaveClick()
{
    // Empty scripts are never written, matching the disabled Save entries.
    if (fTable.Count() == 0)
        return;
    // The default name is written without asking only while no such file exists, so an earlier
    // NoName.Kvs is never replaced unasked.
    const bool Ask = AskFileName || (FileName == fDefaultName && QFileInfo::exists(FileName));
    if (Ask) {
        const QString Chosen = ChooseFile ? ChooseFile(true, FileName) : QString();
        if (Chosen.isEmpty())
            return;
        FileName = Chosen;
    }
    WriteScript();
}

void tdProgr::iSaveAsClick()
{
    if (fTable.Count() == 0)
        return;
    // Save as always asks, suggesting the current name, whatever AskFileName holds.
    const QString Chosen = ChooseFile ? ChooseFile(true, FileName) : QString();
    if (Chosen.isEmpty())
        return;
    FileName = Chosen;
    WriteScript();
}

void tdProgr::WriteScript()
{
    // The title is trimmed before writing, and the presets are written along with the actions.
    const tScript Edited{ui->Title->text().trimmed(), fTable.Actions()};
    // The user's folder, where the default name lies, is made by the first save.
    if (FileName == fDefaultName)
        korvalo::ProgramFolder::makeFolderFor(FileName);
    const SaveResult Result = SaveScriptFile(FileName, Edited, fTable.Presets());
    if (!Result) {
        MessageService::Failure(this, QStringLiteral("Script write error"));
        return;
    }
    // After a good write, later Saves go to this file without asking.
    AskFileName = false;
    ShowFileCaption();
}

void tdProgr::Refuse(tEditResult Result)
{
    // Only a refusal beeps; other results that are not Done pass silently.
    if (Result == tEditResult::Refused && OnBeep)
        OnBeep();
}

void tdProgr::RefreshScript()
{
    // Blocking the list's signals keeps clear and addItem from firing currentRowChanged, which
    // would change fTable's selection while the list is half built.
    const QSignalBlocker Blocker(ui->Script);
    ui->Script->clear();
    for (const zAction &Action : fTable.Actions()) {
        auto *Item = new QListWidgetItem(ActionCaption(Action.Kind()));
        Item->setData(KindRole, int(Action.Kind()));
        Item->setData(ScriptRowDelegate::TimeRole, ActionTimeText(Action.Time));
        Item->setSizeHint(QSize(0, RowHeight));
        ui->Script->addItem(Item);
    }
    // The list's current row follows the table, which decides the selection after each edit.
    ui->Script->setCurrentRow(fTable.Selected());
}

void tdProgr::AfterEdit()
{
    // A preview belongs to a row; once rows change it has nothing to stand for.
    StopPreview();
    RefreshScript();
    EnableControls();
    if (fTable.Count() > 0) {
        ShowItem();
    } else {
        ShowPanel(akNone);
    }
    // A single action means the script was just started, so the cursor goes to its hour.
    if (fTable.Count() == 1)
        ui->TimeHH->setFocus();
}

void tdProgr::ScriptClick()
{
    fTable.Select(ui->Script->currentRow());
    // Staying on the previewed row keeps a running Test or beep going; choosing another row stops
    // it.
    if (PreviewItem != fTable.Selected())
        StopPreview();
    if (fTable.SelectedAction())
        ShowItem();
}

void tdProgr::RightClick()
{
    if (fTable.IsScriptFull()) {
        Refuse(tEditResult::Refused);
        return;
    }
    // With nothing chosen in the palette, Add uses its first kind.
    if (ui->Actions->currentRow() < 0)
        ui->Actions->setCurrentRow(0);
    // Each palette item stores its kind as an int under KindRole, set in BuildPalette.
    const auto Kind = tActionKind(ui->Actions->currentItem()->data(KindRole).toInt());
    const tEditResult Result = fTable.Append(Kind);
    Refuse(Result);
    if (Result == tEditResult::Done)
        AfterEdit();
}

void tdProgr::LeftClick()
{
    if (fTable.DeleteSelected() == tEditResult::Done)
        AfterEdit();
}

void tdProgr::PaletteDrop(int Row)
{
    const int Source = ui->Actions->currentRow();
    if (Source < 0)
        return;
    // The row comes from eventFilter and is -1 when the drop lands below the last item; the table
    // decides what that means.
    const tEditResult Result = fTable.Drop(tActionKind(ui->Actions->item(Source)->data(KindRole).toInt()), Row);
    Refuse(Result);
    if (Result == tEditResult::Done)
        AfterEdit();
}

void tdProgr::ScriptMove(int Row)
{
    // Moves the timetable's current row, which is the row being dragged, to the drop row.
    const tEditResult Result = fTable.Move(ui->Script->currentRow(), Row);
    Refuse(Result);
    if (Result == tEditResult::Done)
        AfterEdit();
}

zAction tdProgr::PanelAction() const
{
    // Starts from a copy of the selected action so its kind is kept, then overwrites the time and
    // the fields of that kind from the panel; callers check that a selection exists first.
    zAction Edited = *fTable.SelectedAction();
    Edited.Time = QTime(ui->TimeHH->value(), ui->TimeMM->value(), 0);
    if (auto *B = Edited.As<zBeep>()) {
        *B = {std::uint8_t(ui->Times->value()), ui->BFreq->value(), ui->MSecs->value()};
    } else if (auto *V = Edited.As<zVolume>()) {
        V->Volume = std::uint8_t(ui->Volume->value());
    } else if (auto *J = Edited.As<zJumpTo>()) {
        *J = {ui->Freq->Value(), JumpBand, ui->FreqStereo->isChecked()};
    } else if (auto *P = Edited.As<zPreset>()) {
        // A preset line with no preset number stores preset 0.
        const std::optional<int> N = fTable.PresetNumberOfLine(ui->Presets->currentIndex());
        *P = {std::uint8_t(N.value_or(0)), ui->PresetStereo->isChecked()};
    }
    return Edited;
}

void tdProgr::SaveClick()
{
    if (!fTable.SelectedAction())
        return;
    // The list and panel are rebuilt even when the table refuses, so the panel shows what is
    // actually stored.
    Refuse(fTable.StoreSelected(PanelAction()));
    RefreshScript();
    ui->Script->setFocus();
    ShowItem();
}

void tdProgr::ReloadClick()
{
    // Puts the panel back to the stored values of the selected action without moving focus, unlike
    // ShowItem.
    const zAction *A = fTable.SelectedAction();
    if (!A)
        return;
    ShowActionTime(A->Time);
    if (const auto *B = A->As<zBeep>()) {
        ui->Times->setValue(B->Count);
        ui->BFreq->setValue(B->Frequency);
        ui->MSecs->setValue(B->Duration);
    } else if (const auto *V = A->As<zVolume>()) {
        ui->Volume->setValue(V->Volume);
    } else if (const auto *J = A->As<zJumpTo>()) {
        (J->Band == bAM ? ui->btAM : ui->btFM)->setChecked(true);
        // The range call resets the frequency to the band's low limit, so the stored frequency
        // must be set after it.
        J->Band == bAM ? SetAMRange() : SetFMRange();
        ui->Freq->setValue(J->Frequency);
        ui->FreqStereo->setChecked(J->Stereo);
    } else if (const auto *P = A->As<zPreset>()) {
        // A preset with no line gives -1, which leaves the combo box with no current item.
        SelectPresetLine(fTable.PresetOrdinal(P->Preset).value_or(-1));
        ui->PresetStereo->setChecked(P->Stereo);
    }
}

void tdProgr::TimeHHChange() { KeepTypedTime(); }

void tdProgr::TimeMMChange() { KeepTypedTime(); }

void tdProgr::KeepTypedTime()
{
    const auto [Hour, Minute] =
        ClampTypedTime(ui->TimeHH->value(), ui->TimeMM->value(), fTable.CalcTimeRange(fTable.Selected()));
    // Signals are blocked so that writing the clamped values does not call this method again.
    const QSignalBlocker BH(ui->TimeHH), BM(ui->TimeMM);
    ui->TimeHH->setValue(Hour);
    ui->TimeMM->setValue(Minute);
    ShowTimeRange();
}

// The slider counts in steps of five percent: a value of 20 shows 100%.
void tdProgr::VolumeChange(int Value) { ui->Perc->setText(QString::number(Value * 5) + QLatin1Char('%')); }

void tdProgr::PresetsClick()
{
    const zAction *A = fTable.SelectedAction();
    const zPreset *P = A ? A->As<zPreset>() : nullptr;
    SetPresetStereo(fTable.PresetNumberOfLine(ui->Presets->currentIndex()).value_or(0), P && P->Stereo);
}

void tdProgr::SetPresetStereo(int Number, bool Stereo)
{
    const bool OnAM = fTable.PresetOnAM(Number);
    // A preset on AM cannot be stereo, so the box is disabled and cleared whatever Stereo says.
    ui->PresetStereo->setEnabled(!OnAM);
    ui->PresetStereo->setChecked(!OnAM && Stereo);
}

void tdProgr::SelectPresetLine(int Line)
{
    // Sets the line from code without emitting the box's signals.
    const QSignalBlocker Blocker(ui->Presets);
    ui->Presets->setCurrentIndex(Line);
}

void tdProgr::btFMClick() { SetFMRange(); }

void tdProgr::btAMClick() { SetAMRange(); }

void tdProgr::SetFMRange()
{
    JumpBand = bFM;
    // The FM range starts at the Japanese lower limit, so one range covers both FM bands; the
    // card's own limits are checked only when testing.
    ui->Freq->setRange(JapanFMLowLimit, FMHighLimit);
    ui->Freq->setValue(JapanFMLowLimit);
    ui->FreqStereo->setEnabled(true);
    // Test stays disabled for a band the card lacks.
    ui->btPrFreq->setEnabled(fCard.HasFM());
}

void tdProgr::SetAMRange()
{
    JumpBand = bAM;
    ui->Freq->setRange(AMLowLimit, AMHighLimit);
    ui->Freq->setValue(AMLowLimit);
    ui->FreqStereo->setChecked(false);
    ui->FreqStereo->setEnabled(false);
    ui->btPrFreq->setEnabled(fCard.HasAM());
}

void tdProgr::KeepPanelRoom()
{
    // What shows for one action only keeps its room while hidden: the time group, and the
    // Test's status beside the band buttons.
    for (QWidget *W : {static_cast<QWidget *>(ui->gCommon), static_cast<QWidget *>(ui->Tuned)}) {
        // Retaining size while hidden keeps the layout from shifting when the time group or the
        // Tuned label shows and hides.
        QSizePolicy Policy = W->sizePolicy();
        Policy.setRetainSizeWhenHidden(true);
        W->setSizePolicy(Policy);
    }
    // The label is sized for its widest text so the slider does not move as the percentage
    // changes.
    ui->Perc->setMinimumWidth(ui->Perc->fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 2);
    // The four kind panels share one place as wide as the widest and as tall as the tallest,
    // so that nothing moves when the selection goes to an action of another kind.
    auto *Place = new QWidget(ui->gProperty);
    Place->setObjectName(QStringLiteral("KindPanels"));
    auto *Stack = new QVBoxLayout(Place);
    Stack->setContentsMargins(0, 0, 0, 0);
    QSize Largest;
    for (QGroupBox *Panel : {ui->gVolume, ui->gFreq, ui->gPreset, ui->gBeep}) {
        // Each panel is moved out of the property layout into the shared stack.
        ui->layProperty->removeWidget(Panel);
        Stack->addWidget(Panel);
        Largest = Largest.expandedTo(Panel->sizeHint());
    }
    // The stretch pins the one visible panel to the top of the shared place.
    Stack->addStretch();
    Place->setMinimumSize(Largest);
    ui->layProperty->insertWidget(0, Place);
}

void tdProgr::FixSize()
{
    // The window takes its size once, with room for every panel, and keeps it: the panels
    // change inside it as actions come and go.
    layout()->activate();
    // activate makes the layout compute sizeHint from the current widgets before the size is
    // fixed.
    setFixedSize(sizeHint());
}

void tdProgr::ShowPanel(tActionKind Kind)
{
    const std::pair<QGroupBox *, tActionKind> Panels[] = {
        {ui->gVolume, akVolume}, {ui->gFreq, akJumpTo}, {ui->gPreset, akPreset}, {ui->gBeep, akBeep}};
    // Exactly one panel shows for the four kinds with a panel; any other kind, such as akNone,
    // hides all four.
    for (const auto &[Panel, PanelKind] : Panels) {
        Panel->setVisible(PanelKind == Kind);
        Panel->setEnabled(PanelKind == Kind);
    }
}

void tdProgr::ShowItem()
{
    const zAction *A = fTable.SelectedAction();
    if (!A)
        return;
    ShowPanel(A->Kind());
    if (const auto *B = A->As<zBeep>()) {
        ui->Times->setValue(B->Count);
        ui->BFreq->setValue(B->Frequency);
        ui->MSecs->setValue(B->Duration);
        ui->Times->setFocus();
    } else if (const auto *V = A->As<zVolume>()) {
        ui->Volume->setValue(V->Volume);
        VolumeChange(V->Volume);
        ui->Volume->setFocus();
    } else if (const auto *J = A->As<zJumpTo>()) {
        (J->Band == bAM ? ui->btAM : ui->btFM)->setChecked(true);
        J->Band == bAM ? SetAMRange() : SetFMRange();
        // Stereo is shown only for FM entries, even if an AM entry has the flag set.
        ui->FreqStereo->setChecked(J->Band == bFM && J->Stereo);
        ui->Freq->setValue(J->Frequency);
    } else if (const auto *P = A->As<zPreset>()) {
        ui->Presets->setFocus();
        // Stereo is set before the line, since SetPresetStereo reads the preset's band, not the
        // combo box.
        SetPresetStereo(P->Preset, P->Stereo);
        SelectPresetLine(fTable.PresetIndex(P->Preset));
    } else {
        ui->TimeHH->setFocus();
    }
    ShowActionTime(A->Time);
}

void tdProgr::ShowActionTime(const QTime &Time)
{
    // The boxes still carry the previous row's range: widened first, or that range would clamp
    // the new row's hour and minute (and Save would store the clamped time).
    {
        const QSignalBlocker BH(ui->TimeHH), BM(ui->TimeMM);
        ui->TimeHH->setRange(0, 23);
        ui->TimeMM->setRange(0, 59);
        ui->TimeHH->setValue(Time.hour());
        ui->TimeMM->setValue(Time.minute());
    }
    ShowTimeRange();
}

void tdProgr::ShowTimeRange()
{
    // The range is the free interval the selected row may occupy between its neighbours.
    const tFreeRange R = fTable.CalcTimeRange(fTable.Selected());
    const QSignalBlocker BH(ui->TimeHH), BM(ui->TimeMM);
    ui->TimeHH->setRange(R.StartHour(), R.EndHour());
    // Minutes are narrowed only when start and end share an hour: for 08:15 to 08:40 the boxes
    // allow 8 and 15 to 40, while for 08:15 to 10:40 they allow 8 to 10 and 0 to 59, leaving edge
    // minutes to KeepTypedTime.
    if (R.StartHour() == R.EndHour())
        ui->TimeMM->setRange(R.StartMinute(), R.EndMinute());
    else
        ui->TimeMM->setRange(0, 59);
    ui->bTime->setText(ActionTimeText(TimeOfMinute(R.Start)));
    ui->eTime->setText(ActionTimeText(TimeOfMinute(R.End)));
}

void tdProgr::EnableControls()
{
    const bool Any = fTable.Count() > 0;
    // The time group keeps its room when hidden, set in KeepPanelRoom, so hiding it moves nothing.
    ui->gCommon->setVisible(Any);
    ui->gCommon->setEnabled(Any);
    for (QWidget *W : std::initializer_list<QWidget *>{ui->btNew, ui->btSave, ui->Left, ui->btOk})
        W->setEnabled(Any);
    // A script without actions is no script the reader takes back: nothing to save.
    iSave->setEnabled(Any);
    iSaveAs->setEnabled(Any);
}

// The title is compared as typed, before trimming.
bool tdProgr::SameAsMainScript() const { return SameScript(ui->Title->text(), fTable.Actions(), fMainScript); }

void tdProgr::btOkClick()
{
    if (fTable.Count() == 0)
        return;
    Script.Title = ui->Title->text().trimmed();
    // Script is the result the caller reads after accept.
    Script.Actions = fTable.Actions();
    // Updating fMainScript first makes done see no change, so accepting never asks about unsaved
    // changes.
    fMainScript = Script;
    accept();
}

void tdProgr::btHelpClick()
{
    if (fShowHelp)
        fShowHelp(QStringLiteral("Scripting"));
}

void tdProgr::btPrFreqClick(bool Down)
{
    if (!Down) {
        StopFreqPreview();
        return;
    }
    StopPreview();
    ui->btPrFreq->setChecked(true);
    // The frequency must lie inside the card's own limits for the band, which can be narrower than
    // the panel's range.
    const double F = ui->Freq->Value();
    // The Test checks the frequency against the band of the entry it tests.
    const bool HasBand = JumpBand == bAM ? fCard.HasAM() : fCard.HasFM();
    const double Min = JumpBand == bAM ? fCard.AMMin() : fCard.FMMin();
    const double Max = JumpBand == bAM ? fCard.AMMax() : fCard.FMMax();
    if (!HasBand || F < Min || F > Max) {
        // An out-of-range or unsupported test unchecks the button again and leaves the card
        // untouched.
        ui->btPrFreq->setChecked(false);
        return;
    }
    PreviewItem = fTable.Selected();
    fPreviewMode = tPreviewMode::Test;
    // The card tunes to the panel's values, not the stored action's, so unsaved edits can be
    // tried.
    fCard.Tune(ui->FreqStereo->isChecked(), JumpBand, F);
    // The tuned status is read once, right after tuning, and is not refreshed during the five
    // seconds.
    ui->Tuned->setText(fCard.SignalState(CheckIfTunedST) != 0 ? QStringLiteral("Tuned") : QStringLiteral("Not tuned"));
    ui->Tuned->show();
    Preview->setInterval(5000);
    Preview->start();
}

void tdProgr::btPrBeepClick(bool Down)
{
    if (!Down) {
        StopPreview();
        return;
    }
    StopPreview();
    ui->btPrBeep->setChecked(true);
    PreviewItem = fTable.Selected();
    fPreviewMode = tPreviewMode::Beep;
    // The first tone sounds on the first tick, one second after the press, not at once.
    BeepsPlayed = 1;
    Preview->setInterval(1000);
    Preview->start();
}

void tdProgr::PreviewTick()
{
    if (fPreviewMode == tPreviewMode::Test)
        StopFreqPreview();
    else if (fPreviewMode == tPreviewMode::Beep)
        BeepPreviewTick();
    else
        Preview->stop();
}

void tdProgr::BeepPreviewTick()
{
    // BeepsPlayed starts at 1 and ticks play while it is at most Times: for Times 3, ticks one to
    // three each play a tone and the fourth tick stops.
    if (BeepsPlayed <= ui->Times->value()) {
        ++BeepsPlayed;
        // The panel's current count, frequency and duration are read on every tick, so edits
        // during a preview take effect at once.
        if (PlayTone)
            PlayTone(ui->BFreq->value(), ui->MSecs->value());
        return;
    }
    StopPreview();
}

void tdProgr::StopFreqPreview()
{
    Preview->stop();
    ui->Tuned->hide();
    ui->btPrFreq->setChecked(false);
    fPreviewMode = tPreviewMode::None;
    PreviewItem = -1;
    // Tuning back to the recorded state undoes the Test tune.
    fCard.Tune(SavedStereo, SavedBand, SavedFrequency);
    // The Test tune recorded its band's last frequency; the main window keeps its own.
    fCard.SetLastFM(fSavedLastFM);
    fCard.SetLastAM(fSavedLastAM);
}

void tdProgr::StopPreview()
{
    // A Test also has to restore the card, so it goes through StopFreqPreview.
    if (fPreviewMode == tPreviewMode::Test) {
        StopFreqPreview();
        return;
    }
    Preview->stop();
    ui->btPrBeep->setChecked(false);
    fPreviewMode = tPreviewMode::None;
    PreviewItem = -1;
}

void tdProgr::RestoreCard()
{
    fCard.Tune(SavedStereo, SavedBand, SavedFrequency);
    // The mute state passed in at construction is put back, whatever the preview did.
    if (fMuted)
        fCard.Mute();
    else
        fCard.Unmute();
}

void tdProgr::done(int Result)
{
    // fClosing stops re-entry while the dialog is closing, for example if done is reached again
    // during QDialog::done.
    if (fClosing)
        return;
    // Both Ok and Cancel come here; the question appears only when the title or actions differ
    // from the main script.
    if (!SameAsMainScript()
        && !MessageService::Ask(this, {.Caption = QStringLiteral("Exit without save"),
                                       .Text = QStringLiteral("Script is changed!\nAre you sure ?"),
                                       .Icon = MessageIcon::Stop,
                                       .Beep = true}))
        return;
    fClosing = true;
    // Each step is guarded separately, so a failure while stopping the preview still lets the card
    // be restored.
    Guarded([this] { StopPreview(); });
    Guarded([this] { RestoreCard(); });
    QDialog::done(Result);
    fClosing = false;
}

bool tdProgr::AcceptsDrag(QObject *Target, QObject *Source) const
{
    // Any drag from either list may land on the timetable; the palette takes only timetable rows,
    // which deletes them, and only while the script has rows.
    if (Target == ui->Script->viewport())
        return Source == ui->Actions || Source == ui->Script;
    return Source == ui->Script && fTable.Count() > 0;
}

bool tdProgr::eventFilter(QObject *Watched, QEvent *Event)
{
    const auto Type = Event->type();
    if (Type != QEvent::DragEnter && Type != QEvent::DragMove && Type != QEvent::Drop)
        return QDialog::eventFilter(Watched, Event);
    auto *Drag = static_cast<QDropEvent *>(Event);
    if (!AcceptsDrag(Watched, Drag->source())) {
        Drag->ignore();
        return true;
    }
    // A copy action keeps the view from removing the source item itself; the table makes the
    // actual change.
    Drag->setDropAction(Qt::CopyAction);
    Drag->accept();
    if (Type == QEvent::Drop) {
        const bool FromPalette = Drag->source() == ui->Actions;
        // The lists are rebuilt after the drag has ended, never under the view's own drag code.
        if (Watched == ui->Actions->viewport()) {
            // A timetable row dropped on the palette deletes the selected row, which is the
            // dragged one.
            QMetaObject::invokeMethod(this, [this] { Guarded([this] { LeftClick(); }); }, Qt::QueuedConnection);
        } else {
            // indexAt gives an invalid index, and so row -1, when the drop lands below the last
            // item.
            const int Row = ui->Script->indexAt(Drag->position().toPoint()).row();
            QMetaObject::invokeMethod(
                this, [this, FromPalette, Row] { Guarded([this, FromPalette, Row] { FromPalette ? PaletteDrop(Row) : ScriptMove(Row); }); },
                Qt::QueuedConnection);
        }
    }
    // Every drag event on the two viewports is consumed, so the views' own drop handling never
    // runs.
    return true;
}
