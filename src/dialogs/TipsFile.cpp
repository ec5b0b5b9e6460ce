/*
 * Reads the tips file only when it is within the size cap, decodes it and splits it into one tip
 * per line.
 */
#include "dialogs/TipsFile.h"

#include "data/TextFile.h"

#include <QFile>

QStringList SplitTipLines(const QString &Text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar c = Text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines << Text.mid(start, i - start);
        // A CR directly followed by LF counts as one line end: "a\r\nb" gives "a" and "b", while
        // "a\n" gives only "a".
        if (c == u'\r' && i + 1 < Text.size() && Text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < Text.size())
        lines << Text.mid(start);
    return lines;
}

bool ReadTips(const QString &FileName, QStringList &Tips)
{
    Tips.clear();
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxTextFileSize)
        return false;
    // One byte past the cap is read, so a file that grew after the size check is still refused.
    const QByteArray bytes = file.read(MaxTextFileSize + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > MaxTextFileSize)
        return false;
    Tips = SplitTipLines(DecodeText(bytes));
    return !Tips.isEmpty();
}
