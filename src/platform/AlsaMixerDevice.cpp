/*
 * Presents one ALSA card's simple mixer elements as a multimedia-style mixer: one speaker
 * destination, up to six source lines, and numbered controls for volume, mute, treble and bass.
 * open() loads the mixer, picks an element for each of the nine kNames rows, snapshots their
 * playback values and watches ALSA's poll descriptors with socket notifiers. Controls are sixteen
 * slots mapped onto elements by slotMap, and lines are 0 for the speakers and 1..6 for the
 * sources. Changes from ALSA events and from setValues both end in reportChanges, which compares
 * against the last snapshot and calls the Notify given to open() once per changed control id.
 */
#include "platform/AlsaMixerDevice.h"

#include "platform/AlsaSupport.h"

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <alsa/asoundlib.h>

#include <poll.h>

namespace korvalo {

namespace {

/// The simple elements that stand for each line, in the order of
/// fElements; the first name the device has with a playback volume or a
/// playback switch is taken, at index 0:
///   master (speakers) "Master"; on a card without one "Front", "Speaker" or "Headphone"
///   treble            "Treble"
///   bass              "Bass"
///   synthesizer       "Synth"
///   wave              "PCM"
///   CD                "CD"
///   line in           "Line", "Line In", "Front Line" or "Rear Line"
///   microphone        "Mic", "Front Mic" or "Rear Mic"
///   PC speaker        "PC Speaker" or "Beep"
/// Capture elements ("Capture", "Mic Capture") are never taken: the lines are
/// the inputs mixed into the speakers, as the multimedia mixer shows them.
const std::array<std::vector<const char *>, 9> kNames = {{
    {"Master", "Front", "Speaker", "Headphone"},
    {"Treble"},
    {"Bass"},
    {"Synth"},
    {"PCM"},
    {"CD"},
    {"Line", "Line In", "Front Line", "Rear Line"},
    {"Mic", "Front Mic", "Rear Mic"},
    {"PC Speaker", "Beep"},
}};
// Row indices into kNames and fElements; rows 3 to 8 are the six source lines in line order.
constexpr int kMaster = 0;
constexpr int kTreble = 1;
constexpr int kBass = 2;
constexpr int kFirstSource = 3; ///< Synth; the source lines follow in slot order

/// Lines: 0 speakers, 1..6 the sources in slot order; their element.
int elementOfLine(int line) { return line == 0 ? kMaster : kFirstSource + line - 1; }

constexpr std::uint32_t controlIdOf(int slot) { return static_cast<std::uint32_t>(slot) + 1; }
constexpr std::uint32_t lineIdOf(int line) { return static_cast<std::uint32_t>(line) + 1; }

MixerComponent componentOfLine(int line)
{
    constexpr MixerComponent components[] = {
        MixerComponent::Speakers,    MixerComponent::Synthesizer, MixerComponent::Wave,
        MixerComponent::CompactDisc, MixerComponent::Line,        MixerComponent::Microphone,
        MixerComponent::PcSpeaker};
    return components[line];
}

/// The slot's element and whether it is the element's switch.
std::pair<int, bool> slotMap(int slot)
{
    // Slots 0 to 3 are the speakers' volume, mute, treble and bass; from slot 4 each source
    // element takes a pair, volume on the even slot and switch on the odd. Example: slot 7 gives
    // element 3 + (7 - 4) / 2 = 4 ("PCM") and, being odd, its switch.
    switch (slot) {
    case 0:
        return {kMaster, false};
    case 1:
        return {kMaster, true};
    case 2:
        return {kTreble, false};
    case 3:
        return {kBass, false};
    default:
        return {kFirstSource + (slot - 4) / 2, slot % 2 == 1};
    }
}

/// The volume and the switch slot an element carries (-1: none).
std::pair<int, int> slotsOfElement(int element)
{
    // The inverse of slotMap; treble and bass have only a volume slot. Example: element 4 gives 4
    // + 2 * 1 = 6 and 7, which slotMap maps back to element 4.
    switch (element) {
    case kMaster:
        return {0, 1};
    case kTreble:
        return {2, -1};
    case kBass:
        return {3, -1};
    default:
        return {4 + 2 * (element - kFirstSource), 5 + 2 * (element - kFirstSource)};
    }
}

// Runs inside snd_mixer_handle_events, so it only marks the element through markChanged; the
// private pointer is the device findElements stored, and close() unhooks the callback before the
// mixer is closed.
int elementCallback(snd_mixer_elem_t *elem, unsigned int mask)
{
    if (auto *device = static_cast<AlsaMixerDevice *>(snd_mixer_elem_get_callback_private(elem)))
        device->markChanged(elem, mask);
    return 0;
}

snd_mixer_selem_channel_id_t channelId(unsigned channel)
{
    return static_cast<snd_mixer_selem_channel_id_t>(channel);
}

// A mono element has one channel; otherwise the count is the highest present channel's index plus
// one, so a gap still counts: channels 0 and 2 present give 3. An element reporting none still
// gets 1, so snapshot and the value loops always cover channel 0.
unsigned playbackChannels(snd_mixer_elem_t *elem)
{
    if (snd_mixer_selem_is_playback_mono(elem))
        return 1;
    unsigned count = 0;
    for (int ch = 0; ch <= SND_MIXER_SCHN_LAST; ++ch) {
        if (snd_mixer_selem_has_playback_channel(elem, channelId(static_cast<unsigned>(ch))))
            count = static_cast<unsigned>(ch) + 1;
    }
    return count == 0 ? 1 : count;
}

} // namespace

// fOwnWrites is only the context of the deferred own-write report; destroyed with the device, it
// drops a report still queued.
AlsaMixerDevice::AlsaMixerDevice(std::string device)
    : fDevice(std::move(device)), fOwnWrites(std::make_unique<QObject>())
{
    silenceAlsaErrors();
}

// The shared flag is cleared first, so a reportChanges further up the stack (this destructor run
// from the notify handler) stops its loop and leaves fHandling alone.
AlsaMixerDevice::~AlsaMixerDevice()
{
    *fAlive = false;
    close();
}

// The card counts as present when its control interface opens; the handle is closed again at once.
bool AlsaMixerDevice::cardPresent(const std::string &device)
{
    silenceAlsaErrors();
    snd_ctl_t *ctl = nullptr;
    if (snd_ctl_open(&ctl, device.c_str(), 0) < 0)
        return false;
    snd_ctl_close(ctl);
    return true;
}

// Any open mixer is closed first, so a second open() replaces the first; a device id other than -2
// fails before ALSA is touched.
int AlsaMixerDevice::open(int deviceId, Notify notify)
{
    close();
    if (deviceId != -2)
        return mmresult::BadDeviceId;
    snd_mixer_t *mixer = nullptr;
    int err = snd_mixer_open(&mixer, 0);
    if (err < 0)
        return mmresultFromAlsa(err);
    // Attach, register and load run in this order and stop at the first failure; the half-built
    // handle is closed and its ALSA error becomes the result, while fMixer is set only after all
    // three succeed.
    if ((err = snd_mixer_attach(mixer, fDevice.c_str())) < 0
        || (err = snd_mixer_selem_register(mixer, nullptr, nullptr)) < 0
        || (err = snd_mixer_load(mixer)) < 0) {
        snd_mixer_close(mixer);
        return mmresultFromAlsa(err);
    }
    fMixer = mixer;
    fNotify = std::move(notify);
    // findElements needs fMixer set, and runs before the descriptors are watched so the first
    // event already finds the callbacks in place.
    findElements();
    watchDescriptors();
    return mmresult::NoError;
}

void AlsaMixerDevice::close()
{
    for (auto &notifier : fNotifiers) {
        notifier->setEnabled(false);
        // Closed from inside a notice: the notifier that is delivering it
        // must outlive its own signal.
        if (fHandling)
            notifier.release()->deleteLater();
    }
    fNotifiers.clear();
    if (fMixer) {
        // Callbacks are unhooked before snd_mixer_close so no element still points back at this
        // device when the handle is freed.
        for (Element &e : fElements) {
            if (e.elem)
                snd_mixer_elem_set_callback(e.elem, nullptr);
        }
        snd_mixer_close(fMixer);
    }
    fMixer = nullptr;
    fNotify = nullptr;
    // Clearing the elements empties every pointer, flag and snapshot, so lineExists and
    // slotPresent report nothing until the next open().
    fElements.fill(Element{});
}

void AlsaMixerDevice::findElements()
{
    snd_mixer_selem_id_t *sid = nullptr;
    snd_mixer_selem_id_alloca(&sid);
    for (std::size_t i = 0; i < fElements.size(); ++i) {
        Element &element = fElements[i];
        element = Element{};
        // A row takes the first of its names found at index 0 with a playback volume or switch; a
        // row with none stays empty and gives neither a line nor a control.
        for (const char *name : kNames[i]) {
            snd_mixer_selem_id_set_name(sid, name);
            snd_mixer_selem_id_set_index(sid, 0);
            snd_mixer_elem_t *elem = snd_mixer_find_selem(fMixer, sid);
            if (elem && (snd_mixer_selem_has_playback_volume(elem) || snd_mixer_selem_has_playback_switch(elem))) {
                element.elem = elem;
                break;
            }
        }
        if (!element.elem)
            continue;
        // Without a playback volume the range stays 0..0 and the scale is still built.
        long minimum = 0, maximum = 0;
        if (snd_mixer_selem_has_playback_volume(element.elem))
            snd_mixer_selem_get_playback_volume_range(element.elem, &minimum, &maximum);
        element.scale = AlsaVolumeScale(minimum, maximum);
        element.channels = playbackChannels(element.elem);
        // The callback finds this device through its private pointer; the snapshot records the
        // values at open, so the first event is compared against them.
        snd_mixer_elem_set_callback(element.elem, elementCallback);
        snd_mixer_elem_set_callback_private(element.elem, this);
        snapshot(element);
    }
}

void AlsaMixerDevice::watchDescriptors()
{
    const int count = snd_mixer_poll_descriptors_count(fMixer);
    // A mixer without descriptors gets no notifiers, and then only own writes are reported.
    if (count <= 0)
        return;
    std::vector<pollfd> fds(static_cast<std::size_t>(count));
    const int filled = snd_mixer_poll_descriptors(fMixer, fds.data(), static_cast<unsigned>(count));
    // Only the descriptors ALSA filled are watched; each notifier is the context of its own
    // connection, so the connection goes with it.
    for (int i = 0; i < filled; ++i) {
        auto notifier = std::make_unique<QSocketNotifier>(fds[static_cast<std::size_t>(i)].fd,
                                                          QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(),
                         [this] { handleEvents(); });
        fNotifiers.push_back(std::move(notifier));
    }
}

void AlsaMixerDevice::markChanged(snd_mixer_elem_t *elem, unsigned mask) noexcept
{
    // Called from ALSA's callback: only flags are set, and the comparison waits for reportChanges.
    for (Element &e : fElements) {
        if (e.elem != elem)
            continue;
        // Only a mask exactly equal to the removal bit forgets the element, which then reads as
        // absent everywhere; any other mask marks a change.
        if (mask == SND_CTL_EVENT_MASK_REMOVE)
            e.elem = nullptr; // gone: the pointer must not be used again
        else
            e.changed = true;
    }
}

void AlsaMixerDevice::snapshot(Element &element)
{
    // The vectors are resized to the channel count and zeroed first, so a channel without a volume
    // or switch, or an emptied element, compares as 0.
    element.lastVolume.assign(element.channels, 0);
    element.lastSwitch.assign(element.channels, 0);
    if (!element.elem)
        return;
    for (unsigned ch = 0; ch < element.channels; ++ch) {
        if (snd_mixer_selem_has_playback_volume(element.elem))
            snd_mixer_selem_get_playback_volume(element.elem, channelId(ch), &element.lastVolume[ch]);
        if (snd_mixer_selem_has_playback_switch(element.elem))
            snd_mixer_selem_get_playback_switch(element.elem, channelId(ch), &element.lastSwitch[ch]);
    }
}

void AlsaMixerDevice::handleEvents()
{
    if (!fMixer)
        return;
    // On failure fMixer stays set but every element is emptied, so every line and control reads as
    // absent until close().
    if (snd_mixer_handle_events(fMixer) < 0) {
        // The card went away: stop watching rather than spin on a dead descriptor.
        for (auto &notifier : fNotifiers)
            notifier->setEnabled(false);
        for (Element &e : fElements)
            e.elem = nullptr;
        return;
    }
    reportChanges();
}

void AlsaMixerDevice::reportOwnWrite(int element)
{
    fElements[static_cast<std::size_t>(element)].changed = true;
    // At most one report is queued per pass of the event loop: three setValues in a row give one
    // reportChanges. fMixer is checked when it runs, since close() may come between.
    if (fOwnWritePending)
        return;
    fOwnWritePending = true;
    QTimer::singleShot(0, fOwnWrites.get(), [this] {
        fOwnWritePending = false;
        if (fMixer)
            reportChanges();
    });
}

void AlsaMixerDevice::reportChanges()
{
    // Compare after ALSA has returned, so that no C++ code runs inside its
    // callbacks. One element carries a volume and a mute slot; only a change
    // of the playback values counts (a capture change on "Mic" does not). A
    // change reported for an own write is not reported again when the device
    // announces it too, nor the other way round.
    std::vector<std::uint32_t> changed;
    for (std::size_t i = 0; i < fElements.size(); ++i) {
        Element &e = fElements[i];
        if (!e.changed || !e.elem) {
            e.changed = false;
            continue;
        }
        e.changed = false;
        const std::vector<long> oldVolume = e.lastVolume;
        const std::vector<int> oldSwitch = e.lastSwitch;
        snapshot(e);
        // A changed volume and a changed switch on one element give two ids; unmuting "PCM"
        // (element 4) alone gives control id 8, slot 7.
        const auto [volumeSlot, switchSlot] = slotsOfElement(static_cast<int>(i));
        if (e.lastVolume != oldVolume && volumeSlot >= 0 && slotPresent(volumeSlot))
            changed.push_back(controlIdOf(volumeSlot));
        if (e.lastSwitch != oldSwitch && switchSlot >= 0 && slotPresent(switchSlot))
            changed.push_back(controlIdOf(switchSlot));
    }
    // The handler may close or even destroy this device.
    const Notify notify = fNotify;
    const std::shared_ptr<bool> alive = fAlive;
    // While set, a close() called from the handler defers deleting the notifiers to the event
    // loop.
    fHandling = true;
    for (std::uint32_t id : changed) {
        if (!*alive || !notify || !fMixer)
            break;
        notify(id);
    }
    // After destruction fHandling no longer exists, so it is touched only while the device is
    // alive.
    if (*alive)
        fHandling = false;
}

bool AlsaMixerDevice::hasVolume(int element) const
{
    const Element &e = fElements[static_cast<std::size_t>(element)];
    return e.elem && snd_mixer_selem_has_playback_volume(e.elem);
}

bool AlsaMixerDevice::hasSwitch(int element) const
{
    const Element &e = fElements[static_cast<std::size_t>(element)];
    return e.elem && snd_mixer_selem_has_playback_switch(e.elem);
}

bool AlsaMixerDevice::lineExists(int line) const
{
    const int element = elementOfLine(line);
    return hasVolume(element) || hasSwitch(element);
}

std::vector<int> AlsaMixerDevice::presentSources() const
{
    std::vector<int> lines;
    // Positions in this list are the source indices source() takes, so indices stay dense when
    // lines are missing.
    for (int line = 1; line <= 6; ++line) {
        if (lineExists(line))
            lines.push_back(line);
    }
    return lines;
}

unsigned AlsaMixerDevice::destinationCount() const
{
    // Without the master row there is no destination, and so no source is reachable either.
    return fMixer && lineExists(0) ? 1u : 0u;
}

int AlsaMixerDevice::destination(unsigned index, MixerLineInfo &info) const
{
    if (!fMixer)
        return mmresult::InvalidHandle;
    if (index >= destinationCount())
        return mmresult::InvalidLine;
    info = {MixerComponent::Speakers, lineIdOf(0), fElements[kMaster].channels,
            static_cast<unsigned>(presentSources().size())};
    return mmresult::NoError;
}

int AlsaMixerDevice::source(unsigned destination, unsigned index, MixerLineInfo &info) const
{
    if (!fMixer)
        return mmresult::InvalidHandle;
    const auto lines = presentSources();
    if (destination >= destinationCount() || index >= lines.size())
        return mmresult::InvalidLine;
    const int line = lines[index];
    info = {componentOfLine(line), lineIdOf(line),
            fElements[static_cast<std::size_t>(elementOfLine(line))].channels, 0};
    return mmresult::NoError;
}

bool AlsaMixerDevice::slotPresent(int slot) const
{
    const auto [element, isSwitch] = slotMap(slot);
    return isSwitch ? hasSwitch(element) : hasVolume(element);
}

bool AlsaMixerDevice::uniformSlot(int slot) const
{
    const auto [element, isSwitch] = slotMap(slot);
    const Element &e = fElements[static_cast<std::size_t>(element)];
    // A single-channel element, or one whose channels are joined for this kind of control, takes
    // one value for all; an empty element also counts as uniform.
    if (!e.elem || e.channels == 1)
        return true;
    return isSwitch ? snd_mixer_selem_has_playback_switch_joined(e.elem) != 0
                    : snd_mixer_selem_has_playback_volume_joined(e.elem) != 0;
}

unsigned AlsaMixerDevice::channelsOfSlot(int slot) const
{
    return uniformSlot(slot) ? 1u : fElements[static_cast<std::size_t>(slotMap(slot).first)].channels;
}

int AlsaMixerDevice::lineControl(std::uint32_t lineId, MixerControlKind kind, MixerControlInfo &info) const
{
    if (!fMixer)
        return mmresult::InvalidHandle;
    const int line = static_cast<int>(lineId) - 1;
    // Line id 0 becomes -1 and fails here, as does any id above 7.
    if (line < 0 || line > 6 || !lineExists(line) || (line == 0 && destinationCount() == 0))
        return mmresult::InvalidLine;
    int slot = -1;
    if (line == 0) {
        constexpr int speakerSlots[] = {0, 1, 2, 3}; // by MixerControlKind
        slot = speakerSlots[static_cast<int>(kind)];
    } else if (kind == MixerControlKind::Volume || kind == MixerControlKind::Mute) {
        slot = 4 + 2 * (line - 1) + (kind == MixerControlKind::Mute ? 1 : 0);
    }
    if (slot < 0 || !slotPresent(slot))
        return mmresult::InvalidControl;
    const bool isSwitch = slotMap(slot).second;
    // A switch ranges 0..1 and a volume 0..NormalMax, the scale's common range whatever the
    // element's raw range.
    info = {controlIdOf(slot), kind, uniformSlot(slot), 0, 0,
            isSwitch ? 1u : AlsaVolumeScale::NormalMax};
    return mmresult::NoError;
}

int AlsaMixerDevice::slotOf(std::uint32_t controlId) const
{
    const int slot = static_cast<int>(controlId) - 1;
    // Control id 0 becomes -1; ids above 16 and slots the card lacks give -1 as well.
    return slot >= 0 && slot < 16 && slotPresent(slot) ? slot : -1;
}

int AlsaMixerDevice::getValues(std::uint32_t controlId, unsigned channels, std::uint32_t *values)
{
    if (!fMixer)
        return mmresult::InvalidHandle;
    const int slot = slotOf(controlId);
    if (slot < 0)
        return mmresult::InvalidControl;
    // One value is always accepted; here it reads channel 0 only, even where the channels differ.
    if (channels != 1 && channels != channelsOfSlot(slot))
        return mmresult::InvalidParam;
    const auto [index, isSwitch] = slotMap(slot);
    Element &e = fElements[static_cast<std::size_t>(index)];
    for (unsigned ch = 0; ch < channels; ++ch) {
        if (isSwitch) {
            int on = 1;
            if (const int err = snd_mixer_selem_get_playback_switch(e.elem, channelId(ch), &on); err < 0)
                return mmresultFromAlsa(err);
            values[ch] = on ? 0 : 1; // ALSA's switch is "sound on", the control is "muted"
        } else {
            long raw = 0;
            if (const int err = snd_mixer_selem_get_playback_volume(e.elem, channelId(ch), &raw); err < 0)
                return mmresultFromAlsa(err);
            // Each channel's raw reading is turned into the common range by the scale.
            values[ch] = e.scale.read(ch, raw);
        }
    }
    return mmresult::NoError;
}

int AlsaMixerDevice::setValues(std::uint32_t controlId, unsigned channels, const std::uint32_t *values)
{
    if (!fMixer)
        return mmresult::InvalidHandle;
    const int slot = slotOf(controlId);
    if (slot < 0)
        return mmresult::InvalidControl;
    if (channels != 1 && channels != channelsOfSlot(slot))
        return mmresult::InvalidParam;
    const auto [index, isSwitch] = slotMap(slot);
    Element &e = fElements[static_cast<std::size_t>(index)];
    int err = 0;
    if (isSwitch) {
        if (channels == 1)
            err = snd_mixer_selem_set_playback_switch_all(e.elem, values[0] ? 0 : 1);
        for (unsigned ch = 0; channels > 1 && ch < channels && err >= 0; ++ch)
            err = snd_mixer_selem_set_playback_switch(e.elem, channelId(ch), values[ch] ? 0 : 1);
    } else if (channels == 1) {
        // One value is set on every channel with channel 0's raw level; the other channels'
        // results are discarded, the calls only keep the scale's per-channel record at the same
        // value.
        const long raw = e.scale.write(0, values[0]);
        for (unsigned ch = 1; ch < e.channels; ++ch)
            e.scale.write(ch, values[0]);
        err = snd_mixer_selem_set_playback_volume_all(e.elem, raw);
    } else {
        // Separate values go channel by channel and stop at the first error, leaving earlier
        // channels set.
        for (unsigned ch = 0; ch < channels && err >= 0; ++ch)
            err = snd_mixer_selem_set_playback_volume(e.elem, channelId(ch), e.scale.write(ch, values[ch]));
    }
    if (err < 0)
        return mmresultFromAlsa(err, true);
    // Only a successful write is reported; the snapshot comparison keeps ALSA's own notice of the
    // same write from being reported twice.
    reportOwnWrite(index);
    return mmresult::NoError;
}

} // namespace korvalo
