/*
 * Finds the linked ELF files under a folder and reads each one's library search path, for tests
 * that check where the dynamic loader would look. linkedFiles keeps the files whose ELF header
 * marks an executable or shared object. searchPath runs readelf on one file and splits its RUNPATH
 * and RPATH entries, which isFixedEntry then judges. A readelf failure comes back as an entry too,
 * which isFixedEntry rejects, so it fails visibly instead of looking like an empty path.
 */
#include "support/DynamicSection.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace DynamicSection {

namespace {

/// ET_EXEC or ET_DYN: an object the loader maps with its own search path (an object file has none).
bool isLinkedElf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(18);
    if (head.size() < 18 || !head.startsWith("\x7f" "ELF"))
        return false;
    // Byte 5 gives the byte order (2 is big-endian) and bytes 16-17 the object type: a
    // little-endian shared library has 3 at byte 16 and 0 at byte 17, so type is 3.
    const int type = head.at(5) == 2 ? (head.at(16) << 8 | head.at(17)) : (head.at(17) << 8 | head.at(16));
    return type == 2 || type == 3;
}

} // namespace

QStringList linkedFiles(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains(QLatin1String("/CMakeFiles/")) || path.contains(QLatin1String("/_CPack_Packages/")) ||
            path.endsWith(QLatin1String(".o")))
            continue;
        if (isLinkedElf(path))
            files << path;
    }
    files.sort();
    return files;
}

QStringList searchPath(const QString &file)
{
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral("-W"), file});
    if (!readelf.waitForFinished(60000) || readelf.exitStatus() != QProcess::NormalExit || readelf.exitCode() != 0)
        return {QStringLiteral("readelf failed: ") + QString::fromLocal8Bit(readelf.readAllStandardError())};
    QStringList entries;
    // From "(RUNPATH) Library runpath: [$ORIGIN/../lib:]" it captures "$ORIGIN/../lib:", which
    // splits into "$ORIGIN/../lib" and an empty entry that isFixedEntry rejects.
    static const QRegularExpression path(QStringLiteral("\\((?:RUNPATH|RPATH)\\)\\s+Library r(?:un)?path: \\[(.*)\\]"));
    for (const QString &line : QString::fromLocal8Bit(readelf.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = path.match(line);
        if (match.hasMatch())
            entries << match.captured(1).split(QLatin1Char(':'));
    }
    return entries;
}

bool isFixedEntry(const QString &entry)
{
    return entry.startsWith(QLatin1Char('/')) || entry == QLatin1String("$ORIGIN") ||
           entry.startsWith(QLatin1String("$ORIGIN/")) || entry == QLatin1String("${ORIGIN}") ||
           entry.startsWith(QLatin1String("${ORIGIN}/"));
}

} // namespace DynamicSection
