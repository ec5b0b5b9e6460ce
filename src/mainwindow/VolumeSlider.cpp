/*
 * Formats the volume percentage and keeps the slider's maximum, increment and value within their
 * refusal and clamping rules.
 */
#include "mainwindow/VolumeSlider.h"

#include <algorithm>
#include <cmath>

QString VolumePercent(int Value, int Maximum)
{
    if (Maximum <= 0)
        return QStringLiteral("0%");
    const double percent = std::round(Value * 100.0 / Maximum); // halves away from zero
    return QString::number(static_cast<long long>(percent)) + u'%';
}

void VolumeSlider::SetMaximum(int Value)
{
    // For example, with minimum 0 and increment 1, a maximum of 0 is refused.
    if (Value < fMinimum + fIncrement)
        return;
    fMaximum = Value;
    // A smaller maximum pulls the current value down with it.
    fValue = std::clamp(fValue, fMinimum, fMaximum);
}

void VolumeSlider::SetIncrement(int Value)
{
    if (Value > 0)
        fIncrement = Value;
}

void VolumeSlider::SetValue(int Value)
{
    fValue = std::clamp(Value, fMinimum, fMaximum);
}
