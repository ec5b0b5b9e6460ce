#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace korvalo {

class PortIo;
class SerialLine;
class Pauser;
class ToneOutput;
class MixerDevice;

/// Which back ends the program talks to: KORVALO_HARDWARE=simulated selects
/// the simulated ones, unset or "real" the real ones. On the real sound card,
/// KORVALO_MIXER names the ALSA mixer device (default "hw:0", the first card)
/// and KORVALO_TONE the ALSA playback device of the beeps (default "default").
enum class HardwareKind { Real, Simulated };

/// The family of I/O-port card whose protocol a simulated bus decodes.
enum class PortCardKind { RadioTrack, Aztech, Zoltrix };

/// The one place where real and simulated back ends are chosen.
class Hardware
{
public:
    static HardwareKind kind();
    /// Tests force a kind regardless of the environment.
    static void setKind(HardwareKind kind);
    /// The kind of the sound card's back ends (mixer, wave-output count and
    /// tone): kind(), unless a test has put them on a kind of their own, so
    /// that a real sound stack can be driven beside simulated radio cards.
    static HardwareKind soundKind();
    static void setSoundKind(HardwareKind kind);

    /// The ALSA mixer device of the real sound card: KORVALO_MIXER, or "hw:0".
    static std::string mixerDeviceName();
    /// The ALSA playback device of the real beeps: KORVALO_TONE, or "default".
    static std::string toneDeviceName();

    /// Port access for a card of the given family (the simulated bus models it).
    static std::unique_ptr<PortIo> makePortIo(PortCardKind card);
    static std::unique_ptr<SerialLine> makeSerialLine();
    static std::unique_ptr<Pauser> makePauser();
    static std::unique_ptr<ToneOutput> makeToneOutput();

    /// The port-driver check: can access to base .. base+count-1 be granted?
    static bool canGrantPorts(std::uint16_t base, unsigned count);
    /// The serial probe: can COMn (1..8) be opened exclusively right now?
    static bool comPortFree(int comNumber);

    /// A mixer device on the sound card (the ALSA mixer device, or the simulated mixer
    /// that every instance of the process shares). Opening it may fail; the
    /// factory itself never does.
    static std::unique_ptr<MixerDevice> makeMixerDevice();
    /// The system has a wave-output device: the sound card the mixer opens is
    /// there. No sound card is a normal state, not an error.
    static bool hasSoundCard();
};

} // namespace korvalo
