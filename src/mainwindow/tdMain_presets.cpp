#include "mainwindow/tdMain.h"

#include "controls/MessageService.h"
#include "data/NumberText.h"
#include "dialogs/tdAskName.h"
#include "controls/TSpinButton.h"
#include "mainwindow/TuningController.h"
#include "mainwindow/TuningPanel.h"
#include "radio/TRadioCard.h"
#include "resources/Glyphs.h"
#include "ui_tdMain.h"

#include <QAction>
#include <QActionGroup>
#include <QFont>
#include <QFontMetrics>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

// The presets bank on the main window: the ten preset buttons and their
// popup, the row arrows, MEM and CLR, and the two Presets menus. The logic is
// PresetBankModel's; the window binds the commands to it and paints what it
// asks for (the PresetBankView side of tdMain).

namespace {

constexpr int PresetButtons = 10;
constexpr int PresetCaptionPixels = 8;
constexpr int SmallestCaptionPixels = 5;

/// The caption's font on a preset button: the largest size up to PresetCaptionPixels at which the
/// caption fits beside the glyph, since fonts differ in width (two digits of DejaVu Sans at 8
/// pixels would be drawn as an ellipsis). The room is what the tool button leaves its text: the
/// button less its frame, the glyph and the glyph's gap.
void FitCaption(QAbstractButton *Button)
{
    const int frame = Button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, Button);
    const int glyph = Button->icon().isNull() ? 0 : Button->iconSize().width() + 4;
    const int room = Button->width() - 2 * frame - glyph;
    QFont font = Button->font();
    for (int pixels = PresetCaptionPixels; pixels >= SmallestCaptionPixels; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).horizontalAdvance(Button->text()) <= room)
            break;
    }
    if (font != Button->font())
        Button->setFont(font);
}

/// The item at Index of Menu, taken out of the menu and freed once the
/// event that may have come from it is over; its name is cleared at once so
/// that a search by name never finds it again.
void RemoveMenuItem(QMenu *Menu, int Index)
{
    const QList<QAction *> items = Menu->actions();
    if (Index < 0 || Index >= items.size())
        return;
    QAction *item = items[Index];
    Menu->removeAction(item);
    item->setActionGroup(nullptr);
    item->setObjectName(QString());
    item->deleteLater();
}

/// The radio group of a Presets menu: one item checked, or none (the window
/// clears every mark before it checks the chosen preset).
QActionGroup *PresetItemGroup(QMenu *Menu)
{
    auto *group = Menu->findChild<QActionGroup *>(QString(), Qt::FindDirectChildrenOnly);
    if (!group) {
        group = new QActionGroup(Menu);
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    }
    return group;
}

void RemoveAllMenuItems(QMenu *Menu)
{
    while (!Menu->actions().isEmpty())
        RemoveMenuItem(Menu, 0);
}

} // namespace

void tdMain::CreatePresetBank()
{
    const PresetBankFields fields{Presets,  CurrentPreset, VisibleRow,          MemArmed,           ClrArmed,
                                  Scanning, ColorFavAssButtonAM, ColorFavAssButtonFM, ColorFavNotAssButton};
    PresetBankView &view = *this;
    fPresetBank = std::make_unique<PresetBankModel>(fields, view);
}

void tdMain::BindPresetCommands()
{
    QFont caption(QStringLiteral("Arial"));
    caption.setPixelSize(PresetCaptionPixels);
    for (int b = 1; b <= PresetButtons; ++b) {
        auto *button = static_cast<QToolButton *>(PresetButtonWidget(b));
        // The glyph and the small caption side by side fit the narrow button.
        button->setFont(caption);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setProperty("korvaloBound", true);
        connect(button, &QAbstractButton::clicked, this, [this, b] { Guarded([&] { btRadioClick(b); }); });
        connect(button, &QWidget::customContextMenuRequested, this, [this, b, button](const QPoint &at) {
            Guarded([&] { btMenuPopup(b, button->mapToGlobal(at)); });
        });
    }
    connect(ui->btNextPrev, &TSpinButton::UpClick, this, [this] { Guarded([this] { btNextPrevTopClick(); }); });
    connect(ui->btNextPrev, &TSpinButton::DownClick, this,
            [this] { Guarded([this] { btNextPrevBottomClick(); }); });
    ui->btNextPrev->upButton()->setProperty("korvaloBound", true);
    ui->btNextPrev->downButton()->setProperty("korvaloBound", true);
    // The focus goes there after every preset-button click, for the keys.
    ui->Temp->setProperty("korvaloBound", true);

    Bind(ui->btMem, &tdMain::Stations_Memory);
    Bind(ui->msMemory, &tdMain::Stations_Memory);
    Bind(ui->tmMemory, &tdMain::Stations_Memory);
    Bind(ui->btClr, &tdMain::btClrClick);
    Bind(ui->msClear, &tdMain::Stations_Clear);
    Bind(ui->tmClear, &tdMain::Stations_Clear);
    Bind(ui->msClearAll, &tdMain::Stations_ClearAll);
    Bind(ui->tmClearAll, &tdMain::Stations_ClearAll);
    Bind(ui->pmClearAll, &tdMain::Stations_ClearAll);
    Bind(ui->msRename, &tdMain::Stations_Rename);
    Bind(ui->tmRename, &tdMain::Stations_Rename);
    Bind(ui->pmMemory, &tdMain::Popup_Memory);
    Bind(ui->pmClear, &tdMain::Popup_Clear);
    Bind(ui->pmRename, &tdMain::Popup_Rename);
}

// ---- Handlers -------------------------------------------------------------------

void tdMain::btRadioClick(int Button)
{
    ui->Temp->setFocus();
    fPresetBank->btRadioClick(Button);
}

void tdMain::btNextPrevTopClick() { fPresetBank->btNextPrevTopClick(); }
void tdMain::btNextPrevBottomClick() { fPresetBank->btNextPrevBottomClick(); }
void tdMain::Stations_Memory() { fPresetBank->Stations_Memory(); }
void tdMain::btClrClick() { fPresetBank->btClrClick(); }
void tdMain::Stations_Clear() { fPresetBank->Stations_Clear(); }
void tdMain::Stations_ClearAll() { fPresetBank->Stations_ClearAll(); }
void tdMain::Stations_Rename() { fPresetBank->Stations_Rename(); }
void tdMain::FavMenu(const QString &ItemName) { fPresetBank->FavMenu(ItemName); }

void tdMain::btMenuPopup(int Button, const QPoint &Where)
{
    fPopupButton = Button;
    const PresetPopupItems items = fPresetBank->btMenuPopup(Button);
    ui->pmMemory->setEnabled(items.Memory);
    ui->pmClear->setEnabled(items.Clear);
    ui->pmClearAll->setEnabled(items.ClearAll);
    ui->pmRename->setEnabled(items.Rename);
    ui->btMenu->popup(Where);
}

void tdMain::Popup_Memory() { fPresetBank->Popup_Memory(fPopupButton); }
void tdMain::Popup_Clear() { fPresetBank->Popup_Clear(fPopupButton); }
void tdMain::Popup_Rename() { fPresetBank->Popup_Rename(fPopupButton); }

// ---- Methods the rest of the window uses ------------------------------------------

void tdMain::BuildPresetMenus() { fPresetBank->BuildPresetMenus(); }
void tdMain::AddPresetMenuItems(int N) { fPresetBank->AddPresetMenuItems(N); }
void tdMain::ShowPresetRow(int Row) { fPresetBank->ShowPresetRow(Row); }
void tdMain::RefreshPresetGlyphs() { fPresetBank->RefreshPresetGlyphs(); }
void tdMain::StorePreset(int N) { fPresetBank->StorePreset(N); }
void tdMain::ClearPreset(int N) { fPresetBank->ClearPreset(N); }
void tdMain::RenamePreset(int N) { fPresetBank->RenamePreset(N); }
bool tdMain::FrequencyStored() const { return fPresetBank->FrequencyStored(); }
QString tdMain::PresetGlyphOn(int N) const { return fPresetBank->PresetGlyphOn(N); }
QString tdMain::PresetGlyphOff(int N) const { return fPresetBank->PresetGlyphOff(N); }

// ---- PresetBankView -------------------------------------------------------------

double tdMain::CardFrequency() const { return RadioCard->Frequency(); }
tBand tdMain::CardBand() const { return RadioCard->Band(); }
bool tdMain::CardHasAM() const { return RadioCard->HasAM(); }
bool tdMain::CardHasFM() const { return RadioCard->HasFM(); }
void tdMain::SelectAndTunePreset(int N) { SelectPreset(N, true); }
void tdMain::RetuneHere() { Tune(RadioCard->Band(), false, 0.0); }

std::optional<QString> tdMain::AskName(const QString &Name)
{
    // Shown without the dialog protocol: the timers and the tray go on.
    tdAskName dialog(this);
    dialog.SetStationName(Name);
    if (Services.RunDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.StationName();
}

bool tdMain::AskYesNo(const QString &Text, const QString &Caption)
{
    return MessageService::Ask(MessageOwner(),
                               {.Caption = Caption, .Text = Text, .Icon = MessageIcon::Stop, .Beep = true});
}

QAbstractButton *tdMain::PresetButtonWidget(int Button) const
{
    QAbstractButton *const buttons[PresetButtons] = {ui->btRadio01, ui->btRadio02, ui->btRadio03, ui->btRadio04,
                                                     ui->btRadio05, ui->btRadio06, ui->btRadio07, ui->btRadio08,
                                                     ui->btRadio09, ui->btRadio10};
    return buttons[std::clamp(Button, 1, PresetButtons) - 1];
}

void tdMain::PaintPresetButton(int Button, const PresetButtonLook &Look)
{
    QAbstractButton *button = PresetButtonWidget(Button);
    button->setText(Look.Caption);
    // A glyph set without bitmaps (a damaged colour setting) shows no glyph.
    auto icon = fPresetGlyphIcons.constFind(Look.Glyph);
    if (icon == fPresetGlyphIcons.cend()) {
        const QImage glyph = Glyph(Look.Glyph);
        icon = fPresetGlyphIcons.insert(Look.Glyph, glyph.isNull() ? QIcon() : QIcon(QPixmap::fromImage(glyph)));
    }
    button->setIcon(*icon);
    if (!icon->isNull())
        button->setIconSize(icon->availableSizes().constFirst());
    FitCaption(button);
    button->setToolTip(PresetBankModel::ToolTip(Look));
}

void tdMain::AddPresetMenuEntry(const PresetMenuEntry &Entry)
{
    // Owned by the window, so that both can be found by name; radio items of
    // their menu's group.
    auto add = [this, &Entry](QMenu *menu, const QString &name) {
        auto *item = new QAction(Entry.Caption, this);
        item->setObjectName(name);
        item->setCheckable(true);
        item->setActionGroup(PresetItemGroup(menu));
        connect(item, &QAction::triggered, this, [this, name] { Guarded([&] { FavMenu(name); }); });
        menu->addAction(item);
    };
    add(ui->tmPresets, Entry.TrayName);
    add(ui->msPresets, Entry.MainName);
}

void tdMain::RebuildPresetMenus(const QList<PresetMenuEntry> &Entries)
{
    RemoveAllMenuItems(ui->tmPresets);
    RemoveAllMenuItems(ui->msPresets);
    for (const PresetMenuEntry &entry : Entries)
        AddPresetMenuEntry(entry);
    EnablePresetMenus();
}

void tdMain::AppendPresetMenuEntry(const PresetMenuEntry &Entry)
{
    AddPresetMenuEntry(Entry);
    EnablePresetMenus();
}

void tdMain::RemovePresetMenuEntry(int Index)
{
    RemoveMenuItem(ui->tmPresets, Index);
    RemoveMenuItem(ui->msPresets, Index);
}

void tdMain::RenamePresetMenuEntry(int Index, const QString &Caption)
{
    for (QMenu *menu : {ui->tmPresets, ui->msPresets}) {
        const QList<QAction *> items = menu->actions();
        if (Index >= 0 && Index < items.size())
            items[Index]->setText(Caption);
    }
}

void tdMain::SetStationName(const QString &Name) { ui->Station->setText(Name); }
