#pragma once

#include <QString>

namespace korvalo {

/// Where the settings, station, tips and help files are: the executable's
/// folder, or the folder KORVALO_HOME names when it is set.
class ProgramFolder
{
public:
    static QString path();
    /// A file of that name in the program folder.
    static QString filePath(const QString &name);
};

} // namespace korvalo
