/*
 * Reads and writes the preset list. ParseLine splits one line into number, frequency, band and
 * name. ParsePresetList fills a cleared bank from the lines and copies it into the caller's bank
 * only when every line passes, so a refused file changes nothing. PresetListBytes writes each used
 * entry back in the same field order, with the name cut by the same CutName the reader applies, so
 * a written list reads back to the same names.
 */
#include "data/PresetFile.h"

#include "data/FileFields.h"
#include "data/TextFile.h"

namespace {

struct tPresetLine {
    int Number = 0;
    tFavorite Preset;
};

// A name as the list holds it: control characters blanked, cut to its 40
// characters, and without blanks at either end, Unicode spaces included (the
// reader trims them, so a space left at the cut would not read back).
QString CutName(const QString &name)
{
    // The first trim keeps leading blanks from using up the 40 characters before the cut.
    return LeftChars(BlankControls(name).trimmed(), PresetNameLength).trimmed();
}

std::optional<tPresetLine> ParseLine(QStringView line)
{
    const std::optional<tField> number = SplitField(line);
    if (!number || !IsIntInRange(number->Field, 1, MaxPreset))
        return std::nullopt;
    const std::optional<tFrequencyField> frequency = SplitFrequencyField(number->Rest);
    if (!frequency)
        return std::nullopt;
    const std::optional<double> mhz = ParseFrequencyText(frequency->Field);
    const std::optional<tField> band = SplitField(frequency->Rest);
    if (!mhz || !band || (band->Field != u"FM" && band->Field != u"AM"))
        return std::nullopt;

    tPresetLine parsed;
    // The dereference holds because IsIntInRange accepted the same field above.
    parsed.Number = static_cast<int>(*ParseInteger(number->Field));
    parsed.Preset.Name = CutName(band->Rest.toString());
    parsed.Preset.Freq = *mhz;
    parsed.Preset.Band = band->Field == u"AM" ? bAM : bFM;
    parsed.Preset.Used = true;
    return parsed;
}

// Entries without a preset hold 0 MHz, so a frequency of 000.000 is refused too.
bool IsOtherPresetFrequency(const tFavorites &bank, int n, double freq)
{
    for (int i = 1; i <= MaxPreset; ++i) {
        if (i != n && SameFrequency(bank[static_cast<std::size_t>(i)].Freq, freq))
            return true;
    }
    return false;
}

QString FittedName(const QString &name) { return CutName(name).leftJustified(PresetNameLength, u' '); }

} // namespace

tLoadResult ParsePresetList(const QStringList &Lines, tFavorites &Presets)
{
    if (Lines.isEmpty())
        return lrCorrupt; // an empty file reads as one empty line
    tFavorites fresh = ClearedFavorites();
    // Lines past the hundredth are not parsed.
    const qsizetype count = std::min<qsizetype>(Lines.size(), MaxPreset);
    for (qsizetype i = 0; i < count; ++i) {
        const std::optional<tPresetLine> line = ParseLine(Lines[i]);
        if (!line)
            return lrCorrupt;
        tFavorite &entry = fresh[static_cast<std::size_t>(line->Number)];
        // A number given twice, or a frequency already stored under another number, refuses the
        // file; the band is not compared, so the same frequency on AM and on FM also clashes.
        if (entry.Used || IsOtherPresetFrequency(fresh, line->Number, line->Preset.Freq))
            return lrCorrupt;
        entry = line->Preset;
    }
    // The caller's bank is written only here, after all lines have passed.
    Presets = fresh;
    return lrOk;
}

tLoadResult LoadPresetFile(const QString &FileName, tFavorites &Presets)
{
    QStringList lines;
    const tLoadResult read = ReadTextLines(FileName, lines);
    if (read != lrOk)
        return read;
    return ParsePresetList(lines, Presets);
}

QByteArray PresetListBytes(const tFavorites &Presets, QChar Sep)
{
    if (Sep != u',')
        Sep = u'.';
    QString text;
    for (int n = 1; n <= MaxPreset; ++n) {
        const tFavorite &preset = Presets[static_cast<std::size_t>(n)];
        if (!preset.Used)
            continue;
        // The number is padded to three digits, so preset 7 starts its line with "007.".
        text += ZeroPad(n, 3) + u'.' + FormatFrequency(preset.Freq, Sep) + u'.'
                + QLatin1String(preset.Band == bAM ? "AM" : "FM") + u'.' + FittedName(preset.Name)
                + QLatin1String("\r\n");
    }
    return text.toUtf8();
}

SaveResult SavePresetFile(const QString &FileName, const tFavorites &Presets, QChar Sep)
{
    return WriteFileAtomically(FileName, PresetListBytes(Presets, Sep));
}
