/*
 * Loads the tips file as its lines, leaving no partial list when the read fails.
 */
#include "data/TipsFile.h"

#include "data/TextFile.h"

bool ReadTips(const QString &FileName, QStringList &Tips)
{
    Tips.clear();
    if (ReadTextLines(FileName, Tips) != lrOk)
        Tips.clear();
    return !Tips.isEmpty();
}
