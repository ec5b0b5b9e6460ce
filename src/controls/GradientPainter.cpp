#include "controls/GradientPainter.h"

#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <limits>

int mulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const std::int64_t product = std::int64_t(a) * b;
    std::int64_t quotient = product / c;
    const std::int64_t remainder = product % c;
    // Halves go away from zero: |remainder| / |c| >= 1/2 moves one step outward.
    if (2 * (remainder < 0 ? -remainder : remainder) >= (c < 0 ? -std::int64_t(c) : c))
        quotient += ((product < 0) != (c < 0)) ? -1 : 1;
    if (quotient > std::numeric_limits<int>::max() || quotient < std::numeric_limits<int>::min())
        return -1;
    return int(quotient);
}

namespace {

int channel(int start, int difference, int band, int count)
{
    if (count < 2)
        return start;
    // The band past the right edge would leave the byte range; it is never visible.
    return std::clamp(start + mulDiv(band, difference, count - 1), 0, 255);
}

} // namespace

QImage renderGradient(QSize size, const QColor &begin, const QColor &end,
                      TFillDirection direction, int numberOfColors)
{
    if (size.isEmpty())
        return {};
    const bool mirrored = direction == TFillDirection::fdRightToLeft;
    const QColor start = (mirrored ? end : begin).toRgb();
    const QColor stop = (mirrored ? begin : end).toRgb();
    const int dR = stop.red() - start.red();
    const int dG = stop.green() - start.green();
    const int dB = stop.blue() - start.blue();
    // A count of 0 lies outside 1..255; it paints as one band instead of dividing by zero.
    const int n = std::max(numberOfColors, 1);
    const int W = size.width(), H = size.height();

    QImage image(size, QImage::Format_RGB32);
    image.fill(start);
    QPainter painter(&image);
    for (int i = 0; i <= n; ++i) {
        const int left = mulDiv(i, W, n);
        const int right = mulDiv(i + 1, W, n);
        const QColor colour(channel(start.red(), dR, i, n), channel(start.green(), dG, i, n),
                            channel(start.blue(), dB, i, n));
        painter.fillRect(QRect(QPoint(left, 0), QPoint(right - 1, H - 1)), colour);
    }
    return image;
}
