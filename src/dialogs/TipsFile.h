#pragma once

#include <QString>
#include <QStringList>

/// The lines of the tips file, one tip each: a line ends at CR LF, a lone CR or a lone LF, a
/// final line end starts no further line, and empty lines count. The text is decoded as the
/// program's other text files are (UTF-8 when valid, else Windows-1252). False, with Tips
/// emptied, when the file cannot be read, is larger than the program's text files may be, or
/// holds no line.
bool ReadTips(const QString &FileName, QStringList &Tips);

/// The lines of a text, split as the tips file is.
QStringList SplitTipLines(const QString &Text);
