// The start-up reads of a Korvalo.ini holding 10,000 foreign keys, beside one parse of the file:
// the keys in a section of their own, and the same keys among the known ones of [Configuration].
//
//   bench_settings [pairs]          (default 15; medians of the pairs, taken in turn)

#include "BenchFiles.h"
#include "BenchTable.h"
#include "SettingsFixture.h"
#include "data/IniFile.h"
#include "data/SettingsFile.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

/// 10,000 foreign keys in [Configuration], before the known ones.
QByteArray ForeignAmongKnown()
{
    return "[Configuration]\r\n" + bench::ForeignKeys(10000) + bench::NormalIni(1).mid(int(std::strlen("[Configuration]\r\n")));
}

bool SettingsReads(const QTemporaryDir &Folder, int Pairs, const char *Measure, const QByteArray &Bytes)
{
    const QString path = Folder.filePath(QString::fromLatin1(SettingsFile::BaseName));
    if (!bench::WriteFile(path, Bytes))
        return false;
    const bench::Pair pair = bench::Paired(
        Pairs,
        // What start-up reads, on one object: the file is parsed at the first read.
        [&] {
            const SettingsFile file = SettingsFile::InFolder(Folder.path());
            tSettings s = SettingsFile::Defaults();
            (void)file.ReadHardware();
            file.ReadPart1(s);
            file.ReadPart2(s, 0.05);
            file.LoadIniPresets(s);
        },
        [&] {
            IniFile ini(path);
            (void)ini.Load();
        });
    bench::Row(Measure, pair);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int pairs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 15;
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    bench::Header("Korvalo.ini, 10,000 foreign keys (median)");
    if (!SettingsReads(folder, pairs, "start-up reads, keys in [Foreign]", bench::ForeignIni(1))
        || !SettingsReads(folder, pairs, "start-up reads, keys in [Configuration]", ForeignAmongKnown())) {
        std::fprintf(stderr, "cannot write the fixture\n");
        return 1;
    }
    std::printf("floor: one parse of the same file (IniFile::Load)\n");
    return 0;
}
