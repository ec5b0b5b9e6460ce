// The station file Korvalo.db read and written at 1,000 to 100,000 stations, each beside one plain
// pass over the same bytes (read and split into lines), the two taken in turn. Writing is shown
// whole (the atomic save included) and with its bytes alone.
//
//   bench_stations [pairs]          (default 15, never fewer; medians and the spread of the ratios)

#include "BenchFiles.h"
#include "BenchTable.h"
#include "PlainPass.h"
#include "data/OrganizerModel.h"
#include "data/StationFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// One folder of N stations after a foreign section.
QByteArray StationBytes(int Stations) { return "[Other]\r\nKey=1\r\n" + bench::StationArchive(1, Stations); }

int StationFiles(const QTemporaryDir &Folder, int Pairs)
{
    bench::Header("Korvalo.db (medians, goal 3x)");
    for (const int stations : {1000, 10000, 100000}) {
        const QString path = Folder.filePath(QStringLiteral("Korvalo-%1.db").arg(stations));
        const QString copy = Folder.filePath(QStringLiteral("Korvalo-%1-written.db").arg(stations));
        if (!bench::WriteFile(path, StationBytes(stations)))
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
    bench::KeepFreedMemory();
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
