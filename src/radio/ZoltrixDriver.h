#pragma once

#include "radio/PortCardDriver.h"

#include <QByteArray>

#include <optional>

/// The Zoltrix Radio Plus 108: a 45-character '0'/'1' string, three writes
/// per character, carries the tuning word and the stereo bit; a level byte
/// written after it sets the volume.
class ZoltrixDriver final : public PortCardDriver
{
public:
    ZoltrixDriver(tCardState &State, korvalo::Pauser &Pauser, tPortIoFactory MakePortIo);

    double Tune(bool Stereo, tBand Band, double F) override;
    void Mute() override;
    void Unmute() override;
    void VolumeUp() override;
    void VolumeDown() override;
    void SetVolume(std::int32_t V) override;
    /// The card resets through the route's volume setter with 0.
    bool VolumeReset() override { return false; }
    std::uint8_t SignalTest() override;

    /// The level byte of the current volume. None on the card's own route at
    /// volume 0: the card is then muted instead, since the level byte would
    /// come out as FFh. A route without volume steps plays at the full level.
    std::optional<std::uint8_t> Level() const;
    /// The characters 1..45 sent for F (on the 5 kHz grid).
    static QByteArray TuningString(double F, bool Stereo);

    static constexpr int TuningCharacters = 45;

protected:
    void OpenCard() override;
    void CloseCard() override;

private:
    void MuteCard();
    void SendCharacter(char Bit);
    /// The level byte then the read that makes it take, or the mute writes
    /// when there is no level.
    void SendLevelOrMute(unsigned ReadOffset);
};
