#include "data/StationFile.h"

#include "data/IniFile.h"
#include "data/NumberText.h"
#include "data/StationFileLines.h"
#include "data/StationTreeBuilder.h"
#include "data/TextFile.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QLatin1StringView>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

struct RowFields {
    QString Field[5];
    QString Name;
};

/// Fields 1 to 4 must each end in a blank; field 5 may run to the end.
std::optional<RowFields> SplitRow(const QString &value)
{
    RowFields row;
    qsizetype pos = 0;
    for (int i = 0; i < 5; ++i) {
        const qsizetype blank = value.indexOf(u' ', pos);
        if (blank < 0) {
            if (i < 4)
                return std::nullopt;
            row.Field[i] = value.mid(pos);
            return row;
        }
        row.Field[i] = value.mid(pos, blank - pos);
        pos = blank + 1;
    }
    row.Name = value.mid(pos);
    return row;
}

QString NotInteger(const QString &text)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}

std::optional<std::int32_t> ToInt32(const QString &text)
{
    const std::optional<std::int64_t> value = ParseInteger(text);
    if (!value || *value < std::numeric_limits<std::int32_t>::min()
        || *value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

/// A frequency is taken only when the writer gives it back in the file's
/// "000.000" form and that text reads as the same frequency (1e308 or -1
/// would not come back in that form).
bool WritesBackReadably(double freq, QChar sep)
{
    const QString text = FormatFrequency(freq, sep);
    if (text.size() != 7 || !text.front().isDigit())
        return false;
    const std::optional<double> back = ParseDecimal(text, sep);
    return back && FormatFrequency(*back, sep) == text;
}

/// Adds one row to the tree by the general rules; a conversion error is returned as its message.
std::optional<QString> AddRowSlowly(StationTreeBuilder &tree, const QString &value, QChar sep)
{
    const std::optional<RowFields> row = SplitRow(value);
    if (!row)
        return NotInteger(value);
    const std::optional<std::int32_t> kind = ToInt32(row->Field[0]);
    if (!kind)
        return NotInteger(row->Field[0]);
    const std::optional<std::int32_t> id = ToInt32(row->Field[1]);
    if (!id)
        return NotInteger(row->Field[1]);
    const std::optional<std::int32_t> parentId = ToInt32(row->Field[2]);
    if (!parentId)
        return NotInteger(row->Field[2]);
    const tBand band = StationFile::ArchiveLetterToBand(row->Field[3]);
    const std::optional<double> freq = ParseDecimal(row->Field[4], sep);
    if (!freq || row->Field[4].trimmed() != row->Field[4] || !WritesBackReadably(*freq, sep))
        return QStringLiteral("'%1' is not a valid floating point value").arg(row->Field[4]);

    // A row without a parent is dropped; so is one under a station, which a
    // foreign file with duplicate IDs may name.
    if (*kind == tFolder::FolderKind)
        tree.Add(*parentId, BlankControlsTrimEnd(row->Name), std::make_shared<tFolder>(*parentId, *id));
    else if (*kind == tFolder::StationKind)
        tree.Add(*parentId, BlankControlsTrimEnd(row->Name), std::make_shared<tStation>(*parentId, *id, band, *freq));
    return std::nullopt;
}

// ---- Rows in the organizer's own form, taken apart without copies -------------------------
//
// A row "kind ID ParentID letter 000.000 name" whose numbers are plain ("-"
// and up to ten digits), whose letter is ASCII and whose frequency is three
// digits, the separator and three digits reads to exactly what the general
// rules give: such a frequency is thousandths / 1000 correctly rounded, which
// the "000.000" text gives back. Anything else goes by the general rules,
// which also word the errors.

struct PlainRow {
    std::int32_t Kind = 0;
    std::int32_t ID = 0;
    std::int32_t ParentID = 0;
    tBand Band = bFM;
    double Freq = 0.0;
    qsizetype NameAt = 0;
};

/// A plain integer at pos followed by a blank; pos moves past the blank.
template <typename View>
std::optional<std::int32_t> PlainInteger(View text, qsizetype &pos)
{
    qsizetype i = pos;
    const bool negative = i < text.size() && text[i].unicode() == u'-';
    if (negative)
        ++i;
    const qsizetype digitsAt = i;
    std::int64_t value = 0;
    for (; i < text.size() && i - digitsAt <= 10; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            break;
        value = value * 10 + (c - u'0');
    }
    if (i == digitsAt || i - digitsAt > 10 || i >= text.size() || text[i].unicode() != u' ')
        return std::nullopt;
    value = negative ? -value : value;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    pos = i + 1;
    return static_cast<std::int32_t>(value);
}

/// The trimmed value of a row in the organizer's own form; nullopt for any other.
template <typename View>
std::optional<PlainRow> PlainRowOf(View text, char16_t sep)
{
    PlainRow row;
    qsizetype pos = 0;
    const std::optional<std::int32_t> kind = PlainInteger(text, pos);
    const std::optional<std::int32_t> id = kind ? PlainInteger(text, pos) : std::nullopt;
    const std::optional<std::int32_t> parentID = id ? PlainInteger(text, pos) : std::nullopt;
    if (!parentID)
        return std::nullopt;
    row.Kind = *kind;
    row.ID = *id;
    row.ParentID = *parentID;
    const qsizetype letterAt = pos;
    for (; pos < text.size() && text[pos].unicode() != u' '; ++pos) {
        if (text[pos].unicode() >= 0x80)
            return std::nullopt;
    }
    if (pos >= text.size())
        return std::nullopt;
    row.Band = pos - letterAt == 1 && (text[letterAt].unicode() | 0x20) == u'k' ? bAM : bFM;
    ++pos;
    if (text.size() - pos < 7)
        return std::nullopt;
    int thousandths = 0;
    for (int i = 0; i < 7; ++i) {
        const char16_t c = text[pos + i].unicode();
        if (i == 3) {
            if (c != sep)
                return std::nullopt;
        } else if (c < u'0' || c > u'9') {
            return std::nullopt;
        } else {
            thousandths = thousandths * 10 + (c - u'0');
        }
    }
    pos += 7;
    if (pos < text.size() && text[pos].unicode() != u' ')
        return std::nullopt;
    row.Freq = thousandths / 1000.0;
    row.NameAt = pos < text.size() ? pos + 1 : pos;
    return row;
}

void AddPlainRow(StationTreeBuilder &tree, const PlainRow &row, QString name)
{
    // As by the general rules: other kinds are dropped, and so is a row without a parent.
    if (row.Kind == tFolder::FolderKind)
        tree.Add(row.ParentID, BlankControlsTrimEnd(std::move(name)), std::make_shared<tFolder>(row.ParentID, row.ID));
    else if (row.Kind == tFolder::StationKind)
        tree.Add(row.ParentID, BlankControlsTrimEnd(std::move(name)),
                 std::make_shared<tStation>(row.ParentID, row.ID, row.Band, row.Freq));
}

/// Whether the separator can stand in the organizer's own form (it is no blank and no digit).
bool PlainSeparator(QChar sep) { return sep == u'.' || sep == u','; }

/// A row's trimmed value; empty values are skipped.
std::optional<QString> AddRow(StationTreeBuilder &tree, const QString &value, QChar sep)
{
    if (value.isEmpty())
        return std::nullopt;
    if (PlainSeparator(sep)) {
        if (const std::optional<PlainRow> row = PlainRowOf(QStringView(value), sep.unicode())) {
            AddPlainRow(tree, *row, value.sliced(row->NameAt));
            return std::nullopt;
        }
    }
    return AddRowSlowly(tree, value, sep);
}

/// A row's value as it stands in the file after the '='.
std::optional<QString> AddRawRow(StationTreeBuilder &tree, QByteArrayView raw, QChar sep)
{
    if (!IsAscii(raw))
        return AddRow(tree, DecodeLine(raw.toByteArray()).trimmed(), sep);
    qsizetype begin = 0;
    qsizetype end = raw.size();
    while (begin < end && IsAsciiBlank(raw[begin]))
        ++begin;
    while (end > begin && IsAsciiBlank(raw[end - 1]))
        --end;
    const QLatin1StringView value(raw.data() + begin, end - begin);
    if (value.isEmpty())
        return std::nullopt;
    if (PlainSeparator(sep)) {
        if (const std::optional<PlainRow> row = PlainRowOf(value, sep.unicode())) {
            AddPlainRow(tree, *row, QString(value.sliced(row->NameAt)));
            return std::nullopt;
        }
    }
    return AddRowSlowly(tree, QString(value), sep);
}

StationFile::ReadResult ReadRows(const StationFileLines &lines, OrganizerModel &model, QChar sep)
{
    const std::int32_t rows = lines.Rows ? ParseProfileInteger(*lines.Rows).value_or(0) : 0;
    StationTreeBuilder tree(model, lines.RowKeys.size());
    for (const StationFileLines::RowKey &key : lines.RowKeys) {
        if (key.Number > rows)
            break; // the keys come by number
        const std::optional<QString> error =
            key.Text >= 0 ? AddRow(tree, lines.Texts[static_cast<std::size_t>(key.Text)], sep) : AddRawRow(tree, key.Raw, sep);
        if (error) {
            tree.Finish();
            return {false, *error};
        }
    }
    tree.Finish();
    model.SetNextID(tree.LargestID());
    return {true, {}};
}

// ---- Writing ---------------------------------------------------------------------------------

/// The file's bytes, written in one pass into a buffer that grows as it fills.
class ByteWriter {
public:
    explicit ByteWriter(qsizetype capacity) : fBytes(std::max<qsizetype>(capacity, 64), Qt::Uninitialized) {}

    /// Room for at least size more bytes.
    void Reserve(qsizetype size)
    {
        if (fBytes.size() - fUsed >= size)
            return;
        fBytes.resize(std::max(fBytes.size() * 2, fUsed + size));
    }
    /// Adds bytes for which there is room.
    void Put(const char *bytes, qsizetype size)
    {
        if (size == 0)
            return; // an empty array may have no data at all
        std::memcpy(fBytes.data() + fUsed, bytes, static_cast<std::size_t>(size));
        fUsed += size;
    }
    void Put(QByteArrayView bytes) { Put(bytes.data(), bytes.size()); }
    void Put(char c) { fBytes.data()[fUsed++] = c; }
    template <typename Number>
    void PutNumber(Number value)
    {
        char *at = fBytes.data() + fUsed;
        fUsed = std::to_chars(at, at + 24, value).ptr - fBytes.data();
    }
    /// A text of ASCII characters, each line end a blank.
    void PutAscii(const QString &text)
    {
        char *at = fBytes.data() + fUsed;
        for (const QChar c : text)
            *at++ = (c == u'\r' || c == u'\n') ? ' ' : static_cast<char>(c.unicode());
        fUsed += text.size();
    }

    QByteArray Take() &&
    {
        fBytes.truncate(fUsed);
        return std::move(fBytes);
    }

private:
    QByteArray fBytes;
    qsizetype fUsed = 0;
};

/// FormatFrequency(MHz, sep) as UTF-8 when it is no "000.000" text; empty when it is one.
QByteArray OddFrequency(double MHz, QChar sep)
{
    const double thousandths = std::isfinite(MHz) && MHz >= 0.0 ? std::round(MHz * 1000.0) : -1.0;
    if (thousandths >= 0.0 && thousandths < 1e6)
        return {};
    return OneLine(FormatFrequency(MHz, sep)).toUtf8();
}

/// The file: the kept lines, then the section with one line per node.
QByteArray Compose(bool bom, const QByteArray &kept, const OrganizerModel &model, QChar sep)
{
    const std::vector<OrganizerNode *> nodes = model.PreOrder();
    ByteWriter out(kept.size() + 64 + static_cast<qsizetype>(nodes.size()) * 48);
    out.Reserve(kept.size() + 64);
    if (bom)
        out.Put(Utf8Bom);
    out.Put(kept);
    if (!kept.isEmpty() && !kept.endsWith('\n') && !kept.endsWith('\r'))
        out.Put("\r\n", 2); // the section follows a last line without a line end
    out.Put("[Archive]\r\nRows=", 16);
    out.PutNumber(static_cast<std::int32_t>(nodes.size() - 1));
    out.Put("\r\n", 2);
    const QByteArray sepBytes = OneLine(QString(sep)).toUtf8();
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        const OrganizerNode &node = *nodes[i];
        const tStation *station = node.Station();
        const double freq = station ? station->Freq : 0.0;
        const QByteArray odd = OddFrequency(freq, sep);
        const bool ascii = IsAscii(node.Text);
        const QByteArray name = ascii ? QByteArray() : OneLine(node.Text).toUtf8();
        // "Row" i "=" kind, ID, parent and letter with their blanks: at most 3 + 20 + 1 + 2 + 12 + 12 + 3.
        out.Reserve(64 + sepBytes.size() + odd.size() + 1 + (ascii ? node.Text.size() : name.size()) + 2);
        out.Put("Row", 3);
        out.PutNumber(i);
        out.Put(station ? "=2 " : "=1 ", 3);
        out.PutNumber(node.Record->ID);
        out.Put(' ');
        out.PutNumber(node.Record->ParentID);
        out.Put(station ? (station->Band == bAM ? " K " : " M ") : " X ", 3);
        if (!odd.isEmpty()) {
            out.Put(odd);
        } else {
            char digits[6];
            for (int d = 5, rest = static_cast<int>(std::round(freq * 1000.0)); d >= 0; --d, rest /= 10)
                digits[d] = static_cast<char>('0' + rest % 10);
            out.Put(digits, 3);
            out.Put(sepBytes);
            out.Put(digits + 3, 3);
        }
        out.Put(' ');
        if (ascii)
            out.PutAscii(node.Text);
        else
            out.Put(name);
        out.Put("\r\n", 2);
    }
    return std::move(out).Take();
}

/// Up to limit bytes of the file: as many as it has, without a buffer of the
/// limit's size (reading a file that grows meanwhile goes on up to the limit).
QByteArray ReadAtMost(QFile &file, qint64 limit)
{
    QByteArray bytes = file.read(std::min(file.size() + 1, limit));
    while (bytes.size() < limit && file.error() == QFileDevice::NoError) {
        const QByteArray more = file.read(std::min<qint64>(64 * 1024, limit - bytes.size()));
        if (more.isEmpty())
            break;
        bytes += more;
    }
    return bytes;
}

} // namespace

StationFile::StationFile(QString fileName, qint64 maxSize) : fFileName(std::move(fileName)), fMaxSize(maxSize) {}

StationFile::ReadResult StationFile::Read(OrganizerModel &model, QChar sep)
{
    // What a failed read leaves is no file's: a write after it keeps nothing.
    fKept.clear();
    fBom = false;
    QFile file(fFileName);
    if (!file.exists()) {
        model.ResetNextID();
        return {true, {}};
    }
    if (!korvalo::openRegularFile(file))
        return {false, QStringLiteral("Unable to read %1").arg(fFileName)};
    if (file.size() > fMaxSize)
        return {false, QStringLiteral("%1 is too large").arg(fFileName)};
    const QByteArray bytes = ReadAtMost(file, fMaxSize + 1);
    if (file.error() != QFileDevice::NoError)
        return {false, QStringLiteral("Unable to read %1").arg(fFileName)};
    if (bytes.size() > fMaxSize)
        return {false, QStringLiteral("%1 is too large").arg(fFileName)};
    const StationFileLines lines(bytes);
    fKept = lines.Kept;
    fBom = lines.Bom;
    return ReadRows(lines, model, sep);
}

SaveResult StationFile::Write(const OrganizerModel &model, QChar sep)
{
    const QByteArray contents = Compose(fBom, fKept, model, sep);
    // Never a file the next start would refuse: the old one stays instead.
    if (contents.size() > fMaxSize)
        return SaveResult::Failure(QStringLiteral("The file would be larger than %1 MiB.").arg(fMaxSize / (1024 * 1024)));
    return WriteFileAtomically(fFileName, contents);
}

StationFile::ReadResult StationFile::ReadArchive(const QByteArray &contents, OrganizerModel &model, QChar sep)
{
    return ReadRows(StationFileLines(contents), model, sep);
}

QByteArray StationFile::WriteArchive(const QByteArray &contents, const OrganizerModel &model, QChar sep)
{
    const StationFileLines lines(contents);
    return Compose(lines.Bom, lines.Kept, model, sep);
}

QString StationFile::ArchiveBandLetter(tBand band)
{
    return band == bAM ? QStringLiteral("K") : QStringLiteral("M");
}

tBand StationFile::ArchiveLetterToBand(const QString &text)
{
    return text.toUpper() == u"K" ? bAM : bFM;
}

QString StationFile::RowText(const OrganizerNode &node, QChar sep)
{
    const tStation *station = node.Station();
    const QString kind = station ? QStringLiteral("2") : QStringLiteral("1");
    const QString letter = station ? ArchiveBandLetter(station->Band) : QStringLiteral("X");
    const QString freq = FormatFrequency(station ? station->Freq : 0.0, sep);
    return QStringList{kind, QString::number(node.Record->ID), QString::number(node.Record->ParentID),
                       letter, freq, node.Text}
        .join(u' ');
}
