/*
 * Lays out and paints one readout character in a seven-bar, sixteen-bar or 5x7 dot style.
 * calcDigitGeometry places the style's elements for a control size. drawDigitGlyph looks up the
 * character's bit word or dot rows and draws every element, lit or unlit, as a polygon, rectangle
 * or ellipse. renderDigitBitmap draws the character into an off-screen image one pixel smaller on
 * each side, and paintDigit chains the three for a single paint.
 */
#include "controls/DigitPainter.h"

#include "controls/DigitGlyphs.h"

#include <QPainter>
#include <QPoint>
#include <QPolygon>

namespace {

DigitElement bar(int x, int y, int w, int h) { return {ElementShape::Bar, x, y, w, h}; }
DigitElement shaped(ElementShape shape, int x, int y, int w, int h) { return {shape, x, y, w, h}; }

// Horizontal bars start h in from the margin, and the vertical ones sit below the top bar and
// below the centre. With W 100, H 200, M 10 and S 15 (h 7), hlen is 65 and vlen 68. The top bar
// spans (17, 10, 65, 15), and the lower-left bar starts at (10, 107).
void layoutSevenSeg(DigitGeometry &g, int W, int H, int M)
{
    const int S = g.s, h = g.h;
    g.hlen = W - 2 * M - S;
    g.vlen = H / 2 - S - h - M;
    g.elementCount = 7;
    g.bars[0] = bar(M + h, M, g.hlen, S);
    g.bars[1] = bar(M + h, H / 2 - h, g.hlen, S);
    g.bars[2] = bar(M + h, H - M - S, g.hlen, S);
    g.bars[3] = bar(M, M + S, S, g.vlen);
    g.bars[4] = bar(W - M - S, M + S, S, g.vlen);
    g.bars[5] = bar(M, H / 2 + h, S, g.vlen);
    g.bars[6] = bar(W - M - S, H / 2 + h, S, g.vlen);
}

// Every horizontal and vertical line is split in two at the centre (C, D), and the diagonals keep
// their far end in w and h. With W 100, H 200, M 10 and S 15, C is 50, D is 100, hlen is 25 and
// vlen is 75.
void layoutSixteenSeg(DigitGeometry &g, int W, int H, int M)
{
    using enum ElementShape;
    const int S = g.s, h = g.h, C = W / 2, D = H / 2;
    const int hlen = C - M - S, vlen = D - S - M;
    g.hlen = hlen;
    g.vlen = vlen;
    g.elementCount = 16;
    g.bars[0] = shaped(TopBar, M + h, M, hlen, S);
    g.bars[1] = shaped(TopBar, C + h, M, hlen, S);
    g.bars[2] = shaped(LeftBar, M, M + h, S, vlen);
    g.bars[3] = shaped(DiagonalDown, M + S + h, M + S + h, C - S, D - S);
    g.bars[4] = bar(C - h, M + h, S, vlen);
    g.bars[5] = shaped(DiagonalUp, C + S, D - S, W - M - S - h, M + S + h);
    g.bars[6] = shaped(RightBar, W - M - S, M + h, S, vlen);
    g.bars[7] = bar(M + h, D - h, hlen, S);
    g.bars[8] = bar(C + h, D - h, hlen, S);
    g.bars[9] = shaped(LeftBar, M, D + h, S, vlen);
    g.bars[10] = shaped(DiagonalUp, M + S + h, H - M - S - h, C - S, D + S);
    g.bars[11] = bar(C - h, D + h, S, vlen);
    g.bars[12] = shaped(DiagonalDown, C + S, D + S, W - M - S - h, H - M - S - h);
    g.bars[13] = shaped(RightBar, W - M - S, D + h, S, vlen);
    g.bars[14] = shaped(BottomBar, M + h, H - M - S, hlen, S);
    g.bars[15] = shaped(BottomBar, C + h, H - M - S, hlen, S);
}

void layoutDots(DigitGeometry &g, int W, int H, int M)
{
    const int S = g.s;
    // Integer division spreads what the dots leave over into 4 and 6 gaps. With W 100, H 200, M 10
    // and S 15, gx is 5 / 4 = 1 and gy is 75 / 6 = 12, so dot (r, c) sits at (10 + 16c, 10 + 27r).
    g.gx = (W - 2 * M - 5 * S) / 4;
    g.gy = (H - 2 * M - 7 * S) / 6;
    g.elementCount = 35;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 5; ++c)
            g.dots[r * 5 + c] = QPoint(M + c * (S + g.gx), M + r * (S + g.gy));
}

QPolygon elementPolygon(const DigitElement &e, int S, int h)
{
    const int X = e.x, Y = e.y, Wb = e.w, Hb = e.h;
    switch (e.shape) {
    case ElementShape::Bar:
        // A box at least as wide as it is tall is a horizontal bar, pointed left and right by h. A
        // taller box is pointed at top and bottom, and a square one counts as horizontal.
        if (Wb >= Hb)
            return QPolygon({{X, Y + h}, {X + h, Y}, {X + Wb - h, Y}, {X + Wb, Y + h},
                             {X + Wb - h, Y + Hb}, {X + h, Y + Hb}});
        return QPolygon({{X, Y + h}, {X + h, Y}, {X + Wb, Y + h}, {X + Wb, Y + Hb - h},
                         {X + h, Y + Hb}, {X, Y + Hb - h}});
    case ElementShape::TopBar:
        return QPolygon({{X, Y}, {X + S, Y + Hb}, {X + Wb - S, Y + Hb}, {X + Wb, Y}});
    case ElementShape::BottomBar:
        return QPolygon({{X, Y + Hb}, {X + S, Y}, {X + Wb - S, Y}, {X + Wb, Y + Hb}});
    case ElementShape::LeftBar:
        return QPolygon({{X, Y}, {X + Wb, Y + S}, {X + Wb, Y + Hb - S}, {X, Y + Hb}});
    case ElementShape::RightBar:
        return QPolygon({{X + Wb, Y}, {X, Y + S}, {X, Y + Hb - S}, {X + Wb, Y + Hb}});
    // For the diagonals, w and h hold the far end. The band runs from (x, y) to (w, h), h wide
    // along its top and bottom edges and S tall at each end.
    case ElementShape::DiagonalDown: {
        const int X1 = e.x, Y1 = e.y, X2 = e.w, Y2 = e.h;
        return QPolygon({{X1, Y1}, {X1 + h, Y1}, {X2, Y2 - S}, {X2, Y2}, {X2 - h, Y2}, {X1, Y1 + S}});
    }
    case ElementShape::DiagonalUp: {
        const int X1 = e.x, Y1 = e.y, X2 = e.w, Y2 = e.h;
        return QPolygon({{X1, Y1}, {X1, Y1 - S}, {X2 - h, Y2}, {X2, Y2}, {X2, Y2 + S}, {X1 + h, Y1}});
    }
    }
    return {};
}

void setElementColours(QPainter &painter, const DigitLook &look, bool lit)
{
    painter.setBrush(lit ? look.onColor : look.offColor);
    // Width 0 is Qt's cosmetic pen: one pixel wide at any painter scale.
    painter.setPen(QPen(lit ? look.penOnColor : look.penOffColor, 0));
}

void drawBars(QPainter &painter, const DigitGeometry &g, const DigitLook &look, std::uint16_t word)
{
    // Bit i of the word lights element i. Only elementCount elements are read, so bits 7 to 15 of
    // a seven-bar word are ignored.
    for (int i = 0; i < g.elementCount; ++i) {
        setElementColours(painter, look, (word >> i) & 1u);
        painter.drawPolygon(elementPolygon(g.bars[std::size_t(i)], g.s, g.h));
    }
}

void drawDots(QPainter &painter, const DigitGeometry &g, const DigitLook &look, const DotGlyph &glyph)
{
    // A box of S by S pixels: Qt's outlined rectangle covers width + 1 pixels.
    const int side = g.s - 1;
    // A segment width of 0 or less leaves every dot undrawn.
    if (side < 0)
        return;
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 5; ++c) {
            setElementColours(painter, look, (glyph[std::size_t(r)] >> (4 - c)) & 1u);
            const QRect box(g.dots[std::size_t(r * 5 + c)], QSize(side, side));
            if (g.style == TDigitStyle::ds5x7Bulb)
                painter.drawEllipse(box);
            else
                painter.drawRect(box);
        }
    }
}

} // namespace

DigitGeometry calcDigitGeometry(QSize size, TDigitStyle style, int segWidth, int margin)
{
    DigitGeometry g;
    g.style = style;
    g.s = segWidth;
    // Integer half: a width of 15 gives h = 7.
    g.h = segWidth / 2;
    const int W = size.width(), H = size.height();
    switch (style) {
    case TDigitStyle::ds7Seg: layoutSevenSeg(g, W, H, margin); break;
    case TDigitStyle::ds16Seg: layoutSixteenSeg(g, W, H, margin); break;
    case TDigitStyle::ds5x7Dot:
    case TDigitStyle::ds5x7Bulb: layoutDots(g, W, H, margin); break;
    }
    return g;
}

void drawDigitGlyph(QPainter &painter, const DigitGeometry &geometry, const DigitLook &look,
                    char16_t code)
{
    switch (geometry.style) {
    case TDigitStyle::ds7Seg: drawBars(painter, geometry, look, sevenSegWord(code)); break;
    case TDigitStyle::ds16Seg: drawBars(painter, geometry, look, sixteenSegWord(code)); break;
    case TDigitStyle::ds5x7Dot:
    case TDigitStyle::ds5x7Bulb: drawDots(painter, geometry, look, dotGlyph(code)); break;
    }
}

QImage renderDigitBitmap(QSize controlSize, const DigitGeometry &geometry, const DigitLook &look,
                         char16_t code)
{
    const QSize inner = controlSize - QSize(2, 2);
    // A control 2 pixels or less in either direction gets a null image, and paintDigit then draws
    // nothing.
    if (inner.isEmpty())
        return {};
    QImage bitmap(inner, QImage::Format_RGB32);
    bitmap.fill(look.backColor);
    QPainter painter(&bitmap);
    drawDigitGlyph(painter, geometry, look, code);
    return bitmap;
}

void paintDigit(QPainter &painter, QSize controlSize, const DigitLook &look, char16_t code)
{
    const DigitGeometry geometry = calcDigitGeometry(controlSize, look.style, look.segWidth, look.margin);
    const QImage bitmap = renderDigitBitmap(controlSize, geometry, look, code);
    if (!bitmap.isNull())
        painter.drawImage(QPoint(1, 1), bitmap);
}
