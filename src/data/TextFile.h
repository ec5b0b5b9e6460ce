#pragma once

#include "data/LoadResult.h"
#include "data/SaveResult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>

// Reading and writing the program's text files. Reading: only a regular file
// is opened; a UTF-8 byte order mark is skipped; each line is UTF-8 when it is
// valid UTF-8, Windows-1252 otherwise (one odd line must not turn the others
// into mojibake); lines end in CR LF, LF or a lone CR, and a final line end
// does not start another (empty) line. Writing is atomic.

/// Files above this size are not the program's: they count as corrupt.
inline constexpr qint64 MaxTextFileSize = 1024 * 1024;

/// The UTF-8 byte order mark a file may start with.
inline constexpr QByteArrayView Utf8Bom("\xEF\xBB\xBF");

/// The blanks QString::trimmed() takes away, as far as they are ASCII.
constexpr bool IsAsciiBlank(char C) { return C == ' ' || (C >= '\t' && C <= '\r'); }
/// True when every byte, or every character, is ASCII.
inline bool IsAscii(QByteArrayView Bytes)
{
    return std::all_of(Bytes.begin(), Bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}
inline bool IsAscii(QStringView Text)
{
    return std::all_of(Text.begin(), Text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

/// Where the line that starts at Begin ends: at its CR or LF, or at the end of the bytes.
inline qsizetype LineEnd(QByteArrayView Bytes, qsizetype Begin)
{
    qsizetype end = Begin;
    while (end < Bytes.size() && Bytes[end] != '\n' && Bytes[end] != '\r')
        ++end;
    return end;
}
/// Where the line after one that ends at End starts: past its CR LF, LF or lone CR.
inline qsizetype NextLineStart(QByteArrayView Bytes, qsizetype End)
{
    if (End >= Bytes.size())
        return End;
    return End + ((Bytes[End] == '\r' && End + 1 < Bytes.size() && Bytes[End + 1] == '\n') ? 2 : 1);
}

/// The value with its CR and LF made blanks: a value may not start another line of the file.
QString OneLine(QString Value);

/// True when the bytes are valid UTF-8.
bool IsValidUtf8(const QByteArray &Bytes);
/// Bytes decoded as Windows-1252 (bytes the code page leaves undefined give
/// the control character of the same number).
QString DecodeWindows1252(const QByteArray &Bytes);
/// One line's text, in its own encoding: UTF-8 when it is valid UTF-8, else Windows-1252.
QString DecodeLine(const QByteArray &Raw);
/// The lines of a file's bytes, the BOM skipped, each decoded by DecodeLine;
/// no bytes give no line.
QStringList DecodeLines(const QByteArray &Bytes);

/// Reads a text file's lines: lrReadError when it cannot be opened or read
/// or is no regular file, lrCorrupt when it is larger than MaxTextFileSize.
tLoadResult ReadTextLines(const QString &FileName, QStringList &Lines);

/// Text with every control character (below U+0020, and U+007F) replaced by
/// a blank: what the readers make of the names and titles in files, which
/// the window shows in captions, menus and buttons.
QString BlankControls(QString Text);
/// BlankControls, then the blanks at the end dropped, Unicode spaces included: a name as a
/// line's value reads back (the readers trim a value's end), so that a name that a file holds
/// comes back the same from the next save. Blanks before it stay.
QString BlankControlsTrimEnd(QString Text);

/// Replaces the file by Bytes through a temporary file, and only once every
/// byte reached the disk and was synced; a failure (a full disk too) leaves
/// the old file whole and no temporary file, and says why. A read-only file
/// (no write permission for anyone) is refused, also for a superuser.
SaveResult WriteFileAtomically(const QString &FileName, const QByteArray &Bytes);
