/*
 * Each lookup ignores its code: one fixed bar word per bar style, and a dot glyph with no dot lit.
 */
#include "controls/DigitGlyphs.h"

std::uint16_t sevenSegWord(char16_t) { return 0x02; }
std::uint16_t sixteenSegWord(char16_t) { return 0x0180; }

const DotGlyph &dotGlyph(char16_t)
{
    static const DotGlyph blank{};
    return blank;
}
