#pragma once

#include "data/DigitStyle.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>

#include <array>
#include <cstdint>

class QPainter;

/// Colours and sizes of a readout character.
struct DigitLook
{
    QColor onColor{Qt::red};
    QColor offColor{128, 128, 128};
    QColor backColor{Qt::black};
    QColor penOnColor{Qt::black};
    QColor penOffColor{Qt::black};
    int segWidth = 15;
    int margin = 10;
    TDigitStyle style = TDigitStyle::ds7Seg;
};

/// The shape an element of a bar style is drawn with.
enum class ElementShape : std::uint8_t {
    Bar, TopBar, BottomBar, LeftBar, RightBar, DiagonalDown, DiagonalUp
};

/// One bar of a bar style: a box (x, y, w, h) or, for the diagonals, a line from (x, y) to (w, h).
struct DigitElement
{
    ElementShape shape = ElementShape::Bar;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

/// Where every element of a style sits, computed once per size and look.
struct DigitGeometry
{
    TDigitStyle style = TDigitStyle::ds7Seg;
    int s = 0;        // bar thickness, dot side
    int h = 0;        // s / 2
    int hlen = 0;     // bar lengths
    int vlen = 0;
    int gx = 0;       // 5x7 gaps
    int gy = 0;
    int elementCount = 0;                 // 7 or 16 bars, or 35 dots
    std::array<DigitElement, 16> bars{};
    std::array<QPoint, 35> dots{};        // top-left corners, row by row
};

/// Computes the element positions for a control of the given full size.
DigitGeometry calcDigitGeometry(QSize size, TDigitStyle style, int segWidth, int margin);

/// Draws every element of the character's style, lit or unlit by its bit, in element order.
/// Coordinates are those of the full control; the caller translates and clips.
void drawDigitGlyph(QPainter &painter, const DigitGeometry &geometry, const DigitLook &look,
                    char16_t code);

/// The off-screen bitmap of a control of the given size: (W - 2) by (H - 2), filled with the back
/// colour, elements drawn at the control's coordinates (so the right and bottom edges clip).
QImage renderDigitBitmap(QSize controlSize, const DigitGeometry &geometry, const DigitLook &look,
                         char16_t code);

/// The whole paint of one readout character onto a surface of the control's size: the bitmap
/// goes at (1, 1), so the outer one-pixel frame is left untouched.
void paintDigit(QPainter &painter, QSize controlSize, const DigitLook &look, char16_t code);
