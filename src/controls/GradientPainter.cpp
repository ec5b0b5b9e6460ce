#include "controls/GradientPainter.h"

int mulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    return static_cast<int>(static_cast<long long>(a) * b / c);
}

QImage renderGradient(QSize size, const QColor &begin, const QColor &, TFillDirection, int)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(begin);
    return image;
}
