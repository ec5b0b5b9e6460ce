#pragma once

#include "data/LoadResult.h"
#include "data/NumberText.h"
#include "data/SaveResult.h"
#include "data/tFavorite.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The preset list file (.kvp): one line per used preset,
// "NNN.FFF,FFF.BB.Name" (number, frequency, band, name), lines ending CR LF.
// The presets editor writes it; the editor and the main window read it.

/// Names in a preset list are at most this long; the writer pads them to it.
inline constexpr int PresetNameLength = 40;

/// Reads a preset list. lrOk: the whole bank is replaced (the file's presets
/// used and not active, every other entry and entry 0 cleared; control
/// characters in names read as blanks). lrCorrupt (not a preset list, or
/// larger than 1 MiB) and lrReadError (cannot be opened or read, or no
/// regular file) leave Presets exactly as it was.
tLoadResult LoadPresetFile(const QString &FileName, tFavorites &Presets);
/// The same rules on lines already read; lrCorrupt or lrOk.
tLoadResult ParsePresetList(const QStringList &Lines, tFavorites &Presets);

/// The file's bytes for a bank: used entries 1..100 in ascending order, the
/// number in three digits, the frequency with the separator Sep ('.' unless
/// Sep is ','), the name cut or filled with blanks to 40 characters, each line
/// ended by CR LF. The name is written as the reader gives it back: control
/// characters blanked, and no blank (Unicode spaces included) at its start or
/// where it is cut. A bank without used entries gives an empty file, which the
/// reader refuses.
QByteArray PresetListBytes(const tFavorites &Presets, QChar Sep = SystemDecimalSeparator());
/// Writes a preset list atomically: a failure keeps the old file and says why.
SaveResult SavePresetFile(const QString &FileName, const tFavorites &Presets, QChar Sep = SystemDecimalSeparator());
