#include "radio/TRadioCard.h"

#include "radio/ReceiverDriver.h"

// Placeholder bodies so that the interface links while the card is built.

tRadioBackends tRadioBackends::FromHardware() { return {}; }

TRadioCard::TRadioCard(QObject *Owner) : TRadioCard(tRadioBackends::FromHardware(), Owner) {}
TRadioCard::TRadioCard(tRadioBackends Backends, QObject *Owner)
    : QObject(Owner), fBackends(std::move(Backends))
{
}
TRadioCard::~TRadioCard() = default;

void TRadioCard::ApplyStoredDefaults() {}
void TRadioCard::SetModel(tModel Value) { fModel = Value; }
void TRadioCard::SetMuteOnExit(bool Value) { fMuteOnExit = Value; }
void TRadioCard::SetPort(std::int32_t Value) { fState.Port = Value; }
void TRadioCard::SetFrequency(double Value) { fFrequency = Value; }
void TRadioCard::SetBand(tBand Value) { fBand = Value; }
void TRadioCard::SetVolumeLine(tVolumeLine Value) { fState.VolumeLine = Value; }
void TRadioCard::SetJapaneseFM(bool Value) { fState.JapaneseFM = Value; }
void TRadioCard::SetStereo(bool Value) { fState.Stereo = Value; }
void TRadioCard::SetMutedStartup(bool Value) { fMutedStartup = Value; }
void TRadioCard::Open() { fOpened = true; }
void TRadioCard::Close() { fOpened = false; }
bool TRadioCard::Tune(bool, tBand, double) { return false; }
std::uint8_t TRadioCard::SignalState(std::int32_t) { return 0; }
void TRadioCard::GetModelInfo(tModel Model, tDevCap &Info) const { Info = fDevCaps[Model]; }
void TRadioCard::Mute() {}
void TRadioCard::Unmute() {}
void TRadioCard::UnmuteCard() {}
void TRadioCard::MuteLine() {}
void TRadioCard::UnmuteLine() {}
void TRadioCard::ApplyVolume(std::int32_t) {}
void TRadioCard::VolumeUp() {}
void TRadioCard::VolumeDown() {}
void TRadioCard::VolumeZero() {}
void TRadioCard::MixerControlChange(QObject *, tMixerControlType) {}
QByteArray TRadioCard::ReadReply() { return {}; }
