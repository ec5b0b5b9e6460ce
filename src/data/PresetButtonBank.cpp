/*
 * Holds the preset button rules as free functions and one bank class that works through two
 * pointers, fBank and fCurrent. The public constructor points them at the caller's bank and
 * current number. WorkingCopy points them at a copy this object owns, so Drop, Clear and ClearAll
 * write through the same pointers either way. Preset numbers run 1..MaxPreset, and entry 0 is
 * never read or written here.
 */
#include "data/PresetButtonBank.h"

#include "data/NumberText.h"

int PresetGlyphSet(const tFavorite &Preset, const tPresetGlyphSets &Sets)
{
    if (!Preset.Used)
        return Sets.NotAssigned;
    return Preset.Band == bAM ? Sets.AM : Sets.FM;
}

int FindPreset(const tFavorites &Presets, double Frequency, tBand Band)
{
    // Entry 0 is skipped, and the lowest matching number wins.
    for (int n = 1; n <= MaxPreset; ++n) {
        const tFavorite &p = Presets[static_cast<std::size_t>(n)];
        if (p.Used && p.Band == Band && SameFrequency(p.Freq, Frequency))
            return n;
    }
    return 0;
}

int PresetOfTwoDigits(QStringView Text)
{
    if (Text.size() != 2)
        return 0;
    const char16_t tens = Text[0].unicode();
    const char16_t ones = Text[1].unicode();
    if (tens < u'0' || tens > u'9' || ones < u'0' || ones > u'9')
        return 0;
    const int n = (tens - u'0') * 10 + (ones - u'0');
    // Example: "07" gives 7, while "00" gives 0 and so MaxPreset.
    return n == 0 ? MaxPreset : n;
}

int PresetOfButtonName(QStringView ObjectName)
{
    // Nine characters are the seven of "btRadio" plus two digits, so "btRadio07" gives 7 and
    // "btRadio7" gives 0.
    if (ObjectName.size() != 9 || !ObjectName.startsWith(u"btRadio"))
        return 0;
    return PresetOfTwoDigits(ObjectName.mid(7));
}

void EmptyPreset(tFavorite &Preset)
{
    Preset.Name.clear();
    Preset.Freq = 0.0;
    Preset.Used = false;
}

PresetButtonBank::PresetButtonBank(tFavorites &Presets, std::uint8_t &Current) : fBank(&Presets), fCurrent(&Current)
{
}

// fOwnBank and fOwnCurrent are declared before fBank and fCurrent, so they are already set when
// the pointers take their addresses.
PresetButtonBank::PresetButtonBank(std::unique_ptr<tFavorites> OwnBank, std::uint8_t Current)
    : fOwnBank(std::move(OwnBank)), fOwnCurrent(Current), fBank(fOwnBank.get()), fCurrent(&fOwnCurrent)
{
}

std::unique_ptr<PresetButtonBank> PresetButtonBank::WorkingCopy(const tFavorites &Presets, std::uint8_t Current)
{
    return std::unique_ptr<PresetButtonBank>(new PresetButtonBank(std::make_unique<tFavorites>(Presets), Current));
}

bool PresetButtonBank::CanDrop(const tPresetStation &Station) const
{
    return FindPreset(*fBank, Station.Freq, Station.Band) == 0;
}

int PresetButtonBank::Drop(int N, const tPresetStation &Station)
{
    if (N < 1 || N > MaxPreset || !CanDrop(Station))
        return -1;
    // The old current preset loses its active marker first; when it is N itself, the lines below
    // set the marker again.
    const int previous = *fCurrent;
    if (previous != 0)
        (*fBank)[static_cast<std::size_t>(previous)].Active = false;
    tFavorite &preset = (*fBank)[static_cast<std::size_t>(N)];
    preset.Name = Station.Name;
    preset.Freq = Station.Freq;
    preset.Band = Station.Band;
    preset.Active = true;
    preset.Used = true;
    *fCurrent = static_cast<std::uint8_t>(N);
    return previous;
}

bool PresetButtonBank::Clear(int N)
{
    if (N < 1 || N > MaxPreset)
        return false;
    EmptyPreset((*fBank)[static_cast<std::size_t>(N)]);
    // Only clearing the current preset resets the current number; clearing any other preset leaves
    // it.
    if (*fCurrent == N)
        *fCurrent = 0;
    return true;
}

void PresetButtonBank::ClearAll(bool HasFM, bool HasJapanFM)
{
    const tBand band = (HasFM || HasJapanFM) ? bFM : bAM;
    // Example: HasFM false and HasJapanFM true gives band FM at JapanFMLowLimit; both false gives
    // AM at AMLowLimit.
    const double freq = HasFM ? FMLowLimit : (HasJapanFM ? JapanFMLowLimit : AMLowLimit);
    for (int i = 1; i <= MaxPreset; ++i) {
        tFavorite &preset = (*fBank)[static_cast<std::size_t>(i)];
        preset.Name.clear();
        preset.Used = false;
        preset.Band = band;
        preset.Freq = freq;
    }
}

QString PresetButtonBank::ButtonHint(const tFavorite &Preset)
{
    if (!Preset.Used)
        return {};
    const QString text = FormatFrequency(Preset.Freq);
    return Preset.Name.trimmed().isEmpty() ? text : Preset.Name + QStringLiteral(" - ") + text;
}

QString PresetButtonBank::DropHint(const tFavorite &Preset)
{
    return Preset.Name + QStringLiteral(" - ") + FormatFrequency(Preset.Freq);
}
