#pragma once

#include "radio/PortCardDriver.h"

/// The Aztech (PB, Express) FM card: two writes per bit, each carrying the
/// card's volume level, and a status test over the card's eight ports.
class AztechDriver final : public PortCardDriver
{
public:
    AztechDriver(tCardState &State, korvalo::Pauser &Pauser, tPortIoFactory MakePortIo);

    double Tune(bool Stereo, tBand Band, double F) override;
    void Mute() override;
    void Unmute() override;
    void VolumeUp() override;
    void VolumeDown() override;
    void SetVolume(std::int32_t V) override;
    /// The card resets through the route's volume setter with 0.
    bool VolumeReset() override { return false; }
    std::uint8_t SignalTest() override;

    /// The level bits of the current volume: 00h, 01h, 04h or 05h. A route
    /// without volume steps plays at the full level.
    std::uint8_t Level() const;
    /// The divider (F + 10.7 MHz) in 25 kHz units.
    static std::uint32_t Divider(double F);

    static constexpr int SignalPasses = 10240;

protected:
    void OpenCard() override;
    void CloseCard() override;

private:
    void SendBit(bool One);
    void SendLevel();
};
