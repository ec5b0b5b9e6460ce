#pragma once

#include "data/tFavorite.h"
#include "radio/RadioTypes.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>

// The preset buttons' rules apart from any widget: which glyph set a preset's
// button shows, what its hint says, which station may be stored, and what
// storing, clearing and clearing all do to a presets bank. The organizer and
// the scanner run their hundred buttons on PresetButtonBank; the main
// window's bank shares the glyph set rule, the preset match, the button names
// and the emptying of a preset.

/// The glyph sets of the preset buttons: the main window's ColorFavAssButtonAM,
/// ColorFavAssButtonFM and ColorFavNotAssButton.
struct tPresetGlyphSets {
    int AM = 5;
    int FM = 4;
    int NotAssigned = 0;
};

/// The glyph set a preset's button shows: by band for a used preset, NotAssigned
/// for an empty one, whatever its band.
int PresetGlyphSet(const tFavorite &Preset, const tPresetGlyphSets &Sets);

/// The first used preset 1..100 whose frequency has the same "000.000" text
/// as Frequency and whose band is Band; 0 when there is none. The one rule for
/// "this station is a preset": the match after a tune, whether the tuned
/// frequency is stored already, and whether a station may be dropped.
int FindPreset(const tFavorites &Presets, double Frequency, tBand Band);

/// The number of two digits as preset buttons and menu items carry them: "00"
/// is 100, any other pair its number; 0 when Text is not two digits 0..9.
int PresetOfTwoDigits(QStringView Text);
/// The number of a button named "btRadio" + two digits ("btRadio00" is 100);
/// 0 for any other name.
int PresetOfButtonName(QStringView ObjectName);

/// Empties a preset: no name, 0 MHz, not used. Band and Active stay as they
/// were (the main window's own clear also sets the band to FM).
void EmptyPreset(tFavorite &Preset);

/// A station offered to the preset buttons by a drag: what a drop stores.
struct tPresetStation {
    QString Name;
    double Freq = 0.0; ///< MHz
    tBand Band = bFM;
};

/// The presets bank as the hundred preset buttons of the organizer and the
/// scanner change it: a drop stores a station and makes it current, Clear
/// empties one preset, Clear all every preset. It works either on the main
/// window's live bank and current preset (the organizer: every change is at
/// once the main window's, Cancel undoes nothing) or on a working copy of its
/// own (the scanner: the caller hands Presets and Current back on OK).
class PresetButtonBank {
public:
    /// The live bank: Presets and Current are the main window's, changed in place.
    PresetButtonBank(tFavorites &Presets, std::uint8_t &Current);
    /// A working copy of Presets and Current, owned by this object.
    static std::unique_ptr<PresetButtonBank> WorkingCopy(const tFavorites &Presets, std::uint8_t Current);

    PresetButtonBank(const PresetButtonBank &) = delete;
    PresetButtonBank &operator=(const PresetButtonBank &) = delete;

    /// True when it changes the main window's bank itself, false for a working copy.
    bool IsLive() const { return !fOwnBank; }
    const tFavorites &Presets() const { return *fBank; }
    const tFavorite &Preset(int N) const { return (*fBank)[static_cast<std::size_t>(N)]; }
    std::uint8_t Current() const { return *fCurrent; }

    /// A station may be dropped when no used preset has its "000.000" text and band.
    bool CanDrop(const tPresetStation &Station) const;
    /// Preset n (1..100) becomes Station, active, used and current; the old current
    /// preset, if any, is no longer active. Returns the old current preset (0 for
    /// none), or -1 when refused (n out of range, or the station is a preset already).
    int Drop(int N, const tPresetStation &Station);
    /// Empties preset n (1..100; band and active marker stay); the current preset
    /// becomes 0 when it was n. False for an n out of range.
    bool Clear(int N);
    /// Empties all 100 on the lowest band start the card has (FM 87.0, Japanese
    /// FM 76.0, else AM 0.531); the current preset stays.
    void ClearAll(bool HasFM, bool HasJapanFM);

    /// A used preset's hint as its button shows it at opening: name + " - " +
    /// "000.000" text, or the text alone when the name is blank; empty when not used.
    static QString ButtonHint(const tFavorite &Preset);
    /// The hint after a drop: name + " - " + "000.000" text, whatever the name.
    static QString DropHint(const tFavorite &Preset);

private:
    PresetButtonBank(std::unique_ptr<tFavorites> OwnBank, std::uint8_t Current);

    std::unique_ptr<tFavorites> fOwnBank; ///< the working copy; null for the live bank
    std::uint8_t fOwnCurrent = 0;
    tFavorites *fBank;
    std::uint8_t *fCurrent;
};
