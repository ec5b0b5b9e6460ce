#include "data/StationFileLines.h"

#include "data/IniFile.h"
#include "data/NumberText.h"
#include "data/TextFile.h"

#include <algorithm>
#include <cstring>

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithNoCase(QByteArrayView bytes, const char *lower)
{
    qsizetype i = 0;
    for (; lower[i] != '\0'; ++i) {
        if (i >= bytes.size() || Lower(bytes[i]) != lower[i])
            return false;
    }
    return true;
}

/// The number of a key "Row<N>" whose digits are N in decimal without leading
/// zeros or sign, at most 18 of them.
std::optional<std::int64_t> RowNumber(QByteArrayView name)
{
    if (name.size() < 4 || name.size() > 3 + 18 || !StartsWithNoCase(name, "row") || name[3] == '0')
        return std::nullopt;
    std::int64_t number = 0;
    for (qsizetype i = 3; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9')
            return std::nullopt;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

/// The same for a decoded key name, matched as the profile reader matches names.
std::optional<std::int64_t> RowNumber(const QString &name)
{
    if (name.size() < 4 || name.left(3).compare(u"Row", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QString digits = name.mid(3);
    if (digits.startsWith(u'0') || digits.startsWith(u'+') || digits.startsWith(u'-'))
        return std::nullopt;
    const std::optional<std::int64_t> number = ParseInteger(digits);
    if (!number || *number < 1 || QString::number(*number) != digits)
        return std::nullopt;
    return number;
}

} // namespace

StationFileLines::StationFileLines(const QByteArray &bytes) { Scan(bytes); }

void StationFileLines::Scan(const QByteArray &bytes)
{
    Bom = bytes.startsWith(Utf8Bom);
    const qsizetype size = bytes.size();
    const char *data = bytes.constData();
    qsizetype begin = Bom ? Utf8Bom.size() : 0;
    fKeptFrom = begin;
    RowKeys.reserve(static_cast<std::size_t>(size / 32)); // an organizer's row is longer
    while (begin < size) {
        const qsizetype end = LineEnd(bytes, begin);
        TakeLine(bytes, begin, end);
        begin = NextLineStart(bytes, end);
    }
    if (fSection == Section::Other)
        Kept += QByteArrayView(data + fKeptFrom, size - fKeptFrom);

    // Files the organizer wrote list the rows in order, each once.
    const auto byNumber = [](const RowKey &a, const RowKey &b) { return a.Number < b.Number; };
    const bool ordered = std::adjacent_find(RowKeys.begin(), RowKeys.end(), [](const RowKey &a, const RowKey &b) {
                             return a.Number >= b.Number;
                         }) == RowKeys.end();
    if (!ordered) {
        std::stable_sort(RowKeys.begin(), RowKeys.end(), byNumber);
        RowKeys.erase(std::unique(RowKeys.begin(), RowKeys.end(),
                                  [](const RowKey &a, const RowKey &b) { return a.Number == b.Number; }),
                      RowKeys.end());
    }
}

void StationFileLines::TakeLine(const QByteArray &bytes, qsizetype begin, qsizetype end)
{
    const char *data = bytes.constData();
    qsizetype lead = begin;
    while (lead < end && IsAsciiBlank(data[lead]))
        ++lead;
    if (lead == end)
        return; // a blank line
    const QByteArrayView line(data + begin, end - begin);
    const char first = data[lead];
    if (static_cast<unsigned char>(first) >= 0x80 || first == '[') {
        // Led by a character that may be a blank of another alphabet, or a section line.
        const QString text = DecodeLine(line.toByteArray());
        if (text.trimmed().startsWith(u'[')) {
            EnterSection(ProfileSectionName(text), bytes, begin);
            return;
        }
        if (fSection == Section::FirstArchive)
            TakeDecodedLine(text);
        return;
    }
    if (fSection != Section::FirstArchive || first == ';')
        return;
    const void *found = std::memchr(data + lead, '=', static_cast<std::size_t>(end - lead));
    if (!found)
        return;
    const qsizetype eq = static_cast<const char *>(found) - (data + begin);
    const QByteArrayView key(data + lead, begin + eq - lead);
    if (!IsAscii(key)) {
        TakeDecodedLine(DecodeLine(line.toByteArray()));
        return;
    }
    qsizetype nameSize = key.size();
    while (nameSize > 0 && IsAsciiBlank(key[nameSize - 1]))
        --nameSize;
    const QByteArrayView name = key.first(nameSize);
    // A key of ASCII leaves the line valid UTF-8 exactly when its value is.
    const QByteArrayView value(data + begin + eq + 1, end - begin - eq - 1);
    if (name.size() == 4 && StartsWithNoCase(name, "rows")) {
        if (!Rows)
            Rows = DecodeLine(value.toByteArray()).trimmed();
    } else if (const std::optional<std::int64_t> number = RowNumber(name)) {
        AddRowKey(*number, value, std::nullopt);
    }
}

void StationFileLines::TakeDecodedLine(const QString &text)
{
    if (text.trimmed().startsWith(u';'))
        return;
    const qsizetype eq = text.indexOf(u'=');
    if (eq < 0)
        return;
    const QString name = text.left(eq).trimmed();
    if (name.isEmpty())
        return;
    if (name.toCaseFolded() == u"rows") {
        if (!Rows)
            Rows = text.mid(eq + 1).trimmed();
    } else if (const std::optional<std::int64_t> number = RowNumber(name)) {
        AddRowKey(*number, {}, text.mid(eq + 1).trimmed());
    }
}

void StationFileLines::EnterSection(const QString &name, const QByteArray &bytes, qsizetype lineBegin)
{
    const bool archive = name.toCaseFolded() == u"archive";
    if (archive && fSection == Section::Other)
        Kept += QByteArrayView(bytes.constData() + fKeptFrom, lineBegin - fKeptFrom);
    else if (!archive && fSection != Section::Other)
        fKeptFrom = lineBegin;
    if (!archive)
        fSection = Section::Other;
    else
        fSection = fSeenArchive ? Section::LaterArchive : Section::FirstArchive;
    fSeenArchive = fSeenArchive || archive;
}

void StationFileLines::AddRowKey(std::int64_t number, QByteArrayView raw, std::optional<QString> text)
{
    RowKey key;
    key.Number = number;
    key.Raw = raw;
    if (text) {
        key.Text = static_cast<qsizetype>(Texts.size());
        Texts.push_back(std::move(*text));
    }
    RowKeys.push_back(key);
}
