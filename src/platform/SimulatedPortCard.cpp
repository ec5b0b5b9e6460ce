/*
 * Keeps one lazily created card per family as function-local statics and hands them out by kind.
 * Port accesses are checked against the attached base before the family's decoder sees only the
 * offset. The shared bookkeeping the decoders call lives here: protocol errors, latched tuning
 * words, and the station heard at the tuned frequency.
 */
#include "platform/SimulatedPortCard.h"

#include "platform/SimulatedAztech.h"
#include "platform/SimulatedRadioTrack.h"
#include "platform/SimulatedZoltrix.h"

namespace korvalo {

namespace {

SimulatedRadioTrack &radioTrack()
{
    static SimulatedRadioTrack card;
    return card;
}

SimulatedAztech &aztech()
{
    static SimulatedAztech card;
    return card;
}

SimulatedZoltrix &zoltrix()
{
    static SimulatedZoltrix card;
    return card;
}

} // namespace

SimulatedPortCard &SimulatedPortCard::shared(PortCardKind kind)
{
    switch (kind) {
    case PortCardKind::RadioTrack:
        return radioTrack();
    case PortCardKind::Aztech:
        return aztech();
    case PortCardKind::Zoltrix:
        return zoltrix();
    }
    // Reached only for a kind outside the enumerators; such a kind gets the RadioTrack card.
    return radioTrack();
}

void SimulatedPortCard::resetAll()
{
    radioTrack().reset();
    aztech().reset();
    zoltrix().reset();
}

void SimulatedPortCard::reset()
{
    fState = SimulatedCardState{};
    resetDecoder();
}

void SimulatedPortCard::write(std::uint16_t port, std::uint8_t value)
{
    // The card spans eight ports from its base: with base 30Ch, ports 30Ch..313h become offsets
    // 0..7. The sum is unsigned, so a base near FFFFh does not wrap.
    if (port < fBase || port >= fBase + 8u) {
        protocolError(QStringLiteral("write to port %1, outside the card").arg(port, 4, 16));
        return;
    }
    decodeWrite(port - fBase, value);
}

std::uint8_t SimulatedPortCard::read(std::uint16_t port)
{
    if (port < fBase || port >= fBase + 8u)
        return 0xFF; // nothing on the bus answers there
    return answerRead(port - fBase);
}

const StationTable::Station *SimulatedPortCard::heardStation(double gridStep) const
{
    if (!fState.tuned)
        return nullptr;
    // Half the grid step is the tolerance passed to find: 0.0125 MHz for a 0.025 MHz grid.
    return StationTable::active().find(fState.frequency, StationTable::Band::FM, gridStep / 2.0);
}

void SimulatedPortCard::protocolError(const QString &what)
{
    ++fState.protocolErrors;
    fState.lastError = what;
}

void SimulatedPortCard::latch(double frequency, std::uint32_t word, const QString &bits)
{
    fState.tuned = true;
    fState.frequency = frequency;
    fState.word = word;
    fState.bits = bits;
    ++fState.tunes;
}

} // namespace korvalo
