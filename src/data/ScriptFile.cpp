/*
 * Reads and writes script files: a first line starting with ';' holds the title, and each further
 * non-blank line is one timed action. ParseActionLine is the single line rule. ValidateScriptFile
 * runs it over every line first, then ParseScript runs it again to build the actions, so a script
 * is built only from lines that all passed. ScriptFileBytes writes the actions back in the same
 * field layout, taking the stereo field of a preset action from the bank it is given.
 */
#include "data/ScriptFile.h"

#include "data/FileFields.h"
#include "data/TextFile.h"
#include "data/TimeText.h"

namespace {

// Both helpers dereference ParseInteger without a check, because each caller has already
// range-checked the text with IsIntInRange.
std::uint8_t SmallNumber(QStringView text) { return static_cast<std::uint8_t>(*ParseInteger(text)); }

std::int32_t Number(QStringView text) { return static_cast<std::int32_t>(*ParseInteger(text)); }

// The validator takes any case and blanks around band and stereo fields; the
// reader then takes only "FM" (any case, no blanks) as FM and only "ST" as
// stereo, so " FM" reads as AM and "st" as mono.
tBand ReadBand(QStringView text) { return text.toString().toUpper() == QLatin1String("FM") ? bFM : bAM; }

bool ReadStereo(QStringView text) { return text == u"ST"; }

std::optional<zAction::tDetails> ParseBeep(QStringView s)
{
    const std::optional<tField> count = SplitField(s);
    // Beep fields are count 1..50, pitch 1..20000 and duration 1..1000, so "3.440.200" gives three
    // beeps of pitch 440 and duration 200.
    if (!count || !IsIntInRange(count->Field, 1, 50))
        return std::nullopt;
    const std::optional<tField> pitch = SplitField(count->Rest);
    if (!pitch || !IsIntInRange(pitch->Field, 1, 20000) || !IsIntInRange(pitch->Rest, 1, 1000))
        return std::nullopt;
    return zBeep{SmallNumber(count->Field), Number(pitch->Field), Number(pitch->Rest)};
}

std::optional<zAction::tDetails> ParseJumpTo(QStringView s)
{
    const std::optional<tFrequencyField> frequency = SplitFrequencyField(s);
    if (!frequency)
        return std::nullopt;
    const std::optional<double> mhz = ParseFrequencyText(frequency->Field);
    const std::optional<tField> band = SplitField(frequency->Rest);
    // IsBandText and IsStereoText validate loosely; ReadBand and ReadStereo then decide the
    // values.
    if (!mhz || !band || !IsBandText(band->Field) || !IsStereoText(band->Rest))
        return std::nullopt;
    return zJumpTo{*mhz, ReadBand(band->Field), ReadStereo(band->Rest)};
}

std::optional<zAction::tDetails> ParsePreset(QStringView s)
{
    const std::optional<tField> number = SplitField(s);
    // A preset action has only a number 1..MaxPreset and a stereo field.
    if (!number || !IsIntInRange(number->Field, 1, MaxPreset) || !IsStereoText(number->Rest))
        return std::nullopt;
    return zPreset{SmallNumber(number->Field), ReadStereo(number->Rest)};
}

// The fields after the time of an action of the given kind.
std::optional<zAction::tDetails> ParseDetails(tActionKind kind, QStringView s)
{
    switch (kind) {
    case akBeep: return ParseBeep(s);
    case akVolume:
        // A volume action has a single field, 0..20.
        if (!IsIntInRange(s, 0, 20))
            return std::nullopt;
        return zVolume{SmallNumber(s)};
    case akJumpTo: return ParseJumpTo(s);
    case akPreset: return ParsePreset(s);
    case akMuteOn: return zMuteOn{};
    case akMuteOff: return zMuteOff{};
    case akOff: return zOff{};
    case akNone: break;
    }
    return std::nullopt;
}

// One trimmed, non-blank action line; std::nullopt when it breaks a rule.
std::optional<zAction> ParseActionLine(QStringView line)
{
    const std::optional<tField> keyword = SplitField(line);
    if (!keyword)
        return std::nullopt;
    const tActionKind kind = ActionFromText(keyword->Field);
    QStringView s = keyword->Rest;
    QStringView fields;
    if (kind == akNone)
        return std::nullopt;
    // Mute and off actions take only the time, so the rest must be exactly its four digits. The
    // others need a '.' right after the time, as in "0730.12", whose fields are "12".
    if (kind == akMuteOn || kind == akMuteOff || kind == akOff) {
        if (s.size() != 4 || !IsTimeText4(s))
            return std::nullopt;
    } else {
        if (s.indexOf(u'.') != 4 || !IsTimeText4(s))
            return std::nullopt;
        fields = s.mid(5);
    }
    // IsTimeText4 has checked the four digits, so the two toInt calls read the hour and the
    // minute.
    const QTime time(s.left(2).toInt(), s.mid(2, 2).toInt());
    if (time == QTime(0, 0))
        return std::nullopt; // an action at 00:00 never runs
    // For kinds without fields, fields stays empty and ParseDetails ignores it.
    std::optional<zAction::tDetails> details = ParseDetails(kind, fields);
    if (!details)
        return std::nullopt;
    return zAction{time, std::move(*details)};
}

QString TimeField(const QTime &time) { return TwoDigits(HourOfTime(time)) + TwoDigits(MinuteOfTime(time)); }

QString StereoField(bool stereo) { return stereo ? QStringLiteral("ST") : QStringLiteral("MN"); }

QString PresetStereoField(const zPreset &preset, const tFavorites &presets)
{
    // A number above MaxPreset is not looked up; a preset on AM is written as mono whatever its
    // stereo flag.
    const bool onAM = preset.Preset <= MaxPreset && presets[preset.Preset].Band == bAM;
    return StereoField(preset.Stereo && !onAM);
}

// The fields after the keyword and time; empty for the kinds that have none.
QString DetailFields(const zAction &action, const tFavorites &presets, QChar sep)
{
    const QChar dot(u'.');
    if (const zBeep *beep = action.As<zBeep>())
        return dot + QString::number(beep->Count) + dot + QString::number(beep->Frequency) + dot
               + QString::number(beep->Duration);
    if (const zVolume *volume = action.As<zVolume>())
        return dot + QString::number(volume->Volume);
    if (const zJumpTo *jump = action.As<zJumpTo>())
        return dot + FormatFrequency(jump->Frequency, sep) + dot
               + (jump->Band == bAM ? QStringLiteral("AM.MN") : QStringLiteral("FM.") + StereoField(jump->Stereo));
    if (const zPreset *preset = action.As<zPreset>())
        return dot + QString::number(preset->Preset) + dot + PresetStereoField(*preset, presets);
    return {};
}

} // namespace

bool ValidateScriptFile(const QStringList &Lines)
{
    if (Lines.isEmpty() || !Lines.first().trimmed().startsWith(u';'))
        return false;
    // The last line must be an action, so a blank last line, or no action line at all, refuses the
    // file.
    bool lastWasAction = false;
    for (qsizetype i = 1; i < Lines.size(); ++i) {
        const QString line = Lines[i].trimmed();
        if (line.isEmpty()) {
            lastWasAction = false;
            continue;
        }
        if (!ParseActionLine(line))
            return false;
        lastWasAction = true;
    }
    return lastWasAction;
}

tLoadResult ParseScript(const QStringList &Lines, std::optional<tScript> &Script)
{
    // Script is cleared first, so any refusal leaves it empty.
    Script.reset();
    if (!ValidateScriptFile(Lines))
        return lrCorrupt;
    tScript script;
    // The title is the trimmed first line without its ';', and blanks after the ';' stay.
    script.Title = BlankControls(Lines.first().trimmed().mid(1));
    for (qsizetype i = 1; i < Lines.size(); ++i) {
        const QString line = Lines[i].trimmed();
        if (line.isEmpty())
            continue;
        std::optional<zAction> action = ParseActionLine(line);
        if (!action)
            return lrCorrupt;
        script.Actions.push_back(std::move(*action));
    }
    Script = std::move(script);
    return lrOk;
}

tLoadResult LoadScriptFile(const QString &FileName, std::optional<tScript> &Script)
{
    Script.reset();
    QStringList lines;
    const tLoadResult read = ReadTextLines(FileName, lines);
    if (read != lrOk)
        return read;
    return ParseScript(lines, Script);
}

QByteArray ScriptFileBytes(const tScript &Script, const tFavorites &Presets, QChar Sep)
{
    if (Sep != u',')
        Sep = u'.';
    const QLatin1String crlf("\r\n");
    // The writer trims the title, so blanks after the ';' do not survive a write and read.
    QString text = u';' + BlankControls(Script.Title).trimmed() + crlf;
    for (const zAction &action : Script.Actions) {
        // Actions of kind akNone write no line.
        if (action.Kind() == akNone)
            continue;
        // Example: a volume action at 07:30 with volume 12 writes its keyword, then ".0730.12" and
        // CR LF.
        text += ActionKeyword(action.Kind()) + u'.' + TimeField(action.Time) + DetailFields(action, Presets, Sep) + crlf;
    }
    return text.toUtf8();
}

SaveResult SaveScriptFile(const QString &FileName, const tScript &Script, const tFavorites &Presets, QChar Sep)
{
    return WriteFileAtomically(FileName, ScriptFileBytes(Script, Presets, Sep));
}
