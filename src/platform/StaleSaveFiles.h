#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace korvalo {

/// What a save cut short leaves behind. The program writes its files through
/// QSaveFile, which links its temporary file beside the target as
/// "<name>.XXXXXX" (six letters) and then renames it over the target; a kill
/// between the two leaves a full copy under that name for good. Start-up
/// removes them once it holds the single-instance lock, so that no running
/// instance can be writing one.
class StaleSaveFiles
{
public:
    /// The file names whose leftovers start-up removes: the settings file
    /// and the station file.
    static QStringList ownFiles();

    /// Whether fileName is a leftover of a save of one of names: the name,
    /// a dot and six ASCII letters, nothing more.
    static bool isLeftover(const QString &fileName, const QStringList &names);

    /// Removes from folder the leftovers of names that are plain files of
    /// this user (no link, no second name) last changed before `before`;
    /// answers the names removed. Nothing else in the folder is touched.
    static QStringList remove(const QString &folder, const QStringList &names, const QDateTime &before);
};

} // namespace korvalo
