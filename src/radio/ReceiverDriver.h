#pragma once

#include "radio/CardState.h"

#include <cstdint>

/// The routines of one receiver family, driving the device and keeping the
/// card's state (tCardState) as the family's protocol wants. The card picks
/// the driver for its model and routes its operations to it; what happens on
/// the sound-card line around these routines is the card's business.
class ReceiverDriver
{
public:
    explicit ReceiverDriver(tCardState &State) : fState(State) {}
    virtual ~ReceiverDriver() = default;

    ReceiverDriver(const ReceiverDriver &) = delete;
    ReceiverDriver &operator=(const ReceiverDriver &) = delete;

    /// Both answer whether the routine ran: without a port (Port 0, or an
    /// I/O-port card whose ports were not granted) an I/O-port card does
    /// nothing at all, and the card then skips the line part around it.
    virtual bool Open() = 0;
    virtual bool Close() = 0;
    /// Tunes and answers the frequency as snapped to the model's grid (F
    /// itself when there is no port).
    virtual double Tune(bool Stereo, tBand Band, double F) = 0;
    virtual void Mute() = 0;
    virtual void Unmute() = 0;
    virtual void VolumeUp() {}
    virtual void VolumeDown() {}
    /// v already limited to 0..VolumeMax.
    virtual void SetVolume(std::int32_t) {}
    /// The family's own quick way to volume 0; false when the family goes
    /// through the route's volume setter with 0 instead.
    virtual bool VolumeReset() { return true; }
    virtual std::uint8_t SignalTest() = 0;
    /// The open routine unmutes the route's sound-card line afterwards.
    virtual bool UnmutesLineAtOpen() const { return true; }

protected:
    tCardState &fState;
};
