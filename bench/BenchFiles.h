#pragma once

// The benchmarks' files and memory: a file written into a benchmark's temporary folder, a station
// file's Archive section in the organizer's row form, and freed memory kept in the process.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <malloc.h>

namespace bench {

inline bool WriteFile(const QString &Path, const QByteArray &Bytes)
{
    QFile file(Path);
    return file.open(QIODevice::WriteOnly) && file.write(Bytes) == Bytes.size();
}

/// Freed memory stays with the process, for a measure and its floor alike: on a virtual machine
/// a page fault costs so much that a figure would otherwise swing several-fold with the state of
/// the heap the run before left.
inline void KeepFreedMemory()
{
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
}

/// An "Archive" section of Folders folders ("Folder 0", ...) of PerFolder stations ("Station <ID>")
/// each, in the rows' own order (by ID, not as the organizer sorts them).
inline QByteArray StationArchive(int Folders, int PerFolder)
{
    QByteArray bytes = "[Archive]\r\nRows=" + QByteArray::number(Folders * (PerFolder + 1)) + "\r\n";
    int row = 0;
    int id = 0;
    for (int folder = 0; folder < Folders; ++folder) {
        const int folderID = ++id;
        bytes += "Row" + QByteArray::number(++row) + "=1 " + QByteArray::number(folderID) + " 0 X 000.000 Folder "
                 + QByteArray::number(folder) + "\r\n";
        for (int i = 0; i < PerFolder; ++i) {
            ++id;
            bytes += "Row" + QByteArray::number(++row) + "=2 " + QByteArray::number(id) + ' '
                     + QByteArray::number(folderID) + " M " + QByteArray::number(88 + i % 20).rightJustified(3, '0')
                     + ".500 Station " + QByteArray::number(id) + "\r\n";
        }
    }
    return bytes;
}

} // namespace bench
