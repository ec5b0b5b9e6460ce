/*
 * Builds the radio card from its back ends and dispatches each receiver operation to a
 * model-specific ReceiverDriver. The driver is created by MakeDriver and shares fState by
 * reference. SetModel copies the model's record from fDevCaps and rebuilds the driver, so the
 * model must be set before Port, band or tuning mean anything. Open and Close bracket the driver's
 * session through fOpened, and tuning is ignored while that flag is false. With a sound card, the
 * card's own TMixer is read once at construction to record which line routes are usable and their
 * ranges, and its change notices are forwarded to MixerControlChange.
 */
#include "radio/TRadioCard.h"

#include "radio/AztechDriver.h"
#include "radio/RadioTrackDriver.h"
#include "radio/SerialReceiverDriver.h"
#include "radio/ZoltrixDriver.h"

#include <QtGlobal>

#include <stdexcept>

tRadioBackends tRadioBackends::FromHardware()
{
    using korvalo::Hardware;
    tRadioBackends backends;
    backends.MakePortIo = [](korvalo::PortCardKind Kind) { return Hardware::makePortIo(Kind); };
    backends.Comm = Hardware::makeSerialLine();
    backends.Pauser = Hardware::makePauser();
    // A mixer device is made only when a sound card exists, and the constructor takes a null
    // device to mean there is no mixer.
    if (Hardware::hasSoundCard())
        backends.MixerDevice = Hardware::makeMixerDevice();
    return backends;
}

TRadioCard::TRadioCard(QObject *Owner) : TRadioCard(tRadioBackends::FromHardware(), Owner) {}

TRadioCard::TRadioCard(tRadioBackends Backends, QObject *Owner)
    : QObject(Owner), fBackends(std::move(Backends)), fDevCaps(StandardDevCaps())
{
    // A missing mixer device is allowed, but the other three back ends are dereferenced unchecked
    // later, so their absence is refused here.
    if (!fBackends.MakePortIo || !fBackends.Comm || !fBackends.Pauser)
        throw std::invalid_argument("the radio card needs port access, a serial line and a pauser");
    fSoundCard = fBackends.MixerDevice != nullptr;
    // ReadMixerLines moves the device into the TMixer, so fBackends.MixerDevice is null
    // afterwards.
    if (fSoundCard)
        ReadMixerLines();
}

TRadioCard::~TRadioCard()
{
    fDestroying = true;
    // Cleared first so that no mixer notice calls back into a card that is being destroyed.
    if (fMixer)
        fMixer->OnControlChange = nullptr;
    // A serial receiver cannot play on without the program; an I/O-port card
    // is left as the owner's exit policy left it.
    if (fOpened && fDevCaps[fModel].Connection == 1) {
        try {
            Close();
        } catch (const std::exception &e) {
            qWarning("TRadioCard: closing the receiver failed: %s", e.what());
        }
    }
}

void TRadioCard::ReadMixerLines()
{
    fMixer = std::make_unique<TMixer>(std::move(fBackends.MixerDevice));
    // A fresh TMixer is active and not loading, so the id change closes the device and opens it
    // again, which reads every slot.
    fMixer->SetMidiDeviceID(-2); // mixer device 0; this opens it
    fMixer->SetActive(false);    // the slot data read while open stay
    const auto both = [this](tMixerControlType Volume, tMixerControlType Mute) {
        return fMixer->ControlAvailable(Volume) && fMixer->ControlAvailable(Mute);
    };
    // Clamps the unsigned ranges to int32: 65535 stays, while 0xFFFFFFFF becomes 2147483647.
    const auto limit = [](std::uint32_t Value) { return static_cast<std::int32_t>(qMin<std::uint32_t>(Value, INT32_MAX)); };
    // A route is usable only when its line has both a volume control and a mute control.
    fLineInUsable = both(mcLineInVolume, mcLineInMute);
    fMicUsable = both(mcMicVolume, mcMicMute);
    fCDUsable = both(mcCDVolume, mcCDMute);
    fLineInMax = limit(fMixer->ControlMax(mcLineInVolume));
    fMicMax = limit(fMixer->ControlMax(mcMicVolume));
    fCDMax = limit(fMixer->ControlMax(mcCDVolume));
    fLineInMin = limit(fMixer->ControlMin(mcLineInVolume));
    fMicMin = limit(fMixer->ControlMin(mcMicVolume));
    fCDMin = limit(fMixer->ControlMin(mcCDVolume));
    fMixer->OnControlChange = [this](QObject *Sender, tMixerControlType Control) {
        MixerControlChange(Sender, Control);
    };
    // The handler is installed before this reopen, so from here each change notice reaches
    // MixerControlChange.
    fMixer->SetActive(true); // open again, now reporting changes
}

void TRadioCard::ApplyStoredDefaults()
{
    // The order matters. SetMuteOnExit reads the model's ForceMuteOnExit, and SetPort checks
    // against the PortCount that SetModel copied.
    SetModel(mRA300);
    SetMuteOnExit(false);
    SetPort(2);
    SetBand(bFM);
    ApplyVolume(0);
    SetVolumeLine(vlNative);
    SetJapaneseFM(false);
    SetStereo(false);
    SetMutedStartup(false);
}

void TRadioCard::MakeDriver()
{
    korvalo::Pauser &pauser = *fBackends.Pauser;
    switch (fModel) {
    case mRadioTrack:
    case mRA300:
        fDriver = std::make_unique<RadioTrackDriver>(fState, pauser, fBackends.MakePortIo);
        break;
    case mZoltrix:
        fDriver = std::make_unique<ZoltrixDriver>(fState, pauser, fBackends.MakePortIo);
        break;
    case mAztech:
        fDriver = std::make_unique<AztechDriver>(fState, pauser, fBackends.MakePortIo);
        break;
    case mWizard:
    case mRadioMan:
    case mRadionMaru:
    case mRajikoma:
        // The serial driver keeps references to the shared line and to fSerialCommands, both of
        // which live as long as the card.
        fDriver = std::make_unique<SerialReceiverDriver>(fState, pauser, *fBackends.Comm, fSerialCommands);
        break;
    }
}

void TRadioCard::SetModel(tModel Value)
{
    if (fOpened)
        throw eCantSetup();
    fModel = Value;
    fInfo = fDevCaps[Value];
    fState.VolumeStep = fInfo.VolumeStep;
    fState.FMStep = fInfo.FMStep;
    fState.AMStep = fInfo.AMStep;
    fState.Stereo = fInfo.CanStereo;
    // JapaneseFM survives a model change only when the new model has it.
    fState.JapaneseFM = fState.JapaneseFM && fInfo.HasJapanFM;
    bool found = false;
    // LastPort holds an address, not an index, so it is searched in Ports[1..PortCount], because
    // index 0 is no port.
    for (std::int32_t i = 1; i <= fInfo.PortCount && !found; ++i) {
        if (fInfo.Ports[static_cast<std::size_t>(i)] == fInfo.LastPort) {
            fState.Port = i;
            found = true;
        }
    }
    // An index from the previous model's longer list (COM5 before a card
    // with two addresses) would name no port of this one.
    if (!found && fState.Port > fInfo.PortCount)
        fState.Port = 0;
    // When no match is found and the index is still within range, the previous index is kept and
    // its address is taken from the new model's list.
    fState.Address = fInfo.Ports[static_cast<std::size_t>(fState.Port)];
    MakeDriver();
}

void TRadioCard::SetMuteOnExit(bool Value) { fMuteOnExit = fDevCaps[fModel].ForceMuteOnExit || Value; }

void TRadioCard::SetPort(std::int32_t Value)
{
    if (fOpened)
        throw eCantSetup();
    if (Value < 0 || Value > fInfo.PortCount)
        throw ePortNotFound();
    fState.Port = Value;
    fState.Address = fInfo.Ports[static_cast<std::size_t>(Value)];
    // Written into both the copy and the table, so that SetModel on this model later selects the
    // same port again.
    fInfo.LastPort = fState.Address;
    fDevCaps[fModel].LastPort = fState.Address;
}

void TRadioCard::SetFrequency(double Value) { Tune(fState.Stereo, fBand, Value); }

void TRadioCard::SetBand(tBand Value)
{
    // A band the model lacks is ignored. While closed, fBand changes but Tune returns early and
    // leaves the frequencies alone.
    if (Value == bFM && fInfo.HasFM) {
        fBand = bFM;
        Tune(fState.Stereo, bFM, fLastFM);
    } else if (Value == bAM && fInfo.HasAM) {
        fBand = bAM;
        Tune(fState.Stereo, bAM, fLastAM);
    }
}

void TRadioCard::SetJapaneseFM(bool Value) { fState.JapaneseFM = Value && fInfo.HasJapanFM; }

void TRadioCard::SetStereo(bool Value) { fState.Stereo = Value && fDevCaps[fModel].CanStereo; }

void TRadioCard::SetMutedStartup(bool Value)
{
    fMutedStartup = Value && fDevCaps[fModel].CanMute;
    fState.Muted = fMutedStartup;
    fState.MutePending = fMutedStartup;
}

void TRadioCard::Open()
{
    if (fOpened)
        return;
    // Set before the driver runs, so an open that throws still leaves the card open for Close.
    fOpened = true;
    if (!fDriver)
        return;
    const bool ran = fDriver->Open();
    // A muted start on a line route holds: the line was muted before the open
    // and the card stays as the open left it until the first unmute.
    if (ran && fDriver->UnmutesLineAtOpen() && fState.OnMixerLine() && !fState.MutePending)
        Unmute();
}

void TRadioCard::Close()
{
    if (!fOpened)
        return;
    // Closed afterwards even when muting the line fails.
    struct MarkClosed {
        bool &opened;
        ~MarkClosed() { opened = false; }
    } markClosed{fOpened};
    // When the driver reports that nothing was closed, Muted is left as it was.
    if (!fDriver || !fDriver->Close())
        return;
    if (!fState.OnMixerLine())
        fState.Muted = true;
    else if (fMuteOnExit)
        Mute();
}

bool TRadioCard::Tune(bool Stereo, tBand B, double F)
{
    if (!fOpened)
        return false;
    if ((B == bAM && !fInfo.HasAM) || (B == bFM && !fInfo.HasFM))
        return false;
    // The driver returns F snapped to its grid, and without a driver F is stored as given.
    if (fDriver)
        F = fDriver->Tune(Stereo, B, F);
    fFrequency = F;
    fBand = B;
    if (B == bFM)
        fLastFM = F;
    else
        fLastAM = F;
    return false;
}

std::uint8_t TRadioCard::SignalState(std::int32_t)
{
    // Answers 0 on AM without asking the driver.
    if (!fOpened || fBand == bAM || !fDriver)
        return 0;
    return fDriver->SignalTest();
}

void TRadioCard::GetModelInfo(tModel Model, tDevCap &Info) const { Info = fDevCaps[Model]; }

QByteArray TRadioCard::ReadReply()
{
    // Reads the shared serial line directly, without going through the model's driver.
    return SerialReceiverDriver::ReadReply(*fBackends.Comm, SerialMaxReplyBytes);
}
