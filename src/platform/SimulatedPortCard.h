#pragma once

#include "platform/Hardware.h"
#include "platform/StationTable.h"

#include <QString>

#include <cstdint>

namespace korvalo {

/// What the card's PLL and audio stage have taken from the bytes written so
/// far, for tests and the simulated signal answers.
struct SimulatedCardState {
    bool tuned = false;      ///< a complete tuning word has been latched
    double frequency = 0.0;  ///< MHz, from the last tuning word
    bool stereo = false;     ///< the stereo wish sent with it (Aztech, Zoltrix)
    bool muted = true;
    /// RadioTrack: volume in steps 0..16 (125 ms of pulse each);
    /// Aztech: the level bits 00h, 01h, 04h or 05h; Zoltrix: the level byte.
    int level = 0;
    std::uint32_t word = 0;  ///< RadioTrack 24-bit word, Aztech divider N, Zoltrix W
    QString bits;            ///< the last tuning word's bits or characters, in sending order
    int tunes = 0;           ///< tuning words latched
    int protocolErrors = 0;  ///< byte sequences the card would not have understood
    QString lastError;
};

/// One simulated ISA radio card: decodes the bytes written to its ports the
/// way its PLL would and answers reads from the simulated station table.
/// There is one card of each family per process, shared by every PortIo
/// handle, as there would be one card in the machine; it answers at the base
/// last granted.
class SimulatedPortCard
{
public:
    virtual ~SimulatedPortCard() = default;

    static SimulatedPortCard &shared(PortCardKind kind);
    /// Every shared card back to power-on (tests).
    static void resetAll();

    virtual PortCardKind kind() const = 0;
    const SimulatedCardState &state() const { return fState; }
    void reset();

    void attach(std::uint16_t base) { fBase = base; }
    std::uint16_t base() const { return fBase; }
    void write(std::uint16_t port, std::uint8_t value);
    std::uint8_t read(std::uint16_t port);

protected:
    virtual void decodeWrite(unsigned offset, std::uint8_t value) = 0;
    virtual std::uint8_t answerRead(unsigned offset) = 0;
    virtual void resetDecoder() = 0;

    /// The station the tuned frequency falls on, for a tuning grid of gridStep.
    const StationTable::Station *heardStation(double gridStep) const;
    void protocolError(const QString &what);
    void latch(double frequency, std::uint32_t word, const QString &bits);

    SimulatedCardState fState;

private:
    std::uint16_t fBase = 0;
};

} // namespace korvalo
