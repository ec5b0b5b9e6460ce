/*
 * Keeps a profile file as its raw bytes plus line records that point either into those bytes or
 * into a second buffer of written lines, grouped by section. fSections holds the sections in file
 * order, the first being the one without a header, and fSectionIndex maps each folded name to the
 * first of its sections, with the others linked through NextSame. Each section's key index is
 * built at the first lookup in it and kept current by writes, which rewrite a line record, insert
 * one at KeyEnd or append a new section. Contents() walks the records in order and copies every
 * line not erased.
 */
#include "data/IniFile.h"

#include "data/ProfileLine.h"
#include "data/TextFile.h"
#include "platform/RegularFile.h"

#include <QFile>

#include <algorithm>
#include <utility>

namespace {

const QByteArray CrLf("\r\n");

} // namespace

// The sign and the 0x prefix are peeled off by hand: "-0x10" is taken as negative, base 16, text
// "10", giving -16.
std::optional<std::int32_t> ParseProfileInteger(QString text)
{
    text = text.trimmed();
    bool negative = false;
    if (text.startsWith(u'-') || text.startsWith(u'+')) {
        negative = text.startsWith(u'-');
        text.remove(0, 1);
    }
    int base = 10;
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        text.remove(0, 2);
    }
    // A second sign, as in "--5" or "+-5", is refused here because toLongLong would accept it; an
    // empty remainder, such as "0x" alone, is refused too.
    if (text.isEmpty() || text.startsWith(u'+') || text.startsWith(u'-'))
        return std::nullopt;
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, base); // QString's own parsing, no locale
    if (!ok)
        return std::nullopt;
    const qlonglong signedValue = negative ? -value : value;
    // The check is made on the 64-bit value: "0x80000000" is 2147483648, above INT32_MAX, so it
    // gives nullopt, while "-2147483648" fits.
    if (signedValue < INT32_MIN || signedValue > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(signedValue);
}

// SetContents({}) creates the section without a header, so fSections is never empty and AddLine
// always has a last section to add to.
IniFile::IniFile(QString fileName) : fFileName(std::move(fileName)) { SetContents({}); }

IniFile::LoadStatus IniFile::Load()
{
    // Cleared first, so every status other than Loaded leaves an empty document.
    SetContents({});
    QFile file(fFileName);
    if (!file.exists())
        return LoadStatus::Missing;
    if (!korvalo::openRegularFile(file))
        return LoadStatus::Unreadable;
    if (file.size() > MaxFileSize)
        return LoadStatus::TooLarge;
    // Reading one byte past the limit catches a file that grew after the size check.
    const QByteArray bytes = file.read(MaxFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return LoadStatus::Unreadable;
    if (bytes.size() > MaxFileSize)
        return LoadStatus::TooLarge;
    SetContents(bytes);
    return LoadStatus::Loaded;
}

const char *IniFile::Bytes(const Line &line) const
{
    return (line.Written ? fWritten : fRead).constData() + line.Begin;
}

QByteArrayView IniFile::View(const Line &line) const { return {Bytes(line), line.Length}; }

QString IniFile::Name(const Line &line) const
{
    return line.IsSection ? ProfileSectionName(View(line)) : ProfileKeyName(View(line), line.Eq);
}

QString IniFile::FoldedName(const Line &line) const
{
    if (!line.IsSection) {
        if (const std::optional<QByteArrayView> name = ProfileAsciiKeyName(View(line), line.Eq))
            return FoldedProfileName(*name);
    }
    return FoldedProfileName(Name(line));
}

IniFile::Line IniFile::MakeLine(qsizetype begin, std::int32_t length, std::uint8_t endLength, bool written) const
{
    Line line;
    line.Begin = begin;
    line.Length = length;
    line.EndLength = endLength;
    line.Written = written;
    const ProfileLine kind = ClassifyProfileLine(View(line));
    line.IsSection = kind.Kind == ProfileLine::Section;
    line.Eq = kind.Eq;
    return line;
}

IniFile::Line IniFile::NewLine(const QString &text)
{
    // Lines record offsets, not pointers, so appending here may reallocate fWritten without
    // spoiling earlier lines; Length stops before the CR LF, which EndLength 2 accounts for.
    const qsizetype begin = fWritten.size();
    fWritten += text.toUtf8();
    const auto length = static_cast<std::int32_t>(fWritten.size() - begin);
    fWritten += CrLf;
    return MakeLine(begin, length, 2, true);
}

void IniFile::SetContents(const QByteArray &bytes)
{
    fSections.clear();
    fSectionIndex.clear();
    fWritten.clear();
    fRead = bytes;
    // Index 0 must exist before the first line is added, since AddLine puts every line that is no
    // section line into fSections.back().
    fSections.emplace_back(); // the lines before the first section
    // When this is set, Contents() writes Utf8Bom first.
    fBom = fRead.startsWith(Utf8Bom);
    ForEachProfileLine(fRead, [this](qsizetype begin, qsizetype end, qsizetype next) {
        // next - end is the size of the line end: 2 for CR LF, 1 for LF or CR, and 0 for a last
        // line without one.
        AddLine(MakeLine(begin, static_cast<std::int32_t>(end - begin), static_cast<std::uint8_t>(next - end), false));
    });
}

void IniFile::AddLine(Line line)
{
    if (line.IsSection) {
        const auto index = static_cast<std::uint32_t>(fSections.size());
        Section section;
        section.Header = line;
        fSections.push_back(std::move(section));
        const QString name = FoldedProfileName(Name(line));
        const auto first = fSectionIndex.constFind(name);
        if (first == fSectionIndex.constEnd()) {
            fSectionIndex.insert(name, index);
        } else {
            // Of two sections of one name the first is found; the others are kept for erasing.
            Section &head = fSections[*first];
            // The new section joins the chain right after the first one: with [A] at 1, [a] at 3
            // and [A] at 5, the chain runs 1, 5, 3, which reaches them all but not in file order.
            fSections.back().NextSame = head.NextSame;
            head.NextSame = static_cast<std::int32_t>(index);
        }
        return;
    }
    Section &section = fSections.back();
    section.Body.push_back(line);
    // A key line moves KeyEnd past itself; IndexKey does nothing until the section has been
    // indexed, so while a file is loading no key is hashed.
    if (line.Eq >= 0) {
        section.KeyEnd = section.Body.size();
        IndexKey(section, section.KeyEnd - 1);
    }
}

void IniFile::IndexKey(const Section &section, std::size_t line) const
{
    if (!section.Indexed)
        return; // the first lookup in the section indexes it
    const QString name = FoldedName(section.Body[line]);
    const auto first = section.Keys.constFind(name);
    if (first == section.Keys.constEnd()) {
        section.Keys.insert(name, static_cast<std::uint32_t>(line));
    } else {
        // Of two lines of one key the first is found; the others are kept for deleting.
        const Line &head = section.Body[*first];
        // NextSame is mutable, which lets this const method link the lines.
        section.Body[line].NextSame = head.NextSame;
        head.NextSame = static_cast<std::int32_t>(line);
    }
}

const IniFile::Section &IniFile::Indexed(const Section &section) const
{
    if (section.Indexed)
        return section;
    // Set before the loop so that IndexKey, which returns early for a section not yet indexed,
    // inserts the keys.
    section.Indexed = true;
    section.Keys.reserve(static_cast<qsizetype>(section.KeyEnd));
    for (std::size_t i = 0; i < section.KeyEnd; ++i) {
        const Line &line = section.Body[i];
        // The links are reset so that the chains are rebuilt from this pass alone; erased lines
        // are kept out of them.
        line.NextSame = -1;
        if (!line.Erased && line.Eq >= 0)
            IndexKey(section, i);
    }
    return section;
}

QByteArray IniFile::Contents() const
{
    QByteArray bytes;
    bytes.reserve(fRead.size() + fWritten.size() + 2);
    if (fBom)
        bytes.append(Utf8Bom);
    bool openEnd = false; // the last line written had no line end
    auto put = [&](const Line &line) {
        if (line.Erased)
            return;
        if (openEnd)
            bytes += CrLf; // a line was added after a last line without one
        bytes.append(Bytes(line), line.Length + line.EndLength);
        // For example, a read file ending in "a=1" with no line end, followed by a written "b=2",
        // gives a=1, CR LF, b=2, CR LF.
        openEnd = line.EndLength == 0;
    };
    for (std::size_t i = 0; i < fSections.size(); ++i) {
        const Section &section = fSections[i];
        if (section.Erased)
            continue;
        // Section 0 has no header line to write.
        if (i > 0)
            put(section.Header);
        for (const Line &line : section.Body)
            put(line);
    }
    return bytes;
}

SaveResult IniFile::Save() const { return WriteFileAtomically(fFileName, Contents()); }

const IniFile::Section *IniFile::FindSection(const QString &section) const
{
    const auto found = fSectionIndex.constFind(FoldedProfileName(section));
    // The pointer points into fSections and lasts only until that vector grows, which AddLine can
    // make it do.
    return found == fSectionIndex.constEnd() ? nullptr : &fSections[*found];
}

IniFile::Section *IniFile::FindSection(const QString &section)
{
    return const_cast<Section *>(std::as_const(*this).FindSection(section));
}

const IniFile::Line *IniFile::FindKey(const QString &section, const QString &key) const
{
    const Section *s = FindSection(section);
    if (!s)
        return nullptr;
    // Indexed builds the key hash at the first lookup in this section, and s->Keys is then that
    // same hash.
    const auto found = Indexed(*s).Keys.constFind(FoldedProfileName(key));
    return found == s->Keys.constEnd() ? nullptr : &s->Body[*found];
}

QStringList IniFile::Sections() const
{
    QStringList names;
    for (std::size_t i = 1; i < fSections.size(); ++i) {
        const Section &section = fSections[i];
        if (section.Erased)
            continue;
        const QString name = Name(section.Header);
        // Only the first section of each name is listed: a later duplicate has an index other than
        // the one stored for its name.
        if (fSectionIndex.value(FoldedProfileName(name)) == i)
            names << name;
    }
    return names;
}

QStringList IniFile::Keys(const QString &section) const
{
    QStringList names;
    const Section *s = FindSection(section);
    if (!s)
        return names;
    Indexed(*s);
    for (std::size_t i = 0; i < s->Body.size(); ++i) {
        const Line &line = s->Body[i];
        if (line.Erased || line.Eq < 0)
            continue;
        const auto found = s->Keys.constFind(FoldedName(line));
        // Only a key's first line is listed, because later lines of the same key have other
        // indices.
        if (found != s->Keys.constEnd() && *found == i)
            names << Name(line);
    }
    return names;
}

bool IniFile::SectionExists(const QString &section) const { return FindSection(section) != nullptr; }

bool IniFile::KeyExists(const QString &section, const QString &key) const { return FindKey(section, key) != nullptr; }

std::optional<QString> IniFile::RawValue(const QString &section, const QString &key) const
{
    const Line *line = FindKey(section, key);
    if (!line)
        return std::nullopt;
    return ProfileRawValue(View(*line), line->Eq);
}

std::optional<QString> IniFile::Value(const QString &section, const QString &key) const
{
    std::optional<QString> value = RawValue(section, key);
    if (value)
        *value = value->trimmed();
    return value;
}

QString IniFile::ReadString(const QString &section, const QString &key, const QString &Default) const
{
    return Value(section, key).value_or(Default);
}

std::int32_t IniFile::ReadInteger(const QString &section, const QString &key, std::int32_t Default) const
{
    const std::optional<QString> value = Value(section, key);
    if (!value)
        return Default;
    // A value that is no integer also falls back to Default, for example "abc" or "5000000000".
    return ParseProfileInteger(*value).value_or(Default);
}

bool IniFile::ReadBool(const QString &section, const QString &key, bool Default) const
{
    // Any nonzero integer reads as true, "2" included; a value that is no integer gives Default.
    return ReadInteger(section, key, Default ? 1 : 0) != 0;
}

void IniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    // The line's bytes are appended to fWritten before the section is looked up, whichever branch
    // follows.
    Line keyLine = NewLine(OneLine(key) + u'=' + OneLine(value));
    Section *s = FindSection(section);
    if (!s) {
        // A new section is added without an index; its keys are indexed at the first lookup in it.
        AddLine(NewLine(u'[' + OneLine(section) + u']'));
        // A name the header line does not give back (one holding ']') makes
        // a section of its own: the line is not found again by that name.
        AddLine(keyLine);
        return;
    }
    const auto found = Indexed(*s).Keys.constFind(FoldedProfileName(key));
    if (found != s->Keys.constEnd()) {
        // A name found is one a key line gave back: the new line reads as the
        // same key, and the key's later lines stay linked to it.
        Line &old = s->Body[*found];
        keyLine.NextSame = old.NextSame;
        // Only the record is replaced: its new bytes are in fWritten, and the bytes the old record
        // pointed to stay in their buffer unused.
        old = keyLine;
        return;
    }
    const std::size_t at = s->KeyEnd;
    const bool isKey = keyLine.Eq >= 0;
    // Every index held in Keys and in NextSame lies below KeyEnd, so inserting here leaves them
    // valid; a text that does not classify as a key line is inserted without moving KeyEnd or
    // entering the index.
    s->Body.insert(s->Body.begin() + static_cast<std::ptrdiff_t>(at), keyLine);
    // Only lines that are no keys stand after KeyEnd: no index moves.
    if (isKey) {
        s->KeyEnd = at + 1;
        IndexKey(*s, at);
    }
}

void IniFile::WriteInteger(const QString &section, const QString &key, std::int32_t value)
{
    // Written in decimal, so -16 is stored as "-16", never as hex.
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::DeleteKey(const QString &section, const QString &key)
{
    Section *s = FindSection(section);
    if (!s)
        return;
    const auto found = Indexed(*s).Keys.find(FoldedProfileName(key));
    if (found == s->Keys.end())
        return;
    // Every line of the chain is marked erased, so none of them is written again.
    for (std::int32_t i = static_cast<std::int32_t>(*found); i >= 0; i = s->Body[i].NextSame)
        s->Body[i].Erased = true;
    // The key then leaves the hash so later lookups miss it, and KeyEnd steps back: with Body k1,
    // k2, blank and KeyEnd 2, deleting k2 leaves KeyEnd at 1.
    s->Keys.erase(found);
    // New keys go after the last key still there.
    while (s->KeyEnd > 0 && (s->Body[s->KeyEnd - 1].Erased || s->Body[s->KeyEnd - 1].Eq < 0))
        --s->KeyEnd;
}

void IniFile::EraseSection(const QString &section)
{
    const auto found = fSectionIndex.find(FoldedProfileName(section));
    if (found == fSectionIndex.end())
        return;
    // Every section of the name is erased and emptied; the headers stay as records, but Contents()
    // skips erased sections, and a later write to that name appends a fresh section at the end.
    for (std::int32_t i = static_cast<std::int32_t>(*found); i >= 0; i = fSections[i].NextSame) {
        Section &erased = fSections[i];
        erased.Erased = true;
        erased.Body.clear();
        erased.Keys.clear();
        erased.KeyEnd = 0;
    }
    fSectionIndex.erase(found);
}
