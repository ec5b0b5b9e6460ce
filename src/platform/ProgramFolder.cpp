#include "platform/ProgramFolder.h"

#include "platform/RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// The install's data folder as seen from its executable folder ("../share/korvalo"); the build
// sets it from the install layout.
#ifndef KORVALO_DATA_FROM_BIN
#define KORVALO_DATA_FROM_BIN "../share/korvalo"
#endif

namespace korvalo {

namespace {

const QString SettingsName = QStringLiteral("Korvalo.ini");
// The folder name under the XDG folders: what QStandardPaths::AppConfigLocation and
// AppDataLocation give for an application named "korvalo", whatever name the running
// application object carries (and before it exists).
const QString FolderName = QStringLiteral("korvalo");

QString absoluteClean(const QString &path)
{
    return path.isEmpty() ? QString() : QDir::cleanPath(QDir(path).absolutePath());
}

/// A portable copy: the folder holds a settings file that can be written, in a folder that can.
bool holdsWritableSettings(const QString &folder)
{
    const QFileInfo settings(QDir(folder).filePath(SettingsName));
    return settings.isFile() && mayBeWritten(settings) && mayBeWritten(QFileInfo(folder));
}

/// $XDG_CONFIG_HOME, or ~/.config when it is unset, empty or relative: the base directory rules
/// call a relative path there invalid, to be ignored (it would name a folder of whatever folder
/// the program was started from).
QString configHome()
{
    const QString set = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!set.isEmpty() && QDir::isAbsolutePath(set))
        return set;
    return QDir(QDir::homePath()).filePath(QStringLiteral(".config"));
}

QString executableFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Before the application object exists: the running executable itself.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

} // namespace

ProgramFolder::ProgramFolder(const Places &places)
{
    if (!places.Home.isEmpty())
        fUser = absoluteClean(places.Home);
    else if (!places.Executable.isEmpty() && holdsWritableSettings(places.Executable))
        fUser = absoluteClean(places.Executable);
    else
        fUser = absoluteClean(places.ConfigHome);

    QStringList shipped{fUser};
    shipped << places.Executable << places.DataFolders;
    for (const QString &folder : shipped) {
        if (folder.isEmpty())
            continue;
        const QString clean = absoluteClean(folder);
        if (!fShipped.contains(clean))
            fShipped << clean;
    }
}

ProgramFolder::ProgramFolder(const QString &userFolder)
{
    if (userFolder.isEmpty())
        return;
    fUser = absoluteClean(userFolder);
    fShipped = {fUser};
}

ProgramFolder::Places ProgramFolder::currentPlaces()
{
    Places places;
    places.Home = qEnvironmentVariable("KORVALO_HOME");
    places.Executable = executableFolder();
    places.ConfigHome = QDir(configHome()).filePath(FolderName);
    if (!places.Executable.isEmpty())
        places.DataFolders << QDir::cleanPath(QDir(places.Executable).filePath(QStringLiteral(KORVALO_DATA_FROM_BIN)));
    // A relative $XDG_DATA_HOME comes back as written; like a relative $XDG_CONFIG_HOME it is
    // ignored, or the shipped files would be looked for in whatever folder the program started in.
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        if (QDir::isAbsolutePath(data))
            places.DataFolders << QDir(data).filePath(FolderName);
    }
    return places;
}

ProgramFolder ProgramFolder::current() { return ProgramFolder(currentPlaces()); }

QString ProgramFolder::userFile(const QString &name) const { return QDir(fUser).filePath(name); }

QString ProgramFolder::shippedFile(const QString &name) const
{
    for (const QString &folder : fShipped) {
        const QString candidate = QDir(folder).filePath(name);
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return userFile(name);
}

bool ProgramFolder::makeFolderFor(const QString &filePath)
{
    const QString folder = QFileInfo(filePath).absolutePath();
    QStringList missing;
    QString existing = folder;
    while (!QFileInfo::exists(existing)) {
        missing.prepend(existing);
        const QString parent = QFileInfo(existing).path();
        if (parent == existing)
            return false;
        existing = parent;
    }
    const QFileInfo found(existing);
    if (!found.isDir() || !mayBeWritten(found))
        return false;
    constexpr QFile::Permissions userOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    for (const QString &level : missing) {
        if (!QDir().mkdir(level, userOnly))
            return false;
    }
    return true;
}

QString ProgramFolder::path() { return current().userFolder(); }

QString ProgramFolder::filePath(const QString &name) { return current().userFile(name); }

} // namespace korvalo
