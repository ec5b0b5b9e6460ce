#include "data/IniFile.h"

#include "data/TextFile.h"

#include <QFile>

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF");
const QByteArray CrLf("\r\n");

enum class LineKind : std::uint8_t { Other, Section, Key };

struct ParsedLine {
    LineKind Kind = LineKind::Other;
    QString Name;      ///< the section's or the key's name, trimmed
    qsizetype Eq = -1; ///< where the key line's first '=' is
};

ParsedLine Parse(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(u'[')) {
        const qsizetype close = trimmed.indexOf(u']');
        return {LineKind::Section, trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed(), -1};
    }
    if (trimmed.startsWith(u';'))
        return {};
    const qsizetype eq = text.indexOf(u'=');
    if (eq < 0)
        return {};
    QString name = text.left(eq).trimmed();
    if (name.isEmpty())
        return {};
    return {LineKind::Key, std::move(name), eq};
}

bool SameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A value may not start another line of the file.
QString OneLine(QString value)
{
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return value;
}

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
    if (text.isEmpty() || text.startsWith(u'+') || text.startsWith(u'-'))
        return std::nullopt;
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, base); // QString's own parsing, no locale
    if (!ok)
        return std::nullopt;
    const qlonglong signedValue = negative ? -value : value;
    if (signedValue < INT32_MIN || signedValue > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(signedValue);
}

} // namespace

IniFile::IniFile(QString fileName) : fFileName(std::move(fileName)) {}

IniFile::LoadStatus IniFile::Load()
{
    SetContents({});
    QFile file(fFileName);
    if (!file.exists())
        return LoadStatus::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return LoadStatus::Unreadable;
    if (file.size() > MaxFileSize)
        return LoadStatus::TooLarge;
    const QByteArray bytes = file.read(MaxFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return LoadStatus::Unreadable;
    if (bytes.size() > MaxFileSize)
        return LoadStatus::TooLarge;
    SetContents(bytes);
    return LoadStatus::Loaded;
}

void IniFile::SetContents(const QByteArray &bytes)
{
    fLines.clear();
    fBom = bytes.startsWith(Utf8Bom);
    const QByteArray body = fBom ? bytes.mid(Utf8Bom.size()) : bytes;
    const bool utf8 = IsValidUtf8(body);
    QList<QByteArray> pieces = body.split('\n');
    const bool lastHasEnd = pieces.last().isEmpty();
    if (lastHasEnd)
        pieces.removeLast();
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        Line line;
        line.Raw = pieces[i];
        if (i + 1 < pieces.size() || lastHasEnd)
            line.End = "\n";
        if (line.Raw.endsWith('\r')) {
            line.Raw.chop(1);
            if (!line.End.isEmpty())
                line.End = CrLf;
        }
        // A Windows-1252 file is written back as UTF-8 as a whole, so that it
        // never mixes two encodings.
        line.Text = utf8 ? QString::fromUtf8(line.Raw) : DecodeWindows1252(line.Raw);
        if (!utf8)
            line.Raw = line.Text.toUtf8();
        fLines.push_back(std::move(line));
    }
}

QByteArray IniFile::Contents() const
{
    QByteArray bytes = fBom ? Utf8Bom : QByteArray();
    for (const Line &line : fLines)
        bytes += line.Raw + line.End;
    return bytes;
}

SaveResult IniFile::Save() const { return WriteFileAtomically(fFileName, Contents()); }

std::optional<IniFile::Range> IniFile::FindSection(const QString &section, std::size_t from) const
{
    for (std::size_t i = from; i < fLines.size(); ++i) {
        const ParsedLine parsed = Parse(fLines[i].Text);
        if (parsed.Kind != LineKind::Section || !SameName(parsed.Name, section))
            continue;
        std::size_t end = i + 1;
        while (end < fLines.size() && Parse(fLines[end].Text).Kind != LineKind::Section)
            ++end;
        return Range{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> IniFile::FindKey(const QString &section, const QString &key) const
{
    const std::optional<Range> range = FindSection(section);
    if (!range)
        return std::nullopt;
    for (std::size_t i = range->Header + 1; i < range->End; ++i) {
        const ParsedLine parsed = Parse(fLines[i].Text);
        if (parsed.Kind == LineKind::Key && SameName(parsed.Name, key))
            return i;
    }
    return std::nullopt;
}

QStringList IniFile::Sections() const
{
    QStringList names;
    for (const Line &line : fLines) {
        const ParsedLine parsed = Parse(line.Text);
        if (parsed.Kind == LineKind::Section && !names.contains(parsed.Name, Qt::CaseInsensitive))
            names << parsed.Name;
    }
    return names;
}

QStringList IniFile::Keys(const QString &section) const
{
    QStringList names;
    const std::optional<Range> range = FindSection(section);
    if (!range)
        return names;
    for (std::size_t i = range->Header + 1; i < range->End; ++i) {
        const ParsedLine parsed = Parse(fLines[i].Text);
        if (parsed.Kind == LineKind::Key && !names.contains(parsed.Name, Qt::CaseInsensitive))
            names << parsed.Name;
    }
    return names;
}

bool IniFile::SectionExists(const QString &section) const { return FindSection(section).has_value(); }

bool IniFile::KeyExists(const QString &section, const QString &key) const { return FindKey(section, key).has_value(); }

std::optional<QString> IniFile::RawValue(const QString &section, const QString &key) const
{
    const std::optional<std::size_t> index = FindKey(section, key);
    if (!index)
        return std::nullopt;
    const QString &text = fLines[*index].Text;
    return text.mid(Parse(text).Eq + 1);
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
    return ParseProfileInteger(*value).value_or(Default);
}

bool IniFile::ReadBool(const QString &section, const QString &key, bool Default) const
{
    return ReadInteger(section, key, Default ? 1 : 0) != 0;
}

IniFile::Line IniFile::NewLine(const QString &text)
{
    return Line{text.toUtf8(), CrLf, text};
}

void IniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    const Line keyLine = NewLine(OneLine(key) + u'=' + OneLine(value));
    if (const std::optional<std::size_t> index = FindKey(section, key)) {
        fLines[*index] = keyLine;
        return;
    }
    const std::optional<Range> range = FindSection(section);
    if (!range) {
        if (!fLines.empty() && fLines.back().End.isEmpty())
            fLines.back().End = CrLf;
        fLines.push_back(NewLine(u'[' + OneLine(section) + u']'));
        fLines.push_back(keyLine);
        return;
    }
    // After the section's last key, so that blank lines and comments that
    // lead into the next section stay with it.
    std::size_t at = range->Header + 1;
    for (std::size_t i = range->Header + 1; i < range->End; ++i) {
        if (Parse(fLines[i].Text).Kind == LineKind::Key)
            at = i + 1;
    }
    if (fLines[at - 1].End.isEmpty())
        fLines[at - 1].End = CrLf;
    fLines.insert(fLines.begin() + static_cast<std::ptrdiff_t>(at), keyLine);
}

void IniFile::WriteInteger(const QString &section, const QString &key, std::int32_t value)
{
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::DeleteKey(const QString &section, const QString &key)
{
    while (const std::optional<std::size_t> index = FindKey(section, key))
        fLines.erase(fLines.begin() + static_cast<std::ptrdiff_t>(*index));
}

void IniFile::EraseSection(const QString &section)
{
    while (const std::optional<Range> range = FindSection(section)) {
        fLines.erase(fLines.begin() + static_cast<std::ptrdiff_t>(range->Header),
                     fLines.begin() + static_cast<std::ptrdiff_t>(range->End));
    }
}
