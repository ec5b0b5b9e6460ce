// The start-up reads of a Korvalo.ini holding 10,000 foreign keys, beside one parse of the file.
//
//   bench_settings [runs]          (default 5; the median is shown)

#include "BenchTable.h"
#include "data/IniFile.h"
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
    if (SettingsReads(folder, runs) != 0) {
        std::fprintf(stderr, "cannot write the fixture\n");
        return 1;
    }
    return 0;
}
