#pragma once

#include "data/LoadResult.h"
#include "data/SaveResult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Reading and writing the program's text files. Reading: a UTF-8 byte order
// mark is skipped; the text is UTF-8 when it is valid UTF-8, Windows-1252
// otherwise; lines end in CR LF, LF or a lone CR, and a final line end does not
// start another (empty) line. Writing is atomic.

/// Files above this size are not the program's: they count as corrupt.
inline constexpr qint64 MaxTextFileSize = 1024 * 1024;

/// True when the bytes are valid UTF-8.
bool IsValidUtf8(const QByteArray &Bytes);
/// Bytes decoded as Windows-1252 (bytes the code page leaves undefined give
/// the control character of the same number).
QString DecodeWindows1252(const QByteArray &Bytes);
/// The text of a file's bytes: the BOM skipped, UTF-8 when valid, else Windows-1252.
QString DecodeText(const QByteArray &Bytes);
/// The lines of a text; an empty text has no line.
QStringList SplitLines(const QString &Text);

/// Reads a text file's lines: lrReadError when it cannot be opened or read,
/// lrCorrupt when it is larger than MaxTextFileSize.
tLoadResult ReadTextLines(const QString &FileName, QStringList &Lines);

/// Replaces the file by Bytes through a temporary file; a failure leaves the
/// old file whole and says why. A read-only file (no write permission for
/// anyone) is refused, also for a superuser.
SaveResult WriteFileAtomically(const QString &FileName, const QByteArray &Bytes);
