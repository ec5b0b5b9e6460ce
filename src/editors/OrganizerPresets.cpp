/*
 * Applies preset edits directly to the referenced bank and current-preset number, with presets
 * numbered 1..MaxPreset. Drop and Clear keep fCurrent in step with the Active flags. ClearAll
 * resets each slot's band and frequency but leaves fCurrent alone. The hint and button-name
 * helpers are static and only read their input.
 */
#include "editors/OrganizerPresets.h"

#include "data/NumberText.h"

bool OrganizerPresets::CanDrop(const OrganizerNode *selected) const
{
    const tStation *station = selected ? selected->Station() : nullptr;
    if (!station)
        return false;
    for (int i = 1; i <= MaxPreset; ++i) {
        const tFavorite &preset = fPresets[i];
        // The match uses SameFrequency rather than ==, so a station equal to a used preset on the
        // same band is refused.
        if (preset.Used && preset.Band == station->Band && SameFrequency(preset.Freq, station->Freq))
            return false;
    }
    return true;
}

std::uint8_t OrganizerPresets::Drop(int n, const OrganizerNode &station)
{
    const std::uint8_t previous = fCurrent;
    const tStation *record = station.Station();
    // An n outside 1..MaxPreset, or a node without a station, changes nothing and returns the
    // current preset as it was.
    if (n < 1 || n > MaxPreset || !record)
        return previous;
    // 0 means there is no current preset. When n is the old current preset, its Active flag is
    // cleared here and set again below.
    if (previous != 0)
        fPresets[previous].Active = false;
    tFavorite &preset = fPresets[n];
    preset.Name = station.Text;
    preset.Freq = record->Freq;
    preset.Band = record->Band;
    preset.Active = true;
    preset.Used = true;
    fCurrent = static_cast<std::uint8_t>(n);
    return previous;
}

void OrganizerPresets::Clear(int n)
{
    if (n < 1 || n > MaxPreset)
        return;
    tFavorite &preset = fPresets[n];
    preset.Name.clear();
    preset.Freq = 0.0;
    preset.Used = false;
    if (fCurrent == n)
        fCurrent = 0;
}

void OrganizerPresets::ClearAll(bool hasFM, bool hasJapanFM)
{
    const tBand band = (hasFM || hasJapanFM) ? bFM : bAM;
    // Example: hasFM false with hasJapanFM true gives bFM at JapanFMLowLimit; both false gives bAM
    // at AMLowLimit.
    const double freq = hasFM ? FMLowLimit : (hasJapanFM ? JapanFMLowLimit : AMLowLimit);
    for (int i = 1; i <= MaxPreset; ++i) {
        tFavorite &preset = fPresets[i];
        preset.Name.clear();
        preset.Used = false;
        preset.Band = band;
        preset.Freq = freq;
    }
}

QString OrganizerPresets::ButtonHint(const tFavorite &preset)
{
    if (!preset.Used)
        return {};
    const QString text = FormatFrequency(preset.Freq);
    return preset.Name.trimmed().isEmpty() ? text : preset.Name + QStringLiteral(" - ") + text;
}

QString OrganizerPresets::DropHint(const tFavorite &preset)
{
    return preset.Name + QStringLiteral(" - ") + FormatFrequency(preset.Freq);
}

int OrganizerPresets::PresetOfButton(QStringView name)
{
    // Example: "btRadio07" gives 7 and "btRadio00" gives MaxPreset; "btRadio7" has eight
    // characters, so it gives 0.
    if (name.size() != 9 || !name.startsWith(u"btRadio"))
        return 0;
    const QChar tens = name[7];
    const QChar ones = name[8];
    // isDigit also accepts non-ASCII digits, and all of those lie above '9', so the extra bounds
    // keep only '0'..'9'.
    if (!tens.isDigit() || !ones.isDigit() || tens.unicode() > u'9' || ones.unicode() > u'9')
        return 0;
    const int n = (tens.unicode() - u'0') * 10 + (ones.unicode() - u'0');
    return n == 0 ? MaxPreset : n;
}
