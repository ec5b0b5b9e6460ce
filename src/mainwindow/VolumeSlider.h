#pragma once

#include <QString>

/// The volume percentage shown as the volume slider's hint: Value x 100 /
/// Maximum to the nearest whole number (halves away from zero) and "%";
/// 128 of 256 is "50%", 144 of 256 "56%". A maximum of 0 or less reads "0%".
QString VolumePercent(int Value, int Maximum);

/// The settings of the volume slider as the window keeps them. The slider
/// refuses a maximum below minimum + increment and an increment of 0 or less
/// and keeps what it had, so a route without volume levels (maximum 0, step
/// 0) leaves the previous range in place and the percentage never divides by
/// zero. The value is always clamped into the range.
class VolumeSlider
{
public:
    int Minimum() const { return fMinimum; }
    int Maximum() const { return fMaximum; }
    int Increment() const { return fIncrement; }
    int Value() const { return fValue; }

    void SetMaximum(int Value);
    void SetIncrement(int Value);
    void SetValue(int Value);

    QString Percent() const { return VolumePercent(fValue, fMaximum); }

private:
    // The form's settings before the card is known.
    int fMinimum = 0;
    int fMaximum = 255;
    int fIncrement = 1;
    int fValue = 0;
};
