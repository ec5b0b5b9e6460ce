#pragma once

#include <QString>
#include <QStringList>

namespace korvalo {

/// Where Korvalo's files are. Two kinds live in two places:
/// - the user's files (Korvalo.ini, Korvalo.db, the script editor's default name) in one user
///   folder: KORVALO_HOME when set; else the executable's folder when it holds a writable
///   Korvalo.ini (a portable copy, or a build folder used so far); else $XDG_CONFIG_HOME/korvalo;
/// - the files the program ships (Korvalo.html, Korvalo.txt), looked up in the user folder
///   first (a user may keep an own tips file), then beside the executable, then in the
///   install's data folders (<prefix>/share/korvalo).
/// Every part of the program asks this class; nothing else builds these paths. The main window
/// is handed one; tests build one on temporary folders.
class ProgramFolder
{
public:
    /// What the rules look at. current() takes them from the environment and the running executable.
    struct Places {
        QString Home;            ///< KORVALO_HOME; empty when unset
        QString Executable;      ///< the running executable's folder
        QString ConfigHome;      ///< $XDG_CONFIG_HOME/korvalo (~/.config/korvalo)
        QStringList DataFolders; ///< the install's data folders, in lookup order
    };

    /// No folder at all (isNull()).
    ProgramFolder() = default;
    /// The rules applied to these places.
    explicit ProgramFolder(const Places &places);
    /// A fixed user folder, where the shipped files are looked up too; not explicit, so that
    /// a folder's path can be handed where a ProgramFolder is expected.
    ProgramFolder(const QString &userFolder); // NOLINT(google-explicit-constructor)

    /// The folders of this process: its environment and its executable.
    static ProgramFolder current();
    static Places currentPlaces();

    bool isNull() const { return fUser.isEmpty(); }
    /// The user folder; it may not exist yet (see makeFolderFor).
    QString userFolder() const { return fUser; }
    /// A user file of that name, such as "Korvalo.ini".
    QString userFile(const QString &name) const;
    /// Where shipped files are looked up, in order, each folder once.
    QStringList shippedFolders() const { return fShipped; }
    /// The first file of that name in shippedFolders(); when there is none, the name in the
    /// user folder (the path a message about the missing file names).
    QString shippedFile(const QString &name) const;

    /// Makes sure the folder of a file the program is about to write exists: a missing one is
    /// created, with every missing folder above it, for the user alone (mode 0700), as the
    /// user folder is on its first save. False when that cannot be done, when a file stands
    /// in its place, or when the folder is there but nobody may write in it.
    static bool makeFolderFor(const QString &filePath);

    /// The user folder of this process, and a file in it (current().userFolder(), .userFile()).
    static QString path();
    static QString filePath(const QString &name);

private:
    QString fUser;
    QStringList fShipped;
};

} // namespace korvalo
