#pragma once

#include "data/LoadResult.h"
#include "data/NumberText.h"
#include "data/SaveResult.h"
#include "data/tFavorite.h"
#include "data/tScript.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The script file (.kvs): a title line ";Title", then one line per action
// ("Beep.0700.3.5000.300", "Jump to.0646.098,500.FM.ST", ...) or blank lines,
// lines ending CR LF. The script editor writes it; the editor and the main
// window read it.

/// True when the lines form a valid script: the title line, then actions
/// and blank lines, ending on an action.
bool ValidateScriptFile(const QStringList &Lines);

/// Reads a script file. lrOk: Script holds the title (control characters read
/// as blanks) and the actions in file order. lrCorrupt (not a valid script, or
/// larger than 1 MiB) and lrReadError (cannot be opened or read, or no regular
/// file): Script holds no script.
tLoadResult LoadScriptFile(const QString &FileName, std::optional<tScript> &Script);
/// The same rules on lines already read; lrCorrupt or lrOk.
tLoadResult ParseScript(const QStringList &Lines, std::optional<tScript> &Script);

/// The file's bytes for a script: ";" and the trimmed title, then one line per
/// action in list order, every line ended by CR LF. A jump on AM is written
/// "AM.MN"; a preset action is written "MN" when that preset of Presets is on
/// AM. Frequencies carry the separator Sep ('.' unless Sep is ',').
QByteArray ScriptFileBytes(const tScript &Script, const tFavorites &Presets, QChar Sep = SystemDecimalSeparator());
/// Writes a script file atomically: a failure keeps the old file and says why.
SaveResult SaveScriptFile(const QString &FileName, const tScript &Script, const tFavorites &Presets,
                          QChar Sep = SystemDecimalSeparator());
