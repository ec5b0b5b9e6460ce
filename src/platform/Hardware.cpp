/*
 * Chooses between real and simulated back ends at each factory call. The general kind comes from a
 * test override or from KORVALO_HARDWARE. The sound kind comes from its own override, or else
 * follows the general kind. Port, serial and pause back ends follow kind(), while mixer, tone and
 * sound-card checks follow soundKind(). The environment is read on every call, so a change made
 * before a factory call takes effect.
 */
#include "platform/Hardware.h"

#include "platform/AlsaMixerDevice.h"
#include "platform/AlsaToneOutput.h"
#include "platform/IopermPortIo.h"
#include "platform/SimulatedMixer.h"
#include "platform/SimulatedMixerDevice.h"
#include "platform/SimulatedPauser.h"
#include "platform/SimulatedPortIo.h"
#include "platform/SimulatedSerialLine.h"
#include "platform/SimulatedToneOutput.h"
#include "platform/SleepingPauser.h"
#include "platform/TermiosSerialLine.h"

#include <QByteArray>

#include <optional>

namespace korvalo {

namespace {

// Function-local statics hold the test overrides; an empty optional means the environment decides.
std::optional<HardwareKind> &forcedKind()
{
    static std::optional<HardwareKind> kind;
    return kind;
}

std::optional<HardwareKind> &forcedSoundKind()
{
    static std::optional<HardwareKind> kind;
    return kind;
}

bool simulated() { return Hardware::kind() == HardwareKind::Simulated; }
bool simulatedSound() { return Hardware::soundKind() == HardwareKind::Simulated; }

/// An environment variable's value, or the fallback when it is unset or blank.
std::string fromEnvironment(const char *name, const char *fallback)
{
    // Surrounding whitespace is trimmed, so a value made only of spaces counts as unset.
    const QByteArray value = qgetenv(name).trimmed();
    return value.isEmpty() ? std::string(fallback) : value.toStdString();
}

} // namespace

HardwareKind Hardware::kind()
{
    if (forcedKind())
        return *forcedKind();
    // Case and surrounding blanks are ignored; any value other than simulated, including none,
    // selects the real back ends.
    const QByteArray value = qgetenv("KORVALO_HARDWARE").trimmed().toLower();
    return value == "simulated" ? HardwareKind::Simulated : HardwareKind::Real;
}

void Hardware::setKind(HardwareKind kind) { forcedKind() = kind; }

// A sound override wins; otherwise sound follows the general kind, which setKind may itself have
// forced.
HardwareKind Hardware::soundKind() { return forcedSoundKind() ? *forcedSoundKind() : kind(); }

void Hardware::setSoundKind(HardwareKind kind) { forcedSoundKind() = kind; }

std::string Hardware::mixerDeviceName() { return fromEnvironment("KORVALO_MIXER", "hw:0"); }

std::string Hardware::toneDeviceName() { return fromEnvironment("KORVALO_TONE", "default"); }

std::unique_ptr<PortIo> Hardware::makePortIo(PortCardKind card)
{
    if (simulated())
        return std::make_unique<SimulatedPortIo>(card);
    return std::make_unique<IopermPortIo>();
}

std::unique_ptr<SerialLine> Hardware::makeSerialLine()
{
    if (simulated())
        return std::make_unique<SimulatedSerialLine>();
    return std::make_unique<TermiosSerialLine>();
}

std::unique_ptr<Pauser> Hardware::makePauser()
{
    if (simulated())
        return std::make_unique<SimulatedPauser>();
    return std::make_unique<SleepingPauser>();
}

std::unique_ptr<ToneOutput> Hardware::makeToneOutput()
{
    if (simulatedSound())
        return std::make_unique<SimulatedToneOutput>();
    return std::make_unique<AlsaToneOutput>(toneDeviceName());
}

bool Hardware::canGrantPorts(std::uint16_t base, unsigned count)
{
    // Simulated grants succeed unless the simulated bus has been set to refuse them.
    if (simulated())
        return !SimulatedPortIo::grantsRefused();
    return IopermPortIo::probe(base, count);
}

bool Hardware::comPortFree(int comNumber)
{
    if (simulated())
        return SimulatedSerialLine::portFree(comNumber);
    return TermiosSerialLine::probe(comNumber);
}

std::unique_ptr<MixerDevice> Hardware::makeMixerDevice()
{
    if (simulatedSound())
        return std::make_unique<SimulatedMixerDevice>();
    // Construction only names the device, so this factory does not fail even when there is no
    // sound card.
    return std::make_unique<AlsaMixerDevice>(mixerDeviceName());
}

bool Hardware::hasSoundCard()
{
    if (simulatedSound())
        return SimulatedMixer::instance().cardPresent();
    return AlsaMixerDevice::cardPresent(mixerDeviceName());
}

} // namespace korvalo
