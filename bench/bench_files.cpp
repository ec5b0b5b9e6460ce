// The station file Korvalo.db read and written at 100, 1,000 and 10,000 stations, and the start-up
// reads of a Korvalo.ini holding 10,000 foreign keys, each beside one plain pass over the same
// bytes (read and split into lines; for the settings, one parse of the file).
//
//   bench_files [runs]          (default 5; the median is shown)

#include "BenchTable.h"
#include "data/IniFile.h"
#include "editors/OrganizerModel.h"
#include "editors/StationFile.h"
#include "mainwindow/SettingsFile.h"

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

int SettingsReads(const QTemporaryDir &Folder, int Runs)
{
    QByteArray bytes = "[Configuration]\r\nHardware=1\r\nPort=1\r\n[Presets]\r\nList=1,2,\r\n"
                       "Station01=M 088.000 One\r\nStation02=M 099.000 Two\r\n[Foreign]\r\n";
    for (int i = 0; i < 10000; ++i)
        bytes += "Key" + QByteArray::number(i) + "=value " + QByteArray::number(i) + "\r\n";
    if (!WriteFile(Folder.filePath(QString::fromLatin1(SettingsFile::BaseName)), bytes))
        return 1;
    // What the window reads while it starts.
    const double startup = bench::MedianMs(Runs, [&] {
        const SettingsFile file = SettingsFile::InFolder(Folder.path());
        tSettings s = SettingsFile::Defaults();
        (void)file.ReadHardware();
        file.ReadPart1(s);
        file.ReadPart2(s, 0.05);
        file.LoadIniPresets(s);
    });
    const double once = bench::MedianMs(Runs, [&] {
        IniFile ini(Folder.filePath(QString::fromLatin1(SettingsFile::BaseName)));
        (void)ini.Load();
    });
    bench::Header("Korvalo.ini, 10,000 foreign keys (median)");
    bench::Row("all start-up reads / one parse", startup, once);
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
    if (StationFiles(folder, runs) != 0 || SettingsReads(folder, runs) != 0) {
        std::fprintf(stderr, "cannot write the fixtures\n");
        return 1;
    }
    std::printf("goals: 10,000 stations under 150 ms each way; the settings under 20 ms\n");
    return 0;
}
