/*
 * Three constant tables answer colour lookups by index, and each lookup is guarded so that an
 * index outside its table gives a fixed fallback.
 */
#include "data/ColorTable.h"

#include <array>

namespace {

constexpr std::array<std::uint32_t, ColorCount> Colors = {
    0xFF000000, // black
    0xFF800000, // maroon
    0xFF008000, // green
    0xFF808000, // olive
    0xFF000080, // navy
    0xFF800080, // purple
    0xFF008080, // teal
    0xFFC0C0C0, // silver
    0xFF808080, // gray
    0xFFFF0000, // red
    0xFF00FF00, // lime
    0xFFFFFF00, // yellow
    0xFF0000FF, // blue
    0xFFFF00FF, // fuchsia
    0xFF00FFFF, // aqua
    0xFFFFFFFF  // white
};

// Choice C gives entry C: choice 2 gives 9, which is red.
constexpr std::array<int, DisplayColorChoices> ChoiceColors = {15, 7, 9, 11, 10, 14, 12, 13};

constexpr std::array<int, ColorCount> DarkTwins = {0, 1, 2, 3, 4, 5, 6, 8, 8, 1, 2, 3, 4, 5, 6, 8};

constexpr int Gray = 8;

} // namespace

std::uint32_t ColorOfIndex(int I)
{
    return (I >= 0 && I < ColorCount) ? Colors[static_cast<std::size_t>(I)] : Colors[0];
}

int DisplayColorIndex(int C)
{
    return (C >= 0 && C < DisplayColorChoices) ? ChoiceColors[static_cast<std::size_t>(C)] : ChoiceColors[0];
}

int DimColorIndex(int I)
{
    return (I >= 0 && I < ColorCount) ? DarkTwins[static_cast<std::size_t>(I)] : Gray;
}
