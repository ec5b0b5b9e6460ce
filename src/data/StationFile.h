#pragma once

#include "data/OrganizerModel.h"
#include "data/SaveResult.h"
#include "radio/RadioUnits.h"

#include <QByteArray>
#include <QChar>
#include <QString>

/// The station file Korvalo.db: section "Archive" with "Rows" and one
/// "Row<i>" per node of the organizer's tree in pre-order, root left out,
/// each "kind ID ParentID letter frequency name". Other sections of the file
/// are kept byte for byte when the tree is written back, the new section after
/// them. The rows are read in one pass over the file's lines and written as
/// one run of lines (StationFileLines reads them, by the profile format's
/// rules in ProfileLine.h).
class StationFile {
public:
    /// The outcome of reading: Ok false means the organizer must not open
    /// (a field that does not convert, or a file that cannot be read), since
    /// writing a partial tree back would lose the user's stations.
    struct [[nodiscard]] ReadResult {
        bool Ok = false;
        QString Error;
        explicit operator bool() const { return Ok; }
    };

    static constexpr const char *Section = "Archive";
    /// Files above this size are refused by the reader, and the writer refuses
    /// to write them: far above what any real tree of stations needs.
    static constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

    /// maxSize is the reader's and the writer's limit (tests take a small one).
    explicit StationFile(QString fileName, qint64 maxSize = MaxFileSize);

    const QString &FileName() const { return fFileName; }

    /// Reads the file into the model (which should hold the root alone) and
    /// sets its NextID. No file, or no "Rows", leaves the root alone.
    ReadResult Read(OrganizerModel &model, QChar sep = SystemDecimalSeparator());
    /// Replaces the section by the model's tree and writes the file atomically;
    /// refused, the old file kept, when the result would be over MaxFileSize.
    SaveResult Write(const OrganizerModel &model, QChar sep = SystemDecimalSeparator());

    /// The same rules on a file's contents in memory.
    static ReadResult ReadArchive(const QByteArray &contents, OrganizerModel &model, QChar sep);
    /// The contents with their "Archive" sections replaced by the model's tree.
    static QByteArray WriteArchive(const QByteArray &contents, const OrganizerModel &model, QChar sep);

    /// "K" for AM, "M" for FM.
    static QString ArchiveBandLetter(tBand band);
    /// AM exactly when the text upper-cased is "K".
    static tBand ArchiveLetterToBand(const QString &text);
    /// The row value of one node.
    static QString RowText(const OrganizerNode &node, QChar sep);

private:
    QString fFileName;
    qint64 fMaxSize = MaxFileSize;
    /// What the last Read found outside the section: written back as it stands.
    QByteArray fKept;
    bool fBom = false;
};
