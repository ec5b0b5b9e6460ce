#pragma once

#include "radio/PortCardDriver.h"

/// The RadioTrack family (Radiotrack and RA300): every bit of the 24-bit
/// tuning word takes four writes, and the volume moves up or down for as long
/// as the card is told to, 125 ms per step of 16.
class RadioTrackDriver final : public PortCardDriver
{
public:
    RadioTrackDriver(tCardState &State, korvalo::Pauser &Pauser, tPortIoFactory MakePortIo);

    double Tune(bool Stereo, tBand Band, double F) override;
    void Mute() override;
    void Unmute() override;
    void VolumeUp() override;
    void VolumeDown() override;
    void SetVolume(std::int32_t V) override;
    bool VolumeReset() override;
    std::uint8_t SignalTest() override;

    /// The tuning word of F (on the 25 kHz grid): its low 14 bits are the
    /// divider (F + 10.7 MHz) in 25 kHz units.
    static std::uint32_t TuningWord(double F);

    static constexpr int StepPulseMs = 125;
    static constexpr int ResetPulseMs = 2000;

protected:
    void OpenCard() override;
    void CloseCard() override;

private:
    void SendBit(bool One);
    void SendMutePair();
    void Pulse(std::uint8_t Direction, int Ms);
};
