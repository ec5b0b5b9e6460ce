/*
 * Opens one mixer device through korvalo::MixerDevice and mirrors sixteen of its controls into
 * fixed slots. Open runs FindSpeakers and then FindInputs, because the input search walks the
 * connections of the speakers destination that FindSpeakers stored. GetControl fills each slot's
 * control description, and ReadSlot and WriteSlot move its two channel values between the slot and
 * the device. The device calls back into ControlChanged for each change notice; that method
 * re-reads the slot, fires OnControlChange and routes any error to the process-wide handler.
 * SetActive, SetMidiDeviceID and Loaded decide when Open and Close run.
 */
#include "radio/TMixer.h"

#include "platform/Hardware.h"

#include <QtGlobal>

#include <algorithm>
#include <stdexcept>
#include <vector>

using korvalo::MixerComponent;
using korvalo::MixerControlKind;
using korvalo::MixerLineInfo;
namespace mmresult = korvalo::mmresult;

namespace {

TMixer::tErrorHandler &applicationErrorHandler()
{
    // A function-local static holds one handler that every TMixer instance shares. It starts
    // empty, so reportError falls back to qWarning.
    static TMixer::tErrorHandler handler;
    return handler;
}

void reportError(std::exception_ptr error)
{
    // Any error that reaches here is consumed, by the handler or by the log, so nothing is
    // rethrown into the device's notice path.
    if (const auto &handler = applicationErrorHandler()) {
        handler(error);
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        qWarning("TMixer: %s", e.what());
    } catch (...) {
        qWarning("TMixer: unknown error while handling a change notice");
    }
}

/// The inputs in the order they are searched (wave before synthesizer), with
/// their volume slot and their index among the stored lines.
struct InputSearch {
    // Compared against the component of each source connection of the speakers destination.
    MixerComponent component;
    // The mute slot is always the next ordinal, and the stored line comes from lineIndexOf.
    tMixerControlType volumeSlot;
};

// Each input takes the first speaker source whose component matches. The line index follows slot
// order, not search order, so Wave is searched first but is stored in fLines[2].
constexpr InputSearch kInputs[] = {
    {MixerComponent::Wave, mcWaveVolume},
    {MixerComponent::Synthesizer, mcSynthVolume},
    {MixerComponent::CompactDisc, mcCDVolume},
    {MixerComponent::Line, mcLineInVolume},
    {MixerComponent::Microphone, mcMicVolume},
    {MixerComponent::PcSpeaker, mcPCSpeakerVolume},
};

/// Slots 0..3 belong to line 0 (speakers), then two slots per input line.
std::size_t lineIndexOf(int control)
{
    // Worked example: mcSynthVolume (4) gives (4-4)/2+1 = 1, mcWaveVolume (6) gives 2, and
    // mcPCSpeakerVolume (14) or its mute (15) gives 6. That matches the seven entries of fLines.
    return control < 4 ? 0 : static_cast<std::size_t>((control - 4) / 2 + 1);
}

tMixerControlType slotAt(int index) { return static_cast<tMixerControlType>(index); }

} // namespace

TMixer::TMixer(QObject *Owner) : TMixer(korvalo::Hardware::makeMixerDevice(), Owner) {}

TMixer::TMixer(std::unique_ptr<korvalo::MixerDevice> Device, QObject *Owner)
    : QObject(Owner), fDevice(std::move(Device))
{
    // Every other member dereferences fDevice without a check, so a null device is refused here.
    if (!fDevice)
        throw std::invalid_argument("TMixer needs a mixer device");
}

TMixer::~TMixer()
{
    // Set before Close so that a notice arriving during teardown re-reads its slot but calls no
    // handler.
    fDestroying = true;
    Close();
}

void TMixer::SetApplicationErrorHandler(tErrorHandler Handler)
{
    applicationErrorHandler() = std::move(Handler);
}

void TMixer::SetActive(bool Value)
{
    if (Value == fActive)
        return;
    // While loading, only the flag is stored, and Loaded opens the device later.
    if (fLoading) {
        fActive = Value;
        return;
    }
    // When Open throws, fActive stays false, so a later SetActive(true) tries again.
    if (Value)
        Open();
    else
        Close();
}

void TMixer::SetMidiDeviceID(std::int32_t Value)
{
    if (Value == fMidiDeviceID)
        return;
    // Close clears fActive, so the old state is saved first. SetActive then reopens on the new id,
    // or during loading only stores true again.
    const bool wasActive = fActive;
    Close();
    fMidiDeviceID = Value;
    SetActive(wasActive);
}

void TMixer::Loaded()
{
    fLoading = false;
    if (!fActive)
        return;
    // SetActive returns early when the value is unchanged, so the flag is cleared first to force
    // the Open.
    fActive = false;
    SetActive(true);
}

void TMixer::Open()
{
    // The callback captures this, so notices arrive in ControlChanged for as long as the device
    // stays open.
    const int code = fDevice->open(fMidiDeviceID, [this](std::uint32_t id) { ControlChanged(id); });
    if (code != mmresult::NoError)
        throw eMMError(code, QStringLiteral("mixerOpen"));
    try {
        // FindInputs relies on fHasSpeakers, fSpeakersIndex and fLines[0] as FindSpeakers sets
        // them.
        FindSpeakers();
        FindInputs();
    } catch (...) {
        // A half-read device is not left open behind a component that says
        // it is closed: the next activation starts from scratch.
        fDevice->close();
        throw;
    }
    fActive = true;
}

void TMixer::Close()
{
    if (fDevice->isOpen())
        fDevice->close();
    fActive = false;
}

void TMixer::FindSpeakers()
{
    // Cleared first so that an unmatched search leaves no line from a previous open.
    fLines[0] = MixerLineInfo{};
    bool found = false;
    const unsigned count = fDevice->destinationCount();
    for (unsigned d = 0; d < count && !found; ++d) {
        MixerLineInfo info;
        if (fDevice->destination(d, info) == mmresult::NoError
            && info.component == MixerComponent::Speakers) {
            fLines[0] = info;
            fSpeakersIndex = d;
            found = true;
        }
    }
    fHasSpeakers = found;
    constexpr MixerControlKind kinds[] = {MixerControlKind::Volume, MixerControlKind::Mute,
                                          MixerControlKind::Treble, MixerControlKind::Bass};
    // Slots 0..3 take the volume, mute, treble and bass of the speakers line in that order.
    // Without speakers each slot stays absent, and ReadSlot zeroes its values.
    for (int i = 0; i < 4; ++i) {
        fSlots[static_cast<std::size_t>(i)].present = false;
        if (found)
            GetControl(fLines[0].lineId, kinds[i], slotAt(i));
        ReadSlot(slotAt(i));
    }
}

void TMixer::FindInputs()
{
    for (const InputSearch &input : kInputs) {
        const std::size_t line = lineIndexOf(input.volumeSlot);
        const auto muteSlot = slotAt(input.volumeSlot + 1);
        fLines[line] = MixerLineInfo{};
        fSlots[input.volumeSlot].present = false;
        fSlots[muteSlot].present = false;
        // The connections count of the speakers line bounds the source index on the speakers
        // destination found earlier.
        if (fHasSpeakers) {
            for (unsigned s = 0; s < fLines[0].connections; ++s) {
                MixerLineInfo info;
                if (fDevice->source(fSpeakersIndex, s, info) == mmresult::NoError
                    && info.component == input.component) {
                    fLines[line] = info;
                    GetControl(info.lineId, MixerControlKind::Volume, input.volumeSlot);
                    GetControl(info.lineId, MixerControlKind::Mute, muteSlot);
                    break;
                }
            }
        }
        ReadSlot(input.volumeSlot);
        ReadSlot(muteSlot);
    }
}

void TMixer::GetControl(std::uint32_t LineId, MixerControlKind Kind, tMixerControlType Control)
{
    Slot &slot = fSlots[Control];
    const int code = fDevice->lineControl(LineId, Kind, slot.info);
    if (code == mmresult::NoError) {
        slot.present = true;
    } else if (code == mmresult::InvalidLine || code == mmresult::InvalidControl) {
        slot.present = false;
        slot.info = korvalo::MixerControlInfo{};
    } else {
        throw eMMError(code, QStringLiteral("mixerGetLineControls"));
    }
}

unsigned TMixer::ChannelsOf(tMixerControlType Control) const
{
    const Slot &slot = fSlots[Control];
    // A uniform control takes one value for all channels. Otherwise the line's channel count is
    // used, raised to at least 1 so that the buffers are never empty.
    if (slot.info.uniform)
        return 1;
    return std::max(1u, fLines[lineIndexOf(Control)].channels);
}

void TMixer::ReadSlot(tMixerControlType Control)
{
    Slot &slot = fSlots[Control];
    if (!slot.present) {
        slot.values = {0, 0};
        return;
    }
    // A line may have more than two channels: the buffer holds them all, and
    // only the first two are kept.
    const unsigned n = ChannelsOf(Control);
    std::vector<std::uint32_t> buffer(n, 0);
    const int code = fDevice->getValues(slot.info.controlId, n, buffer.data());
    if (code != mmresult::NoError)
        throw eMMError(code, QStringLiteral("mixerGetControlDetails"));
    slot.values[0] = buffer[0];
    // A one-channel read is copied into both stored channels.
    slot.values[1] = n == 1 ? buffer[0] : buffer[1];
}

void TMixer::WriteSlot(tMixerControlType Control)
{
    const Slot &slot = fSlots[Control];
    if (!slot.present)
        return;
    // Lines with more than two channels get left on the even and right on
    // the odd positions, so that no channel is left with an old value.
    const unsigned n = ChannelsOf(Control);
    std::vector<std::uint32_t> buffer(n);
    // Worked example: four channels with values {L, R} are written as L, R, L, R.
    for (unsigned i = 0; i < n; ++i)
        buffer[i] = slot.values[i % 2];
    const int code = fDevice->setValues(slot.info.controlId, n, buffer.data());
    if (code != mmresult::NoError)
        throw eMMError(code, QStringLiteral("mixerSetControlDetails"));
}

const TMixer::Slot &TMixer::SlotOf(tMixerControlType Control) const
{
    // tMixerControlType is unsigned, so this single upper check covers the whole range.
    if (Control >= MixerControlCount)
        throw std::out_of_range("mixer control number out of range");
    return fSlots[Control];
}

bool TMixer::ControlAvailable(tMixerControlType Control) const { return SlotOf(Control).present; }

std::uint32_t TMixer::ControlMin(tMixerControlType Control) const
{
    return SlotOf(Control).info.minimum;
}

std::uint32_t TMixer::ControlMax(tMixerControlType Control) const
{
    return SlotOf(Control).info.maximum;
}

std::uint32_t TMixer::GetControlValue(tMixerControlType Control, int Channel) const
{
    if (Channel != 0 && Channel != 1)
        throw std::out_of_range("mixer channel must be 0 or 1");
    return SlotOf(Control).values[static_cast<std::size_t>(Channel)];
}

void TMixer::SetControlValue(tMixerControlType Control, int Channel, std::uint32_t Value)
{
    if (Channel != 0 && Channel != 1)
        throw std::out_of_range("mixer channel must be 0 or 1");
    const Slot &slot = SlotOf(Control);
    // An absent control keeps its 0 and 0.
    if (!slot.present || slot.values[static_cast<std::size_t>(Channel)] == Value)
        return;
    // SlotOf returned a const reference, so the write goes through fSlots directly.
    fSlots[Control].values[static_cast<std::size_t>(Channel)] = Value;
    WriteSlot(Control);
}

void TMixer::SetControlValues(tMixerControlType Control, const std::array<std::uint32_t, 2> &Values)
{
    if (!SlotOf(Control).present)
        return;
    // Unlike SetControlValue, this writes even when the values are equal, which pushes the stored
    // values back to the device.
    fSlots[Control].values = Values;
    WriteSlot(Control);
}

void TMixer::ControlChanged(std::uint32_t ControlId)
{
    // Only the first present slot with this control id is handled, and the loop then returns.
    for (int i = 0; i < MixerControlCount; ++i) {
        const Slot &slot = fSlots[static_cast<std::size_t>(i)];
        if (!slot.present || slot.info.controlId != ControlId)
            continue;
        try {
            ReadSlot(slotAt(i));
            if (!fDestroying && OnControlChange)
                OnControlChange(this, slotAt(i));
        } catch (...) {
            // Errors from the re-read and from the user handler both end here, so no exception
            // leaves the device's callback.
            reportError(std::current_exception());
        }
        return;
    }
}
