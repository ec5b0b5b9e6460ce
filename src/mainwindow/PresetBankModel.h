#pragma once

#include "data/PresetButtonBank.h"
#include "data/tFavorite.h"
#include "radio/RadioTypes.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

/// The main window's fields the presets bank reads and writes. The window owns them
/// (dialogs read them there); tests bind them to a plain holder.
struct PresetBankFields
{
    tFavorites &Presets;
    std::uint8_t &CurrentPreset;              ///< 0 = none
    std::uint8_t &VisibleRow;                 ///< 1..10, the row on btRadio01..btRadio10
    bool &MemArmed;                           ///< the next preset button stores
    bool &ClrArmed;                           ///< the next preset button clears
    const bool &Scanning;                     ///< a seek runs
    const std::uint8_t &ColorFavAssButtonAM;  ///< glyph set of used AM presets
    const std::uint8_t &ColorFavAssButtonFM;  ///< glyph set of used FM presets
    const std::uint8_t &ColorFavNotAssButton; ///< glyph set of empty presets
};

/// How one of the ten preset buttons looks. The hint and whether it shows are kept apart:
/// an empty preset's button keeps a hint that is not shown.
struct PresetButtonLook
{
    QString Caption;
    QString Glyph;
    QString Hint;
    bool ShowHint = false;
    friend bool operator==(const PresetButtonLook &, const PresetButtonLook &) = default;
};

/// One used preset's pair of items in the two Presets menus: "f" + NN in the tray menu,
/// "m" + NN in the main menu, radio items captioned with the preset's name.
struct PresetMenuEntry
{
    int Preset = 0;
    QString TrayName;
    QString MainName;
    QString Caption; ///< the name as a menu shows it as typed (PlainTextForMenu)
    friend bool operator==(const PresetMenuEntry &, const PresetMenuEntry &) = default;
};

/// Which items of the preset buttons' popup menu are enabled.
struct PresetPopupItems
{
    bool Memory = false;
    bool Clear = false;
    bool ClearAll = true;
    bool Rename = false;
    friend bool operator==(const PresetPopupItems &, const PresetPopupItems &) = default;
};

/// What the presets bank needs of the rest of the main window: the card, preset selection
/// and tuning, the name prompt and the question, and the controls it paints. The main
/// window implements it over its card, tuning controller and form; tests record it.
class PresetBankView
{
public:
    virtual ~PresetBankView() = default;

    virtual double CardFrequency() const = 0;
    virtual tBand CardBand() const = 0;
    virtual bool CardHasAM() const = 0;
    virtual bool CardHasFM() const = 0;

    /// The window's SelectPreset(n, tune the card): n becomes current, is tuned, lit and named.
    virtual void SelectAndTunePreset(int N) = 0;
    /// Tune(card band, not quiet, 0): the card stays on its band where it is.
    virtual void RetuneHere() = 0;
    /// SetCurrentPreset(n): the field and the Clear items.
    virtual void SetCurrentPreset(int N) = 0;

    /// tdAskName with Name to edit: the text on OK, nothing on any other result.
    virtual std::optional<QString> AskName(const QString &Name) = 0;
    /// The system beep, then a Yes/No question with the error icon: true for Yes.
    virtual bool AskYesNo(const QString &Text, const QString &Caption) = 0;

    /// btRadio + TwoDigits(button), button 1..10.
    virtual void PaintPresetButton(int Button, const PresetButtonLook &Look) = 0;
    /// Frees every item of both Presets menus and creates Entries' in this order; the
    /// items are then enabled by whether the card can tune them (EnablePresetMenus).
    virtual void RebuildPresetMenus(const QList<PresetMenuEntry> &Entries) = 0;
    /// Appends Entry's two items; they too are enabled by whether the card can tune them.
    virtual void AppendPresetMenuEntry(const PresetMenuEntry &Entry) = 0;
    /// Frees item Index of both menus.
    virtual void RemovePresetMenuEntry(int Index) = 0;
    /// New caption of item Index of both menus.
    virtual void RenamePresetMenuEntry(int Index, const QString &Caption) = 0;
    /// The Station label's caption.
    virtual void SetStationName(const QString &Name) = 0;
    virtual void UpdateMemGlyph() = 0;
    virtual void UpdateClrGlyph() = 0;
};

/// The presets bank on the main window apart from its widgets: the ten preset buttons
/// showing one row of the 100 presets, paged by btNextPrev; what a button click does (tune,
/// or store or clear while MEM or CLR is armed); storing, clearing, clearing all and
/// renaming; and the two Presets menus. The main window forwards its handlers here, and its
/// preset selection paints the buttons through UnlightPresetButton and LightPresetButton.
class PresetBankModel
{
public:
    PresetBankModel(PresetBankFields Fields, PresetBankView &View);

    // ---- Handlers -----------------------------------------------------------
    /// Preset button 1..10 of the visible row clicked.
    void btRadioClick(int Button);
    /// Upper arrow: the previous row; none before row 1.
    void btNextPrevTopClick();
    /// Lower arrow: the next row; none after row 10.
    void btNextPrevBottomClick();
    /// The popup of preset button 1..10 opens: which items are enabled.
    PresetPopupItems btMenuPopup(int Button) const;
    void Popup_Memory(int Button);
    void Popup_Clear(int Button);
    void Popup_Rename(int Button);
    /// Toggles MEM mode; refused while scanning, while CLR is armed and while the card's
    /// frequency is a preset already.
    void Stations_Memory();
    /// Toggles CLR mode; refused while scanning and while MEM is armed.
    void btClrClick();
    /// Empties the current preset.
    void Stations_Clear();
    /// Empties every preset after the question.
    void Stations_ClearAll();
    /// Renames the current preset.
    void Stations_Rename();
    /// A Presets menu item ("f" or "m" + NN) chosen: selects its preset.
    void FavMenu(QStringView ItemName);

    // ---- Methods the main window's other parts use --------------------------
    /// Paints row 1..10 on the ten buttons (VisibleRow is the caller's to set).
    void ShowPresetRow(int Row);
    /// Both Presets menus from the bank: every used preset, ascending.
    void BuildPresetMenus();
    /// Appends preset n's two items.
    void AddPresetMenuItems(int N);
    /// Stores the card's station into preset n (1..100) under the name the prompt gives.
    void StorePreset(int N);
    /// Empties preset n (1..100).
    void ClearPreset(int N);
    /// Renames preset n (1..100); nothing while no preset is current.
    void RenamePreset(int N);
    /// Some used preset holds the card's frequency (same "000.000" text) and band.
    bool FrequencyStored() const;
    /// "BT" + the glyph set of preset n (used AM, used FM or empty) + "ON" or "OFF".
    QString PresetGlyphOn(int N) const;
    QString PresetGlyphOff(int N) const;
    /// Preset n's button, when its row is shown, gets its unlit glyph.
    void UnlightPresetButton(int N);
    /// Preset n's button, when its row is shown: caption, lit glyph, Hint shown.
    void LightPresetButton(int N, const QString &Hint);
    /// The ten buttons' glyphs for the bank as it is, the current preset's lit; captions
    /// and hints stay (UpdateAllGlyphs with the presets).
    void RefreshPresetGlyphs();

    /// How button 1..10 was painted last.
    const PresetButtonLook &Button(int Button) const;
    /// The items of both Presets menus, in menu order.
    QList<PresetMenuEntry> MenuEntries() const;

    // ---- Numbering ----------------------------------------------------------
    /// Preset of button 1..10 in the visible row.
    int PresetOfButton(int Button) const;
    /// The button number of a "btRadio" + NN name (characters 8 and 9); 0 for any other.
    static int ButtonOfName(QStringView ObjectName);
    /// The preset of a menu item name "f" or "m" + NN ("00" is 100); 0 for any other.
    static int PresetOfItemName(QStringView ItemName);
    /// Preset n's menu items.
    PresetMenuEntry MenuEntry(int N) const;
    /// The tool tip a button shows for its look: none while its hint is not shown, else the
    /// hint as plain text (a name that looks like markup is shown as typed).
    static QString ToolTip(const PresetButtonLook &Look);

private:
    tFavorite &Preset(int N) { return fFields.Presets[static_cast<std::size_t>(N)]; }
    const tFavorite &Preset(int N) const { return fFields.Presets[static_cast<std::size_t>(N)]; }
    QString PresetGlyph(int N, bool On) const;
    tPresetGlyphSets GlyphSets() const;
    QString PresetHint(int N) const;
    bool CardCanTake(int N) const;
    bool UsedAbove(int N) const;
    void Paint(int Button, const PresetButtonLook &Look);
    void PaintEmptied(int Button);
    void RenameMenuEntry(int N);
    void RemoveMenuEntry(int N);

    PresetBankFields fFields;
    PresetBankView &fView;
    std::array<PresetButtonLook, 10> fButtons;
    QList<int> fMenu; ///< the presets of the menu items, in menu order
};
