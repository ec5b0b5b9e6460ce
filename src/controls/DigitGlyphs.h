#pragma once

#include <array>
#include <cstdint>

// Character tables of the readout. Codes 0..127 have entries; any other code shows the
// style's dash and never reads past a table. Upper and lower case share their glyphs.

/// Seven-bar word: bit 0 top, 1 middle, 2 bottom, 3 upper left, 4 upper right, 5 lower left,
/// 6 lower right.
std::uint16_t sevenSegWord(char16_t code);

/// Sixteen-bar word, bits 0..15 in the element order of the readout.
std::uint16_t sixteenSegWord(char16_t code);

/// Seven rows, top to bottom; bit 4 is the leftmost column.
using DotGlyph = std::array<std::uint8_t, 7>;
const DotGlyph &dotGlyph(char16_t code);
