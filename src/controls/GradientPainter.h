#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QSize>

namespace GradientDirections {
Q_NAMESPACE
/// Which side the begin colour is on; ordinals as stored with the layouts.
enum class TFillDirection : int { fdLeftToRight = 0, fdRightToLeft = 1 };
Q_ENUM_NS(TFillDirection)
}
using GradientDirections::TFillDirection;

/// a * b / c rounded to the nearest integer, halves away from zero, computed in 64 bits;
/// -1 when c is 0 (as the Windows call it stands in for).
int mulDiv(int a, int b, int c);

/// The gradient bands of a control of the given size: N + 1 bands of i*W/N .. (i+1)*W/N, each
/// channel start + i*d/(N-1); a count below 2 gives the start colour everywhere.
QImage renderGradient(QSize size, const QColor &begin, const QColor &end,
                      TFillDirection direction, int numberOfColors);
