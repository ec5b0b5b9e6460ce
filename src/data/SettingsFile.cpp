#include "data/SettingsFile.h"

#include "data/FileFields.h"
#include "data/IniFile.h"
#include "data/KeyTable.h"
#include "data/NumberText.h"
#include "data/TextFile.h"
#include "data/TimeText.h"
#include "platform/ProgramFolder.h"
#include "platform/RegularFile.h"
#include "radio/RadioUnits.h"

#include <QDir>
#include <QFileInfo>

#include <climits>
#include <cmath>
#include <type_traits>

namespace {

// Section names.
const QString WinPos = QStringLiteral("WinPos");
const QString Audio = QStringLiteral("Audio");
const QString Alarm = QStringLiteral("Alarm");
const QString Frequency = QStringLiteral("Frequency");
const QString Configuration = QStringLiteral("Configuration");
const QString DisplayMode = QStringLiteral("DisplayMode");
const QString Presets = QStringLiteral("Presets");

struct Key;
using SpecialReader = void (*)(const IniFile &, const Key &, tSettings &, double fmStep);
using SpecialWriter = void (*)(IniFile &, const Key &, const tSettings &, double fmStep);

/// When a key is read: part 1 before the card is set up, part 2 once the
/// card's FM step is known, or with the presets.
enum class Part : std::uint8_t { One, Two, Presets };

/// A plain field of the record, as the integer the file holds.
using IntGetter = int (*)(const tSettings &);
using IntSetter = void (*)(tSettings &, int);

/// One key of the settings file: where it lives, its default and its range,
/// and how it is read and written. The rows stand in the order the sections
/// and keys are written; reader and writer both go through this table.
struct Key {
    const QString &Section;
    const char *Name;
    Part ReadIn;
    IntGetter Get = nullptr; ///< a plain integer or boolean field ...
    IntSetter Set = nullptr; ///< ... brought into [Min, Max] when an integer
    bool IsBool = false;
    int Default = 0;
    int Min = 0;
    int Max = 0;
    /// An absent key keeps the value the caller's record holds (its default)
    /// instead of reading as Default.
    bool AbsentKeeps = true;
    SpecialReader Read = nullptr; ///< for the keys with a form of their own
    SpecialWriter Write = nullptr;

    QString name() const { return QLatin1String(Name); }
};

/// The profile functions read at most this many characters of a string.
constexpr int MaxStringLength = 1023;

QString readString(const IniFile &ini, const QString &section, const QString &key)
{
    return ini.ReadString(section, key, QString()).left(MaxStringLength);
}

void readPlainKey(const IniFile &ini, const Key &k, tSettings &s)
{
    if (k.IsBool) {
        k.Set(s, ini.ReadBool(k.Section, k.name(), k.Get(s) != 0) ? 1 : 0);
        return;
    }
    const int absent = k.AbsentKeeps ? k.Get(s) : k.Default;
    const int value = ini.ReadInteger(k.Section, k.name(), absent);
    k.Set(s, (value >= k.Min && value <= k.Max) ? value : k.Default);
}

void writePlainKey(IniFile &ini, const Key &k, const tSettings &s)
{
    if (k.IsBool)
        ini.WriteBool(k.Section, k.name(), k.Get(s) != 0);
    else
        ini.WriteInteger(k.Section, k.name(), k.Get(s));
}

// [Alarm] Time: hour, ':' or '.', minute; anything else gives 06:30.
void readAlarmTime(const IniFile &ini, const Key &k, tSettings &s, double)
{
    const std::optional<QTime> time = ParseTimeText(readString(ini, k.Section, k.name()));
    s.AlarmHour = static_cast<std::uint8_t>(time ? time->hour() : 6);
    s.AlarmMinute = static_cast<std::uint8_t>(time ? time->minute() : 30);
}

void writeAlarmTime(IniFile &ini, const Key &k, const tSettings &s, double)
{
    ini.WriteString(k.Section, k.name(), TwoDigits(s.AlarmHour) + QLatin1Char(':') + TwoDigits(s.AlarmMinute));
}

/// A frequency written on a system with either decimal separator, in the
/// range its "000.000" text can give back; 0 for anything else.
double readFrequencyNumber(const QString &text)
{
    const std::optional<double> value = ParseFrequencyText(text);
    return value && *value > 0.0 ? *value : 0.0;
}

QString frequencyValue(tBand band, double mhz)
{
    return BandLetter(band) + QLatin1Char(' ') + FormatFrequency(mhz);
}

// [Frequency] Frequency: band letter, blank, "000.000". The band counts only
// when the blank is the second character; an unreadable number reads as 0,
// which the card turns into the band's lower limit.
void readLastFrequency(const IniFile &ini, const Key &k, tSettings &s, double)
{
    const std::optional<QString> stored = ini.Value(k.Section, k.name());
    if (!stored) {
        s.LastBand = bFM;
        s.LastFrequency = FMLowLimit;
        return;
    }
    const QString text = stored->left(MaxStringLength) + QLatin1Char(' ');
    const int blank = text.indexOf(QLatin1Char(' '));
    s.LastBand = blank == 1 ? LetterToBand(text.left(1)) : bFM;
    s.LastFrequency = readFrequencyNumber(text.mid(blank + 1).trimmed());
}

void writeFrequency(IniFile &ini, const Key &k, const tSettings &s, double)
{
    ini.WriteString(k.Section, k.name(), frequencyValue(s.LastBand, s.LastFrequency));
}

// [Frequency] TuneStep: the tune step in FM steps of the card. A count that
// is not positive or above one MHz reads as one step.
void readTuneStep(const IniFile &ini, const Key &k, tSettings &s, double fmStep)
{
    if (fmStep <= 0.0) {
        s.TuneStep = 0.0;
        return;
    }
    const int count = ini.ReadInteger(k.Section, k.name(), k.Default);
    const int steps = static_cast<int>(std::lround(1.0 / fmStep));
    s.TuneStep = (count >= k.Min && count <= steps) ? count * fmStep : fmStep;
}

void writeTuneStep(IniFile &ini, const Key &k, const tSettings &s, double fmStep)
{
    ini.WriteInteger(k.Section, k.name(), fmStep > 0.0 ? static_cast<int>(std::lround(s.TuneStep / fmStep)) : k.Default);
}

// [Configuration] Hardware: the card number of Model, 1..8; 0 (not
// configured) and an unknown number read as 0, the model as mRadioTrack.
void readHardware(const IniFile &ini, const Key &k, tSettings &s, double)
{
    const int number = ini.ReadInteger(k.Section, k.name(), k.Default);
    s.Hardware = (number >= k.Min && number <= k.Max) ? number : k.Default;
    s.Model = NumberToModel(s.Hardware);
}

void writeHardware(IniFile &ini, const Key &k, const tSettings &s, double)
{
    ini.WriteInteger(k.Section, k.name(), ModelToNumber(s.Model));
}

// [Configuration] Port: an index into the configured model's port list; one
// outside the list counts as not configured, so the first-run setup runs.
void readPort(const IniFile &ini, const Key &k, tSettings &s, double)
{
    const int port = ini.ReadInteger(k.Section, k.name(), k.Default);
    s.Port = static_cast<std::uint8_t>((port >= 1 && port <= SettingsFile::PortCountOf(s.Hardware)) ? port : 0);
}

void writePort(IniFile &ini, const Key &k, const tSettings &s, double)
{
    ini.WriteInteger(k.Section, k.name(), s.Port);
}

// [Configuration] KeyboardCommands: taken as it stands when it is a valid
// 39-character string, so that a blank assigned as the first or the last key
// survives the trimming every other value gets.
void readKeyString(const IniFile &ini, const Key &k, tSettings &s, double)
{
    const std::optional<QString> raw = ini.RawValue(k.Section, k.name());
    if (raw && IsValidKeyString(*raw))
        s.KeyboardCommands = *raw;
    else if (raw && IsValidKeyString(raw->trimmed()))
        s.KeyboardCommands = raw->trimmed();
    else if (raw || !IsValidKeyString(s.KeyboardCommands))
        s.KeyboardCommands = DefaultKeys();
}

void writeKeyString(IniFile &ini, const Key &k, const tSettings &s, double)
{
    ini.WriteString(k.Section, k.name(), s.KeyboardCommands);
}

QString presetKey(int n)
{
    return QStringLiteral("Station") + TwoDigits(n);
}

/// One Station value: band letter, blank, frequency, blank, name. None when
/// it has no blank or no usable frequency.
std::optional<tFavorite> parsePreset(const QString &value)
{
    const QString s = value.trimmed();
    const int blank = s.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return std::nullopt;
    tFavorite preset;
    preset.Band = LetterToBand(s.left(blank));
    const QString rest = s.mid(blank + 1);
    const int next = rest.indexOf(QLatin1Char(' '));
    preset.Freq = readFrequencyNumber(next < 0 ? rest : rest.left(next));
    // One that would be written 000.000 is no preset: the next start drops it.
    if (SameFrequency(preset.Freq, 0.0))
        return std::nullopt;
    preset.Name = next < 0 ? QString() : BlankControls(rest.mid(next + 1)).trimmed();
    preset.Used = true;
    return preset;
}

// [Presets] List and one Station key per listed preset.
void readPresets(const IniFile &ini, const Key &k, tSettings &s, double)
{
    s.Presets = ClearedFavorites();
    QString list = readString(ini, k.Section, k.name()).trimmed();
    while (!list.isEmpty()) {
        // A last number without a comma after it counts, and the list ends.
        const int comma = list.indexOf(QLatin1Char(','));
        const QString item = comma < 0 ? list : list.left(comma);
        list = comma < 0 ? QString() : list.mid(comma + 1);
        const int n = static_cast<int>(ParseInteger(item).value_or(0));
        if (n < 1 || n > MaxPreset)
            continue;
        if (const std::optional<tFavorite> preset = parsePreset(readString(ini, k.Section, presetKey(n))))
            s.Presets[n] = *preset;
    }
}

void writePresets(IniFile &ini, const Key &k, const tSettings &s, double)
{
    QString list;
    for (int n = 1; n <= MaxPreset; ++n) {
        if (s.Presets[n].Used)
            list += QString::number(n) + QLatin1Char(',');
    }
    ini.WriteString(k.Section, k.name(), list);
    for (int n = 1; n <= MaxPreset; ++n) {
        const tFavorite &p = s.Presets[n];
        if (p.Used)
            ini.WriteString(k.Section, presetKey(n), frequencyValue(p.Band, p.Freq) + QLatin1Char(' ') + p.Name.trimmed());
    }
}

constexpr int Lowest = INT_MIN;
constexpr int Highest = INT_MAX;

/// The record as it is before anything is read: the plain keys' defaults.
const tSettings &unread()
{
    static const tSettings s;
    return s;
}

template <auto Field> int getField(const tSettings &s)
{
    return static_cast<int>(s.*Field);
}

template <auto Field> void setField(tSettings &s, int value)
{
    using Type = std::remove_cvref_t<decltype(s.*Field)>;
    if constexpr (std::is_same_v<Type, bool>)
        s.*Field = value != 0;
    else
        s.*Field = static_cast<Type>(value);
}

/// A plain integer key, brought into [lo, hi]; its default is the field's.
template <auto Field> Key intKey(const QString &section, const char *name, int lo, int hi, bool absentKeeps = true)
{
    Key k{section, name, Part::One};
    k.Get = &getField<Field>;
    k.Set = &setField<Field>;
    k.Default = getField<Field>(unread());
    k.Min = lo;
    k.Max = hi;
    k.AbsentKeeps = absentKeeps;
    return k;
}

/// A plain boolean key; its default is the field's.
template <auto Field> Key boolKey(const QString &section, const char *name)
{
    Key k = intKey<Field>(section, name, 0, 1);
    k.IsBool = true;
    return k;
}

Key specialKey(const QString &section, const char *name, Part part, SpecialReader read, SpecialWriter write, int def = 0, int lo = 0, int hi = 0)
{
    Key k{section, name, part};
    k.Read = read;
    k.Write = write;
    k.Default = def;
    k.Min = lo;
    k.Max = hi;
    return k;
}

const Key Keys[] = {
    intKey<&tSettings::X>(WinPos, "X", Lowest, Highest, false),
    intKey<&tSettings::Y>(WinPos, "Y", Lowest, Highest, false),
    intKey<&tSettings::Volume>(Audio, "Volume", 0, 256, false),
    intKey<&tSettings::AlarmStation>(Alarm, "Station", 0, MaxPreset),
    specialKey(Alarm, "Time", Part::One, readAlarmTime, writeAlarmTime),
    specialKey(Frequency, "Frequency", Part::Two, readLastFrequency, writeFrequency),
    specialKey(Frequency, "TuneStep", Part::Two, readTuneStep, writeTuneStep, 1, 1, Highest),
    specialKey(Configuration, "Hardware", Part::One, readHardware, writeHardware, 0, 0, 8),
    specialKey(Configuration, "Port", Part::One, readPort, writePort, 0, 0, 8),
    intKey<&tSettings::VolumeLine>(Configuration, "VolumeLine", vlNone, vlCd),
    boolKey<&tSettings::CheckIfTuned>(Configuration, "CheckIfTuned"),
    intKey<&tSettings::CheckIfTunedSec>(Configuration, "CheckIfTunedSec", 1, 60),
    intKey<&tSettings::CheckIfTunedST>(Configuration, "CheckIfTunedST", 0, 3),
    boolKey<&tSettings::JapaneseFM>(Configuration, "JapaneseFM"),
    specialKey(Configuration, "KeyboardCommands", Part::One, readKeyString, writeKeyString),
    boolKey<&tSettings::LastStation>(Configuration, "LastStation"),
    boolKey<&tSettings::StartMinimized>(Configuration, "StartMinimized"),
    boolKey<&tSettings::TipOfTheDay>(Configuration, "TipOfTheDay"),
    intKey<&tSettings::ShutDown>(Configuration, "ShutDown", 0, 2),
    intKey<&tSettings::Background>(Configuration, "Background", 0, 15),
    intKey<&tSettings::Foreground>(Configuration, "Foreground", 0, 15),
    intKey<&tSettings::Style>(Configuration, "Style", 0, 3),
    intKey<&tSettings::ColorGenericButton>(Configuration, "ColorGenericButton", 0, 7),
    intKey<&tSettings::ColorFavAssButtonFM>(Configuration, "ColorFavAssButtonFM", 0, 7),
    intKey<&tSettings::ColorFavAssButtonAM>(Configuration, "ColorFavAssButtonAM", 0, 7),
    intKey<&tSettings::ColorFavNotAssButton>(Configuration, "ColorFavNotAssButton", 0, 7),
    intKey<&tSettings::ColorPanel>(Configuration, "ColorPanel", 0, 15),
    intKey<&tSettings::ColorText>(Configuration, "ColorText", 0, 7),
    intKey<&tSettings::ColorFlag>(Configuration, "ColorFlag", 0, 7),
    boolKey<&tSettings::LaunchAlarm>(Configuration, "LaunchAlarm"),
    boolKey<&tSettings::StartMuted>(Configuration, "StartMuted"),
    boolKey<&tSettings::ForceStereoOff>(Configuration, "ForceStereoOff"),
    boolKey<&tSettings::HideMainForm>(Configuration, "HideMainForm"),
    intKey<&tSettings::DoubleClick>(Configuration, "DoubleClick", 0, 1000),
    intKey<&tSettings::DisplayType>(DisplayMode, "DisplayType", 0, 5),
    boolKey<&tSettings::AlwaysOnTop>(DisplayMode, "AlwaysOnTop"),
    intKey<&tSettings::CurrentPreset>(Presets, "Current", 0, MaxPreset),
    specialKey(Presets, "List", Part::Presets, readPresets, writePresets),
};

void readPart(const IniFile &ini, Part part, tSettings &s, double fmStep)
{
    for (const Key &k : Keys) {
        if (k.ReadIn != part)
            continue;
        if (k.Read)
            k.Read(ini, k, s, fmStep);
        else
            readPlainKey(ini, k, s);
    }
}

/// The program never writes two equal colours for the assigned FM, assigned AM and empty
/// preset buttons (the setup refuses them: the buttons could not be told apart); a file
/// that holds such a set gets the three defaults.
void keepPresetColoursApart(tSettings &s)
{
    if (s.ColorFavAssButtonFM != s.ColorFavAssButtonAM && s.ColorFavAssButtonFM != s.ColorFavNotAssButton
        && s.ColorFavAssButtonAM != s.ColorFavNotAssButton)
        return;
    s.ColorFavAssButtonFM = unread().ColorFavAssButtonFM;
    s.ColorFavAssButtonAM = unread().ColorFavAssButtonAM;
    s.ColorFavNotAssButton = unread().ColorFavNotAssButton;
}

} // namespace

SettingsFile::SettingsFile(QString fileName) : m_fileName(std::move(fileName)) {}

SettingsFile SettingsFile::InFolder(const QString &folder)
{
    return SettingsFile(QDir(folder).filePath(QLatin1String(BaseName)));
}

int SettingsFile::PortCountOf(int hardwareNumber)
{
    if (hardwareNumber < 0 || hardwareNumber > ModelCount())
        return 0;
    return ModelNeedsPorts(hardwareNumber) || hardwareNumber == 0 ? 2 : 8;
}

const IniFile &SettingsFile::document() const
{
    if (!m_document) {
        m_document = std::make_shared<IniFile>(m_fileName);
        // A missing file reads as empty: every key absent. So does one that
        // cannot be read whole, which is then kept as it is.
        const IniFile::LoadStatus status = m_document->Load();
        m_keptUnread = status == IniFile::LoadStatus::Unreadable || status == IniFile::LoadStatus::TooLarge;
    }
    return *m_document;
}

bool SettingsFile::KeptUnread() const
{
    (void)document();
    return m_keptUnread;
}

QString SettingsFile::KeptUnreadMessage() const
{
    return QStringLiteral("The settings file %1 cannot be read (it is too large, unreadable or not a file). "
                          "Korvalo starts with its default settings and leaves that file as it is.")
        .arg(QDir::toNativeSeparators(m_fileName));
}

void SettingsFile::ReadPart1(tSettings &s) const { ReadPart1(document(), s); }
void SettingsFile::ReadPart2(tSettings &s, double fmStep) const { ReadPart2(document(), s, fmStep); }
void SettingsFile::LoadIniPresets(tSettings &s) const { LoadIniPresets(document(), s); }

int SettingsFile::ReadHardware() const
{
    tSettings s;
    ReadPart1(s);
    return s.Hardware;
}

void SettingsFile::ReadPart1(const IniFile &ini, tSettings &s)
{
    readPart(ini, Part::One, s, 0.0);
    keepPresetColoursApart(s);
}

void SettingsFile::ReadPart2(const IniFile &ini, tSettings &s, double fmStep) { readPart(ini, Part::Two, s, fmStep); }

void SettingsFile::LoadIniPresets(const IniFile &ini, tSettings &s) { readPart(ini, Part::Presets, s, 0.0); }

tSettings SettingsFile::Defaults()
{
    return unread();
}

void SettingsFile::Write(IniFile &ini, const tSettings &s, double fmStep)
{
    const QString *section = nullptr;
    for (const Key &k : Keys) {
        if (section != &k.Section) {
            section = &k.Section;
            ini.EraseSection(k.Section);
        }
        if (k.Write)
            k.Write(ini, k, s, fmStep);
        else
            writePlainKey(ini, k, s);
    }
}

void SettingsFile::Save(const tSettings &s, double fmStep) const
{
    // The start told the user that this file is kept as it is.
    if (m_document && m_keptUnread) {
        qWarning("%s is kept as it is: the settings are not saved", qPrintable(m_fileName));
        return;
    }
    const QString failure = QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(m_fileName));
    // The first save makes the user's folder (~/.config/korvalo, or a KORVALO_HOME not there yet).
    if (!korvalo::ProgramFolder::makeFolderFor(m_fileName))
        throw eSettingsWrite(failure);
    auto ini = std::make_shared<IniFile>(m_fileName);
    const IniFile::LoadStatus status = ini->Load();
    // A file that is there but cannot be read whole is not replaced: its
    // other sections would be lost.
    if (status == IniFile::LoadStatus::Unreadable || status == IniFile::LoadStatus::TooLarge)
        throw eSettingsWrite(failure);
    // The save replaces the file by renaming, which a read-only file would not
    // stop; nor would its mode stop an administrator. A file that nobody may
    // write is read-only for everyone.
    const QFileInfo info(m_fileName);
    if (info.exists() && !korvalo::mayBeWritten(info))
        throw eSettingsWrite(failure);
    Write(*ini, s, fmStep);
    // The system's reason (a full disk, say) on a line of its own under the file's name.
    if (const SaveResult saved = ini->Save(); !saved)
        throw eSettingsWrite(saved.Error.isEmpty() ? failure : failure + QLatin1Char('\n') + saved.Error);
    m_document = std::move(ini);
}
