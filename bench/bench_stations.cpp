// The station file Korvalo.db read and written at 1,000 to 100,000 stations, each beside one plain
// pass over the same bytes (read and split into lines), the two taken in turn. Writing is shown
// whole (the atomic save included) and with its bytes alone.
//
//   bench_stations [pairs]          (default 15, never fewer; medians and the spread of the ratios)

#include "BenchTable.h"
#include "PlainPass.h"
#include "editors/OrganizerModel.h"
#include "editors/StationFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <cstdlib>

namespace {

bool WriteFile(const QString &Path, const QByteArray &Bytes)
{
    QFile file(Path);
    return file.open(QIODevice::WriteOnly) && file.write(Bytes) == Bytes.size();
}

// One folder of N stations, the way the organizer writes them, after a foreign section.
QByteArray StationBytes(int Stations)
{
    QByteArray bytes = "[Other]\r\nKey=1\r\n[Archive]\r\nRows=" + QByteArray::number(Stations + 1) + "\r\n"
                       + "Row1=1 1 0 X 000.000 Stations\r\n";
    for (int i = 0; i < Stations; ++i) {
        const int id = i + 2;
        bytes += "Row" + QByteArray::number(id) + "=2 " + QByteArray::number(id) + " 1 M "
                 + QByteArray::number(88 + i % 20).rightJustified(3, '0') + ".500 Station " + QByteArray::number(id) + "\r\n";
    }
    return bytes;
}

int StationFiles(const QTemporaryDir &Folder, int Pairs)
{
    bench::Header("Korvalo.db (medians, goal 3x)");
    for (const int stations : {1000, 10000, 100000}) {
        const QString path = Folder.filePath(QStringLiteral("Korvalo-%1.db").arg(stations));
        const QString copy = Folder.filePath(QStringLiteral("Korvalo-%1-written.db").arg(stations));
        if (!WriteFile(path, StationBytes(stations)))
            return 1;
        bool ok = true;
        volatile qsizetype lines = 0;
        const bench::Pair read = bench::Paired(
            Pairs,
            [&] {
                OrganizerModel model;
                ok = StationFile(path).Read(model, u'.').Ok && ok;
            },
            [&] { lines = bench::PlainPass(path); });
        OrganizerModel model;
        StationFile file(copy);
        ok = StationFile(path).Read(model, u'.').Ok && ok;
        const bench::Pair write = bench::Paired(
            Pairs, [&] { ok = bool(file.Write(model, u'.')) && ok; }, [&] { lines = bench::PlainPass(path); });
        // The same file's bytes made in memory, without the atomic save (its fsync and rename).
        QFile source(path);
        const QByteArray contents = source.open(QIODevice::ReadOnly) ? source.readAll() : QByteArray();
        volatile qsizetype size = 0;
        const bench::Pair compose = bench::Paired(
            Pairs, [&] { size = StationFile::WriteArchive(contents, model, u'.').size(); },
            [&] { lines = bench::PlainPass(path); });
        if (!ok)
            std::printf("(the station file did not read back)\n");
        bench::Row(qPrintable(QStringLiteral("read %1 stations").arg(stations)), read);
        bench::Row(qPrintable(QStringLiteral("write %1 stations").arg(stations)), write);
        bench::Row(qPrintable(QStringLiteral("  its bytes alone, not saved")), compose);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Freed memory stays with the process: on a virtual machine a page fault costs so much that
    // a figure would otherwise swing several-fold with the state of the heap the run before left.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    QCoreApplication app(argc, argv);
    const int pairs = argc >= 2 ? std::max(15, std::atoi(argv[1])) : 15;
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    if (StationFiles(folder, pairs) != 0) {
        std::fprintf(stderr, "cannot write the fixtures\n");
        return 1;
    }
    return 0;
}
