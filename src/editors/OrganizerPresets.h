#pragma once

#include "data/tFavorite.h"
#include "editors/OrganizerNode.h"

#include <QString>
#include <QStringView>

#include <cstdint>

/// The organizer's preset buttons without their widgets: stations dropped on
/// presets, Clear and Clear all, all on the main window's live presets bank
/// and current preset (the organizer keeps no copy; Cancel undoes nothing).
class OrganizerPresets {
public:
    OrganizerPresets(tFavorites &presets, std::uint8_t &current) : fPresets(presets), fCurrent(current) {}

    /// A station may be dropped when no used preset has its "000.000" text and band.
    bool CanDrop(const OrganizerNode *selected) const;
    /// Preset n (1..100) becomes the station, active and current; the old
    /// current preset, if any, is no longer active. Returns the old current preset.
    std::uint8_t Drop(int n, const OrganizerNode &station);
    /// Empties preset n (band and active marker stay); the current preset
    /// becomes 0 when it was n.
    void Clear(int n);
    /// Empties all 100 on the card's lowest band start; the current preset stays.
    void ClearAll(bool hasFM, bool hasJapanFM);

    /// A used preset's button hint at opening: name + " - " + frequency text,
    /// or the frequency text alone when the name is blank; empty when not used.
    static QString ButtonHint(const tFavorite &preset);
    /// The hint after a drop: name + " - " + frequency text.
    static QString DropHint(const tFavorite &preset);
    /// The preset number of a button btRadio01..btRadio99, btRadio00 (100); 0 for other names.
    static int PresetOfButton(QStringView name);

private:
    tFavorites &fPresets;
    std::uint8_t &fCurrent;
};
