#pragma once

namespace korvalo {

/// A beep of a given pitch and length, blocking for its length. Without a
/// sound device it is silent; it never fails.
class ToneOutput
{
public:
    virtual ~ToneOutput() = default;
    virtual void play(int hz, int ms) = 0;
};

} // namespace korvalo
