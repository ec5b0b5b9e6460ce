#pragma once

#include "radio/RadioUnits.h" // FormatFrequency, SystemDecimalSeparator

#include <QChar>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

// Number texts shared by the files and windows. Nothing here depends on the C
// locale, which Qt changes at start-up.

/// True when the "000.000" texts of A and B are equal.
bool SameFrequency(double A, double B);

/// Value in decimal with '0' put in front up to Width characters; never cut
/// (ZeroPad(7, 3) is 007, ZeroPad(100, 2) is 100).
QString ZeroPad(int Value, int Width);
/// "00" for 100, otherwise ZeroPad(N, 2): preset numbers, hours and minutes.
QString TwoDigits(int N);
/// Count copies of Ch; empty when Count <= 0.
QString CharString(QChar Ch, int Count);

/// A decimal number whose decimal separator is Sep: optional sign, digits,
/// at most one Sep, an optional exponent, blanks around it allowed. Infinity,
/// NaN, hexadecimal and out-of-range values are refused.
std::optional<double> ParseDecimal(QStringView Text, QChar Sep);
/// The same, with either ',' or '.' taken as the decimal separator (the
/// frequency fields of preset lists and scripts, written on either kind of
/// system).
std::optional<double> ParseDecimalAnySeparator(QStringView Text);

/// A decimal integer: optional sign and digits, blanks around it allowed.
std::optional<std::int64_t> ParseInteger(QStringView Text);
