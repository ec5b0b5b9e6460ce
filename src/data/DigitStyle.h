#pragma once

#include <QObject>

namespace DigitStyles {
Q_NAMESPACE
/// The four looks of a readout character; the ordinals are those stored with the layouts.
enum class TDigitStyle : int { ds7Seg = 0, ds16Seg = 1, ds5x7Dot = 2, ds5x7Bulb = 3 };
Q_ENUM_NS(TDigitStyle)
}
using DigitStyles::TDigitStyle;
