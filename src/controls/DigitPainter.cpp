#include "controls/DigitPainter.h"

#include <QPainter>

DigitGeometry calcDigitGeometry(QSize size, TDigitStyle style, int segWidth, int margin)
{
    DigitGeometry g;
    g.style = style;
    g.width = size.width();
    g.height = size.height();
    g.s = segWidth;
    g.h = segWidth / 2;
    g.margin = margin;
    return g;
}

void drawDigitGlyph(QPainter &, const DigitGeometry &, const DigitLook &, char16_t) {}

void paintDigit(QPainter &, QSize, const DigitLook &, char16_t) {}
