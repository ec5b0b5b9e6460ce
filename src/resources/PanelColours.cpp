/*
 * Turns colour settings into QColor values through the colour table's index functions, and turns
 * the digit style number into a readout style with its segment width.
 */
#include "resources/PanelColours.h"

#include "data/ColorTable.h"

QColor ColourOfIndex(int index)
{
    return QColor::fromRgb(ColorOfIndex(index));
}

QColor LabelColour(int colorText)
{
    return ColourOfIndex(DisplayColorIndex(colorText));
}

QColor DimLabelColour(int colorText)
{
    return ColourOfIndex(DimColorIndex(DisplayColorIndex(colorText)));
}

std::optional<DigitStyleChoice> DigitStyleOf(int style)
{
    // Only 0..3 give a choice; for example, 2 gives ds5x7Dot with width 6, while 4 or -1 gives
    // nullopt.
    switch (style) {
    case 0: return DigitStyleChoice{TDigitStyle::ds16Seg, 3};
    case 1: return DigitStyleChoice{TDigitStyle::ds5x7Bulb, 7};
    case 2: return DigitStyleChoice{TDigitStyle::ds5x7Dot, 6};
    case 3: return DigitStyleChoice{TDigitStyle::ds7Seg, 4};
    default: return std::nullopt;
    }
}
