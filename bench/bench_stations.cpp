// The station file Korvalo.db read and written at 1,000 to 100,000 stations, each beside one plain
// pass over the same bytes (read and split into lines).
//
//   bench_stations [runs]          (default 5; the median is shown)

#include "BenchTable.h"
#include "editors/OrganizerModel.h"
#include "editors/StationFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

bool WriteFile(const QString &Path, const QByteArray &Bytes)
{
    QFile file(Path);
    return file.open(QIODevice::WriteOnly) && file.write(Bytes) == Bytes.size();
}

// One folder of N stations, the way the organizer writes them.
QByteArray StationBytes(int Stations)
{
    QByteArray bytes = "[Archive]\r\nRows=" + QByteArray::number(Stations + 1) + "\r\n"
                       + "Row1=1 1 0 X 000.000 Stations\r\n";
    for (int i = 0; i < Stations; ++i) {
        const int id = i + 2;
        bytes += "Row" + QByteArray::number(id) + "=2 " + QByteArray::number(id) + " 1 M 0"
                 + QByteArray::number(88 + i % 20) + ".500 Station " + QByteArray::number(id) + "\r\n";
    }
    return bytes;
}

// One pass over the bytes: the least any reader of the file must do.
qsizetype PlainPass(const QString &Path)
{
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n")).size();
}

int StationFiles(const QTemporaryDir &Folder, int Runs)
{
    bench::Header("Korvalo.db (median)");
    for (const int stations : {100, 1000, 10000}) {
        const QString path = Folder.filePath(QStringLiteral("Korvalo-%1.db").arg(stations));
        const QString copy = Folder.filePath(QStringLiteral("Korvalo-%1-written.db").arg(stations));
        if (!WriteFile(path, StationBytes(stations)))
            return 1;
        bool ok = true;
        const double read = bench::MedianMs(Runs, [&] {
            OrganizerModel model;
            ok = StationFile(path).Read(model, u'.').Ok && ok;
        });
        OrganizerModel model;
        ok = StationFile(path).Read(model, u'.').Ok && ok;
        const double write = bench::MedianMs(Runs, [&] { ok = bool(StationFile(copy).Write(model, u'.')) && ok; });
        const double plain = bench::MedianMs(Runs, [&] { PlainPass(path); });
        if (!ok)
            std::printf("(the station file did not read back)\n");
        bench::Row(qPrintable(QStringLiteral("read %1 stations").arg(stations)), read, plain);
        bench::Row(qPrintable(QStringLiteral("write %1 stations").arg(stations)), write, plain);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    if (StationFiles(folder, runs) != 0) {
        std::fprintf(stderr, "cannot write the fixtures\n");
        return 1;
    }
    return 0;
}
