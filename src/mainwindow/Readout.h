#pragma once

#include <QChar>

#include <array>

/// What the six readout digits and the decimal point between the third and
/// the fourth show for one frequency: the frequency clamped to its band and
/// written "000.000" without the separator, leading zeros blanked (at most
/// three), the point shown while the third character is a digit. 87.5 MHz
/// reads " 87500" with the point, 0.531 MHz "   531" without it.
struct ReadoutDigits {
    std::array<QChar, 6> Digits{};
    bool Point = false;
};

ReadoutDigits ReadoutFor(double Frequency, double BandMin, double BandMax);
