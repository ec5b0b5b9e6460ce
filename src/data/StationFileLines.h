#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

/// One pass over the bytes of a station file, its lines told apart by the
/// rules of the profile format that the settings file's IniFile uses too
/// (ProfileLine.h), names matched without regard to case and the first of two
/// equal keys winning. It finds what the reader needs of the first "Archive"
/// section, its "Rows" and its "Row<N>" keys, and keeps every line outside the
/// "Archive" sections byte for byte for the writer, which puts the new section
/// after them.
///
/// Lines whose key is plain ASCII (every line the organizer writes) are taken
/// apart on their bytes; the rest are decoded first, as the profile reader does.
class StationFileLines {
public:
    /// One "Row<N>" key, N >= 1 in decimal without leading zeros.
    struct RowKey {
        std::int64_t Number = 0;
        /// The value's bytes as they stand after the first '=' (not trimmed),
        /// when the line's key is plain ASCII.
        QByteArrayView Raw;
        /// Otherwise the line was decoded: the trimmed value is Texts[Text].
        qsizetype Text = -1;
    };

    /// Bytes must outlive the object: the row keys point into them.
    explicit StationFileLines(const QByteArray &bytes);

    /// The file starts with a UTF-8 byte order mark.
    bool Bom = false;
    /// The file's lines outside every "Archive" section, with their line ends,
    /// the byte order mark left out.
    QByteArray Kept;
    /// The trimmed value of the first "Rows" key of the first "Archive" section.
    std::optional<QString> Rows;
    /// The first key of each row number in the first "Archive" section, by number.
    std::vector<RowKey> RowKeys;
    /// The values of the keys that were decoded.
    std::vector<QString> Texts;

private:
    enum class Section : std::uint8_t { Other, FirstArchive, LaterArchive };

    void Scan(const QByteArray &bytes);
    /// The line's bytes are [begin, end); a section line changes fSection.
    void TakeLine(const QByteArray &bytes, qsizetype begin, qsizetype end);
    void EnterSection(const QString &name, const QByteArray &bytes, qsizetype lineBegin);
    void AddRowKey(std::int64_t number, QByteArrayView raw, std::optional<QString> text);

    Section fSection = Section::Other;
    bool fSeenArchive = false;
    qsizetype fKeptFrom = 0; ///< where the run of kept lines now going on began
};
