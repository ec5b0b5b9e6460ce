/*
 * Finds the QSaveFile temporaries of the program's own files and deletes those old enough.
 * isLeftover matches names exactly. remove lists the folder with opendir and readdir and stats
 * each match without following links. It unlinks a match only when it is a single-named regular
 * file of this user, changed before the cutoff.
 */
#include "platform/StaleSaveFiles.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvalo {

namespace {

/// QSaveFile's temporary names: the target's name, ".", and the six random
/// letters its placeholder "XXXXXX" becomes.
constexpr int PlaceholderLength = 6;

// Accepts ASCII letters only; an empty view passes, but callers always pass six characters.
bool isLetters(QStringView text)
{
    for (const QChar c : text) {
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
            return false;
    }
    return true;
}

} // namespace

QStringList StaleSaveFiles::ownFiles()
{
    return {QStringLiteral("Korvalo.ini"), QStringLiteral("Korvalo.db")};
}

bool StaleSaveFiles::isLeftover(const QString &fileName, const QStringList &names)
{
    for (const QString &name : names) {
        // Example: "Korvalo.ini.AbCdEf" has 11 + 1 + 6 = 18 characters and matches;
        // "Korvalo.ini.AbC1Ef" does not.
        if (fileName.size() == name.size() + 1 + PlaceholderLength && fileName.startsWith(name)
            && fileName.at(name.size()) == u'.' && isLetters(QStringView(fileName).right(PlaceholderLength)))
            return true;
    }
    return false;
}

QStringList StaleSaveFiles::remove(const QString &folder, const QStringList &names, const QDateTime &before)
{
    QStringList removed;
    // The folder's own listing, without following anything: a link named like
    // a leftover stays, and so does whatever it points to.
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    // A folder that cannot be opened gives an empty list.
    if (!dir)
        return removed;
    const int dirFd = ::dirfd(dir);
    const qint64 cutoffMs = before.toMSecsSinceEpoch();
    while (const dirent *entry = ::readdir(dir)) {
        const QString fileName = QFile::decodeName(entry->d_name);
        if (!isLeftover(fileName, names))
            continue;
        struct stat st {};
        // An entry that vanished or cannot be stated is skipped.
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        // Files changed at or after the cutoff, compared in milliseconds, stay.
        if (!S_ISREG(st.st_mode) || st.st_uid != ::getuid() || st.st_nlink != 1
            || qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000 >= cutoffMs)
            continue;
        // The name is resolved relative to the open folder's descriptor, not through the folder
        // path again.
        if (::unlinkat(dirFd, entry->d_name, 0) == 0) {
            removed << fileName;
            qInfo("Removed %s, left behind by a save that did not finish",
                  qPrintable(QDir::toNativeSeparators(QDir(folder).filePath(fileName))));
        } else {
            // errno is kept before the message is built, since those calls may change it.
            const int error = errno;
            qWarning("Cannot remove %s (%s)", qPrintable(QDir::toNativeSeparators(QDir(folder).filePath(fileName))),
                     std::strerror(error));
        }
    }
    ::closedir(dir);
    return removed;
}

} // namespace korvalo
