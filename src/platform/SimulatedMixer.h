#pragma once

#include "platform/MixerDevice.h"

#include <array>
#include <cstdint>
#include <vector>

namespace korvalo {

class SimulatedMixerDevice;

/// The simulated sound card's mixer: the sixteen controls of the mixer
/// component in memory, one set per process, shared by every open device.
/// Each change (a device's write, or one "another program" makes through
/// setValue) reaches every open device on the event loop, after the write.
/// Tests configure which lines and controls exist, their channel counts and
/// ranges, and can make an operation fail with a given result code.
class SimulatedMixer
{
public:
    /// The speakers destination and the six inputs, in control-number order.
    enum class Line { Speakers, Synthesizer, Wave, CompactDisc, LineIn, Microphone, PcSpeaker };
    enum class Operation { Open, LineControl, GetValues, SetValues };

    static constexpr int ControlCount = 16;
    static constexpr int LineCount = 7;

    static SimulatedMixer &instance();

    /// Back to the default card: every line stereo, every control present,
    /// volumes and tone 0..65535, mutes 0..1 and uniform; no failures.
    void reset();

    /// false: no sound card at all (no wave output, the open fails with 6).
    void setCardPresent(bool present) { fCardPresent = present; }
    bool cardPresent() const { return fCardPresent; }
    void setLinePresent(Line line, bool present);
    void setLineChannels(Line line, unsigned channels);
    void setControlPresent(int control, bool present);
    void setUniform(int control, bool uniform);
    void setRange(int control, std::uint32_t minimum, std::uint32_t maximum);
    /// A recording destination in front of the speakers, as many cards have.
    void setLeadingDestination(bool on) { fLeadingDestination = on; }
    /// Whether a write of the value a control already has raises a notice.
    void setNotifyUnchanged(bool on) { fNotifyUnchanged = on; }
    /// Every following call of the operation answers code (0: works again).
    void setFailure(Operation operation, int code);

    std::uint32_t value(int control, unsigned channel = 0) const;
    /// As another program would: clamps, stores, notifies every open device.
    void setValue(int control, unsigned channel, std::uint32_t value);
    int writes() const { return fWrites; }

    // The device side.
    int open(SimulatedMixerDevice *device, int deviceId);
    void close(SimulatedMixerDevice *device);
    unsigned destinationCount() const;
    int destination(unsigned index, MixerLineInfo &info) const;
    int source(unsigned destination, unsigned index, MixerLineInfo &info) const;
    int lineControl(std::uint32_t lineId, MixerControlKind kind, MixerControlInfo &info) const;
    int getValues(std::uint32_t controlId, unsigned channels, std::uint32_t *values) const;
    int setValues(std::uint32_t controlId, unsigned channels, const std::uint32_t *values);

private:
    struct Control {
        bool present = true;
        bool uniform = false;
        std::uint32_t minimum = 0;
        std::uint32_t maximum = 65535;
        std::vector<std::uint32_t> values; ///< one per channel of the line
    };
    struct LineState {
        bool present = true;
        unsigned channels = 2;
    };

    SimulatedMixer();
    std::vector<Line> sources() const;
    int controlIndex(std::uint32_t controlId) const;
    unsigned channelsOf(int control) const;
    int failure(Operation operation) const;
    bool store(int control, unsigned channel, std::uint32_t value);
    void notifyAll(int control);

    bool fCardPresent = true;
    bool fLeadingDestination = false;
    bool fNotifyUnchanged = false;
    std::array<LineState, LineCount> fLines{};
    std::array<Control, ControlCount> fControls{};
    std::array<int, 4> fFailures{};
    int fWrites = 0;
    std::vector<SimulatedMixerDevice *> fOpen;
};

} // namespace korvalo
