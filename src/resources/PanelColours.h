#pragma once

#include "data/DigitStyle.h"

#include <QColor>

#include <optional>

// The colour settings of the main window turned into what the widgets take: colour numbers
// into colours, the label colour choice into its light colour and dark twin, and the digit
// style setting into the readout's style and segment width.

/// The colour of a colour number 0..15 (0 black, 1 maroon, ... 15 white).
QColor ColourOfIndex(int index);

/// The light colour of the panel labels for a text colour choice 0..7.
QColor LabelColour(int colorText);
/// Its darker twin, shown while no station is received.
QColor DimLabelColour(int colorText);

/// What the digit style setting selects on every readout character.
struct DigitStyleChoice
{
    TDigitStyle style;
    int segWidth;
    bool operator==(const DigitStyleChoice &) const = default;
};

/// Style 0 sixteen bars (3), 1 round 5x7 dots (7), 2 square 5x7 dots (6), 3 seven bars (4);
/// nothing for any other value, which leaves the digits as they are.
std::optional<DigitStyleChoice> DigitStyleOf(int style);
