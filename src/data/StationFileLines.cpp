/*
 * Splits a station file's bytes into lines once and hands each to TakeLine. EnterSection tracks
 * whether the scan is outside any "Archive" section, in the first one or in a later one, and
 * appends each run of outside lines to Kept, with fKeptFrom marking where the run began. Key lines
 * of the first "Archive" section fill Rows and RowKeys, and Scan then orders RowKeys by number.
 */
#include "data/StationFileLines.h"

#include "data/NumberText.h"
#include "data/ProfileLine.h"
#include "data/TextFile.h"

#include <algorithm>

namespace {

/// The number of a key "Row<N>" whose digits are N in decimal without leading
/// zeros or sign, at most 18 of them.
std::optional<std::int64_t> RowNumber(QByteArrayView name)
{
    // Eighteen digits keep the number below 10^18, under the int64 limit, so the loop cannot
    // overflow. "Row12" gives 12, while "Row0", "Row012" and "Row" are refused.
    if (name.size() < 4 || name.size() > 3 + 18 || !ProfileNameStartsWith(name, QLatin1StringView("row")) || name[3] == '0')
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
    // Zero is refused. The round trip requires the digits to be the number's own decimal spelling,
    // so any other form that ParseInteger accepts is refused too.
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
    fKeptFrom = Bom ? Utf8Bom.size() : 0;
    RowKeys.reserve(static_cast<std::size_t>(size / 32)); // an organizer's row is longer
    ForEachProfileLine(bytes, [&](qsizetype begin, qsizetype end, qsizetype) { TakeLine(bytes, begin, end); });
    // A file that ends outside "Archive" still has an open run of kept lines. A file that ends
    // inside one had its run closed when that section began.
    if (fSection == Section::Other)
        Kept += QByteArrayView(bytes.constData() + fKeptFrom, size - fKeptFrom);

    // Files the organizer wrote list the rows in order, each once.
    const auto byNumber = [](const RowKey &a, const RowKey &b) { return a.Number < b.Number; };
    // Strictly increasing numbers mean there are no duplicates, so the sort is skipped. Otherwise
    // stable_sort keeps file order among equal numbers and unique keeps the first of each: Row2,
    // Row1, Row2 gives Row1 and the first Row2.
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
    const QByteArrayView line(bytes.constData() + begin, end - begin);
    const ProfileLine kind = ClassifyProfileLine(line);
    if (kind.Kind == ProfileLine::Section) {
        EnterSection(ProfileSectionName(line), bytes, begin);
        return;
    }
    // Lines of later "Archive" sections are neither read nor kept, so writing leaves them out.
    if (fSection != Section::FirstArchive || kind.Kind != ProfileLine::Key)
        return;
    if (const std::optional<QByteArrayView> name = ProfileAsciiKeyName(line, kind.Eq)) {
        // The value's bytes are kept for the row reader, which decodes only what is no plain row.
        const QByteArrayView value = line.sliced(kind.Eq + 1);
        if (name->size() == 4 && ProfileNameStartsWith(*name, QLatin1StringView("rows"))) {
            if (!Rows)
                Rows = ProfileLineText(value).trimmed();
        } else if (const std::optional<std::int64_t> number = RowNumber(*name)) {
            AddRowKey(*number, value, std::nullopt);
        }
        return;
    }
    const QString name = ProfileKeyName(line, kind.Eq);
    if (FoldedProfileName(name) == u"rows") {
        if (!Rows)
            Rows = ProfileRawValue(line, kind.Eq).trimmed();
    } else if (const std::optional<std::int64_t> number = RowNumber(name)) {
        AddRowKey(*number, {}, ProfileRawValue(line, kind.Eq).trimmed());
    }
}

void StationFileLines::EnterSection(const QString &name, const QByteArray &bytes, qsizetype lineBegin)
{
    const bool archive = FoldedProfileName(name) == u"archive";
    // Entering "Archive" from outside closes the run just before the section line. Leaving it
    // starts a new run at the section line itself, so that line is kept. For "[A]", "x",
    // "[Archive]", "Rows=1", "[B]", Kept is "[A]", "x" and "[B]" with their line ends.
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
