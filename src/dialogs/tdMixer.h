#pragma once

#include "dialogs/tHelpHook.h"
#include "radio/RadioTypes.h"
#include "radio/TMixer.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

class QLabel;
class QPushButton;
class QSlider;

namespace Ui {
class tdMixer;
}

/// A small sound-card mixer working live on mixer device 0 through a mixer component of its
/// own: a strip each for master, line in, compact disc and microphone (volume, balance, mute),
/// bass and treble. The user's moves are written to the sound card at once and changes made
/// elsewhere move the controls; the title of the line the radio is routed to is bold. Nothing
/// is handed in but that route, nothing handed back.
class tdMixer : public QDialog
{
    Q_OBJECT

public:
    /// The balance half-range: balance sliders run -100..100.
    static constexpr int H = 100;

    /// RadioLine: the radio card's VolumeLine. A mixer that cannot be opened throws eMMError.
    explicit tdMixer(tVolumeLine RadioLine, tHelpHook ShowHelp = {}, QWidget *parent = nullptr);
    ~tdMixer() override;

    /// Volume := the larger channel; Balance := (Right - Left) * H / Volume, truncated; false
    /// (Balance 0) when both channels are 0.
    static bool ChannelsToBalance(std::int64_t Left, std::int64_t Right, std::int64_t &Volume,
                                  std::int64_t &Balance);
    /// The side away from the balance attenuated in proportion; at Balance 0 both are Volume.
    static void BalanceToChannels(std::int64_t Balance, std::int64_t Volume, std::int64_t &Left,
                                  std::int64_t &Right);

private:
    struct tStrip {
        QLabel *Title;
        QSlider *Volume;
        QSlider *Panning;
        QPushButton *Mute;
        tMixerControlType VolumeSlot;
        tMixerControlType MuteSlot;
    };

    void InitMaster();
    void InitTreble();
    void InitBass();
    void InitLineIn();
    void InitCd();
    void InitMic();
    void InitStrip(const tStrip &Strip);
    void InitTone(QSlider *Slider, tMixerControlType Slot);
    void ShowVolume(const tStrip &Strip, bool AtOpen);
    void ShowMute(const tStrip &Strip);
    void ShowTone(QSlider *Slider, tMixerControlType Slot);
    void MarkRadioLine(tVolumeLine RadioLine);

    void mVolumeChange();
    void LiVolumeChange();
    void CdVolumeChange();
    void MicVolumeChange();
    void mMuteClick(bool Down);
    void LiMuteClick(bool Down);
    void CdMuteClick(bool Down);
    void MicMuteClick(bool Down);
    void aBassChange(int Value);
    void aTrebleChange(int Value);
    void fMixerControlChange(QObject *Sender, tMixerControlType Slot);
    void btHelpClick();

    void WriteVolume(const tStrip &Strip);
    void WriteMute(const tStrip &Strip, bool Down);
    const tStrip *StripOfSlot(tMixerControlType Slot) const;

    std::unique_ptr<Ui::tdMixer> ui;   // freed also when opening the mixer throws
    tHelpHook fShowHelp;
    std::unique_ptr<TMixer> fMixer;
    tStrip fMaster{};
    tStrip fLineIn{};
    tStrip fCd{};
    tStrip fMic{};
    /// Per volume slot: the channels the sound card held right after the
    /// dialog's own last write, until a notice reports something else.
    using tChannels = std::pair<std::uint32_t, std::uint32_t>;
    std::array<std::optional<tChannels>, MixerControlCount> fOwnWrite{};
};
