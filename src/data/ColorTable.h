#pragma once

#include <cstdint>

// The sixteen standard colours of the readout and the labels, and the maps
// from a colour choice to its colour number and from a light colour to its
// dark twin. Colours are 0xAARRGGBB values (QRgb's layout, so QColor takes
// them as they are). Every function takes any number: settings files can be
// damaged, and no number reads past a table.

inline constexpr int ColorCount = 16;
inline constexpr int DisplayColorChoices = 8;

/// Colour number I (0 black ... 15 white) as 0xFFRRGGBB; black for a number
/// outside 0..15.
std::uint32_t ColorOfIndex(int I);
/// Colour choice 0..7 (white, silver, red, yellow, lime, aqua, blue,
/// fuchsia) as its colour number; white (15) for a choice outside 0..7.
int DisplayColorIndex(int C);
/// The dark twin of a light colour number (7 and 15 give gray, 9..14 their
/// dark colours); a number that is already dark is its own twin, and one
/// outside 0..15 gives gray.
int DimColorIndex(int I);
