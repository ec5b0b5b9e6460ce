#pragma once

#include "platform/MixerDevice.h"
#include "radio/eMMError.h"

#include <QObject>

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

/// The sixteen control slots of the mixer component; the ordinals are the
/// control numbers the rest of the program uses.
enum tMixerControlType : std::uint8_t {
    mcSpeakersVolume,
    mcSpeakersMute,
    mcTreble,
    mcBass,
    mcSynthVolume,
    mcSynthMute,
    mcWaveVolume,
    mcWaveMute,
    mcCDVolume,
    mcCDMute,
    mcLineInVolume,
    mcLineInMute,
    mcMicVolume,
    mcMicMute,
    mcPCSpeakerVolume,
    mcPCSpeakerMute
};

inline constexpr int MixerControlCount = 16;

/// procedure(Sender; Control): a slot's control changed and has been re-read.
using tMixerNotifyEvent = std::function<void(QObject *Sender, tMixerControlType Control)>;

/// The sound-card mixer component: opens one mixer device, finds the speakers
/// destination and six of its inputs, and shows their controls as sixteen
/// numbered slots whose values can be read and written. Every change of one
/// of these controls, whoever made it (this instance, another instance, another
/// program), is re-read and reported through OnControlChange on the event loop.
/// Used by the radio card (line routes), the main window and the mixer dialog.
class TMixer : public QObject
{
    Q_OBJECT

public:
    /// Active true (recorded only, the device is not opened yet), MidiDeviceID -1,
    /// on the mixer device Hardware chooses.
    explicit TMixer(QObject *Owner = nullptr);
    /// The same on a device of the caller's (tests).
    explicit TMixer(std::unique_ptr<korvalo::MixerDevice> Device, QObject *Owner = nullptr);
    ~TMixer() override;

    TMixer(const TMixer &) = delete;
    TMixer &operator=(const TMixer &) = delete;

    /// The device is (to be) open. Setting true opens it (eMMError on failure,
    /// the component then stays closed), false closes it; the slot data stay.
    bool Active() const { return fActive; }
    void SetActive(bool Value);

    /// -2 is mixer device 0; other ids name the mixer of a MIDI output device.
    /// A change closes and reopens the device when it was active.
    std::int32_t MidiDeviceID() const { return fMidiDeviceID; }
    void SetMidiDeviceID(std::int32_t Value);

    /// For an instance set up the way a stored layout is: from BeginLoading()
    /// until Loaded() the Active and MidiDeviceID setters only store. An
    /// instance made in code without it opens at once (the radio card's).
    void BeginLoading() { fLoading = true; }
    bool Loading() const { return fLoading; }
    /// Called once the stored properties have been applied: ends the loading
    /// phase and opens the device when Active is set.
    void Loaded();

    bool ControlAvailable(tMixerControlType Control) const;
    std::uint32_t ControlMin(tMixerControlType Control) const;
    std::uint32_t ControlMax(tMixerControlType Control) const;
    /// The stored value of channel 0 or 1 (0 and 0 for an absent control).
    std::uint32_t GetControlValue(tMixerControlType Control, int Channel) const;
    /// Stores one channel and writes the control, only when the value changed.
    void SetControlValue(tMixerControlType Control, int Channel, std::uint32_t Value);
    /// Stores both channels and writes the control, always.
    void SetControlValues(tMixerControlType Control, const std::array<std::uint32_t, 2> &Values);

    tMixerNotifyEvent OnControlChange;

    /// Where errors raised while a change notice is handled go (the re-read,
    /// or the OnControlChange handler): the application's error handling. By
    /// default they are logged with qWarning. No error leaves the event loop.
    using tErrorHandler = std::function<void(std::exception_ptr)>;
    static void SetApplicationErrorHandler(tErrorHandler Handler);

private:
    struct Slot {
        bool present = false;
        korvalo::MixerControlInfo info;
        std::array<std::uint32_t, 2> values{};
    };

    void Open();
    void Close();
    void FindSpeakers();
    void FindInputs();
    void GetControl(std::uint32_t LineId, korvalo::MixerControlKind Kind, tMixerControlType Control);
    void ReadSlot(tMixerControlType Control);
    void WriteSlot(tMixerControlType Control);
    unsigned ChannelsOf(tMixerControlType Control) const;
    void ControlChanged(std::uint32_t ControlId);
    const Slot &SlotOf(tMixerControlType Control) const;

    std::unique_ptr<korvalo::MixerDevice> fDevice;
    bool fActive = true;
    std::int32_t fMidiDeviceID = -1;
    bool fDestroying = false;
    bool fLoading = false;
    std::array<Slot, MixerControlCount> fSlots{};
    /// The speakers destination and the six inputs, in slot order.
    std::array<korvalo::MixerLineInfo, 7> fLines{};
    bool fHasSpeakers = false;
    unsigned fSpeakersIndex = 0;
};
