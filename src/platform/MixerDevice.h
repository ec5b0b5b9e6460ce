#pragma once

#include <cstdint>
#include <functional>

namespace korvalo {

/// Result codes of the mixer device, in the multimedia system's numbering:
/// 0 success, 1..20 general errors, 1024..1026 mixer errors.
namespace mmresult {
inline constexpr int NoError = 0;
inline constexpr int Error = 1;           ///< unspecified
inline constexpr int BadDeviceId = 2;
inline constexpr int Allocated = 4;
inline constexpr int InvalidHandle = 5;
inline constexpr int NoDriver = 6;
inline constexpr int NoMem = 7;
inline constexpr int NotSupported = 8;
inline constexpr int InvalidParam = 11;
inline constexpr int InvalidLine = 1024;
inline constexpr int InvalidControl = 1025;
inline constexpr int InvalidValue = 1026;
} // namespace mmresult

/// What a mixer line carries: the speakers destination or one kind of source.
enum class MixerComponent : std::uint8_t {
    Speakers,
    Synthesizer,
    Wave,
    CompactDisc,
    Line,
    Microphone,
    PcSpeaker,
    Other
};

/// The kinds of control the mixer component asks a line for.
enum class MixerControlKind : std::uint8_t { Volume, Mute, Treble, Bass };

/// One destination or source line as the device describes it.
struct MixerLineInfo {
    MixerComponent component = MixerComponent::Other;
    std::uint32_t lineId = 0;
    unsigned channels = 0;
    unsigned connections = 0; ///< sources mixed into a destination; 0 on a source
};

/// One control of a line as the device describes it.
struct MixerControlInfo {
    std::uint32_t controlId = 0;
    MixerControlKind kind = MixerControlKind::Volume;
    bool uniform = false; ///< one value serves every channel
    unsigned multipleItems = 0;
    std::uint32_t minimum = 0;
    std::uint32_t maximum = 0;
};

/// A sound-card mixer shaped like the multimedia mixer interface: lines,
/// their controls, and values per channel. Every call answers a result code
/// (mmresult) so that the component above can raise its own error texts.
/// Change notices reach every open instance on the event loop, after the
/// change, also for the changes this instance made itself.
class MixerDevice
{
public:
    using Notify = std::function<void(std::uint32_t controlId)>;

    virtual ~MixerDevice() = default;

    /// deviceId -2 is mixer device 0; any other id names the mixer of that
    /// MIDI output device, which no back end here has (BadDeviceId).
    virtual int open(int deviceId, Notify notify) = 0;
    /// Harmless when not open; no notice is delivered after it.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    virtual unsigned destinationCount() const = 0;
    virtual int destination(unsigned index, MixerLineInfo &info) const = 0;
    virtual int source(unsigned destination, unsigned index, MixerLineInfo &info) const = 0;
    /// The line's control of the kind: InvalidLine or InvalidControl when absent.
    virtual int lineControl(std::uint32_t lineId, MixerControlKind kind,
                            MixerControlInfo &info) const = 0;
    /// Reads or writes `channels` values (channel 0 first).
    virtual int getValues(std::uint32_t controlId, unsigned channels, std::uint32_t *values) = 0;
    virtual int setValues(std::uint32_t controlId, unsigned channels,
                          const std::uint32_t *values) = 0;
};

} // namespace korvalo
