#include "resources/PanelColours.h"

#include <array>

namespace {

// The sixteen standard colours by number.
constexpr std::array<QRgb, 16> StandardColours{
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Text colour choice 0..7 -> light colour number, and light colour number -> dark twin.
constexpr std::array<int, 8> LightOfChoice{15, 7, 9, 11, 10, 14, 12, 13};
constexpr std::array<int, 16> DimOfLight{0, 1, 2, 3, 4, 5, 6, 8, 8, 1, 2, 3, 4, 5, 6, 8};

int LightIndex(int colorText)
{
    return colorText >= 0 && colorText < int(LightOfChoice.size()) ? LightOfChoice[colorText]
                                                                     : LightOfChoice[0];
}

} // namespace

QColor ColourOfIndex(int index)
{
    if (index < 0 || index >= int(StandardColours.size()))
        return QColor(Qt::black);
    return QColor::fromRgb(StandardColours[index]);
}

QColor LabelColour(int colorText)
{
    return ColourOfIndex(LightIndex(colorText));
}

QColor DimLabelColour(int colorText)
{
    return ColourOfIndex(DimOfLight[LightIndex(colorText)]);
}

std::optional<DigitStyleChoice> DigitStyleOf(int style)
{
    switch (style) {
    case 0: return DigitStyleChoice{TDigitStyle::ds16Seg, 3};
    case 1: return DigitStyleChoice{TDigitStyle::ds5x7Bulb, 7};
    case 2: return DigitStyleChoice{TDigitStyle::ds5x7Dot, 6};
    case 3: return DigitStyleChoice{TDigitStyle::ds7Seg, 4};
    default: return std::nullopt;
    }
}
