#pragma once

#include <stdexcept>
#include <string>

/// The radio card's errors. Each is raised with an empty message: the
/// callers tell them apart by their class (a busy serial port, a change
/// refused while the card is open) and word their own messages.
class eRadioCardError : public std::runtime_error
{
public:
    eRadioCardError() : std::runtime_error(std::string()) {}

protected:
    explicit eRadioCardError(const std::string &Message) : std::runtime_error(Message) {}
};

/// Model or Port changed while the card is open.
class eCantSetup : public eRadioCardError
{
};

/// Port set to an index outside 0..PortCount of the current model.
class ePortNotFound : public eRadioCardError
{
};

/// A serial receiver's COM port cannot be opened (absent, or held by
/// another program). The class keeps the spelling callers know it by.
class ePortAlreayOpen : public eRadioCardError
{
};

/// VolumeLine set to a sound-card line whose mixer lacks its volume or its
/// mute control (or with no sound card at all); the caller falls back to the
/// card's own volume.
class eLineNotAvailable : public eRadioCardError
{
};

/// A serial receiver's line hung up or failed while the card was using it
/// (an adapter unplugged): the card reports it once from a signal test, and
/// from every tune, and waits on that line no more. Unlike the others it
/// carries the words for the user (the port and what ended the line), and
/// whether it is the first report since the card was opened.
class eSerialLineLost : public eRadioCardError
{
public:
    eSerialLineLost(const std::string &Message, bool First) : eRadioCardError(Message), fFirst(First) {}
    /// The first report of this loss; the later ones come from tunes that
    /// could not be sent.
    bool First() const { return fFirst; }

private:
    bool fFirst;
};
