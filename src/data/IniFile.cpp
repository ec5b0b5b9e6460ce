#include "data/IniFile.h"

#include "data/TextFile.h"
#include "platform/RegularFile.h"

#include <QFile>

#include <algorithm>
#include <utility>

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF");
const QByteArray CrLf("\r\n");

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

IniFile::IniFile(QString fileName) : fFileName(std::move(fileName)) { SetContents({}); }

IniFile::LoadStatus IniFile::Load()
{
    SetContents({});
    QFile file(fFileName);
    if (!file.exists())
        return LoadStatus::Missing;
    if (!korvalo::openRegularFile(file))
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

QString IniFile::Folded(const QString &name) { return name.toCaseFolded(); }

IniFile::Line IniFile::MakeLine(QByteArray raw, QByteArray end, QString text)
{
    Line line;
    line.Raw = std::move(raw);
    line.End = std::move(end);
    line.Text = std::move(text);
    const QString trimmed = line.Text.trimmed();
    if (trimmed.startsWith(u'[')) {
        const qsizetype close = trimmed.indexOf(u']');
        line.Name = trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
        line.IsSection = true;
        return line;
    }
    if (trimmed.startsWith(u';'))
        return line;
    const qsizetype eq = line.Text.indexOf(u'=');
    if (eq < 0)
        return line;
    QString name = line.Text.left(eq).trimmed();
    if (name.isEmpty())
        return line;
    line.Name = std::move(name);
    line.Eq = eq;
    return line;
}

IniFile::Line IniFile::NewLine(const QString &text) { return MakeLine(text.toUtf8(), CrLf, text); }

void IniFile::SetContents(const QByteArray &bytes)
{
    fSections.clear();
    fSectionIndex.clear();
    fSections.emplace_back(); // the lines before the first section
    fBom = bytes.startsWith(Utf8Bom);
    const qsizetype size = bytes.size();
    const char *data = bytes.constData();
    qsizetype begin = fBom ? Utf8Bom.size() : 0;
    while (begin < size) {
        qsizetype end = begin;
        while (end < size && data[end] != '\n' && data[end] != '\r')
            ++end;
        qsizetype next = end;
        if (next < size)
            next += (data[next] == '\r' && next + 1 < size && data[next + 1] == '\n') ? 2 : 1;
        QByteArray raw(data + begin, end - begin);
        QString text = DecodeLine(raw);
        AddLine(MakeLine(std::move(raw), QByteArray(data + end, next - end), std::move(text)));
        begin = next;
    }
}

void IniFile::AddLine(Line line)
{
    if (line.IsSection) {
        fSectionIndex[Folded(line.Name)].push_back(fSections.size());
        Section section;
        section.Header = std::move(line);
        fSections.push_back(std::move(section));
        return;
    }
    Section &section = fSections.back();
    section.Body.push_back(std::move(line));
    if (section.Body.back().Eq >= 0)
        IndexKey(fSections.size() - 1, section.Body.size() - 1);
}

void IniFile::IndexKey(std::size_t section, std::size_t line)
{
    Section &s = fSections[section];
    s.Keys[Folded(s.Body[line].Name)].push_back(line);
    s.KeyEnd = std::max(s.KeyEnd, line + 1);
}

QByteArray IniFile::Contents() const
{
    QByteArray bytes = fBom ? Utf8Bom : QByteArray();
    bool openEnd = false; // the last line written had no line end
    auto put = [&](const Line &line) {
        if (line.Erased)
            return;
        if (openEnd)
            bytes += CrLf; // a line was added after a last line without one
        bytes += line.Raw;
        bytes += line.End;
        openEnd = line.End.isEmpty();
    };
    for (std::size_t i = 0; i < fSections.size(); ++i) {
        const Section &section = fSections[i];
        if (section.Erased)
            continue;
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
    const auto found = fSectionIndex.constFind(Folded(section));
    return found == fSectionIndex.constEnd() ? nullptr : &fSections[found->front()];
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
    const auto found = s->Keys.constFind(Folded(key));
    return found == s->Keys.constEnd() ? nullptr : &s->Body[found->front()];
}

QStringList IniFile::Sections() const
{
    QStringList names;
    for (std::size_t i = 1; i < fSections.size(); ++i) {
        const Section &section = fSections[i];
        if (!section.Erased && fSectionIndex.value(Folded(section.Header.Name)).front() == i)
            names << section.Header.Name;
    }
    return names;
}

QStringList IniFile::Keys(const QString &section) const
{
    QStringList names;
    const Section *s = FindSection(section);
    if (!s)
        return names;
    for (std::size_t i = 0; i < s->Body.size(); ++i) {
        const Line &line = s->Body[i];
        if (line.Erased || line.Eq < 0)
            continue;
        const auto found = s->Keys.constFind(Folded(line.Name));
        if (found != s->Keys.constEnd() && found->front() == i)
            names << line.Name;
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
    return line->Text.mid(line->Eq + 1);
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

void IniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    Line keyLine = NewLine(OneLine(key) + u'=' + OneLine(value));
    Section *s = FindSection(section);
    if (!s) {
        AddLine(NewLine(u'[' + OneLine(section) + u']'));
        // A name the header line does not give back (one holding ']') makes
        // a section of its own: the line is not found again by that name.
        s = &fSections.back();
        AddLine(std::move(keyLine));
        return;
    }
    const auto found = s->Keys.constFind(Folded(key));
    if (found != s->Keys.constEnd()) {
        s->Body[found->front()] = std::move(keyLine);
        return;
    }
    const std::size_t at = s->KeyEnd;
    const bool isKey = keyLine.Eq >= 0;
    s->Body.insert(s->Body.begin() + static_cast<std::ptrdiff_t>(at), std::move(keyLine));
    // Only lines that are no keys stand after KeyEnd: no index moves.
    if (isKey)
        IndexKey(static_cast<std::size_t>(s - fSections.data()), at);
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
    Section *s = FindSection(section);
    if (!s)
        return;
    const auto found = s->Keys.find(Folded(key));
    if (found == s->Keys.end())
        return;
    for (const std::size_t i : *found)
        s->Body[i].Erased = true;
    s->Keys.erase(found);
    // New keys go after the last key still there.
    while (s->KeyEnd > 0 && (s->Body[s->KeyEnd - 1].Erased || s->Body[s->KeyEnd - 1].Eq < 0))
        --s->KeyEnd;
}

void IniFile::EraseSection(const QString &section)
{
    const auto found = fSectionIndex.find(Folded(section));
    if (found == fSectionIndex.end())
        return;
    for (const std::size_t i : *found) {
        fSections[i].Erased = true;
        fSections[i].Body.clear();
        fSections[i].Keys.clear();
    }
    fSectionIndex.erase(found);
}
