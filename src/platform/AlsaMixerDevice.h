#pragma once

#include "platform/AlsaVolumeScale.h"
#include "platform/MixerDevice.h"

#include <array>
#include <memory>
#include <vector>

class QSocketNotifier;
typedef struct _snd_mixer snd_mixer_t;
typedef struct _snd_mixer_elem snd_mixer_elem_t;

namespace korvalo {

/// The mixer of ALSA card 0 ("hw:0", the card whose presence counts as the
/// wave output) in the shape of the multimedia mixer. The speakers
/// destination is "Master" (with "Treble" and "Bass" beside it); its sources
/// are "Synth", "PCM" (wave), "CD", "Line", "Mic" and "PC Speaker" (or
/// "Beep"), playback volume and playback switch only. Volumes read 0..65535;
/// a mute control reads 1 while the switch is off. Change notices come from
/// the mixer's poll descriptors through socket notifiers, for the handle's
/// own writes too; an element the card removes is never touched again.
class AlsaMixerDevice : public MixerDevice
{
public:
    AlsaMixerDevice();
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

    /// ALSA card 0 is there (the program's one wave-output device).
    static bool cardPresent();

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
    void snapshot(Element &element);
    bool hasVolume(int element) const;
    bool hasSwitch(int element) const;
    bool lineExists(int line) const;
    std::vector<int> presentSources() const;
    int slotOf(std::uint32_t controlId) const;
    bool slotPresent(int slot) const;
    unsigned channelsOfSlot(int slot) const;
    bool uniformSlot(int slot) const;

    snd_mixer_t *fMixer = nullptr;
    Notify fNotify;
    bool fHandling = false;
    std::shared_ptr<bool> fAlive = std::make_shared<bool>(true);
    std::array<Element, 9> fElements{};
    std::vector<std::unique_ptr<QSocketNotifier>> fNotifiers;
};

} // namespace korvalo
