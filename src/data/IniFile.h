#pragma once

#include "data/SaveResult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

/// A file in the Windows profile format ("[Section]" lines, then "Key=Value"
/// lines), used for the settings file Korvalo.ini and the station file
/// Korvalo.db.
///
/// The rules are those of the profile functions, not QSettings': section and
/// key names are matched without regard to case; a key line splits at its
/// first '='; blanks around names and values are trimmed; there are no escapes,
/// no quoting and no inline comments, so ',' ';' '"' and '\' in a value are
/// kept as they stand; a key present with an empty value is told from an
/// absent key; of two sections or keys of the same name the first wins.
///
/// The whole file is held in memory between Load() and Save(). Lines that no
/// write touched are written back exactly as they were read (comments, foreign
/// sections, their line ends), so editing one section leaves the rest of the
/// file alone. Files are read as UTF-8 when they are valid UTF-8 and as
/// Windows-1252 otherwise; new lines are written as UTF-8 ending in CR LF.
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
    struct Line {
        QByteArray Raw; ///< the line's bytes as they will be written, without the line end
        QByteArray End; ///< "\r\n", "\n", or empty for a last line without one
        QString Text;   ///< the decoded line
    };

    struct Range {
        std::size_t Header; ///< the section line
        std::size_t End;    ///< the next section line, or the end of the file
    };

    static Line NewLine(const QString &text);
    std::optional<Range> FindSection(const QString &section, std::size_t from = 0) const;
    std::optional<std::size_t> FindKey(const QString &section, const QString &key) const;

    QString fFileName;
    bool fBom = false;
    std::vector<Line> fLines;
};
