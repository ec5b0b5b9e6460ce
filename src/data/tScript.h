#pragma once

#include "data/zAction.h"

#include <QString>

#include <vector>

/// A timed script: its title and its actions in timetable order (the order
/// of the file and of the editor; nothing here sorts them). The main window
/// runs one; the script file reader and the script editor build them.
struct tScript {
    QString Title; ///< the first line of its file without the leading ';'
    std::vector<zAction> Actions;

    friend bool operator==(const tScript &, const tScript &) = default;
};
