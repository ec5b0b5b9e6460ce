#pragma once

#include "platform/AlsaVolumeScale.h"
#include "platform/MixerDevice.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class QObject;
class QSocketNotifier;
typedef struct _snd_mixer snd_mixer_t;
typedef struct _snd_mixer_elem snd_mixer_elem_t;

namespace korvalo {

/// An ALSA mixer device (KORVALO_MIXER, "hw:0" unless set) in the shape of
/// the multimedia mixer. The speakers destination is the master element
/// (with "Treble" and "Bass" beside it); its sources are the synthesizer,
/// wave, CD, line, microphone and PC-speaker elements, playback volume and
/// playback switch only; the simple-element names that stand for each line
/// are listed in the source file. A line whose element the device lacks is
/// simply not among the sources. Volumes read 0..65535 whatever the element's
/// own range; a mute control reads 1 while the switch is off. Change notices
/// come from the mixer's poll descriptors through socket notifiers; the
/// handle's own writes are reported from the event loop right after them,
/// since not every device (PulseAudio's, for one) tells the writer. An element
/// the device removes is never touched again.
class AlsaMixerDevice : public MixerDevice
{
public:
    /// The device is only named here; open() attaches to it.
    explicit AlsaMixerDevice(std::string device = "hw:0");
    ~AlsaMixerDevice() override;

    AlsaMixerDevice(const AlsaMixerDevice &) = delete;
    AlsaMixerDevice &operator=(const AlsaMixerDevice &) = delete;

    int open(int deviceId, Notify notify) override;
    void close() override;
    bool isOpen() const override { return fMixer != nullptr; }
    unsigned destinationCount() const override;
    int destination(unsigned index, MixerLineInfo &info) const override;
    int source(unsigned destination, unsigned index, MixerLineInfo &info) const override;
    int lineControl(std::uint32_t lineId, MixerControlKind kind, MixerControlInfo &info) const override;
    int getValues(std::uint32_t controlId, unsigned channels, std::uint32_t *values) override;
    int setValues(std::uint32_t controlId, unsigned channels, const std::uint32_t *values) override;

    /// The named device's controls can be opened: the sound card the mixer
    /// opens is there (the program's one wave-output device).
    static bool cardPresent(const std::string &device);

    /// Called from ALSA's element callback: only records, never throws.
    void markChanged(snd_mixer_elem_t *elem, unsigned mask) noexcept;

private:
    struct Element {
        snd_mixer_elem_t *elem = nullptr;
        bool changed = false;
        unsigned channels = 0;
        AlsaVolumeScale scale;
        std::vector<long> lastVolume;
        std::vector<int> lastSwitch;
    };
    struct SlotMap {
        int element;  ///< index into fElements, -1 for none
        bool isSwitch;
    };

    void findElements();
    void watchDescriptors();
    void handleEvents();
    void reportChanges();
    void reportOwnWrite(int element);
    void snapshot(Element &element);
    bool hasVolume(int element) const;
    bool hasSwitch(int element) const;
    bool lineExists(int line) const;
    std::vector<int> presentSources() const;
    int slotOf(std::uint32_t controlId) const;
    bool slotPresent(int slot) const;
    unsigned channelsOfSlot(int slot) const;
    bool uniformSlot(int slot) const;

    std::string fDevice;
    snd_mixer_t *fMixer = nullptr;
    Notify fNotify;
    bool fHandling = false;
    std::shared_ptr<bool> fAlive = std::make_shared<bool>(true);
    std::array<Element, 9> fElements{};
    std::vector<std::unique_ptr<QSocketNotifier>> fNotifiers;
    /// Carries the report of an own write; gone with the device, and so is the report.
    std::unique_ptr<QObject> fOwnWrites;
    bool fOwnWritePending = false;
};

} // namespace korvalo
