#pragma once

#include "data/SaveResult.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

/// An integer as the profile functions read one: blanks around it, a sign,
/// decimal or 0x hexadecimal; nullopt for anything else or out of range.
std::optional<std::int32_t> ParseProfileInteger(QString text);

/// A file in the Windows profile format ("[Section]" lines, then "Key=Value"
/// lines), used for the settings file Korvalo.ini and the station file
/// Korvalo.db; its lines are told apart by the rules of ProfileLine.h, which
/// the station file's own reader shares.
///
/// The rules are those of the profile functions, not QSettings': section and
/// key names are matched without regard to case; a key line splits at its
/// first '='; blanks around names and values are trimmed; there are no escapes,
/// no quoting and no inline comments, so ',' ';' '"' and '\' in a value are
/// kept as they stand; a key present with an empty value is told from an
/// absent key; of two sections or keys of the same name the first wins.
///
/// The file's bytes are kept as they were read, and each line is only found
/// and sorted (section, key or other) when the file is read: its text is
/// decoded when it is looked at. A section's keys are indexed by their
/// case-folded names at the first lookup in that section, so every later
/// lookup and write is a hash lookup, and sections nobody asks for (foreign
/// ones) cost no more than their place in the file. A save costs one pass
/// over the lines. Lines that no write touched are written back exactly as
/// they were read (comments, foreign sections, their encoding, their line
/// ends), so editing one section leaves the rest of the file alone. CR LF, LF
/// and a lone CR each end a line. Each line is read as UTF-8 when it is valid
/// UTF-8 and as Windows-1252 otherwise; new and changed lines are written as
/// UTF-8 ending in CR LF.
class IniFile {
public:
    /// Files above this size are refused: no settings file is that big.
    static constexpr qint64 MaxFileSize = 1024 * 1024;

    enum class LoadStatus : std::uint8_t {
        Loaded,     ///< the file was read
        Missing,    ///< there is no such file: the document is empty
        Unreadable, ///< the file exists but cannot be read: the document is empty
        TooLarge    ///< the file is over MaxFileSize: the document is empty
    };

    explicit IniFile(QString fileName = {});

    const QString &FileName() const { return fFileName; }

    /// Reads the file named at construction, replacing what is in memory.
    [[nodiscard]] LoadStatus Load();

    /// Replaces what is in memory by the given file contents (no size check).
    void SetContents(const QByteArray &bytes);
    /// The file contents Save() would write.
    QByteArray Contents() const;

    /// Writes the document to the file atomically: on failure the old file
    /// stays whole and the result holds the reason.
    SaveResult Save() const;

    /// Section names in file order, in their first spelling, each once.
    QStringList Sections() const;
    /// Key names of the (first) section of that name, in file order, each once.
    QStringList Keys(const QString &section) const;
    bool SectionExists(const QString &section) const;
    bool KeyExists(const QString &section, const QString &key) const;

    /// The value without surrounding blanks; std::nullopt when the key is absent.
    std::optional<QString> Value(const QString &section, const QString &key) const;
    /// The value exactly as it stands after the first '=' (for values whose
    /// outer blanks matter); std::nullopt when the key is absent.
    std::optional<QString> RawValue(const QString &section, const QString &key) const;

    /// The trimmed value; Default only when the key is absent (an empty value
    /// reads as empty).
    QString ReadString(const QString &section, const QString &key, const QString &Default) const;
    /// A decimal integer, optionally negative, or hexadecimal after 0x / 0X;
    /// Default when the key is absent or its value is no such integer.
    std::int32_t ReadInteger(const QString &section, const QString &key, std::int32_t Default) const;
    /// Read as an integer, any value other than 0 being true.
    bool ReadBool(const QString &section, const QString &key, bool Default) const;

    /// Sets a key: its first line is rewritten in place, or a line is added at
    /// the end of the section, or the section is added at the end of the file.
    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, std::int32_t value);
    /// Written "1" or "0".
    void WriteBool(const QString &section, const QString &key, bool value);

    /// Removes every line of that key in the section.
    void DeleteKey(const QString &section, const QString &key);
    /// Removes every section of that name with all its lines (comments
    /// included) up to the next section line.
    void EraseSection(const QString &section);

private:
    /// One line: where its bytes stand and what kind of line it is.
    struct Line {
        qsizetype Begin = 0;        ///< its first byte, in fRead or (Written) in fWritten
        std::int32_t Length = 0;    ///< its bytes without the line end
        std::int32_t Eq = -1;       ///< a key line's first '=' (a byte offset); -1 for any other line
        /// The next line of the same key (an index in the section's Body), once the section is
        /// indexed; -1 for the last.
        mutable std::int32_t NextSame = -1;
        std::uint8_t EndLength = 0; ///< the line end's bytes that follow it: CR LF, LF, CR or none
        bool Written = false;
        bool IsSection = false;
        bool Erased = false;        ///< deleted: not written
    };

    /// A section line and the lines up to the next one. The lines before the
    /// first section form a section without header (the first in fSections).
    struct Section {
        Line Header;
        std::vector<Line> Body;
        /// One past the last key line of Body: new keys go there, so that
        /// blank lines and comments that lead into the next section stay with
        /// it, and inserting never moves a key line.
        std::size_t KeyEnd = 0;
        /// The next section of the same name, in fSections; -1 for the last.
        std::int32_t NextSame = -1;
        bool Erased = false;
        /// Folded key name -> the index in Body of its first line. Made at the
        /// first lookup in the section (Indexed), and kept up by the writes.
        mutable QHash<QString, std::uint32_t> Keys;
        mutable bool Indexed = false;
    };

    Line MakeLine(qsizetype begin, std::int32_t length, std::uint8_t endLength, bool written) const;
    Line NewLine(const QString &text);
    const char *Bytes(const Line &line) const;
    QByteArrayView View(const Line &line) const;
    QString Name(const Line &line) const;
    QString FoldedName(const Line &line) const;
    void AddLine(Line line);
    void IndexKey(const Section &section, std::size_t line) const;
    const Section &Indexed(const Section &section) const;
    const Section *FindSection(const QString &section) const;
    Section *FindSection(const QString &section);
    const Line *FindKey(const QString &section, const QString &key) const;

    QString fFileName;
    bool fBom = false;
    QByteArray fRead;    ///< the bytes read: untouched lines stand here
    QByteArray fWritten; ///< the bytes of every line written since, each with its line end
    std::vector<Section> fSections;
    /// Folded section name -> the first section of that name in fSections.
    QHash<QString, std::uint32_t> fSectionIndex;
};
