#pragma once

#include "platform/Hardware.h"
#include "platform/MixerDevice.h"
#include "platform/Pauser.h"
#include "platform/PortIo.h"
#include "platform/SerialLine.h"
#include "radio/CardState.h"
#include "radio/RadioErrors.h"
#include "radio/RadioTypes.h"
#include "radio/RadioUnits.h"
#include "radio/SerialCommands.h"
#include "radio/TMixer.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class ReceiverDriver;

/// procedure(Sender; Volume; Mute): the radio's mixer line changed (by this
/// program or another), reported with the card's Volume and Muted.
using tMixerChange = std::function<void(QObject *Sender, std::int32_t Volume, bool Mute)>;

/// The back ends a radio card talks to. FromHardware() gives the program's
/// own (real or simulated, as korvalo::Hardware decides); tests hand in fakes.
struct tRadioBackends {
    /// Makes the port access for one card family; called at each Open of an
    /// I/O-port card, before any byte is written.
    std::function<std::unique_ptr<korvalo::PortIo>(korvalo::PortCardKind)> MakePortIo;
    std::unique_ptr<korvalo::SerialLine> Comm;
    std::unique_ptr<korvalo::Pauser> Pauser;
    /// The device of the card's own mixer on the sound card; null when the
    /// system has no sound card (then the card has no mixer and no line routes).
    std::unique_ptr<korvalo::MixerDevice> MixerDevice;

    static tRadioBackends FromHardware();
};

/// The radio card component: the one object through which every window
/// drives the receiver. It knows the eight receiver models (four ISA cards
/// on I/O ports, four serial receivers), keeps a copy of the chosen model's
/// capabilities, opens, closes and tunes the receiver, reads its signal
/// state, and sets volume and mute on the receiver itself or on a sound-card
/// input line through its own mixer, reporting that line's changes through
/// OnMixerChange. Owned by the main window.
///
/// Setters that act at once: Frequency, Band, Volume (ApplyVolume). Setters
/// that only store: Model, Port, VolumeLine, JapaneseFM, Stereo,
/// MutedStartup, MuteOnExit; Model and Port throw eCantSetup while open.
class TRadioCard : public QObject
{
    Q_OBJECT

public:
    /// Closed, Muted true, no model copied yet; back ends from korvalo::Hardware.
    /// With a sound card the card's mixer is opened here (eMMError propagates).
    explicit TRadioCard(QObject *Owner = nullptr);
    explicit TRadioCard(tRadioBackends Backends, QObject *Owner = nullptr);
    /// Closes an open serial receiver (never an I/O-port card, which keeps
    /// playing or stays muted as the owner left it).
    ~TRadioCard() override;

    TRadioCard(const TRadioCard &) = delete;
    TRadioCard &operator=(const TRadioCard &) = delete;

    /// The main window's stored defaults, in this order: Model mRA300,
    /// MuteOnExit false, Port 2, Band bFM, Volume 0, VolumeLine vlNative,
    /// JapaneseFM false, Stereo false, MutedStartup false. Call while closed.
    void ApplyStoredDefaults();

    // Properties

    tModel Model() const { return fModel; }
    /// Copies the model's record, Stereo := CanStereo, drops JapaneseFM where
    /// the model lacks it and selects the model's last port when it is in its
    /// list. A Port index beyond the new model's list becomes 0.
    void SetModel(tModel Value);

    bool MuteOnExit() const { return fMuteOnExit; }
    /// Forced true for the models that cannot keep playing (ForceMuteOnExit).
    void SetMuteOnExit(bool Value);

    /// Index 0..PortCount into Ports; 0 is no port and makes every device
    /// routine a no-op. ePortNotFound outside the range, eCantSetup while open.
    std::int32_t Port() const { return fState.Port; }
    void SetPort(std::int32_t Value);

    double Frequency() const { return fFrequency; }
    /// Tune(Stereo, Band, F).
    void SetFrequency(double Value);

    tBand Band() const { return fBand; }
    /// Switches to a band the model has and tunes its last frequency.
    void SetBand(tBand Value);

    std::int32_t Volume() const { return fState.Volume; }
    /// The same as ApplyVolume.
    void SetVolume(std::int32_t Value) { ApplyVolume(Value); }

    tVolumeLine VolumeLine() const { return fState.VolumeLine; }
    /// Stores the route and recomputes VolumeStep and VolumeMax (re-quantising
    /// Volume on vlNative); no device access. A line route whose mixer lacks
    /// its volume or mute control throws eLineNotAvailable, nothing changed.
    void SetVolumeLine(tVolumeLine Value);

    bool JapaneseFM() const { return fState.JapaneseFM; }
    void SetJapaneseFM(bool Value);

    bool Stereo() const { return fState.Stereo; }
    /// Takes effect at the next tune; false on models that cannot switch stereo.
    void SetStereo(bool Value);

    bool MutedStartup() const { return fMutedStartup; }
    /// Also sets Muted and MutePending to the value.
    void SetMutedStartup(bool Value);

    /// Fired with the card, Volume and Muted after a change of the route's
    /// mixer line has been read back (never from inside the card's own write).
    tMixerChange OnMixerChange;

    // The copy of the current model's record (empty until Model is set)

    const QString &ModelName() const { return fInfo.Name; }
    const QString &ModelMaker() const { return fInfo.Maker; }
    /// The volume granularity of the route (the model's step until the next
    /// VolumeLine assignment).
    std::int32_t VolumeStep() const { return fState.VolumeStep; }
    bool SignalTest() const { return fInfo.SignalTest; }
    bool StereoIndicator() const { return fInfo.StereoIndicator; }
    bool HasAM() const { return fInfo.HasAM; }
    bool HasFM() const { return fInfo.HasFM; }
    bool HasJapanFM() const { return fInfo.HasJapanFM; }
    double AMStep() const { return fInfo.AMStep; }
    double FMStep() const { return fInfo.FMStep; }
    bool CanVolume() const { return fInfo.CanVolume; }
    bool CanMute() const { return fInfo.CanMute; }
    bool ForceMuteOnExit() const { return fInfo.ForceMuteOnExit; }
    bool CanStereo() const { return fInfo.CanStereo; }
    bool SlowStart() const { return fInfo.SlowStart; }
    std::uint8_t Connection() const { return fInfo.Connection; }
    std::int32_t PortCount() const { return fInfo.PortCount; }
    std::int16_t DefaultPort() const { return fInfo.DefaultPort; }
    std::int16_t LastPort() const { return fInfo.LastPort; }
    const std::array<std::int16_t, 9> &Ports() const { return fInfo.Ports; }

    // State other windows read

    /// The model can set its volume or mute itself.
    bool CardSound() const { return fInfo.CanVolume || fInfo.CanMute; }
    /// The model table (with each model's LastPort as the Port setter left it).
    const tDevCaps &DevCaps() const { return fDevCaps; }
    bool Opened() const { return fOpened; }
    bool Muted() const { return fState.Muted; }
    bool MutePending() const { return fState.MutePending; }
    std::int32_t VolumeMax() const { return fState.VolumeMax; }
    double LastFM() const { return fLastFM; }
    double LastAM() const { return fLastAM; }
    /// The system has a sound card: the card has its own mixer.
    bool SoundCard() const { return fSoundCard; }
    bool LineInUsable() const { return fLineInUsable; }
    bool MicUsable() const { return fMicUsable; }
    bool CDUsable() const { return fCDUsable; }
    std::int32_t LineInMax() const { return fLineInMax; }
    std::int32_t MicMax() const { return fMicMax; }
    std::int32_t CDMax() const { return fCDMax; }
    std::int32_t LineInMin() const { return fLineInMin; }
    std::int32_t MicMin() const { return fMicMin; }
    std::int32_t CDMin() const { return fCDMin; }
    const tSerialCommands &SerialCommands() const { return fSerialCommands; }
    /// The card's own mixer, or null without a sound card.
    TMixer *Mixer() const { return fMixer.get(); }

    /// The route is one of the three sound-card lines.
    static bool IsMixerLine(tVolumeLine Line) { return Line == vlLineIn || Line == vlMicIn || Line == vlCd; }

    // Receiver control

    /// Marks the card open, then runs the model's open routine: an I/O-port
    /// card is granted its ports first (korvalo::PortAccessDenied propagates),
    /// a serial receiver's busy port raises ePortAlreayOpen. Either way the
    /// card stays marked open, so a following Close runs the close routine.
    void Open();
    /// The model's close routine, then the card is closed.
    void Close();
    /// Tunes band B at F on an open card whose model has the band; the
    /// model's routine snaps F to its grid. Frequency, Band and the band's
    /// last frequency then hold what the routine handed back (F itself with
    /// Port 0). Always answers false; callers read the properties.
    bool Tune(bool Stereo, tBand B, double F);
    /// 0 no signal, 1 tuned, 2 stereo, 3 mono; 0 when closed, on AM, or with
    /// Port 0. Threshold is taken for the models' sake; none of them uses it.
    std::uint8_t SignalState(std::int32_t Threshold);

    /// A copy of the model's record from DevCaps.
    void GetModelInfo(tModel Model, tDevCap &Info) const;

    double BandMin() const { return fBand == bAM ? AMMin() : FMMin(); }
    double BandMax() const { return fBand == bAM ? AMMax() : FMMax(); }
    double BandStep() const { return fBand == bAM ? AMStep() : FMStep(); }
    /// 76.0 and 91.0 with JapaneseFM, else 87.0 and 108.0.
    double FMMin() const { return fState.FMMin(); }
    double FMMax() const { return fState.FMMax(); }
    double AMMin() const { return AMLowLimit; }
    double AMMax() const { return AMHighLimit; }

    /// Stores Volume without touching the device.
    void SetVolumeValue(std::int32_t V) { fState.Volume = V; }
    /// Store the band's last frequency without tuning.
    void SetLastFM(double F) { fLastFM = F; }
    void SetLastAM(double F) { fLastAM = F; }

    // Volume and mute through the route

    /// Receiver's own mute on vlNative, the line's mute on a line route,
    /// nothing on vlNone or while closed.
    void Mute();
    /// Nothing at all while closed (MutePending stays). Otherwise the
    /// receiver's unmute on vlNative, receiver and line on a line route; then
    /// MutePending is cleared.
    void Unmute();
    /// The receiver's own unmute whatever the route.
    void UnmuteCard();
    /// Mutes the route's line (when it is a line route); Muted := true.
    void MuteLine();
    /// Unmutes the route's line (when it is a line route); Muted and
    /// MutePending := false.
    void UnmuteLine();
    /// Clamps V to 0..VolumeMax and applies it through the route; nothing
    /// (not even stored) while closed or when the route has no volume.
    void ApplyVolume(std::int32_t V);
    /// One step of the route up or down.
    void VolumeUp();
    void VolumeDown();
    /// Volume to 0 the quick way (the keyboard's volume reset).
    void VolumeZero();
    /// Reads the route's line back after a change of Control and fires
    /// OnMixerChange; controls of other lines are ignored. The card's mixer
    /// calls it for each change notice; the main window also calls it with
    /// the route's volume and then mute control to read the line's state.
    void MixerControlChange(QObject *Sender, tMixerControlType Control);

    /// The bytes a serial receiver sends back, up to the first read that
    /// times out, at most SerialMaxReplyBytes.
    QByteArray ReadReply();

private:
    struct tLine {
        tMixerControlType VolumeSlot;
        tMixerControlType MuteSlot;
        std::int32_t Max;
    };

    void MakeDriver();
    void ReadMixerLines();
    tLine RouteLine() const;
    void WriteLineVolume(const tLine &Line, std::int32_t V);
    void ReadLineMute(const tLine &Line);
    std::int32_t ReadLineVolume(const tLine &Line, tMixerControlType Control) const;

    tRadioBackends fBackends;
    std::unique_ptr<TMixer> fMixer;
    std::unique_ptr<ReceiverDriver> fDriver;
    tDevCaps fDevCaps;
    tDevCap fInfo;
    tCardState fState;
    tSerialCommands fSerialCommands;

    tModel fModel = mRadioTrack;
    bool fMuteOnExit = false;
    bool fMutedStartup = false;
    bool fOpened = false;
    bool fDestroying = false;
    double fFrequency = 0.0;
    tBand fBand = bFM;
    double fLastFM = FMLowLimit;
    double fLastAM = AMLowLimit;

    bool fSoundCard = false;
    bool fLineInUsable = false;
    bool fMicUsable = false;
    bool fCDUsable = false;
    std::int32_t fLineInMax = 0;
    std::int32_t fMicMax = 0;
    std::int32_t fCDMax = 0;
    std::int32_t fLineInMin = 0;
    std::int32_t fMicMin = 0;
    std::int32_t fCDMin = 0;
};
