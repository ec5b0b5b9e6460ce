#include "platform/SimulatedMixer.h"

#include "platform/HardwareTrace.h"
#include "platform/SimulatedMixerDevice.h"

#include <algorithm>

namespace korvalo {

namespace {

constexpr std::uint32_t kControlIdBase = 0x100;
constexpr std::uint32_t kLineIdBase = 0x10;
constexpr std::uint32_t kLeadingLineId = 0x20;

using Line = SimulatedMixer::Line;

int lineOf(int control) { return control < 4 ? 0 : (control - 4) / 2 + 1; }

MixerComponent componentOf(Line line)
{
    switch (line) {
    case Line::Speakers:
        return MixerComponent::Speakers;
    case Line::Synthesizer:
        return MixerComponent::Synthesizer;
    case Line::Wave:
        return MixerComponent::Wave;
    case Line::CompactDisc:
        return MixerComponent::CompactDisc;
    case Line::LineIn:
        return MixerComponent::Line;
    case Line::Microphone:
        return MixerComponent::Microphone;
    case Line::PcSpeaker:
        return MixerComponent::PcSpeaker;
    }
    // This is reached only for a value outside the enumerators.
    return MixerComponent::Other;
}

MixerControlKind kindOf(int control)
{
    switch (control) {
    case 2:
        return MixerControlKind::Treble;
    case 3:
        return MixerControlKind::Bass;
    default:
        // Apart from the tone controls, even indices are volumes and odd ones mutes. This matches
        // the pairs that lineOf and controlFor use.
        return control % 2 == 0 ? MixerControlKind::Volume : MixerControlKind::Mute;
    }
}

/// The control number of a line's control of the kind, or -1.
int controlFor(int line, MixerControlKind kind)
{
    if (line == 0) {
        switch (kind) {
        case MixerControlKind::Volume:
            return 0;
        case MixerControlKind::Mute:
            return 1;
        case MixerControlKind::Treble:
            return 2;
        case MixerControlKind::Bass:
            return 3;
        }
    }
    const int volume = 4 + 2 * (line - 1);
    if (kind == MixerControlKind::Volume)
        return volume;
    if (kind == MixerControlKind::Mute)
        return volume + 1;
    return -1;
}

} // namespace

SimulatedMixer &SimulatedMixer::instance()
{
    // There is one mixer per process, built and reset on first use.
    static SimulatedMixer mixer;
    return mixer;
}

SimulatedMixer::SimulatedMixer() { reset(); }

void SimulatedMixer::reset()
{
    fCardPresent = true;
    fLeadingDestination = false;
    fNotifyUnchanged = false;
    fFailures.fill(0);
    fWrites = 0;
    // The lines are reset before the controls because channelsOf reads their channel counts.
    fLines.fill(LineState{});
    for (int c = 0; c < ControlCount; ++c) {
        Control &control = fControls[static_cast<std::size_t>(c)];
        const bool mute = kindOf(c) == MixerControlKind::Mute;
        control.present = true;
        // uniform must be set before the assign below, since channelsOf reads it to size the
        // values.
        control.uniform = mute;
        control.minimum = 0;
        control.maximum = mute ? 1 : 65535;
        // Each control gets one value per channel, or one value when uniform. Mutes start at 0,
        // control 0 at 49152, and every other volume and tone control at 32768.
        control.values.assign(channelsOf(c), mute ? 0u : (c == 0 ? 49152u : 32768u));
    }
}

void SimulatedMixer::setLinePresent(Line line, bool present)
{
    fLines[static_cast<std::size_t>(line)].present = present;
}

void SimulatedMixer::setLineChannels(Line line, unsigned channels)
{
    // A line keeps at least one channel. Its controls are resized, and new channels copy the first
    // value.
    fLines[static_cast<std::size_t>(line)].channels = std::max(1u, channels);
    for (int c = 0; c < ControlCount; ++c) {
        if (lineOf(c) == static_cast<int>(line)) {
            auto &values = fControls[static_cast<std::size_t>(c)].values;
            values.resize(channelsOf(c), values.empty() ? 0u : values.front());
        }
    }
}

void SimulatedMixer::setControlPresent(int control, bool present)
{
    fControls.at(static_cast<std::size_t>(control)).present = present;
}

void SimulatedMixer::setUniform(int control, bool uniform)
{
    Control &c = fControls.at(static_cast<std::size_t>(control));
    c.uniform = uniform;
    // Turning uniform on shrinks the values to one. Turning it off spreads the first value to
    // every channel of the line.
    c.values.resize(channelsOf(control), c.values.empty() ? 0u : c.values.front());
}

void SimulatedMixer::setRange(int control, std::uint32_t minimum, std::uint32_t maximum)
{
    Control &c = fControls.at(static_cast<std::size_t>(control));
    c.minimum = minimum;
    // A maximum below the minimum is raised to it, and stored values are clamped into the new
    // range.
    c.maximum = std::max(minimum, maximum);
    for (auto &v : c.values)
        v = std::clamp(v, c.minimum, c.maximum);
}

void SimulatedMixer::setFailure(Operation operation, int code)
{
    fFailures[static_cast<std::size_t>(operation)] = code;
}

int SimulatedMixer::failure(Operation operation) const
{
    return fFailures[static_cast<std::size_t>(operation)];
}

unsigned SimulatedMixer::channelsOf(int control) const
{
    const Control &c = fControls[static_cast<std::size_t>(control)];
    return c.uniform ? 1u : fLines[static_cast<std::size_t>(lineOf(control))].channels;
}

std::uint32_t SimulatedMixer::value(int control, unsigned channel) const
{
    const auto &values = fControls.at(static_cast<std::size_t>(control)).values;
    // A channel beyond the stored ones reads the last value, so a uniform control answers every
    // channel with its one value.
    return values[std::min<std::size_t>(channel, values.size() - 1)];
}

bool SimulatedMixer::store(int control, unsigned channel, std::uint32_t value)
{
    Control &c = fControls[static_cast<std::size_t>(control)];
    const std::uint32_t clamped = std::clamp(value, c.minimum, c.maximum);
    // The value is clamped before it is stored, and a channel past the end falls to the last slot.
    // The answer tells whether the slot changed, which decides notification.
    std::uint32_t &slot = c.values[std::min<std::size_t>(channel, c.values.size() - 1)];
    const bool changed = slot != clamped;
    slot = clamped;
    return changed;
}

void SimulatedMixer::setValue(int control, unsigned channel, std::uint32_t value)
{
    if (!fControls.at(static_cast<std::size_t>(control)).present)
        return;
    // An absent control ignores the call. A present one notifies when the value changed, or on
    // every call when fNotifyUnchanged is set.
    if (store(control, channel, value) || fNotifyUnchanged)
        notifyAll(control);
}

void SimulatedMixer::notifyAll(int control)
{
    // The loop runs over a copy, so a close made while a device handles its post cannot disturb
    // it.
    const auto devices = fOpen;
    for (SimulatedMixerDevice *device : devices)
        device->post(kControlIdBase + static_cast<std::uint32_t>(control));
}

int SimulatedMixer::open(SimulatedMixerDevice *device, int deviceId)
{
    if (const int code = failure(Operation::Open))
        return code;
    if (!fCardPresent)
        return mmresult::NoDriver;
    // Only deviceId -2 is accepted, and only after the failure and card checks.
    if (deviceId != -2)
        return mmresult::BadDeviceId;
    fOpen.push_back(device);
    return mmresult::NoError;
}

void SimulatedMixer::close(SimulatedMixerDevice *device)
{
    // Removes every entry of the device. A device that is not open is ignored.
    fOpen.erase(std::remove(fOpen.begin(), fOpen.end(), device), fOpen.end());
}

std::vector<Line> SimulatedMixer::sources() const
{
    std::vector<Line> present;
    for (int l = 1; l < LineCount; ++l) {
        if (fLines[static_cast<std::size_t>(l)].present)
            present.push_back(static_cast<Line>(l));
    }
    return present;
}

unsigned SimulatedMixer::destinationCount() const
{
    return (fLeadingDestination ? 1u : 0u) + (fLines[0].present ? 1u : 0u);
}

int SimulatedMixer::destination(unsigned index, MixerLineInfo &info) const
{
    if (index >= destinationCount())
        return mmresult::InvalidLine;
    // A leading destination takes index 0 and moves the speakers to index 1. It reports two
    // channels and no sources.
    if (fLeadingDestination && index == 0) {
        info = {MixerComponent::Other, kLeadingLineId, 2, 0};
        return mmresult::NoError;
    }
    info = {MixerComponent::Speakers, kLineIdBase, fLines[0].channels,
            static_cast<unsigned>(sources().size())};
    return mmresult::NoError;
}

int SimulatedMixer::source(unsigned destination, unsigned index, MixerLineInfo &info) const
{
    // Sources hang only on the speakers destination. The index counts present lines only, so a
    // missing line moves the later ones down.
    const unsigned speakers = fLeadingDestination ? 1u : 0u;
    const auto lines = sources();
    if (!fLines[0].present || destination != speakers || index >= lines.size())
        return mmresult::InvalidLine;
    const Line line = lines[index];
    info = {componentOf(line), kLineIdBase + static_cast<std::uint32_t>(line),
            fLines[static_cast<std::size_t>(line)].channels, 0};
    return mmresult::NoError;
}

int SimulatedMixer::lineControl(std::uint32_t lineId, MixerControlKind kind, MixerControlInfo &info) const
{
    if (const int code = failure(Operation::LineControl))
        return code;
    const int line = static_cast<int>(lineId) - static_cast<int>(kLineIdBase);
    if (line < 0 || line >= LineCount || !fLines[static_cast<std::size_t>(line)].present)
        return mmresult::InvalidLine;
    const int control = controlFor(line, kind);
    if (control < 0 || !fControls[static_cast<std::size_t>(control)].present)
        return mmresult::InvalidControl;
    const Control &c = fControls[static_cast<std::size_t>(control)];
    info = {kControlIdBase + static_cast<std::uint32_t>(control), kind, c.uniform, 0, c.minimum,
            c.maximum};
    return mmresult::NoError;
}

int SimulatedMixer::controlIndex(std::uint32_t controlId) const
{
    const int control = static_cast<int>(controlId) - static_cast<int>(kControlIdBase);
    // A control is reachable only when both it and its line are present.
    if (control < 0 || control >= ControlCount || !fControls[static_cast<std::size_t>(control)].present
        || !fLines[static_cast<std::size_t>(lineOf(control))].present)
        return -1;
    return control;
}

int SimulatedMixer::getValues(std::uint32_t controlId, unsigned channels, std::uint32_t *values) const
{
    if (const int code = failure(Operation::GetValues))
        return code;
    const int control = controlIndex(controlId);
    if (control < 0)
        return mmresult::InvalidControl;
    const auto &stored = fControls[static_cast<std::size_t>(control)].values;
    // The caller passes either one value or exactly one per stored channel. A uniform control
    // stores one value, so only 1 is accepted for it, while a stereo control asked for 1 gives its
    // first value.
    if (channels != 1 && channels != stored.size())
        return mmresult::InvalidParam;
    std::copy_n(stored.begin(), channels, values);
    return mmresult::NoError;
}

int SimulatedMixer::setValues(std::uint32_t controlId, unsigned channels, const std::uint32_t *values)
{
    if (const int code = failure(Operation::SetValues))
        return code;
    const int control = controlIndex(controlId);
    if (control < 0)
        return mmresult::InvalidControl;
    const std::size_t count = fControls[static_cast<std::size_t>(control)].values.size();
    if (channels != 1 && channels != count)
        return mmresult::InvalidParam;
    // fWrites counts every accepted call, whether or not a value changed.
    ++fWrites;
    bool changed = false;
    for (unsigned ch = 0; ch < count; ++ch) {
        // With channels 1, the single value goes to every stored channel, but only channel 0 is
        // traced.
        const std::uint32_t v = values[channels == 1 ? 0 : ch];
        if (ch < channels)
            HardwareTrace::mixer(control, ch, v);
        // store runs before the ||, so every channel is written even after an earlier one has
        // changed.
        changed = store(control, ch, v) || changed;
    }
    if (changed || fNotifyUnchanged)
        notifyAll(control);
    return mmresult::NoError;
}

} // namespace korvalo
