#pragma once

#include <QString>
#include <QStringList>

/// The lines of the tips file, one tip each, read as the program's other text files are: a
/// regular file only; a line ends at CR LF, a lone CR or a lone LF, a final line end starts no
/// further line, and empty lines count; each line is UTF-8 when valid, else Windows-1252.
/// False, with Tips emptied, when the file cannot be read, is no regular file, is larger than
/// the program's text files may be, or holds no line.
bool ReadTips(const QString &FileName, QStringList &Tips);
