/*
 * Holds the logic of a bank of ten preset buttons showing one of ten rows of presets, changing
 * presets and mode flags in fFields and leaving drawing, questions, tuning and menus to fView.
 * fButtons caches each button's last look, so partial repaints change only glyph or hint. fMenu
 * holds the preset numbers of the menu entries in the view's order, so a position in it is the
 * view's entry index. Most handlers do nothing while a scan runs; CLR and MEM arm a one-shot mode
 * for the next button click.
 */
#include "mainwindow/PresetBankModel.h"

#include "controls/PlainText.h"
#include "data/NumberText.h"
#include "data/PresetButtonBank.h"
#include "mainwindow/StationText.h"
#include "resources/Glyphs.h"

#include <algorithm>

namespace {

// Row r shows presets 10(r-1)+1 to 10r, for example row 3 presets 21 to 30; the literal 10 in the
// numbering formulas matches ButtonCount.
constexpr int RowCount = 10;
constexpr int ButtonCount = 10;

bool IsPreset(int N)
{
    return N >= 1 && N <= MaxPreset;
}

// Emptying keeps Active as it was: only the caller that makes a preset current sets it.
// The main window's emptied preset is an FM one; the editors' keep their band.
void Empty(tFavorite &P)
{
    EmptyPreset(P);
    P.Band = bFM;
}

} // namespace

PresetBankModel::PresetBankModel(PresetBankFields Fields, PresetBankView &View)
    : fFields(Fields), fView(View)
{
    // As the form has them before the first row is shown.
    for (int b = 1; b <= ButtonCount; ++b)
        fButtons[std::size_t(b - 1)].Caption = TwoDigits(b);
}

// ---- Handlers -----------------------------------------------------------------------

void PresetBankModel::btRadioClick(int Button)
{
    // Example: with row 2 visible, button 3 is preset 13. An armed CLR takes precedence over MEM,
    // and a plain click on an unused preset does nothing.
    if (fFields.Scanning || Button < 1 || Button > ButtonCount)
        return;
    const int n = PresetOfButton(Button);
    // A preset whose band the card lacks ignores the click altogether, and an armed CLR or MEM
    // stays armed.
    if (!CardCanTake(n))
        return;
    if (fFields.ClrArmed) {
        ClearPreset(n);
        fFields.ClrArmed = false;
        fView.UpdateClrGlyph();
    } else if (fFields.MemArmed) {
        StorePreset(n); // whatever the answer to the name question
        fFields.MemArmed = false;
        fView.UpdateMemGlyph();
    } else if (Preset(n).Used) {
        Preset(n).Active = true;
        fView.SelectAndTunePreset(n);
    }
}

void PresetBankModel::btNextPrevTopClick()
{
    // The row stays within 1..RowCount; a click at either end does nothing.
    if (fFields.VisibleRow <= 1)
        return;
    --fFields.VisibleRow;
    ShowPresetRow(fFields.VisibleRow);
}

void PresetBankModel::btNextPrevBottomClick()
{
    if (fFields.VisibleRow >= RowCount)
        return;
    ++fFields.VisibleRow;
    ShowPresetRow(fFields.VisibleRow);
}

PresetPopupItems PresetBankModel::btMenuPopup(int Button) const
{
    const int n = PresetOfButton(Button);
    const bool used = IsPreset(n) && Preset(n).Used;
    // The first flag is set only when no preset holds the card's current frequency and band, the
    // second and fourth follow whether the button's preset is used, and the third is always set.
    return {!FrequencyStored(), used, true, used};
}

void PresetBankModel::Popup_Memory(int Button)
{
    // Unlike a button click, the popup acts at once, without the band check or the CLR and MEM
    // modes.
    if (!fFields.Scanning)
        StorePreset(PresetOfButton(Button));
}

void PresetBankModel::Popup_Clear(int Button)
{
    if (!fFields.Scanning)
        ClearPreset(PresetOfButton(Button));
}

void PresetBankModel::Popup_Rename(int Button)
{
    if (!fFields.Scanning)
        RenamePreset(PresetOfButton(Button));
}

void PresetBankModel::Stations_Memory()
{
    // MEM cannot be toggled either way while the card's frequency is a preset.
    if (fFields.Scanning || fFields.ClrArmed || FrequencyStored())
        return;
    // CLR armed blocks this toggle and MEM armed blocks the one in btClrClick, so these two
    // toggles cannot arm both.
    fFields.MemArmed = !fFields.MemArmed;
    fView.UpdateMemGlyph();
}

void PresetBankModel::btClrClick()
{
    if (fFields.Scanning || fFields.MemArmed)
        return;
    fFields.ClrArmed = !fFields.ClrArmed;
    fView.UpdateClrGlyph();
}

void PresetBankModel::Stations_Clear()
{
    if (fFields.Scanning || fFields.CurrentPreset == 0)
        return;
    ClearPreset(fFields.CurrentPreset);
}

void PresetBankModel::Stations_ClearAll()
{
    if (fFields.Scanning)
        return;
    if (!fView.AskYesNo(QStringLiteral("Are you sure ?"), QStringLiteral("Clear all presets")))
        return;
    // Every preset is emptied, but only the ten visible buttons are repainted; other rows get
    // their look when ShowPresetRow shows them.
    for (int n = 1; n <= MaxPreset; ++n)
        Empty(Preset(n));
    for (int b = 1; b <= ButtonCount; ++b)
        PaintEmptied(b);
    fMenu.clear();
    fView.RebuildPresetMenus({});
    fView.RetuneHere();
    fView.SetCurrentPreset(0);
}

void PresetBankModel::Stations_Rename()
{
    if (!fFields.Scanning)
        RenamePreset(fFields.CurrentPreset);
}

void PresetBankModel::FavMenu(QStringView ItemName)
{
    const int n = PresetOfItemName(ItemName);
    if (n == 0)
        return;
    Preset(n).Active = true;
    fView.SelectAndTunePreset(n);
}

// ---- Methods ------------------------------------------------------------------------

void PresetBankModel::ShowPresetRow(int Row)
{
    if (Row < 1 || Row > RowCount)
        return;
    for (int b = 1; b <= ButtonCount; ++b) {
        // Each of the ten buttons gets caption, off glyph and hint of its preset; the hint is
        // shown only for a used one.
        const int c = b + 10 * (Row - 1);
        Paint(b, {TwoDigits(c), PresetGlyphOff(c), PresetHint(c), Preset(c).Used});
    }
    const int current = fFields.CurrentPreset;
    // Example: current preset 24 on row 3 relights button 4 with the on glyph, starting from the
    // look just painted.
    if (IsPreset(current) && PresetRow(current) == Row) {
        PresetButtonLook look = fButtons[std::size_t(PresetButton(current) - 1)];
        look.Glyph = PresetGlyphOn(current);
        Paint(PresetButton(current), look);
    }
}

void PresetBankModel::BuildPresetMenus()
{
    fMenu.clear();
    QList<PresetMenuEntry> entries;
    for (int n = 1; n <= MaxPreset; ++n) {
        if (Preset(n).Used) {
            fMenu.append(n);
            entries.append(MenuEntry(n));
        }
    }
    fView.RebuildPresetMenus(entries);
}

void PresetBankModel::AddPresetMenuItems(int N)
{
    if (!IsPreset(N))
        return;
    // Appends at the end without sorting; StorePreset calls it only when no used preset lies above
    // N.
    fMenu.append(N);
    fView.AppendPresetMenuEntry(MenuEntry(N));
}

void PresetBankModel::StorePreset(int N)
{
    if (!IsPreset(N))
        return;
    tFavorite &p = Preset(N);
    // A cancelled question leaves the preset untouched; only a used preset offers its old name.
    const std::optional<QString> name = fView.AskName(p.Used ? p.Name : QString());
    if (!name)
        return;
    const bool wasUsed = p.Used;
    p.Name = name->trimmed();
    p.Freq = fView.CardFrequency();
    p.Band = fView.CardBand();
    p.Active = true;
    p.Used = true;
    // Example: with presets 3 and 7 used, storing new preset 5 finds 7 above and rebuilds the
    // menus as 3, 5, 7, while storing 9 just appends it.
    if (wasUsed)
        RenameMenuEntry(N);
    else if (UsedAbove(N))
        BuildPresetMenus(); // keeps both menus ascending
    else
        AddPresetMenuItems(N);
    fView.SelectAndTunePreset(N);
}

void PresetBankModel::ClearPreset(int N)
{
    if (!IsPreset(N))
        return;
    Empty(Preset(N));
    if (PresetRow(N) == fFields.VisibleRow)
        PaintEmptied(PresetButton(N));
    if (N == fFields.CurrentPreset) {
        // No preset is current before the retune, so that a second preset on the same
        // station, which the retune finds and lights, stays the current one.
        fView.SetCurrentPreset(0);
        fView.RetuneHere();
    }
    RemoveMenuEntry(N);
}

void PresetBankModel::RenamePreset(int N)
{
    // Renaming any preset, not only the current one, is refused while no preset is current.
    if (fFields.CurrentPreset == 0 || !IsPreset(N))
        return;
    const std::optional<QString> name = fView.AskName(Preset(N).Name);
    if (!name)
        return;
    Preset(N).Name = name->trimmed();
    const bool current = N == fFields.CurrentPreset;
    if (PresetRow(N) == fFields.VisibleRow) {
        // A preset that is not current keeps its old hint until its row is shown again.
        PresetButtonLook look = fButtons[std::size_t(PresetButton(N) - 1)];
        look.ShowHint = true;
        if (current)
            look.Hint = PresetHint(N);
        Paint(PresetButton(N), look);
    }
    if (current)
        fView.SetStationName(Preset(N).Name);
    RenameMenuEntry(N);
}

bool PresetBankModel::FrequencyStored() const
{
    // True when some preset holds the card's frequency and band, which is what blocks MEM.
    return FindPreset(fFields.Presets, fView.CardFrequency(), fView.CardBand()) != 0;
}

QString PresetBankModel::PresetGlyphOn(int N) const
{
    return PresetGlyph(N, true);
}

QString PresetBankModel::PresetGlyphOff(int N) const
{
    return PresetGlyph(N, false);
}

void PresetBankModel::UnlightPresetButton(int N)
{
    if (!IsPreset(N) || PresetRow(N) != fFields.VisibleRow)
        return;
    PresetButtonLook look = fButtons[std::size_t(PresetButton(N) - 1)];
    look.Glyph = PresetGlyphOff(N);
    Paint(PresetButton(N), look);
}

void PresetBankModel::LightPresetButton(int N, const QString &Hint)
{
    if (!IsPreset(N) || PresetRow(N) != fFields.VisibleRow)
        return;
    Paint(PresetButton(N), {TwoDigits(N), PresetGlyphOn(N), Hint, true});
}

void PresetBankModel::RefreshPresetGlyphs()
{
    for (int b = 1; b <= ButtonCount; ++b) {
        const int p = PresetOfButton(b);
        PresetButtonLook look = fButtons[std::size_t(b - 1)];
        // Captions and hints stay as cached; only the glyph is chosen anew, through GlyphSets,
        // from the colour fields.
        look.Glyph = p == fFields.CurrentPreset ? PresetGlyphOn(p) : PresetGlyphOff(p);
        Paint(b, look);
    }
}

const PresetButtonLook &PresetBankModel::Button(int Button) const
{
    // An out-of-range button is clamped rather than rejected: 0 reads button 1 and 15 reads button
    // 10.
    return fButtons[std::size_t(std::clamp(Button, 1, ButtonCount) - 1)];
}

QList<PresetMenuEntry> PresetBankModel::MenuEntries() const
{
    QList<PresetMenuEntry> entries;
    for (int n : fMenu)
        entries.append(MenuEntry(n));
    return entries;
}

// ---- Numbering ----------------------------------------------------------------------

int PresetBankModel::PresetOfButton(int Button) const
{
    // No range check is made here; callers that act on the result test it with IsPreset first.
    return Button + 10 * (fFields.VisibleRow - 1);
}

int PresetBankModel::ButtonOfName(QStringView ObjectName)
{
    const int b = PresetOfButtonName(ObjectName);
    return b <= ButtonCount ? b : 0;
}

int PresetBankModel::PresetOfItemName(QStringView ItemName)
{
    // Example: "m07" passes to PresetOfTwoDigits with "07"; "x07" or "m7" give 0.
    if (ItemName.size() != 3 || (ItemName[0] != u'f' && ItemName[0] != u'm'))
        return 0;
    return PresetOfTwoDigits(ItemName.mid(1));
}

PresetMenuEntry PresetBankModel::MenuEntry(int N) const
{
    const QString nn = TwoDigits(N);
    return {N, u'f' + nn, u'm' + nn, PlainTextForMenu(Preset(N).Name)};
}

QString PresetBankModel::ToolTip(const PresetButtonLook &Look)
{
    if (!Look.ShowHint || Look.Hint.isEmpty())
        return {};
    return PlainTextForDisplay(Look.Hint);
}

// ---- Private ------------------------------------------------------------------------

QString PresetBankModel::PresetGlyph(int N, bool On) const
{
    return ButtonGlyphName(PresetGlyphSet(Preset(std::clamp(N, 0, MaxPreset)), GlyphSets()), On);
}

QString PresetBankModel::PresetHint(int N) const
{
    const tFavorite &p = Preset(N);
    return StationText(p.Name, p.Freq, p.Band);
}

// An empty preset counts as FM.
bool PresetBankModel::CardCanTake(int N) const
{
    const tFavorite &p = Preset(N);
    const tBand band = p.Used ? p.Band : bFM;
    return band == bAM ? fView.CardHasAM() : fView.CardHasFM();
}

tPresetGlyphSets PresetBankModel::GlyphSets() const
{
    return {fFields.ColorFavAssButtonAM, fFields.ColorFavAssButtonFM, fFields.ColorFavNotAssButton};
}

bool PresetBankModel::UsedAbove(int N) const
{
    for (int n = N + 1; n <= MaxPreset; ++n)
        if (Preset(n).Used)
            return true;
    return false;
}

void PresetBankModel::Paint(int Button, const PresetButtonLook &Look)
{
    // Cache and view change together, so later partial repaints start from what the button shows.
    fButtons[std::size_t(Button - 1)] = Look;
    fView.PaintPresetButton(Button, Look);
}

void PresetBankModel::PaintEmptied(int Button)
{
    PresetButtonLook look = fButtons[std::size_t(Button - 1)];
    // An emptied button keeps its caption but takes the not-assigned glyph and loses its hint.
    look.Glyph = ButtonGlyphName(fFields.ColorFavNotAssButton, false);
    look.Hint.clear();
    look.ShowHint = false;
    Paint(Button, look);
}

void PresetBankModel::RenameMenuEntry(int N)
{
    const qsizetype index = fMenu.indexOf(N);
    if (index >= 0)
        fView.RenamePresetMenuEntry(int(index), PlainTextForMenu(Preset(N).Name));
}

void PresetBankModel::RemoveMenuEntry(int N)
{
    const qsizetype index = fMenu.indexOf(N);
    if (index < 0)
        return;
    // Removing at the same position in both lists keeps fMenu aligned with the view's entries.
    fMenu.removeAt(index);
    fView.RemovePresetMenuEntry(int(index));
}
