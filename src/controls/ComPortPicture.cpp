#include "controls/ComPortPicture.h"

#include <QPainter>
#include <QPolygon>

namespace {

// Drawn without antialiasing so the background stays one exact colour, which the list takes
// as transparent.
const QColor Background(0, 128, 128);
const QColor Outline(40, 40, 40);
const QColor Shell(192, 192, 192);
const QColor Insulator(0, 0, 128);
const QColor Pin(255, 215, 0);

} // namespace

QImage comPortBitmap()
{
    QImage bitmap(22, 13, QImage::Format_RGB32);
    bitmap.fill(Background);
    QPainter painter(&bitmap);

    // The metal flange with its two screw holes.
    painter.setPen(Outline);
    painter.setBrush(Shell);
    painter.drawRect(0, 2, 21, 8);
    painter.setBrush(Outline);
    painter.drawRect(1, 5, 1, 2);
    painter.drawRect(19, 5, 1, 2);

    // The D-shaped shroud, wider at the top, around the insulator.
    painter.setPen(Outline);
    painter.setBrush(Shell);
    painter.drawPolygon(QPolygon({{4, 0}, {17, 0}, {15, 12}, {6, 12}}));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Insulator);
    painter.drawPolygon(QPolygon({{6, 2}, {16, 2}, {14, 11}, {8, 11}}));

    // Five pins above, four below.
    painter.setBrush(Pin);
    for (int i = 0; i < 5; ++i)
        painter.drawRect(7 + 2 * i, 4, 1, 1);
    for (int i = 0; i < 4; ++i)
        painter.drawRect(8 + 2 * i, 8, 1, 1);
    return bitmap;
}

QPixmap withBottomLeftTransparent(const QImage &bitmap)
{
    if (bitmap.isNull())
        return {};
    QImage image = bitmap.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == transparent)
                line[x] = qRgba(0, 0, 0, 0);
    }
    return QPixmap::fromImage(image);
}
