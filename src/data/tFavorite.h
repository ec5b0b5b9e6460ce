#pragma once

#include "radio/RadioTypes.h"

#include <QString>

#include <array>

/// One preset of the presets bank: a plain record, copied by value. When Used
/// is false the other fields mean nothing. Active marks the preset the
/// callers have just stored, selected or matched; nothing depends on it.
struct tFavorite {
    QString Name;
    double Freq = 0.0; ///< MHz, on both bands
    tBand Band = bFM;
    bool Active = false;
    bool Used = false;

    /// The cleared entry: no name, 0 MHz, FM, not active, not used.
    static tFavorite Cleared() { return {}; }
    void Clear() { *this = Cleared(); }

    friend bool operator==(const tFavorite &, const tFavorite &) = default;
};

/// Number of entries of a presets bank: presets 1..100 and entry 0, which
/// never holds a preset.
inline constexpr int FavoriteCount = 101;
/// The highest preset number.
inline constexpr int MaxPreset = 100;

/// The presets bank, indexed by preset number 1..100; copied by value.
using tFavorites = std::array<tFavorite, FavoriteCount>;

/// A bank of cleared entries.
inline tFavorites ClearedFavorites() { return {}; }
