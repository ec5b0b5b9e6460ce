/*
 * Holds the stations the simulated receivers hear and looks them up by frequency. A table comes
 * from the built-in list, from parsed text or from a file; a file that cannot be read falls back
 * to the built-in list. One process-wide table, kept in activeTable, is built lazily by active.
 * setActive can replace it, and resetActive empties it so that the next active call builds it
 * again.
 */
#include "platform/StationTable.h"

#include "platform/RegularFile.h"

#include <QFile>
#include <QLocale>
#include <QStringList>

#include <cmath>
#include <memory>
#include <optional>

namespace korvalo {

namespace {

std::optional<StationTable::Station> parseLine(const QString &line)
{
    // simplified collapses runs of whitespace and drops a trailing carriage return, so "  98.5
    // fm  Stereo\r" gives three fields.
    const QStringList fields = line.simplified().split(QLatin1Char(' '));
    if (fields.size() != 3)
        return std::nullopt;
    bool ok = false;
    // The C locale reads a point as the decimal separator, whatever the user's locale.
    const double mhz = QLocale::c().toDouble(fields[0], &ok);
    if (!ok || !std::isfinite(mhz) || mhz <= 0.0)
        return std::nullopt;

    StationTable::Station station;
    station.mhz = mhz;
    // Band and state match in any letter case.
    const QString band = fields[1].toUpper();
    if (band == QLatin1String("FM"))
        station.band = StationTable::Band::FM;
    else if (band == QLatin1String("AM"))
        station.band = StationTable::Band::AM;
    else
        return std::nullopt;

    const QString state = fields[2].toLower();
    if (state == QLatin1String("stereo"))
        station.reception = StationTable::Reception::Stereo;
    else if (state == QLatin1String("mono"))
        station.reception = StationTable::Reception::Mono;
    else if (state == QLatin1String("tuned"))
        station.reception = StationTable::Reception::Tuned;
    else
        return std::nullopt;
    return station;
}

std::unique_ptr<StationTable> &activeTable()
{
    // Empty until active or setActive fills it.
    static std::unique_ptr<StationTable> table;
    return table;
}

} // namespace

StationTable StationTable::builtIn()
{
    using B = Band;
    using R = Reception;
    // Nothing between 87.0 and 87.1 nor between 94.0 and 95.0, so that a
    // seek from either lands on a known station.
    return StationTable({
        {80.0, B::FM, R::Stereo},   {88.3, B::FM, R::Mono},     {89.7, B::FM, R::Stereo},
        {91.4, B::FM, R::Mono},     {95.0, B::FM, R::Stereo},   {98.5, B::FM, R::Stereo},
        {101.1, B::FM, R::Mono},    {104.6, B::FM, R::Stereo},  {106.8, B::FM, R::Tuned},
        {0.612, B::AM, R::Tuned},   {0.999, B::AM, R::Tuned},   {1.215, B::AM, R::Tuned},
    });
}

StationTable StationTable::parse(const QString &text, int *skipped)
{
    std::vector<Station> stations;
    int bad = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // Blank lines are neither stations nor counted as skipped.
        if (line.trimmed().isEmpty())
            continue;
        if (auto station = parseLine(line))
            stations.push_back(*station);
        else
            ++bad;
    }
    if (skipped)
        *skipped = bad;
    // A text with no good line gives an empty table, not the built-in one.
    return StationTable(std::move(stations));
}

StationTable StationTable::fromFile(const QString &path)
{
    // The text readers' limit: a table file is small.
    constexpr qint64 maxSize = 1024 * 1024;
    QFile file(path);
    if (!openRegularFile(file)) {
        qWarning("Simulated stations: cannot read %s, using the built-in table", qPrintable(path));
        return builtIn();
    }
    // Reading one byte past the limit tells an oversized file apart from one of exactly the limit.
    const QByteArray bytes = file.read(maxSize + 1);
    if (bytes.size() > maxSize || file.error() != QFileDevice::NoError) {
        qWarning("Simulated stations: %s is too large or unreadable, using the built-in table", qPrintable(path));
        return builtIn();
    }
    return parse(QString::fromUtf8(bytes));
}

const StationTable &StationTable::active()
{
    auto &table = activeTable();
    if (!table) {
        const QString path = qEnvironmentVariable("KORVALO_SIM_STATIONS");
        // The environment is read only here, so a later change takes effect only after
        // resetActive.
        table = std::make_unique<StationTable>(path.isEmpty() ? builtIn() : fromFile(path));
    }
    return *table;
}

void StationTable::setActive(StationTable table)
{
    // Replaces the table, so Station pointers that find returned from the old one no longer hold.
    activeTable() = std::make_unique<StationTable>(std::move(table));
}

void StationTable::resetActive() { activeTable().reset(); }

const StationTable::Station *StationTable::find(double mhz, Band band, double halfStep) const
{
    // Half-open, so that a station halfway between two grid points is heard
    // on one of them only; the small slack absorbs binary fractions.
    constexpr double slack = 1e-7;
    // When entries overlap, the first match in table order wins.
    for (const Station &station : fStations) {
        if (station.band != band)
            continue;
        const double delta = mhz - station.mhz;
        // Example with halfStep 0.025: a station at 98.5 is heard at 98.475 but not at 98.525,
        // which belongs to the next grid point.
        if (delta >= -halfStep - slack && delta < halfStep - slack)
            return &station;
    }
    return nullptr;
}

} // namespace korvalo
