/*
 * Mirrors four mixer strips and two tone controls between sliders and an own TMixer component in
 * both directions. Each user move writes the whole control at once: volume and balance sliders go
 * through BalanceToChannels to left and right channel values. Each change the component reports,
 * including the echo of the dialog's own write, is shown back under signal blockers so it writes
 * nothing; fOwnWrite lets a volume echo keep the balance the user set. Controls the component
 * reports unavailable are disabled at opening.
 */
#include "dialogs/tdMixer.h"

#include "dialogs/DialogFrame.h"
#include "ui_tdMixer.h"

#include <QPainter>
#include <QSignalBlocker>

#include <algorithm>
#include <climits>

namespace {

int ToSlider(std::int64_t Value)
{
    // QSlider holds int, so 64-bit mixer values are clamped to its range first.
    return int(std::clamp<std::int64_t>(Value, INT_MIN, INT_MAX));
}

// The small pictures beside a balance slider: a triangle pointing to its side.
QPixmap SidePicture(bool Left)
{
    QPixmap pixmap(9, 9);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::darkGray);
    const QPolygonF left{QPointF(1, 4.5), QPointF(8, 1), QPointF(8, 8)};
    const QPolygonF right{QPointF(8, 4.5), QPointF(1, 1), QPointF(1, 8)};
    painter.drawPolygon(Left ? left : right);
    return pixmap;
}

// Sets a slider from code: its change handler does not run.
void SetQuietly(QSlider *Slider, std::int64_t Value)
{
    const QSignalBlocker blocker(Slider);
    Slider->setValue(ToSlider(Value));
}

} // namespace

tdMixer::tdMixer(tVolumeLine RadioLine, tHelpHook ShowHelp, QWidget *parent)
    : QDialog(parent), ui(new Ui::tdMixer), fShowHelp(std::move(ShowHelp))
{
    ui->setupUi(this);
    // Each strip binds its widgets to the volume and mute slots that the shared Init, Show and
    // Write helpers use.
    fMaster = {ui->mLabel, ui->mVolume, ui->mPanning, ui->mMute, mcSpeakersVolume, mcSpeakersMute};
    fLineIn = {ui->LiLabel, ui->LiVolume, ui->LiPanning, ui->LiMute, mcLineInVolume, mcLineInMute};
    fCd = {ui->CdLabel, ui->CdVolume, ui->CdPanning, ui->CdMute, mcCDVolume, mcCDMute};
    fMic = {ui->MicLabel, ui->MicVolume, ui->MicPanning, ui->MicMute, mcMicVolume, mcMicMute};
    for (QLabel *side : {ui->mLeft, ui->LiLeft, ui->CdLeft, ui->MicLeft})
        side->setPixmap(SidePicture(true));
    for (QLabel *side : {ui->mRight, ui->LiRight, ui->CdRight, ui->MicRight})
        side->setPixmap(SidePicture(false));

    fMixer = std::make_unique<TMixer>();
    // The component is configured between BeginLoading and Loaded, before the Init calls query any
    // control.
    fMixer->BeginLoading();
    fMixer->SetMidiDeviceID(-2);
    fMixer->Loaded();

    // Controls are filled before any handler is connected, so opening writes nothing to the sound
    // card.
    InitMaster();
    InitLineIn();
    InitCd();
    InitMic();
    MarkRadioLine(RadioLine);

    connect(ui->mVolume, &QSlider::valueChanged, this, &tdMixer::mVolumeChange);
    // Volume and balance share one handler because a write needs both sliders.
    connect(ui->mPanning, &QSlider::valueChanged, this, &tdMixer::mVolumeChange);
    connect(ui->LiVolume, &QSlider::valueChanged, this, &tdMixer::LiVolumeChange);
    connect(ui->LiPanning, &QSlider::valueChanged, this, &tdMixer::LiVolumeChange);
    connect(ui->CdVolume, &QSlider::valueChanged, this, &tdMixer::CdVolumeChange);
    connect(ui->CdPanning, &QSlider::valueChanged, this, &tdMixer::CdVolumeChange);
    connect(ui->MicVolume, &QSlider::valueChanged, this, &tdMixer::MicVolumeChange);
    connect(ui->MicPanning, &QSlider::valueChanged, this, &tdMixer::MicVolumeChange);
    connect(ui->mMute, &QPushButton::clicked, this, &tdMixer::mMuteClick);
    connect(ui->LiMute, &QPushButton::clicked, this, &tdMixer::LiMuteClick);
    connect(ui->CdMute, &QPushButton::clicked, this, &tdMixer::CdMuteClick);
    connect(ui->MicMute, &QPushButton::clicked, this, &tdMixer::MicMuteClick);
    connect(ui->aBass, &QSlider::valueChanged, this, &tdMixer::aBassChange);
    connect(ui->aTreble, &QSlider::valueChanged, this, &tdMixer::aTrebleChange);
    connect(ui->btOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btHelp, &QPushButton::clicked, this, &tdMixer::btHelpClick);
    // Without a help to open, the button does not look as if it worked.
    ui->btHelp->setEnabled(static_cast<bool>(fShowHelp));
    // The change hook is set last, once each control has its range and value.
    fMixer->OnControlChange = [this](QObject *Sender, tMixerControlType Slot) {
        fMixerControlChange(Sender, Slot);
    };
    SetFixedDialogFrame(*this);
}

tdMixer::~tdMixer()
{
    // The hook is cleared before the component goes, so no notice reaches a dialog being
    // destroyed.
    fMixer->OnControlChange = nullptr;
    fMixer.reset();
}

bool tdMixer::ChannelsToBalance(std::int64_t Left, std::int64_t Right, std::int64_t &Volume,
                                std::int64_t &Balance)
{
    // Example: Left 50, Right 100 gives Volume 100, Balance 50; Left 100, Right 25 gives Volume
    // 100, Balance -75.
    Volume = std::max(Left, Right);
    if (Volume == 0) {
        Balance = 0;
        return false;
    }
    Balance = (Right - Left) * H / Volume;
    return true;
}

void tdMixer::BalanceToChannels(std::int64_t Balance, std::int64_t Volume, std::int64_t &Left,
                                std::int64_t &Right)
{
    // Example: Balance 40, Volume 200 gives Right 200, Left 200 * 60 / 100 = 120; Balance -50,
    // Volume 3 gives Left 3, Right 1 after integer division.
    if (Balance < 0) {
        Left = Volume;
        Right = Volume * (H + Balance) / H;
    } else {
        Right = Volume;
        Left = Volume * (H - Balance) / H;
    }
}

// Opening

void tdMixer::InitMaster()
{
    InitStrip(fMaster);
    InitTreble();
    InitBass();
}

void tdMixer::InitTreble()
{
    InitTone(ui->aTreble, mcTreble);
}

void tdMixer::InitBass()
{
    InitTone(ui->aBass, mcBass);
}

void tdMixer::InitLineIn()
{
    InitStrip(fLineIn);
}

void tdMixer::InitCd()
{
    InitStrip(fCd);
}

void tdMixer::InitMic()
{
    InitStrip(fMic);
    // The microphone's balance slider is always disabled, even when its volume is available.
    fMic.Panning->setEnabled(false);
}

void tdMixer::InitStrip(const tStrip &Strip)
{
    // Range taken from the component's limits under a blocker; a missing volume disables both
    // sliders, a missing mute only the button.
    if (fMixer->ControlAvailable(Strip.VolumeSlot)) {
        const QSignalBlocker blocker(Strip.Volume);
        Strip.Volume->setRange(ToSlider(fMixer->ControlMin(Strip.VolumeSlot)),
                               ToSlider(fMixer->ControlMax(Strip.VolumeSlot)));
        ShowVolume(Strip, true);
    } else {
        Strip.Panning->setEnabled(false);
        Strip.Volume->setEnabled(false);
    }
    if (fMixer->ControlAvailable(Strip.MuteSlot))
        ShowMute(Strip);
    else
        Strip.Mute->setEnabled(false);
}

void tdMixer::InitTone(QSlider *Slider, tMixerControlType Slot)
{
    // A tone slot the component lacks leaves its slider disabled and unset.
    if (!fMixer->ControlAvailable(Slot)) {
        Slider->setEnabled(false);
        return;
    }
    const QSignalBlocker blocker(Slider);
    Slider->setRange(ToSlider(fMixer->ControlMin(Slot)), ToSlider(fMixer->ControlMax(Slot)));
    ShowTone(Slider, Slot);
}

void tdMixer::ShowVolume(const tStrip &Strip, bool AtOpen)
{
    std::int64_t volume = 0;
    std::int64_t balance = 0;
    const std::uint32_t left = fMixer->GetControlValue(Strip.VolumeSlot, 0);
    const std::uint32_t right = fMixer->GetControlValue(Strip.VolumeSlot, 1);
    const bool hasBalance = ChannelsToBalance(left, right, volume, balance);
    const std::optional<tChannels> own = fOwnWrite[Strip.VolumeSlot];
    // Outside opening, a reading equal to the dialog's last write is its echo: only the volume
    // slider follows, so a balance lost to integer rounding stays as the user set it.
    if (!AtOpen && own && own->first == left && own->second == right) {
        // The echo of the dialog's own write: the user's balance stays.
        SetQuietly(Strip.Volume, volume);
        return;
    }
    // Any other reading ends the echo match, so the next notice is taken as a change made
    // elsewhere.
    fOwnWrite[Strip.VolumeSlot].reset();
    // Both channels at 0 say nothing of the balance: a later change keeps the slider's.
    if (hasBalance || AtOpen)
        SetQuietly(Strip.Panning, balance);
    SetQuietly(Strip.Volume, volume);
}

void tdMixer::ShowMute(const tStrip &Strip)
{
    const QSignalBlocker blocker(Strip.Mute);
    // Checked whenever the value is anything but the slot's minimum, matching WriteMute's min and
    // max.
    Strip.Mute->setChecked(fMixer->GetControlValue(Strip.MuteSlot, 0)
                           != fMixer->ControlMin(Strip.MuteSlot));
}

void tdMixer::ShowTone(QSlider *Slider, tMixerControlType Slot)
{
    SetQuietly(Slider, fMixer->GetControlValue(Slot, 0));
}

void tdMixer::MarkRadioLine(tVolumeLine RadioLine)
{
    // Master or any other route marks no label.
    QLabel *marked = RadioLine == vlLineIn ? ui->LiLabel
                     : RadioLine == vlMicIn ? ui->MicLabel
                     : RadioLine == vlCd    ? ui->CdLabel
                                            : nullptr;
    if (!marked)
        return;
    QFont font = marked->font();
    font.setBold(true);
    marked->setFont(font);
}

// The user's changes

void tdMixer::WriteVolume(const tStrip &Strip)
{
    std::int64_t left = 0;
    std::int64_t right = 0;
    // Both sliders are read at the time of writing, so a balance move rewrites both channels.
    BalanceToChannels(Strip.Panning->value(), Strip.Volume->value(), left, right);
    // Negative results are raised to 0 before the unsigned conversion.
    fMixer->SetControlValues(Strip.VolumeSlot, {std::uint32_t(std::max<std::int64_t>(left, 0)),
                                                std::uint32_t(std::max<std::int64_t>(right, 0))});
    // What the sound card holds now (it may have rounded the write): a notice
    // that reports just this is the echo of this write, not a balance set
    // elsewhere, and re-deriving the balance from attenuated channels would
    // lose it (volume 3 at balance -50 reads back as -66).
    fOwnWrite[Strip.VolumeSlot] = {fMixer->GetControlValue(Strip.VolumeSlot, 0),
                                   fMixer->GetControlValue(Strip.VolumeSlot, 1)};
}

void tdMixer::WriteMute(const tStrip &Strip, bool Down)
{
    // Down writes the slot's maximum, up its minimum.
    fMixer->SetControlValue(Strip.MuteSlot, 0,
                            Down ? fMixer->ControlMax(Strip.MuteSlot) : fMixer->ControlMin(Strip.MuteSlot));
}

void tdMixer::mVolumeChange()
{
    WriteVolume(fMaster);
}

void tdMixer::LiVolumeChange()
{
    WriteVolume(fLineIn);
}

void tdMixer::CdVolumeChange()
{
    WriteVolume(fCd);
}

void tdMixer::MicVolumeChange()
{
    WriteVolume(fMic);
}

void tdMixer::mMuteClick(bool Down)
{
    WriteMute(fMaster, Down);
}

void tdMixer::LiMuteClick(bool Down)
{
    WriteMute(fLineIn, Down);
}

void tdMixer::CdMuteClick(bool Down)
{
    WriteMute(fCd, Down);
}

void tdMixer::MicMuteClick(bool Down)
{
    WriteMute(fMic, Down);
}

void tdMixer::aBassChange(int Value)
{
    // The same value goes to both channels; a negative slider value is written as 0.
    const auto value = std::uint32_t(std::max(Value, 0));
    fMixer->SetControlValues(mcBass, {value, value});
}

void tdMixer::aTrebleChange(int Value)
{
    const auto value = std::uint32_t(std::max(Value, 0));
    fMixer->SetControlValues(mcTreble, {value, value});
}

// Changes reported by the mixer, also the dialog's own: the controls follow without writing.

const tdMixer::tStrip *tdMixer::StripOfSlot(tMixerControlType Slot) const
{
    // Searches the four strips in turn; a slot in none returns nullptr.
    for (const tStrip *strip : {&fMaster, &fLineIn, &fCd, &fMic})
        if (Slot == strip->VolumeSlot || Slot == strip->MuteSlot)
            return strip;
    return nullptr;
}

void tdMixer::fMixerControlChange(QObject *, tMixerControlType Slot)
{
    // Tone slots belong to no strip, so they are handled before the strip search; Sender is not
    // used.
    if (Slot == mcTreble) {
        ShowTone(ui->aTreble, mcTreble);
        return;
    }
    if (Slot == mcBass) {
        ShowTone(ui->aBass, mcBass);
        return;
    }
    const tStrip *strip = StripOfSlot(Slot);
    // Notices for slots with no control here are ignored.
    if (!strip)
        return;
    if (Slot == strip->VolumeSlot)
        ShowVolume(*strip, false);
    else
        ShowMute(*strip);
}

void tdMixer::btHelpClick()
{
    // Opens the help topic only when a hook was given; the button is disabled otherwise.
    if (fShowHelp)
        fShowHelp(QStringLiteral("Volume_controls"));
}
