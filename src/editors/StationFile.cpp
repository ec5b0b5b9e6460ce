#include "editors/StationFile.h"

#include "data/NumberText.h"
#include "data/TextFile.h"
#include "editors/StationTreeBuilder.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace {

const QString ArchiveSection = QString::fromLatin1(StationFile::Section);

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

/// The row numbers 1..rows that have a key, in order: a huge "Rows" costs
/// nothing, and the result is the same as asking for every number.
std::vector<std::int64_t> PresentRows(const IniFile &ini, std::int32_t rows)
{
    std::vector<std::int64_t> present;
    for (const QString &key : ini.Keys(ArchiveSection)) {
        if (key.size() < 4 || key.left(3).compare(u"Row", Qt::CaseInsensitive) != 0)
            continue;
        const QString digits = key.mid(3);
        if (digits.startsWith(u'0') || digits.startsWith(u'+') || digits.startsWith(u'-'))
            continue;
        const std::optional<std::int64_t> number = ParseInteger(digits);
        if (number && *number >= 1 && *number <= rows && QString::number(*number) == digits)
            present.push_back(*number);
    }
    // Keys() names each key once, so the numbers are distinct already.
    std::sort(present.begin(), present.end());
    return present;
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

/// Adds one row to the tree; a conversion error is returned as its message.
std::optional<QString> AddRow(StationTreeBuilder &tree, const QString &value, QChar sep)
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
        tree.Add(*parentId, BlankControls(row->Name), std::make_shared<tFolder>(*parentId, *id));
    else if (*kind == tFolder::StationKind)
        tree.Add(*parentId, BlankControls(row->Name), std::make_shared<tStation>(*parentId, *id, band, *freq));
    return std::nullopt;
}

} // namespace

StationFile::StationFile(QString fileName, qint64 maxSize) : fIni(std::move(fileName)), fMaxSize(maxSize) {}

StationFile::ReadResult StationFile::Read(OrganizerModel &model, QChar sep)
{
    // Read here rather than by IniFile::Load, whose limit is the settings file's.
    fIni.SetContents({});
    QFile file(fIni.FileName());
    if (!file.exists()) {
        model.ResetNextID();
        return {true, {}};
    }
    if (!korvalo::openRegularFile(file))
        return {false, QStringLiteral("Unable to read %1").arg(fIni.FileName())};
    if (file.size() > fMaxSize)
        return {false, QStringLiteral("%1 is too large").arg(fIni.FileName())};
    const QByteArray bytes = file.read(fMaxSize + 1);
    if (file.error() != QFileDevice::NoError)
        return {false, QStringLiteral("Unable to read %1").arg(fIni.FileName())};
    if (bytes.size() > fMaxSize)
        return {false, QStringLiteral("%1 is too large").arg(fIni.FileName())};
    fIni.SetContents(bytes);
    return ReadArchive(fIni, model, sep);
}

SaveResult StationFile::Write(const OrganizerModel &model, QChar sep)
{
    WriteArchive(fIni, model, sep);
    // Never a file the next start would refuse: the old one stays instead.
    if (fIni.Contents().size() > fMaxSize)
        return SaveResult::Failure(QStringLiteral("The file would be larger than %1 MiB.").arg(fMaxSize / (1024 * 1024)));
    return fIni.Save();
}

StationFile::ReadResult StationFile::ReadArchive(const IniFile &ini, OrganizerModel &model, QChar sep)
{
    const std::int32_t rows = ini.ReadInteger(ArchiveSection, QStringLiteral("Rows"), 0);
    StationTreeBuilder tree(model);
    for (const std::int64_t i : PresentRows(ini, rows)) {
        const QString value = ini.ReadString(ArchiveSection, QStringLiteral("Row") + QString::number(i), {});
        if (value.isEmpty())
            continue;
        if (const std::optional<QString> error = AddRow(tree, value, sep)) {
            tree.Finish();
            return {false, *error};
        }
    }
    tree.Finish();
    model.ResetNextID();
    return {true, {}};
}

void StationFile::WriteArchive(IniFile &ini, const OrganizerModel &model, QChar sep)
{
    const std::vector<OrganizerNode *> nodes = model.PreOrder();
    ini.EraseSection(ArchiveSection);
    ini.WriteInteger(ArchiveSection, QStringLiteral("Rows"), static_cast<std::int32_t>(nodes.size() - 1));
    for (std::size_t i = 1; i < nodes.size(); ++i)
        ini.WriteString(ArchiveSection, QStringLiteral("Row") + QString::number(i), RowText(*nodes[i], sep));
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
