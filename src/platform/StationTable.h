#pragma once

#include <QString>

#include <vector>

namespace korvalo {

/// The stations the simulated receivers can hear. KORVALO_SIM_STATIONS names
/// a file that replaces the built-in table: one station a line,
/// "FREQ_MHZ BAND STATE" with BAND FM or AM and STATE stereo, mono or tuned
/// (a station heard without telling stereo from mono). Bad lines are skipped.
class StationTable
{
public:
    enum class Band { FM, AM };
    enum class Reception { Stereo, Mono, Tuned };

    struct Station {
        double mhz = 0.0;
        Band band = Band::FM;
        Reception reception = Reception::Stereo;
    };

    StationTable() = default;
    explicit StationTable(std::vector<Station> stations) : fStations(std::move(stations)) {}

    static StationTable builtIn();
    /// Parses the text of a station file; `skipped`, when given, counts bad lines.
    static StationTable parse(const QString &text, int *skipped = nullptr);
    /// The built-in table when the file cannot be read.
    static StationTable fromFile(const QString &path);

    /// The table the simulated hardware uses: set by a test, else the file
    /// KORVALO_SIM_STATIONS names, else the built-in one (read once).
    static const StationTable &active();
    static void setActive(StationTable table);
    static void resetActive();

    /// The station a receiver tuned to mhz hears: the one whose nearest grid
    /// point mhz is, i.e. within half the receiver's tuning step of it.
    const Station *find(double mhz, Band band, double halfStep) const;

    const std::vector<Station> &stations() const { return fStations; }

private:
    std::vector<Station> fStations;
};

} // namespace korvalo
