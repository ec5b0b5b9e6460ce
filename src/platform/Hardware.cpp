#include "platform/Hardware.h"

#include "platform/MixerDevice.h"
#include "platform/Pauser.h"
#include "platform/PortIo.h"
#include "platform/SerialLine.h"
#include "platform/ToneOutput.h"

#include <QByteArray>

#include <optional>
#include <stdexcept>

namespace korvalo {

namespace {

std::optional<HardwareKind> &forcedKind()
{
    static std::optional<HardwareKind> kind;
    return kind;
}

[[noreturn]] void notYet() { throw std::logic_error("back end not built yet"); }

} // namespace

HardwareKind Hardware::kind()
{
    if (forcedKind())
        return *forcedKind();
    const QByteArray value = qgetenv("KORVALO_HARDWARE").trimmed().toLower();
    return value == "simulated" ? HardwareKind::Simulated : HardwareKind::Real;
}

void Hardware::setKind(HardwareKind kind) { forcedKind() = kind; }

std::unique_ptr<PortIo> Hardware::makePortIo(PortCardKind) { notYet(); }
std::unique_ptr<SerialLine> Hardware::makeSerialLine() { notYet(); }
std::unique_ptr<Pauser> Hardware::makePauser() { notYet(); }
std::unique_ptr<ToneOutput> Hardware::makeToneOutput() { notYet(); }
bool Hardware::canGrantPorts(std::uint16_t, unsigned) { return kind() == HardwareKind::Simulated; }
bool Hardware::comPortFree(int) { return false; }
std::unique_ptr<MixerDevice> Hardware::makeMixerDevice() { notYet(); }
bool Hardware::hasSoundCard() { return false; }

} // namespace korvalo
